#include "quarnsim/Catalog.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace quarnsim {
namespace {

void AppendNumber(double value, std::string& out) {
    if (!std::isfinite(value) || value < 0)
        value = 0;
    // A large figure has hundreds of digits, and every one of them is part of the number: the
    // fixed form with no decimals is printf's "%.0f", without the cost of a formatted print.
    char digits[std::numeric_limits<double>::max_exponent10 + 2];
    const auto written =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, 0);
    out.append(digits, written.ptr);
}

enum CharKind : unsigned char { kPlain, kEscaped, kRefused };

// What each byte of a name is in a listing: itself, an escape, or nothing a listing can carry
// (a quote, comma or ';' would split the entry apart, a '^' would read back as a space, and
// control bytes end or garble the reply line).
constexpr std::array<CharKind, 256> kCharKinds = [] {
    std::array<CharKind, 256> kinds{};
    for (int u = 0; u < 256; ++u) {
        if (u < 0x20 || u == 0x7f || u == '"' || u == ',' || u == ';' || u == '^')
            kinds[static_cast<size_t>(u)] = kRefused;
    }
    for (char c : {'-', '/', ':', ' ', '`'}) kinds[static_cast<unsigned char>(c)] = kEscaped;
    return kinds;
}();

const char* EscapeOf(char c) {
    switch (c) {
        case '-':
            return "`h";
        case '/':
            return "`s";
        case ':':
            return "`c";
        case ' ':
            return "^";
        default:
            return "``";
    }
}

// Appends `name` with its escapes; false, with `out` as it was, for a name no listing can carry.
// Runs without an escape go in whole.
bool AppendEscaped(std::string_view name, std::string& out) {
    if (name.empty())
        return false;
    const size_t start = out.size();
    size_t run = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const CharKind kind = kCharKinds[static_cast<unsigned char>(name[i])];
        if (kind == kPlain)
            continue;
        if (kind == kRefused) {
            out.resize(start);
            return false;
        }
        out.append(name.data() + run, i - run);
        out += EscapeOf(name[i]);
        run = i + 1;
    }
    out.append(name.data() + run, name.size() - run);
    return true;
}

}  // namespace

bool Catalog::EscapeName(std::string_view name, std::string* escaped) {
    std::string out;
    if (!AppendEscaped(name, out))
        return false;
    *escaped = std::move(out);
    return true;
}

int Catalog::UnescapePath(std::string_view text, std::string* path) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '^') {
            out += ' ';
            continue;
        }
        if (c != '`') {
            out += c;
            continue;
        }
        if (++i == text.size())
            break;  // a lone back-quote at the end stands for nothing
        switch (text[i]) {
            case 'h':
                out += '-';
                break;
            case 's':
                return 0;
            case 'c':
                out += ':';
                break;
            default:
                out += text[i];
        }
    }
    *path = std::move(out);
    return 1;
}

std::string Catalog::Format(double usedBytes, double freeBytes,
                            const std::vector<CatalogEntry>& entries, bool typeFields,
                            bool emptyComma) {
    // Built in place: a listing of a full folder is answered many times over while a
    // catalogue is read, and the simulator's cost must stay well below the client's.
    std::string reply;
    reply.reserve(48 + entries.size() * 40);
    AppendNumber(usedBytes, reply);
    reply += ',';
    AppendNumber(freeBytes, reply);
    bool listed = false;
    for (const CatalogEntry& entry : entries) {
        const size_t start = reply.size();
        reply += ",\"";
        if (!AppendEscaped(entry.name, reply)) {
            reply.resize(start);
            continue;
        }
        if (entry.literal && entry.name.find_first_of("`/") == std::string::npos) {
            reply.resize(start + 2);
            reply += entry.name;
        }
        reply += entry.folder ? "/\"," : "\",";
        if (typeFields)
            reply += entry.folder ? "DIR" : "BIN";
        reply += ',';
        char size[std::numeric_limits<uint64_t>::digits10 + 2];
        const auto written = std::to_chars(std::begin(size), std::end(size),
                                           entry.folder ? uint64_t{0} : entry.size);
        reply.append(size, written.ptr);
        listed = true;
    }
    if (!listed && emptyComma)
        reply += ",";
    return reply;
}

}  // namespace quarnsim
