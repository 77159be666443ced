#include "corvane/modules/video/CatalogListing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/CatalogItem.h"

namespace corvane {

namespace {

bool UsableName(std::string_view item) {
    if (!platform::IsSingleCatalogItem(item))
        return false;
    return std::none_of(item.begin(), item.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// Letters compared as the instrument compares them, by ASCII alone: the suffixes are ASCII, and
// no byte of a name may match one of their letters by a locale's case rules.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

// The first double quote in [at, end), or end. Eight bytes at a time: a reply of a full folder is
// a kilobyte of names and fields between the quotes, and every listing of a catalogue is walked.
const char* FindQuote(const char* at, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighs = 0x8080808080808080;
        while (end - at >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at, sizeof word);
            const std::uint64_t other = word ^ (kOnes * '"');  // a quote's byte becomes zero
            // The lowest byte marked is the first zero one; marks above it may be false.
            const std::uint64_t zero = (other - kOnes) & ~other & kHighs;
            if (zero != 0)
                return at + std::countr_zero(zero) / 8;
            at += 8;
        }
    }
    while (at != end && *at != '"') ++at;
    return at;
}

}  // namespace

// Entries are looked at where they lie in the reply; only the one taken becomes a string.
std::optional<std::string_view> CatalogListing::NextEntry() {
    const char* const begin = m_reply.data();
    const char* const end = begin + m_reply.size();
    for (;;) {
        const char* const open = FindQuote(begin + m_position, end);
        if (open == end)
            return std::nullopt;
        const char* const close = FindQuote(open + 1, end);
        if (close == end)
            return std::nullopt;
        m_position = static_cast<std::string::size_type>(close + 1 - begin);
        const std::string_view item(open + 1, static_cast<size_t>(close - open - 1));
        if (UsableName(item))
            return item;
    }
}

std::optional<std::string> CatalogListing::NextFolderName() {
    while (auto item = NextEntry()) {
        if (item->back() == '/')
            return std::string(item->substr(0, item->size() - 1));
    }
    return std::nullopt;
}

std::optional<std::string> CatalogListing::NextNameWithSuffix(std::string_view suffix) {
    while (auto item = NextEntry()) {
        if (EndsWithIgnoringCase(*item, suffix))
            return std::string(*item);
    }
    return std::nullopt;
}

int CatalogListing::CountQuotedItems(std::string_view reply) {
    int count = 0;
    std::string_view::size_type position = 0;
    for (;;) {
        const auto open = reply.find('"', position);
        if (open == std::string_view::npos)
            return count;
        const auto close = reply.find('"', open + 1);
        if (close == std::string_view::npos)
            return -1;
        ++count;
        position = close + 1;
    }
}

}  // namespace corvane
