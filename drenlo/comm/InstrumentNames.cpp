#include "drenlo/comm/InstrumentNames.h"

#include "platform/CatalogItem.h"

namespace drenlo {

namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

}  // namespace

int IsTransportableName(const std::string& name) {
    if (name.empty())
        return 0;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (IsControl(u) || u >= 0x80 || c == '"' || c == ',' || c == ';')
            return 0;
    }
    return 1;
}

int IsQuotableArgument(const std::string& text) {
    for (char c : text) {
        if (IsControl(static_cast<unsigned char>(c)) || c == '"')
            return 0;
    }
    return 1;
}

int ListedNameFromPcName(const std::string& pcName, std::string& listed) {
    if (!IsTransportableName(pcName))
        return 0;
    // A '^' of a PC name goes as it is, so the instrument reads it as a blank: "a^b.pic" is
    // stored as "a b.pic", listed as "a^b.pic" again and managed from here like any other
    // file. Sent as "`^" it would be stored with a '^' that no listing of the instrument shows.
    listed.clear();
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type caret = pcName.find('^', start);
        listed += platform::EscapeInstrumentName(std::string_view(pcName).substr(
            start, caret == std::string::npos ? std::string::npos : caret - start));
        if (caret == std::string::npos)
            break;
        listed += '^';
        start = caret + 1;
    }
    return 1;
}

std::string ShownNameFromPcName(const std::string& pcName) {
    std::string listed;
    return ListedNameFromPcName(pcName, listed) ? platform::UnescapeInstrumentName(listed) : pcName;
}

std::string PcNameFromListedName(const std::string& listed) {
    std::string name = platform::UnescapeInstrumentName(listed);
    for (char& c : name) {
        if (c == '/' || c == '\\' || IsControl(static_cast<unsigned char>(c)))
            c = '_';
    }
    if (name.empty() || name == "." || name == "..")
        return std::string();
    return name;
}

}  // namespace drenlo
