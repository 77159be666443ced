#include "platform/CatalogItem.h"

namespace platform {

namespace {

// Hands each character the listed name stands for to `take`, in order, until `take` answers
// false.
template <typename Take>
void ForEachNameCharacter(std::string_view listed, Take take) {
    for (std::string_view::size_type i = 0; i < listed.size(); ++i) {
        const char c = listed[i];
        char meant = c;
        if (c == '^') {
            meant = ' ';
        } else if (c == '`') {
            if (++i == listed.size())
                return;
            switch (listed[i]) {
                case 'h':
                    meant = '-';
                    break;
                case 's':
                    meant = '/';
                    break;
                case 'c':
                    meant = ':';
                    break;
                default:
                    meant = listed[i];
            }
        }
        if (!take(meant))
            return;
    }
}

}  // namespace

bool IsSingleCatalogItem(std::string_view listed) {
    if (!listed.empty() && listed.back() == '/')
        listed.remove_suffix(1);
    if (listed.find('/') != std::string_view::npos)
        return false;
    // Only the first three characters meant can tell "", "." or ".." from a name.
    char meant[3] = {};
    std::size_t count = 0;
    ForEachNameCharacter(listed, [&](char c) {
        meant[count++] = c;
        return count < sizeof meant;
    });
    const std::string_view name(meant, count);
    return !name.empty() && name != "." && name != "..";
}

std::string UnescapeInstrumentName(std::string_view listed) {
    std::string out;
    UnescapeInstrumentName(listed, out);
    return out;
}

std::string EscapeInstrumentName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        switch (c) {
            case '-':
                out += "`h";
                break;
            case '/':
                out += "`s";
                break;
            case ':':
                out += "`c";
                break;
            case ' ':
                out += '^';
                break;
            case '`':
                out += "``";
                break;
            case '^':
                out += "`^";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void UnescapeInstrumentName(std::string_view listed, std::string& out) {
    // Never longer than the listed name: written in place, then cut to what it took. A
    // catalogue read unescapes every name it lists.
    out.resize(listed.size());
    char* to = out.data();
    ForEachNameCharacter(listed, [&](char c) {
        *to++ = c;
        return true;
    });
    out.resize(static_cast<std::string::size_type>(to - out.data()));
}

}  // namespace platform
