// Backups of a simulated instrument: what lands in the folder, and that a backup which stops
// part way leaves the folder's earlier backup exactly as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "tests/utilities/stowen/BackupFixture.h"
#include "utilities/stowen/BackupRunner.h"

namespace {
// A disk that refuses every move to this path (as a failing one may); empty: none refused.
std::string g_renameRefusedTo;

// The file operations of this program in their order, while recording: "sync <path>",
// "rename <from> <to>", "unlink <path>".
struct FileOperation {
    std::string kind;
    std::string path;
    std::string to;
};
bool g_recording = false;
std::vector<FileOperation> g_operations;

std::string OpenedPath(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : "<unknown>";
}

void Record(const char* kind, std::string path, std::string to = {}) {
    if (g_recording)
        g_operations.push_back({kind, std::move(path), std::move(to)});
}

// What `run` returns, with the file operations it made recorded from the first.
template <typename Run>
int Recording(Run run) {
    g_operations.clear();
    g_recording = true;
    const int result = run();
    g_recording = false;
    return result;
}

// The first recorded operation of `kind` that `matches`; the count of operations when none.
template <typename Match>
size_t FirstOperation(const char* kind, Match matches) {
    for (size_t i = 0; i < g_operations.size(); ++i) {
        if (g_operations[i].kind == kind && matches(g_operations[i]))
            return i;
    }
    return g_operations.size();
}

// True when `path` was flushed among the recorded operations from `from` to before `until`.
bool SyncedBetween(const std::string& path, size_t from, size_t until) {
    for (size_t i = from; i < until; ++i) {
        if (g_operations[i].kind == "sync" && g_operations[i].path == path)
            return true;
    }
    return false;
}
}  // namespace

// Every rename of this program passes here, the backup's own moves included.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (!g_renameRefusedTo.empty() && g_renameRefusedTo == to) {
        errno = EIO;
        return -1;
    }
    Record("rename", from, to);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {
// A disk that fails the flush of this file or folder (as a failing one may), the nth time it
// is flushed from now on; empty: none fails.
std::string g_syncRefused;
int g_syncRefusedAt = 1;
}  // namespace

// And every flush to the disk and every removal of a file.
extern "C" int fsync(int fd) {
    const std::string path = OpenedPath(fd);
    Record("sync", path);
    if (!g_syncRefused.empty() && path == g_syncRefused && --g_syncRefusedAt == 0) {
        g_syncRefused.clear();
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {
// A program cut off right after it removed this file: no removal under g_haltedUnder happens
// from then on; empty: none is cut off.
std::string g_haltAfterRemoving;
std::string g_haltedUnder;
bool g_halted = false;
// A disk that refuses to remove this file; empty: none refused.
std::string g_unlinkRefused;
}  // namespace

extern "C" int unlinkat(int dirfd, const char* path, int flags) noexcept {
    const std::string full =
        path[0] == '/' || dirfd == AT_FDCWD ? std::string(path) : OpenedPath(dirfd) + "/" + path;
    if ((g_halted && full.rfind(g_haltedUnder, 0) == 0) ||
        ((flags & AT_REMOVEDIR) == 0 && !g_unlinkRefused.empty() && full == g_unlinkRefused)) {
        errno = EIO;
        return -1;
    }
    if ((flags & AT_REMOVEDIR) == 0)
        Record("unlink", full);
    const int removed = static_cast<int>(::syscall(SYS_unlinkat, dirfd, path, flags));
    if (removed == 0 && !g_haltAfterRemoving.empty() && full == g_haltAfterRemoving)
        g_halted = true;
    return removed;
}

extern "C" int unlink(const char* path) noexcept {
    return unlinkat(AT_FDCWD, path, 0);
}

extern "C" int remove(const char* path) noexcept {
    if (unlinkat(AT_FDCWD, path, 0) == 0)
        return 0;
    return errno == EISDIR ? unlinkat(AT_FDCWD, path, AT_REMOVEDIR) : -1;
}

namespace stowen::testing {
namespace {

namespace fs = std::filesystem;
using platform::IDOK;
using platform::MB_ICONSTOP;
using platform::MB_OK;

class Backup : public BackupFixture {
protected:
    int RunBackup(const std::string& folder) { return CBackupRunner(m_link, nullptr).Run(folder); }
    // Every seeded file under one of these drive folders arrived byte for byte.
    void ExpectSeededCopied(const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            EXPECT_EQ(ReadWholeFile(Pc(path)), m_seeded.at(path)) << path;
    }
    // Every entry under the PC folder, folders included, with each file's bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> entries;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(PcFolder(), ec), end; !ec && it != end;
             it.increment(ec)) {
            entries[fs::relative(it->path(), PcFolder()).string()] =
                it->is_regular_file() ? ReadWholeFile(it->path().string()) : "<folder>";
        }
        return entries;
    }
    bool AnyLineMentions(const std::string& text) const {
        auto lines = SentLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
};

TEST_F(Backup, CopiesEveryListedPresetOfTheControllerAndTheInstalledModules) {
    StartInstrument({{"Brumo", 1}, {"Sormet", 3}, {"Tavix", 4}});
    SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(300, 1));
    SeedFile("CPU/PRESET/MSTATE.P14", PresetBytes(1, 2));
    SeedFile("Brumo/PRESET/MSTATE1.P00", PresetBytes(500, 3));
    SeedFile("Brumo/PRESET/MSTATE1.P13", "");
    SeedFile("Sormet/PRESET/MSTATE3.P02", PresetBytes(70000, 4));
    SeedFile("Tavix/PRESET/MSTATE4.P07", PresetBytes(32768, 5));
    // Each model's folder is searched for every slot, wherever the model sits now.
    SeedFile("Tavix/PRESET/MSTATE2.P03", PresetBytes(40, 6));
    // Names that only look like presets, or lie outside the slots and numbers.
    SeedFile("CPU/PRESET/XMSTATE.P01", "x");
    SeedFile("CPU/PRESET/MSTATE.P01.BAK", "x");
    SeedFile("CPU/PRESET/MSTATE.P15", "x");
    SeedFile("Brumo/PRESET/MSTATE5.P00", "x");
    SeedFile("Brumo/PRESET/MSTATE1.P1", "x");
    ConnectLink();
    m_boxes.Expect("7 files are backed up.", MB_OK, IDOK);

    ASSERT_EQ(RunBackup(PcFolder()), 1);

    std::vector<std::string> expected = {"Brumo/PRESET/MSTATE1.P00",  "Brumo/PRESET/MSTATE1.P13",
                                         "CPU/PRESET/MSTATE.P00",     "CPU/PRESET/MSTATE.P14",
                                         "Sormet/PRESET/MSTATE3.P02", "Tavix/PRESET/MSTATE2.P03",
                                         "Tavix/PRESET/MSTATE4.P07",  "backup.cfg"};
    EXPECT_EQ(FilesUnder(PcFolder()), expected);
    expected.pop_back();
    ExpectSeededCopied(expected);
    EXPECT_EQ(ReadWholeFile(Pc("backup.cfg")), "\"CPU:0\",\"Brumo:1\",\"Sormet:3\",\"Tavix:4\"");
    EXPECT_EQ(SentLines().front(), "inst:cat?");
    EXPECT_FALSE(AnyLineMentions("XMSTATE"));
    EXPECT_FALSE(AnyLineMentions(".BAK"));
    EXPECT_TRUE(AnyLineMentions("mmem:cdir \"/F0:/Sormet/PRESET/\""));
}

TEST_F(Backup, AControllerWithTwoPresetsGivesTwoFilesAndItsAddressOnly) {
    StartInstrument({});
    SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(120, 7));
    SeedFile("CPU/PRESET/MSTATE.P05", PresetBytes(33000, 8));
    ConnectLink();
    m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);

    ASSERT_EQ(RunBackup(PcFolder()), 1);

    EXPECT_EQ(
        FilesUnder(PcFolder()),
        (std::vector<std::string>{"CPU/PRESET/MSTATE.P00", "CPU/PRESET/MSTATE.P05", "backup.cfg"}));
    ExpectSeededCopied({"CPU/PRESET/MSTATE.P00", "CPU/PRESET/MSTATE.P05"});
    // The reply byte for byte: no line end.
    EXPECT_EQ(ReadWholeFile(Pc("backup.cfg")), "\"CPU:0\"");
}

TEST_F(Backup, ModelsThatAreNotInstalledAreNeitherReadNorMade) {
    StartInstrument({{"Ulmeth", 2}});
    // A Sormet folder left on the drive from a module that has been taken out.
    SeedFile("Sormet/PRESET/MSTATE1.P00", PresetBytes(10, 9));
    SeedFile("Ulmeth/PRESET/MSTATE2.P04", PresetBytes(64, 10));
    ConnectLink();
    m_boxes.Expect("1 files are backed up.", MB_OK, IDOK);

    ASSERT_EQ(RunBackup(PcFolder()), 1);

    EXPECT_EQ(FilesUnder(PcFolder()),
              (std::vector<std::string>{"Ulmeth/PRESET/MSTATE2.P04", "backup.cfg"}));
    EXPECT_FALSE(AnyLineMentions("Sormet"));
    EXPECT_FALSE(fs::exists(Pc("Sormet")));
    // The controller had nothing listed, so no folder was made for it either.
    EXPECT_FALSE(fs::exists(Pc("CPU")));
}

TEST_F(Backup, ErrorsLeftInTheQueueBeforehandDoNotFailIt) {
    StartInstrument({{"Brumo", 2}});
    SeedFile("Brumo/PRESET/MSTATE2.P01", PresetBytes(77, 11));
    m_sim->PushError(-100, "Command error");
    m_sim->PushError(-222, "Data out of range");
    ConnectLink();
    m_boxes.Expect("1 files are backed up.", MB_OK, IDOK);

    ASSERT_EQ(RunBackup(PcFolder()), 1);
    ExpectSeededCopied({"Brumo/PRESET/MSTATE2.P01"});
}

TEST_F(Backup, ABackupOverAnOldOneReplacesItsFiles) {
    StartInstrument({});
    SeedFile("CPU/PRESET/MSTATE.P03", PresetBytes(90, 12));
    WriteWholeFile(Pc("CPU/PRESET/MSTATE.P03"), "old preset");
    WriteWholeFile(Pc("backup.cfg"), "\"CPU:0\",\"Brumo:1\"");
    ConnectLink();
    m_boxes.Expect("1 files are backed up.", MB_OK, IDOK);

    ASSERT_EQ(RunBackup(PcFolder()), 1);
    ExpectSeededCopied({"CPU/PRESET/MSTATE.P03"});
    EXPECT_EQ(ReadWholeFile(Pc("backup.cfg")), "\"CPU:0\"");
}

// The chosen folder's own flush would not follow a link: every backup into a folder chosen
// through a link to it failed with "Can not write ... to the disk".
TEST_F(Backup, AChosenFolderThatIsALinkToAFolderIsBackedUpInto) {
    StartInstrument({});
    SeedFile("CPU/PRESET/MSTATE.P03", PresetBytes(90, 12));
    WriteWholeFile(Pc("CPU/PRESET/MSTATE.P03"), "old preset");
    WriteWholeFile(Pc("backup.cfg"), "\"CPU:0\",\"Brumo:1\"");
    const std::string linked = PcFolder() + "-link";
    ASSERT_EQ(0, ::symlink(PcFolder().c_str(), linked.c_str()));
    ConnectLink();
    m_boxes.Expect("1 files are backed up.", MB_OK, IDOK);

    ASSERT_EQ(RunBackup(linked), 1);
    ExpectSeededCopied({"CPU/PRESET/MSTATE.P03"});
    EXPECT_EQ(ReadWholeFile(Pc("backup.cfg")), "\"CPU:0\"");
    EXPECT_TRUE(fs::is_symlink(linked));
}

// The new presets were renamed into place without being flushed and the earlier files removed
// at once: a power cut after "n files are backed up." could leave backup.cfg beside empty
// presets and no earlier backup.
TEST_F(Backup, EveryNewFileAndEveryChangedFolderIsOnTheDiskBeforeAnEarlierFileIsRemoved) {
    StartInstrument({{"Brumo", 1}});
    const std::vector<std::string> presets = {"CPU/PRESET/MSTATE.P00", "CPU/PRESET/MSTATE.P04",
                                              "Brumo/PRESET/MSTATE1.P02"};
    for (size_t i = 0; i < presets.size(); ++i) SeedFile(presets[i], PresetBytes(300 + i, 30));
    ConnectLink();
    m_boxes.Expect("3 files are backed up.", MB_OK, IDOK);
    ASSERT_EQ(RunBackup(PcFolder()), 1);
    for (size_t i = 0; i < presets.size(); ++i)
        WriteWholeFile(DrivePath(presets[i]), PresetBytes(400 + i, 31));

    m_boxes.Expect("3 files are backed up.", MB_OK, IDOK);
    ASSERT_EQ(Recording([&] { return RunBackup(PcFolder()); }), 1);
    for (size_t i = 0; i < presets.size(); ++i)
        EXPECT_EQ(ReadWholeFile(Pc(presets[i])), PresetBytes(400 + i, 31));

    const std::string earlierFiles = Pc(".stowen-old/");
    const size_t firstRemoval = FirstOperation(
        "unlink", [&](const FileOperation& op) { return op.path.rfind(earlierFiles, 0) == 0; });
    ASSERT_LT(firstRemoval, g_operations.size()) << "the earlier files were not removed";
    // Every new file's data, wherever it was written.
    std::vector<std::string> newFiles = {Pc(".stowen-new/backup.cfg")};
    for (const std::string& preset : presets) newFiles.push_back(Pc(".stowen-new/" + preset));
    for (const std::string& file : newFiles)
        EXPECT_TRUE(SyncedBetween(file, 0, firstRemoval)) << file;
    // Every folder a name was moved into or out of, after its last such move. The earlier
    // files' folder is renamed on the way, so its two names are one folder here.
    auto folderOf = [](std::string path) {
        const std::string part = "/.stowen-old-part";
        if (size_t at = path.find(part); at != std::string::npos)
            path.replace(at, part.size(), "/.stowen-old");
        return path.substr(0, path.rfind('/'));
    };
    std::map<std::string, size_t> lastChange;
    for (size_t i = 0; i < firstRemoval; ++i) {
        if (g_operations[i].kind == "rename") {
            lastChange[folderOf(g_operations[i].path)] = i;
            lastChange[folderOf(g_operations[i].to)] = i;
        }
    }
    const std::set<std::string> expectedFolders = {PcFolder(),
                                                   Pc("CPU/PRESET"),
                                                   Pc("Brumo/PRESET"),
                                                   Pc(".stowen-new"),
                                                   Pc(".stowen-new/CPU/PRESET"),
                                                   Pc(".stowen-new/Brumo/PRESET"),
                                                   Pc(".stowen-old/CPU/PRESET"),
                                                   Pc(".stowen-old/Brumo/PRESET"),
                                                   Pc(".stowen-old")};
    std::set<std::string> changed;
    for (const auto& [folder, last] : lastChange) changed.insert(folder);
    EXPECT_EQ(changed, expectedFolders);
    for (const auto& [folder, last] : lastChange)
        EXPECT_TRUE(SyncedBetween(folder, last + 1, firstRemoval)) << folder;
}

// The earlier files' folder was named ".stowen-old", which tells the next backup's recovery
// that every preset in place is a new one to remove, before the moves of the earlier presets
// out of place were on the disk: after a power cut the recovery could remove an earlier preset
// the disk still had in place.
TEST_F(Backup, TheEarlierFilesAreOnTheDiskInTheirFolderBeforeItIsNamedAsFinished) {
    StartInstrument({{"Brumo", 1}});
    const std::vector<std::string> presets = {"CPU/PRESET/MSTATE.P00", "Brumo/PRESET/MSTATE1.P02"};
    for (size_t i = 0; i < presets.size(); ++i) SeedFile(presets[i], PresetBytes(300 + i, 30));
    ConnectLink();
    m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);
    ASSERT_EQ(RunBackup(PcFolder()), 1);

    m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);
    ASSERT_EQ(Recording([&] { return RunBackup(PcFolder()); }), 1);

    const size_t named = FirstOperation(
        "rename", [&](const FileOperation& op) { return op.to == Pc(".stowen-old"); });
    ASSERT_LT(named, g_operations.size()) << "the earlier files' folder was not named";
    std::map<std::string, size_t> lastChange;
    for (size_t i = 0; i < named; ++i) {
        if (g_operations[i].kind == "rename") {
            for (const std::string& path : {g_operations[i].path, g_operations[i].to})
                lastChange[path.substr(0, path.rfind('/'))] = i;
        }
    }
    // The chosen folder and its two preset folders; the same three of the staging and of the
    // earlier files.
    EXPECT_EQ(lastChange.size(), 9u);
    for (const auto& [folder, last] : lastChange)
        EXPECT_TRUE(SyncedBetween(folder, last + 1, named)) << folder;
}

TEST_F(Backup, ASecondBackupHoldsOnlyThePresetsTheInstrumentListsNow) {
    StartInstrument({{"Brumo", 1}});
    SeedFile("CPU/PRESET/MSTATE.P03", PresetBytes(90, 20));
    SeedFile("CPU/PRESET/MSTATE.P07", PresetBytes(95, 21));
    SeedFile("Brumo/PRESET/MSTATE1.P02", PresetBytes(99, 22));
    ConnectLink();
    m_boxes.Expect("3 files are backed up.", MB_OK, IDOK);
    ASSERT_EQ(RunBackup(PcFolder()), 1);
    // The operator's own files in the folder are not the backup's.
    WriteWholeFile(Pc("notes.txt"), "mine");
    WriteWholeFile(Pc("CPU/PRESET/readme.txt"), "mine too");

    fs::remove(DrivePath("CPU/PRESET/MSTATE.P07"));
    fs::remove_all(DrivePath("Brumo/PRESET"));
    fs::create_directories(DrivePath("Brumo/PRESET"));
    m_boxes.Expect("1 files are backed up.", MB_OK, IDOK);
    ASSERT_EQ(RunBackup(PcFolder()), 1);

    EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{
                              {"CPU", "<folder>"},
                              {"CPU/PRESET", "<folder>"},
                              {"CPU/PRESET/MSTATE.P03", m_seeded.at("CPU/PRESET/MSTATE.P03")},
                              {"CPU/PRESET/readme.txt", "mine too"},
                              {"backup.cfg", "\"CPU:0\",\"Brumo:1\""},
                              {"notes.txt", "mine"},
                          }));
}

TEST_F(Backup, ABackupCutOffInTheMiddleLeavesTheEarlierOneExactlyAsItWas) {
    StartInstrument({});
    for (int preset = 0; preset < 12; ++preset) {
        SeedFile(platform::Format("CPU/PRESET/MSTATE.P%02d", preset),
                 PresetBytes(100 + preset, preset));
    }
    ConnectLink();
    m_boxes.Expect("12 files are backed up.", MB_OK, IDOK);
    ASSERT_EQ(RunBackup(PcFolder()), 1);
    const std::map<std::string, std::string> earlier = Snapshot();

    for (int preset = 0; preset < 12; ++preset) {
        WriteWholeFile(DrivePath(platform::Format("CPU/PRESET/MSTATE.P%02d", preset)),
                       PresetBytes(200 + preset, 50 + preset));
    }
    m_sim->SetBlockLengthSkew("/F0:/CPU/PRESET/MSTATE.P08", 4);
    m_boxes.ExpectAny(IDOK);  // the link's own text
    m_boxes.Expect(
        "Backup failed after 8 files.\n\nThe file \"/F0:/CPU/PRESET/MSTATE.P08\" was "
        "not backed up to \"" +
            Pc("CPU/PRESET/MSTATE.P08") + "\".\n\nThe earlier backup is kept.",
        MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 0);

    EXPECT_EQ(Snapshot(), earlier);
}

TEST_F(Backup, AnEarlierBackupPutBackOnlyPartWayIsWholeAfterTheNextBackup) {
    StartInstrument({});
    for (int preset = 0; preset < 3; ++preset) {
        SeedFile(platform::Format("CPU/PRESET/MSTATE.P%02d", preset),
                 PresetBytes(100 + preset, preset));
    }
    ConnectLink();
    m_boxes.Expect("3 files are backed up.", MB_OK, IDOK);
    ASSERT_EQ(RunBackup(PcFolder()), 1);
    const std::map<std::string, std::string> earlier = Snapshot();

    // The new P01 can not go in, and the earlier one can not go back after the earlier P00 has:
    // the put-back stops part way, as it would were the program ended there.
    for (int preset = 0; preset < 3; ++preset) {
        WriteWholeFile(DrivePath(platform::Format("CPU/PRESET/MSTATE.P%02d", preset)),
                       PresetBytes(200 + preset, 50 + preset));
    }
    g_renameRefusedTo = Pc("CPU/PRESET/MSTATE.P01");
    m_boxes.ExpectAny(IDOK);  // names where the earlier files are
    EXPECT_EQ(RunBackup(PcFolder()), 0);
    g_renameRefusedTo.clear();

    // The next backup first finishes putting the earlier one back, then stops in its fetch.
    m_sim->SetBlockLengthSkew("/F0:/CPU/PRESET/MSTATE.P02", 4);
    m_boxes.ExpectAny(IDOK);  // the link's own text
    m_boxes.Expect(
        "Backup failed after 2 files.\n\nThe file \"/F0:/CPU/PRESET/MSTATE.P02\" was "
        "not backed up to \"" +
            Pc("CPU/PRESET/MSTATE.P02") + "\".\n\nThe earlier backup is kept.",
        MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 0);

    EXPECT_EQ(Snapshot(), earlier);
}

// A module without saved presets has an empty PRESET folder, which the instrument lists as its
// two counts with or without a comma after them: nothing to fetch, and the backup goes on.
struct EmptyListingForm {
    const char* name;
    bool comma;
};

void PrintTo(const EmptyListingForm& form, std::ostream* out) {
    *out << form.name;
}

class BackupWithAnEmptyFolder : public Backup,
                                public ::testing::WithParamInterface<EmptyListingForm> {};

TEST_P(BackupWithAnEmptyFolder, FetchesTheOtherPresetsAndWritesTheRestoreInfo) {
    StartInstrument({{"Brumo", 1}, {"Sormet", 3}}, GetParam().comma);
    SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(200, 16));
    SeedFile("Sormet/PRESET/MSTATE3.P07", PresetBytes(900, 17));
    ConnectLink();
    m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);

    ASSERT_EQ(RunBackup(PcFolder()), 1);

    EXPECT_EQ(FilesUnder(PcFolder()),
              (std::vector<std::string>{"CPU/PRESET/MSTATE.P00", "Sormet/PRESET/MSTATE3.P07",
                                        "backup.cfg"}));
    ExpectSeededCopied({"CPU/PRESET/MSTATE.P00", "Sormet/PRESET/MSTATE3.P07"});
    EXPECT_EQ(ReadWholeFile(Pc("backup.cfg")), "\"CPU:0\",\"Brumo:1\",\"Sormet:3\"");
    EXPECT_TRUE(AnyLineMentions("mmem:cdir \"/F0:/Brumo/PRESET/\""));
    EXPECT_FALSE(fs::exists(Pc("Brumo")));
}

INSTANTIATE_TEST_SUITE_P(ListingForms, BackupWithAnEmptyFolder,
                         ::testing::Values(EmptyListingForm{"CountsAlone", false},
                                           EmptyListingForm{"CountsAndAComma", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Failures. Each starts with an earlier backup in the folder, which must stay exactly as it
// was, with nothing beside it, whatever happens.
class BackupFailure : public Backup {
protected:
    void SetUp() override {
        StartInstrument({{"Brumo", 1}, {"Sormet", 3}});
        SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(200, 13));
        SeedFile("CPU/PRESET/MSTATE.P05", PresetBytes(210, 14));
        SeedFile("Sormet/PRESET/MSTATE3.P01", PresetBytes(220, 15));
        WriteWholeFile(Pc("backup.cfg"), "\"CPU:0\",\"Brumo:1\",\"Sormet:3\"");
        WriteWholeFile(Pc("CPU/PRESET/MSTATE.P00"), "earlier P00");
        WriteWholeFile(Pc("CPU/PRESET/MSTATE.P09"), "earlier P09");
        m_earlier = Snapshot();
        ConnectLink();
    }
    void ExpectEarlierBackupKept() { EXPECT_EQ(Snapshot(), m_earlier); }
    static std::string Failed(int files, const std::string& detail, bool kept = true) {
        return "Backup failed after " + std::to_string(files) + " files.\n\n" + detail +
               (kept ? "\n\nThe earlier backup is kept." : "");
    }

    std::map<std::string, std::string> m_earlier;
};

TEST_F(BackupFailure, AMissingPresetFolderOnTheInstrument) {
    fs::remove_all(DrivePath("Brumo/PRESET"));
    m_boxes.Expect(Failed(2,
                          "The instrument can not open \"/F0:/Brumo/PRESET/\" : "
                          "-256,\"File name not found\""),
                   MB_OK | MB_ICONSTOP, IDOK);

    EXPECT_EQ(RunBackup(PcFolder()), 0);
    ExpectEarlierBackupKept();
    // Nothing was taken from the folder the instrument stayed in.
    EXPECT_FALSE(fs::exists(Pc("Brumo")));
    EXPECT_FALSE(fs::exists(Pc("Sormet")));
    EXPECT_TRUE(m_boxes.Records().back().beepBefore);
}

TEST_F(BackupFailure, ASizeThatDoesNotRead) {
    for (const char* size : {"12x", "-5", ""}) {
        SCOPED_TRACE(size);
        m_sim->SetReplyOverride("mmem:cat?", std::string("0,100,\"MSTATE.P00\",BIN,") + size);
        m_boxes.Expect(Failed(0,
                              "The size of \"/F0:/CPU/PRESET/MSTATE.P00\" in the catalogue "
                              "does not read : \"" +
                                  std::string(size) + "\""),
                       MB_OK | MB_ICONSTOP, IDOK);
        EXPECT_EQ(RunBackup(PcFolder()), 0);
        ExpectEarlierBackupKept();
    }
}

TEST_F(BackupFailure, ACatalogueThatDoesNotRead) {
    // None of these is an empty folder: an entry cut short, or counts that are not two numbers.
    for (const char* reply :
         {"0,100,\"MSTATE.P00\",BIN", "0,100,,", "0,100,x", "0,", ",100,", "0,,", "x,100,"}) {
        SCOPED_TRACE(reply);
        m_sim->SetReplyOverride("mmem:cat?", reply);
        m_boxes.Expect(Failed(0, "The catalogue of \"/F0:/CPU/PRESET/\" does not read."),
                       MB_OK | MB_ICONSTOP, IDOK);
        EXPECT_EQ(RunBackup(PcFolder()), 0);
        ExpectEarlierBackupKept();
    }

    m_sim->SetReplyOverride("mmem:cat?", "");
    m_boxes.Expect(Failed(0, "Can not read the catalogue of \"/F0:/CPU/PRESET/\"."),
                   MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 0);
    ExpectEarlierBackupKept();
}

TEST_F(BackupFailure, ABlockHeaderThatDiffersFromTheListedSize) {
    for (long long skew : {4LL, -4LL}) {
        SCOPED_TRACE(skew);
        if (!m_link.IsConnected())
            ConnectLink();
        m_sim->SetBlockLengthSkew("/F0:/CPU/PRESET/MSTATE.P05", skew);
        m_boxes.ExpectAny(IDOK);  // the link's own text
        m_boxes.Expect(Failed(1, "The file \"/F0:/CPU/PRESET/MSTATE.P05\" was not backed up to \"" +
                                     Pc("CPU/PRESET/MSTATE.P05") + "\"."),
                       MB_OK | MB_ICONSTOP, IDOK);
        EXPECT_EQ(RunBackup(PcFolder()), 0);
        ExpectEarlierBackupKept();
    }
}

TEST_F(BackupFailure, TheConnectionDropsBeforeTheModuleCatalogue) {
    m_sim->CloseAfterBytes(0);
    m_boxes.ExpectAny(IDOK);  // the link's socket text
    m_boxes.Expect(Failed(0, "Can not read the installed modules."), MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 0);
    ExpectEarlierBackupKept();
}

TEST_F(BackupFailure, AFolderThatCannotBeMadeSendsNothing) {
    WriteWholeFile(Pc("blocker"), "a file, not a folder");
    // No backup was in that folder to keep.
    m_boxes.Expect(Failed(0, "Can not create folder : \"" + Pc("blocker/sub") + "\"", false),
                   MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunBackup(Pc("blocker/sub")), 0);
    EXPECT_TRUE(SentLines().empty());
    EXPECT_TRUE(fs::exists(Pc("backup.cfg")));  // another folder's; not this backup's
}

// Folders of the working names that this program did not make were emptied and removed, with
// the operator's files in them.
TEST_F(BackupFailure, AWorkingFolderTheProgramDidNotMakeIsLeftAloneAndNamed) {
    for (const char* name : {".stowen-new", ".stowen-old", ".stowen-old-part"}) {
        SCOPED_TRACE(name);
        if (!m_link.IsConnected())
            ConnectLink();
        WriteWholeFile(Pc(std::string(name) + "/CPU/PRESET/MSTATE.P00"), "the operator's");
        std::map<std::string, std::string> expected = Snapshot();
        m_boxes.Expect(Failed(0, "The folder \"" + Pc(name) +
                                     "\" was not made by this program, which keeps its own files "
                                     "under that name while it backs up. Move or rename it, then "
                                     "back up again."),
                       MB_OK | MB_ICONSTOP, IDOK);
        EXPECT_EQ(RunBackup(PcFolder()), 0);
        EXPECT_EQ(Snapshot(), expected);
        EXPECT_TRUE(SentLines().empty());
        fs::remove_all(Pc(name));
    }
    // Its own are still recovered.
    m_boxes.Expect("3 files are backed up.", MB_OK, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 1);
}

// A backup killed in its last clean-up, after the earlier files went, left a model folder
// empty; the next backup's recovery kept it.
TEST_F(BackupFailure, AModelFolderLeftEmptyByACutOffCleanUpIsRemovedByTheNextBackup) {
    fs::create_directories(Pc("Sormet/PRESET"));
    m_sim->CloseAfterBytes(0);
    m_boxes.ExpectAny(IDOK);  // the link's socket text
    m_boxes.Expect(Failed(0, "Can not read the installed modules."), MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 0);
    ExpectEarlierBackupKept();
}

// The boxes named the hidden staging folder beside the chosen one.
TEST_F(BackupFailure, TheBoxesNameAFileByItsPlaceInTheChosenFolder) {
    g_renameRefusedTo = Pc(".stowen-new/CPU/PRESET/MSTATE.P05");
    m_boxes.Expect("Can not write file : \"" + Pc("CPU/PRESET/MSTATE.P05") + "\"",
                   MB_OK | MB_ICONSTOP, IDOK);
    m_boxes.Expect(Failed(1, "The file \"/F0:/CPU/PRESET/MSTATE.P05\" was not backed up to \"" +
                                 Pc("CPU/PRESET/MSTATE.P05") + "\"."),
                   MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 0);
    ExpectEarlierBackupKept();

    ConnectLink();
    g_renameRefusedTo = Pc("Sormet/PRESET/MSTATE3.P01");
    m_boxes.Expect(Failed(3, "Can not put in place the new \"" + Pc("Sormet/PRESET/MSTATE3.P01") +
                                 "\" : " + platform::SystemErrorText(EIO)),
                   MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 0);
    g_renameRefusedTo.clear();
    ExpectEarlierBackupKept();
}

// A backup cut off in its last clean-up, once the mark of the earlier files' folder had gone
// and files were still in it, left the folder looking like the operator's: every later backup
// refused the folder.
TEST_F(BackupFailure, ABackupCutOffWhileRemovingTheEarlierFilesIsCleanedUpByTheNextBackup) {
    g_haltAfterRemoving = Pc(".stowen-old/.stowen-made");
    g_haltedUnder = Pc(".stowen-old");
    m_boxes.Expect("3 files are backed up.", MB_OK, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 1);
    const bool halted = g_halted;
    g_haltAfterRemoving.clear();
    g_halted = false;
    ASSERT_TRUE(halted) << "the mark was not removed";
    ASSERT_TRUE(fs::exists(Pc(".stowen-old")));

    if (!m_link.IsConnected())
        ConnectLink();
    m_boxes.Expect("3 files are backed up.", MB_OK, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 1);
    EXPECT_FALSE(fs::exists(Pc(".stowen-old")));
    ExpectSeededCopied({"CPU/PRESET/MSTATE.P00", "CPU/PRESET/MSTATE.P05"});
}

// A flush that fails anywhere before the earlier files go ends the backup as failed, and the
// earlier backup is there exactly as it was.
TEST_F(BackupFailure, AFlushThatFailsKeepsTheEarlierBackup) {
    struct Case {
        std::string path;  // the flush that fails
        int at;            // its nth time
        std::string shown;
    };
    const Case cases[] = {
        {Pc(".stowen-new/CPU/PRESET/MSTATE.P05"), 1, Pc("CPU/PRESET/MSTATE.P05")},
        {Pc(".stowen-old"), 1, Pc(".stowen-old")},
        // After the new backup.cfg went in: the last flush of the staging folder.
        {Pc(".stowen-new"), 3, PcFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (!m_link.IsConnected())
            ConnectLink();
        g_syncRefused = c.path;
        g_syncRefusedAt = c.at;
        m_boxes.Expect(Failed(3, "Can not write \"" + c.shown +
                                     "\" to the disk : " + platform::SystemErrorText(EIO)),
                       MB_OK | MB_ICONSTOP, IDOK);
        EXPECT_EQ(RunBackup(PcFolder()), 0);
        EXPECT_TRUE(g_syncRefused.empty()) << "the flush was not asked for";
        g_syncRefused.clear();
        ExpectEarlierBackupKept();
    }
}

// The new backup.cfg that could not be flushed was to go so the earlier backup came back; when
// it could not be removed either, the earlier files were removed as if the new backup were
// whole, and the box said the earlier backup was kept.
TEST_F(BackupFailure, ANewBackupCfgThatCanBeNeitherFlushedNorRemovedKeepsTheEarlierFiles) {
    g_syncRefused = Pc(".stowen-new");
    g_syncRefusedAt = 3;  // after the new backup.cfg went in
    g_unlinkRefused = Pc("backup.cfg");
    m_boxes.Expect(
        Failed(3,
               "Can not write \"" + PcFolder() +
                   "\" to the disk : " + platform::SystemErrorText(EIO) +
                   "\n\nThe files of the earlier backup are in \"" + Pc(".stowen-old") + "\".",
               false),
        MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunBackup(PcFolder()), 0);
    g_syncRefused.clear();
    g_unlinkRefused.clear();
    EXPECT_EQ(ReadWholeFile(Pc(".stowen-old/backup.cfg")), m_earlier.at("backup.cfg"));
    EXPECT_EQ(ReadWholeFile(Pc(".stowen-old/CPU/PRESET/MSTATE.P00")), "earlier P00");
}

}  // namespace
}  // namespace stowen::testing
