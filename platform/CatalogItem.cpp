#include "platform/CatalogItem.h"

namespace platform {

std::string UnescapeInstrumentName(std::string_view listed) {
    std::string out;
    UnescapeInstrumentName(listed, out);
    return out;
}

void UnescapeInstrumentName(std::string_view listed, std::string& out) {
    // Never longer than the listed name: written in place, then cut to what it took. A
    // catalogue read unescapes every name it lists.
    out.resize(listed.size());
    char* to = out.data();
    for (std::string_view::size_type i = 0; i < listed.size(); ++i) {
        const char c = listed[i];
        if (c == '^') {
            *to++ = ' ';
        } else if (c != '`') {
            *to++ = c;
        } else if (++i < listed.size()) {
            switch (listed[i]) {
                case 'h':
                    *to++ = '-';
                    break;
                case 's':
                    *to++ = '/';
                    break;
                case 'c':
                    *to++ = ':';
                    break;
                default:
                    *to++ = listed[i];
            }
        }
    }
    out.resize(static_cast<std::string::size_type>(to - out.data()));
}

}  // namespace platform
