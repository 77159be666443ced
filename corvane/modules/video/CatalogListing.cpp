#include "corvane/modules/video/CatalogListing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/CatalogItem.h"

namespace corvane {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighs = 0x8080808080808080;

// Whether one of eight bytes is below 0x20 or is DEL. A byte below 0x20 borrows when 0x20 is taken
// from it; a byte marked only by a borrow from below lies above one that is marked rightly.
bool HasControlByte(std::uint64_t word) {
    const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHighs;
    const std::uint64_t del = word ^ (kOnes * 0x7f);  // a DEL becomes zero
    return (below | ((del - kOnes) & ~del & kHighs)) != 0;
}

// Eight bytes at a time, the last eight taken again where they overlap: every name listed is
// looked at whole.
bool HasControlByte(std::string_view text) {
    const char* at = text.data();
    const size_t size = text.size();
    if (size < 8)
        return std::any_of(at, at + size, [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7f;
        });
    std::uint64_t word = 0;
    for (size_t offset = 0; offset + 8 <= size; offset += 8) {
        std::memcpy(&word, at + offset, sizeof word);
        if (HasControlByte(word))
            return true;
    }
    std::memcpy(&word, at + size - 8, sizeof word);
    return HasControlByte(word);
}

bool UsableName(std::string_view item) {
    return !HasControlByte(item) && platform::IsSingleCatalogItem(item);
}

// Letters compared as the instrument compares them, by ASCII alone: the suffixes are ASCII, and
// no byte of a name may match one of their letters by a locale's case rules.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    // Listed as asked, as nearly every name is: no letter needs lowering.
    if (text.ends_with(suffix))
        return true;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

// The first double quote in [at, end), or end. Eight bytes at a time: a reply of a full folder is
// a kilobyte of names and fields between the quotes, and every listing of a catalogue is walked.
const char* FindQuote(const char* at, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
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
bool CatalogListing::NextEntry(std::string_view& item) {
    const char* const begin = m_reply.data();
    const char* const end = begin + m_reply.size();
    for (;;) {
        const char* const open = FindQuote(begin + m_position, end);
        if (open == end)
            return false;
        const char* const close = FindQuote(open + 1, end);
        if (close == end)
            return false;
        m_position = static_cast<std::string::size_type>(close + 1 - begin);
        item = std::string_view(open + 1, static_cast<size_t>(close - open - 1));
        if (UsableName(item))
            return true;
    }
}

std::optional<std::string> CatalogListing::NextFolderName() {
    std::string_view item;
    while (NextEntry(item)) {
        if (item.back() == '/')
            return std::string(item.substr(0, item.size() - 1));
    }
    return std::nullopt;
}

std::optional<std::string> CatalogListing::NextNameWithSuffix(std::string_view suffix) {
    if (auto item = NextNameViewWithSuffix(suffix))
        return std::string(*item);
    return std::nullopt;
}

std::optional<std::string_view> CatalogListing::NextNameViewWithSuffix(std::string_view suffix) {
    std::string_view item;
    while (NextEntry(item)) {
        if (EndsWithIgnoringCase(item, suffix))
            return item;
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
