#include "corvane/modules/video/CatalogReader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "corvane/modules/common/QuotableText.h"
#include "corvane/modules/video/CatalogListing.h"
#include "corvane/modules/video/SettingReplies.h"
#include "platform/CatalogItem.h"

namespace corvane {

namespace {

constexpr int kStepsPerRootEntry = 32;

// Signal sets the signal page never offers; the comparison is exact, as the module lists them.
bool HiddenSignalSet(const std::string& name) {
    return name == "APL" || name == "BARS";
}

int ProgressRange(int rootEntries, int extraSteps) {
    const std::int64_t range =
        std::int64_t{kStepsPerRootEntry} * rootEntries + std::max(extraSteps, 0);
    return static_cast<int>(std::min<std::int64_t>(range, INT_MAX));
}

// "OUTP<output>:EAUD:<node><n>:<leaf>?" for each leaf, joined into one compound query.
std::string AudioQuery(int output, const char* node, int number,
                       std::initializer_list<const char*> leaves) {
    const std::string prefix =
        "OUTP" + std::to_string(output) + ":EAUD:" + node + std::to_string(number) + ":";
    std::string query;
    for (const char* leaf : leaves) {
        query += query.empty() ? "" : ";:";
        query += prefix + leaf + "?";
    }
    return query;
}

}  // namespace

int CCatalogReader::Query(const std::string& command, std::string& reply) {
    reply.clear();
    return m_link != nullptr && m_link->Query(command, reply) != 0;
}

int CCatalogReader::List(const std::string& path, std::string& reply) {
    m_command.assign("MMEM:CAT? \"").append(path).append(1, '"');
    return Query(m_command, reply) && !reply.empty();
}

int CCatalogReader::ReadFolder(const std::string& path, const char* suffix, CatalogFolder& folder) {
    std::string reply = std::move(m_folderReply);
    if (!List(path, reply))
        return 0;
    const std::string_view extension(suffix);
    // Room at once for as many files as a reply of this length can list (an entry takes seven
    // bytes at least: ,"a",,0), and no more than the folder keeps.
    folder.files.reserve(std::min(reply.size() / 7, static_cast<size_t>(kMaxFiles)));
    CatalogListing listing(std::move(reply));
    size_t count = 0;
    while (count < static_cast<size_t>(kMaxFiles)) {
        const std::optional<std::string_view> name = listing.NextNameViewWithSuffix(extension);
        if (!name)
            break;
        if (count == folder.files.size())
            folder.files.emplace_back();
        CatalogFile& file = folder.files[count++];
        platform::UnescapeInstrumentName(name->substr(0, name->size() - extension.size()),
                                         file.displayName);
        file.fileName.assign(*name);
    }
    folder.files.erase(folder.files.begin() + static_cast<std::ptrdiff_t>(count),
                       folder.files.end());
    m_folderReply = std::move(listing).TakeReply();
    return 1;
}

int CCatalogReader::ReadSignalSets(const std::string& root, SignalSet& format,
                                   ICatalogProgress* progress) {
    const std::string formatPath = root + "/" + format.name;
    std::string reply;
    if (!List(formatPath, reply))
        return 0;
    CatalogListing listing(std::move(reply));
    std::string setPath = formatPath + "/";
    const size_t setNameAt = setPath.size();
    size_t count = 0;
    while (count < static_cast<size_t>(kMaxFolders)) {
        std::optional<std::string> name = listing.NextFolderName();
        if (!name)
            break;
        if (HiddenSignalSet(*name))
            continue;
        if (count == format.sets.size())
            format.sets.emplace_back();
        CatalogFolder& set = format.sets[count];
        set.name = *name;
        setPath.replace(setNameAt, std::string::npos, *name);
        if (!ReadFolder(setPath, ".cmp", set))
            return 0;
        if (progress)
            progress->StepIt();
        ++count;
    }
    format.sets.erase(format.sets.begin() + static_cast<std::ptrdiff_t>(count), format.sets.end());
    return 1;
}

int CCatalogReader::ReadSignalTree(SignalTree& tree, ICatalogProgress* progress, int extraSteps,
                                   const std::string& root, int maxFormats) {
    // The tree read before lends its folders' storage to the new one: a catalogue of a thousand
    // folders is read again without giving back and taking anew all of their memory.
    SignalTree earlier;
    earlier.swap(tree);
    std::string reply;
    if (!List(root, reply))
        return 0;
    // An unpaired quote means the listing is cut or garbled: nothing in it can be trusted.
    const int entries = CatalogListing::CountQuotedItems(reply);
    if (entries < 0)
        return 0;
    if (progress) {
        progress->SetRange(0, ProgressRange(entries, extraSteps));
        progress->SetStep(1);
    }
    CatalogListing listing(std::move(reply));
    while (tree.size() < static_cast<size_t>(std::max(maxFormats, 0))) {
        std::optional<std::string> name = listing.NextFolderName();
        if (!name)
            break;
        if (tree.size() < earlier.size()) {
            tree.push_back(std::move(earlier[tree.size()]));
            tree.back().name = std::move(*name);
        } else {
            tree.push_back({std::move(*name), {}});
        }
        if (!ReadSignalSets(root, tree.back(), progress)) {
            tree.clear();
            return 0;
        }
    }
    return 1;
}

int CCatalogReader::ReadPictureCatalog(PictureCatalog& catalog, ICatalogProgress* progress,
                                       const std::string& root) {
    catalog.folders.clear();
    std::string reply;
    if (!List(root, reply) || CatalogListing::CountQuotedItems(reply) < 0)
        return 0;
    CatalogListing listing(std::move(reply));
    while (catalog.folders.size() < static_cast<size_t>(kMaxFolders)) {
        std::optional<std::string> name = listing.NextFolderName();
        if (!name)
            break;
        CatalogFolder folder{*name, {}};
        if (!ReadFolder(root + "/" + *name, ".pic", folder)) {
            catalog.folders.clear();
            return 0;
        }
        if (progress)
            progress->StepIt();
        catalog.folders.push_back(std::move(folder));
    }
    return 1;
}

int CCatalogReader::ReadLogoList(const std::string& root, LogoSettings& logo) {
    std::string reply;
    if (!List(root, reply))
        return 0;
    logo.logos.clear();
    CatalogListing listing(std::move(reply));
    while (logo.logos.size() < static_cast<size_t>(kMaxLogos)) {
        std::optional<std::string> name = listing.NextNameWithSuffix(".lgo");
        if (!name)
            break;
        logo.logos.push_back(std::move(*name));
    }
    return 1;
}

int CCatalogReader::ReadMovingPictureSettings(MovingPictureSettings& settings) {
    std::string reply;
    return Query("OUTP1:MOV:HOR?;VERT?;PER?;:OUTP1:MOV:RAND:STAT?", reply) &&
           ParseMovingPictureReply(reply, settings);
}

int CCatalogReader::ReadLogoSettings(LogoSettings& settings) {
    std::string reply;
    if (!Query("OUTP1:LOGO:POS:HOR?;VERT?;:OUTP1:LOGO:STAT?", reply) ||
        !ParseLogoPositionReply(reply, settings))
        return 0;
    if (settings.state == 0) {
        settings.selected.clear();
        return 1;
    }
    if (!Query("OUTP1:LOGO:SEL?", reply))
        return 0;
    std::optional<std::string> selected = QuotedText(reply);
    if (!selected)
        return 0;
    settings.selected = std::move(*selected);
    return 1;
}

int CCatalogReader::ReadTextSettings(TextSettings& settings) {
    std::string reply;
    if (!Query("OUTP1:TEXT:POS:HOR?;VERT?;:OUTP1:TEXT:STAT?", reply) ||
        !ParseTextPositionReply(reply, settings) || !Query("OUTP1:TEXT:DATA?", reply))
        return 0;
    std::optional<std::string> text = QuotedText(reply);
    if (!text)
        return 0;
    // An Apply sends the text back as it stands once the text is switched on, so the text
    // read keeps only what an operator's text could hold.
    settings.text = QuotableText(*text);
    return 1;
}

int CCatalogReader::ReadCircleSettings(CircleSettings& settings) {
    std::string reply;
    return Query("OUTP1:CIRC:STAT?;DIAM?;POS:HOR?;VERT?", reply) &&
           ParseCircleReply(reply, settings);
}

int CCatalogReader::ReadAudioGroup(int output, AudioGroupSettings& settings, int group) {
    if (group < 0 || group >= kAudioGroups)
        return 0;
    std::string reply;
    return Query(AudioQuery(output, "GRO", group + 1, {"STAT", "NBIT", "PRE", "SAMPLI"}), reply) &&
           ParseAudioGroupReply(reply, settings);
}

int CCatalogReader::ReadAudioChannel(int output, AudioChannelSettings& settings, int channel) {
    if (channel < 1 || channel > kAudioChannels)
        return 0;
    std::string reply;
    return Query(AudioQuery(output, "CHAN", channel, {"AMPL", "FREQ", "CLIC"}), reply) &&
           ParseAudioChannelReply(reply, settings);
}

}  // namespace corvane
