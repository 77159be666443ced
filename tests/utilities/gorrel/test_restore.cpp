// Restores to a simulated instrument: what reaches its drive, the catalogue guard, and that a
// restore which stops part way, or that the instrument refuses, is never counted as done.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>

#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "tests/support/DialogScript.h"
#include "tests/utilities/gorrel/RestoreFixture.h"
#include "utilities/gorrel/ModuleMismatchDlg.h"
#include "utilities/gorrel/RestoreInfo.h"
#include "utilities/gorrel/RestoreRunner.h"
#include "utilities/stowen/BackupRunner.h"

namespace {
// A file of the backup that another program swaps for a link to g_swapTarget at the moment this
// program opens it: just before the open is carried out, or, with g_swapAfterOpen, just after
// an open that follows links. Every open and fopen of this program passes here.
std::mutex g_swapMutex;
std::string g_swapPath;  // with its folder's links resolved
std::string g_swapTarget;
bool g_swapAfterOpen = false;

// The path an open of (dirFd, path) names, with the folder's links resolved.
std::string OpenedName(int dirFd, const char* path) {
    std::string whole = path;
    if (whole.empty())
        return whole;
    if (whole.front() != '/') {
        char folder[PATH_MAX];
        ssize_t length = -1;
        if (dirFd == AT_FDCWD) {
            if (::getcwd(folder, sizeof folder) != nullptr)
                length = static_cast<ssize_t>(std::strlen(folder));
        } else {
            const std::string link = "/proc/self/fd/" + std::to_string(dirFd);
            length = ::readlink(link.c_str(), folder, sizeof folder);
        }
        if (length < 0)
            return {};
        whole = std::string(folder, static_cast<size_t>(length)) + "/" + whole;
    }
    const size_t slash = whole.rfind('/');
    char* folder = ::canonicalize_file_name(whole.substr(0, slash).c_str());
    if (folder == nullptr)
        return whole;
    std::string named = folder + whole.substr(slash);
    std::free(folder);
    return named;
}

// Called around each open: true when this open is the one the swap waits for.
bool SwapsAt(int dirFd, const char* path, bool followsLinks, bool after) {
    std::lock_guard<std::mutex> lock(g_swapMutex);
    if (g_swapPath.empty() || path == nullptr || g_swapAfterOpen != after ||
        (after && !followsLinks) || OpenedName(dirFd, path) != g_swapPath) {
        return false;
    }
    const int savedErrno = errno;
    std::filesystem::remove(g_swapPath);
    std::filesystem::create_symlink(g_swapTarget, g_swapPath);
    g_swapPath.clear();
    errno = savedErrno;
    return true;
}

void SwapAtOpen(const std::string& path, const std::string& target, bool afterOpen) {
    std::lock_guard<std::mutex> lock(g_swapMutex);
    const std::filesystem::path named(path);
    g_swapPath = (std::filesystem::canonical(named.parent_path()) / named.filename()).string();
    g_swapTarget = target;
    g_swapAfterOpen = afterOpen;
}

bool SwapDone() {
    std::lock_guard<std::mutex> lock(g_swapMutex);
    return g_swapPath.empty();
}

void ClearSwap() {
    std::lock_guard<std::mutex> lock(g_swapMutex);
    g_swapPath.clear();
}
}  // namespace

extern "C" int openat(int dirFd, const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    using Real = int (*)(int, const char*, int, ...);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "openat"));
    const bool follows = (flags & O_NOFOLLOW) == 0;
    SwapsAt(dirFd, path, follows, false);
    const int fd = real(dirFd, path, flags, mode);
    if (fd >= 0)
        SwapsAt(dirFd, path, follows, true);
    return fd;
}

extern "C" std::FILE* fopen(const char* path, const char* mode) {
    using Real = std::FILE* (*)(const char*, const char*);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fopen"));
    SwapsAt(AT_FDCWD, path, true, false);
    std::FILE* file = real(path, mode);
    if (file != nullptr)
        SwapsAt(AT_FDCWD, path, true, true);
    return file;
}

namespace gorrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::IDOK;
using platform::MB_ICONSTOP;
using platform::MB_OK;

class Restore : public RestoreFixture {
protected:
    void TearDown() override {
        ClearSwap();
        RestoreFixture::TearDown();
    }
    int RunRestore(const std::string& folder) {
        CRestoreRunner runner(m_link, nullptr,
                              [this](const std::string& backup, const std::string& installed) {
                                  m_mismatches.push_back({backup, installed});
                              });
        return runner.Run(folder);
    }
    std::vector<std::string> DataLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : SentLines()) {
            if (line.rfind("mmem:data ", 0) == 0)
                lines.push_back(line.substr(0, line.find(',')));
        }
        return lines;
    }
    void ExpectOnDrive(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) EXPECT_EQ(DriveFile(path), m_seeded.at(path)) << path;
    }

    std::vector<std::pair<std::string, std::string>> m_mismatches;
};

TEST_F(Restore, SendsEveryPresetOfTheInstalledModelsToAMatchingInstrument) {
    StartInstrument({{"Brumo", 1}, {"Sormet", 3}});
    SeedFile("backup.cfg", "\"CPU:0\",\"Brumo:1\",\"Sormet:3\"");
    SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(300, 1));
    SeedFile("CPU/PRESET/MSTATE.P14", PresetBytes(32768, 2));
    SeedFile("Brumo/PRESET/MSTATE1.P02", PresetBytes(70000, 3));
    SeedFile("Sormet/PRESET/MSTATE3.P09", PresetBytes(1, 4));
    // Every slot of an installed model goes back, as the backup holds them.
    SeedFile("Sormet/PRESET/MSTATE1.P00", PresetBytes(20, 5));
    // Not presets, or not this instrument's.
    SeedFile("CPU/PRESET/MSTATE.P15", "x");
    SeedFile("CPU/PRESET/mstate.p01", "x");
    SeedFile("Tavix/PRESET/MSTATE1.P00", "x");
    fs::create_directories(Pc("CPU/PRESET/MSTATE.P03"));
    ConnectLink();
    m_boxes.Expect("5 files are restored.", MB_OK, IDOK);

    ASSERT_EQ(RunRestore(PcFolder()), 1);

    ExpectOnDrive({"CPU/PRESET/MSTATE.P00", "CPU/PRESET/MSTATE.P14", "Brumo/PRESET/MSTATE1.P02",
                   "Sormet/PRESET/MSTATE3.P09", "Sormet/PRESET/MSTATE1.P00"});
    EXPECT_EQ(DataLines(), (std::vector<std::string>{
                               "mmem:data \"/F0:/CPU/PRESET/MSTATE.P00\"",
                               "mmem:data \"/F0:/CPU/PRESET/MSTATE.P14\"",
                               "mmem:data \"/F0:/Brumo/PRESET/MSTATE1.P02\"",
                               "mmem:data \"/F0:/Sormet/PRESET/MSTATE1.P00\"",
                               "mmem:data \"/F0:/Sormet/PRESET/MSTATE3.P09\"",
                           }));
    EXPECT_FALSE(fs::exists(DrivePath("Tavix")));
    EXPECT_TRUE(m_mismatches.empty());
}

TEST_F(Restore, OnlyTheControllersPreset03) {
    StartInstrument({});
    SeedFile("backup.cfg", "\"CPU:0\"");
    SeedFile("CPU/PRESET/MSTATE.P03", PresetBytes(64, 6));
    ConnectLink();
    m_boxes.Expect("1 files are restored.", MB_OK, IDOK);
    ASSERT_EQ(RunRestore(PcFolder()), 1);
    ExpectOnDrive({"CPU/PRESET/MSTATE.P03"});
}

TEST_F(Restore, AModelThatIsNotInstalledIsNotUsed) {
    StartInstrument({{"Ulmeth", 2}});
    SeedFile("backup.cfg", "\"CPU:0\",\"Ulmeth:2\"");
    SeedFile("Sormet/PRESET/MSTATE2.P00", "x");
    SeedFile("Ulmeth/PRESET/MSTATE2.P00", PresetBytes(50, 7));
    ConnectLink();
    m_boxes.Expect("1 files are restored.", MB_OK, IDOK);
    ASSERT_EQ(RunRestore(PcFolder()), 1);
    EXPECT_EQ(DataLines(),
              (std::vector<std::string>{"mmem:data \"/F0:/Ulmeth/PRESET/MSTATE2.P00\""}));
    ExpectOnDrive({"Ulmeth/PRESET/MSTATE2.P00"});
}

TEST_F(Restore, ErrorsLeftInTheQueueBeforehandDoNotFailIt) {
    StartInstrument({});
    SeedFile("backup.cfg", "\"CPU:0\"");
    SeedFile("CPU/PRESET/MSTATE.P01", PresetBytes(10, 8));
    m_sim->PushError(-100, "Command error");
    ConnectLink();
    m_boxes.Expect("1 files are restored.", MB_OK, IDOK);
    EXPECT_EQ(RunRestore(PcFolder()), 1);
}

TEST_F(Restore, ADifferentInstrumentGetsNothing) {
    StartInstrument({{"Brumo", 1}, {"Tavix", 2}});
    SeedFile("backup.cfg", "\"CPU:0\",\"Brumo:1\",\"Sormet:3\"");
    SeedFile("CPU/PRESET/MSTATE.P00", "x");
    ConnectLink();
    EXPECT_EQ(RunRestore(PcFolder()), 0);
    ASSERT_EQ(m_mismatches.size(), 1u);
    EXPECT_EQ(m_mismatches[0].first, "\"CPU:0\",\"Brumo:1\",\"Sormet:3\"");
    EXPECT_EQ(m_mismatches[0].second, "\"CPU:0\",\"Brumo:1\",\"Tavix:2\"");
    EXPECT_TRUE(DataLines().empty());

    // A backup.cfg over the limit never matches, even when it starts with the reply.
    m_mismatches.clear();
    SeedFile("backup.cfg",
             "\"CPU:0\",\"Brumo:1\",\"Tavix:2\"" + std::string(CRestoreInfo::kMaxBytes, ' '));
    EXPECT_EQ(RunRestore(PcFolder()), 0);
    EXPECT_EQ(m_mismatches.size(), 1u);
    EXPECT_TRUE(DataLines().empty());
}

TEST_F(Restore, TheMismatchDialogListsBothSidesSlotBySlot) {
    StartInstrument({{"Brumo", 1}, {"Tavix", 2}});
    SeedFile("backup.cfg", "\"CPU:0\",\"Brumo:1\",\"Sormet:3\"");
    ConnectLink();
    std::vector<std::string> shown;
    testsupport::DialogScript dialogs;
    dialogs.Expect(131, [&](platform::CDialog& dialog) {
        EXPECT_EQ(dialog.Template().caption, "Gorrel");
        for (int id = 1005; id <= 1012; ++id) shown.push_back(dialog.GetDlgItemText(id));
        dialog.ClickButton(platform::IDOK);
    });
    CRestoreRunner runner(m_link, nullptr, [](const std::string& backup, const std::string& now) {
        CModuleMismatchDlg(backup, now).DoModal();
    });
    EXPECT_EQ(runner.Run(PcFolder()), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"Brumo", "---", "Sormet", "---", "Brumo", "Tavix",
                                               "---", "---"}));
}

TEST_F(Restore, AFolderWithoutRestoreInformationSendsNothing) {
    StartInstrument({});
    SeedFile("CPU/PRESET/MSTATE.P00", "x");
    ConnectLink();
    m_boxes.Expect("Can not find restore information file.\n\nCan not restore.",
                   MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunRestore(PcFolder()), 0);
    EXPECT_TRUE(m_boxes.Records().back().beepBefore);

    SeedFile("backup.cfg", "");
    m_boxes.Expect("Can not read restore information file.\n\nCan not restore.",
                   MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunRestore(PcFolder()), 0);

    m_boxes.Expect("Can not find selected directory.", MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunRestore(Pc("nowhere")), 0);
    EXPECT_TRUE(DataLines().empty());
}

TEST_F(Restore, NothingIsReadThroughALinkOutOfTheFolder) {
    StartInstrument({{"Brumo", 1}});
    SeedFile("backup.cfg", "\"CPU:0\",\"Brumo:1\"");
    SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(40, 1));
    // Outside the chosen folder, beside it.
    const std::string outside = m_pc.path().toStdString() + "/outside";
    WriteWholeFile(outside + "/secret", "not the backup's");
    WriteWholeFile(outside + "/Brumo/PRESET/MSTATE1.P00", "not the backup's either");
    fs::create_symlink(outside + "/secret", Pc("CPU/PRESET/MSTATE.P01"));
    fs::create_directory_symlink(outside + "/Brumo", Pc("Brumo"));
    // A link that stays inside the folder is the backup's own.
    fs::create_symlink("MSTATE.P00", Pc("CPU/PRESET/MSTATE.P02"));
    ConnectLink();
    m_boxes.Expect(
        "2 files are restored.\n\nLeft out, as they lead out of the selected folder:\n\"" +
            Pc("CPU/PRESET/MSTATE.P01") + "\"\n\"" + Pc("Brumo") + "\"",
        MB_OK | platform::MB_ICONEXCLAMATION, IDOK);

    ASSERT_EQ(RunRestore(PcFolder()), 1);

    EXPECT_EQ(DataLines(), (std::vector<std::string>{
                               "mmem:data \"/F0:/CPU/PRESET/MSTATE.P00\"",
                               "mmem:data \"/F0:/CPU/PRESET/MSTATE.P02\"",
                           }));
    EXPECT_EQ(DriveFile("CPU/PRESET/MSTATE.P02"), m_seeded.at("CPU/PRESET/MSTATE.P00"));
}

// What was opened is what is checked and sent: a link pointed elsewhere once it was opened
// changes nothing.
TEST_F(Restore, ALinkPointedOutOfTheFolderAfterItWasOpenedIsNotFollowed) {
    StartInstrument({});
    SeedFile("backup.cfg", "\"CPU:0\"");
    SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(40, 1));
    const std::string outside = m_pc.path().toStdString() + "/outside/secret";
    WriteWholeFile(outside, std::string(m_seeded.at("CPU/PRESET/MSTATE.P00").size(), 's'));
    fs::create_symlink("MSTATE.P00", Pc("CPU/PRESET/MSTATE.P01"));
    SwapAtOpen(Pc("CPU/PRESET/MSTATE.P01"), outside, true);
    ConnectLink();
    m_boxes.Expect("2 files are restored.", MB_OK, IDOK);

    ASSERT_EQ(RunRestore(PcFolder()), 1);

    EXPECT_TRUE(SwapDone());  // the link was pointed out after it was opened
    EXPECT_EQ(DriveFile("CPU/PRESET/MSTATE.P01"), m_seeded.at("CPU/PRESET/MSTATE.P00"));
}

// A regular file of the backup that another program replaces with a link leading out of the
// folder, however late, is never read through that link: the open itself is what is checked.
TEST_F(Restore, AFileReplacedByALinkOutOfTheFolderAsItIsOpenedIsLeftOutAndNamed) {
    const std::string outside = m_pc.path().toStdString() + "/outside";
    StartInstrument({});
    ConnectLink();
    {
        SCOPED_TRACE("a preset");
        SeedFile("backup.cfg", "\"CPU:0\"");
        SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(40, 1));
        SeedFile("CPU/PRESET/MSTATE.P01", PresetBytes(40, 2));
        WriteWholeFile(outside + "/secret", std::string(40, 's'));
        SwapAtOpen(Pc("CPU/PRESET/MSTATE.P01"), outside + "/secret", false);
        m_boxes.Expect(
            "1 files are restored.\n\nLeft out, as they lead out of the selected folder:\n\"" +
                Pc("CPU/PRESET/MSTATE.P01") + "\"",
            MB_OK | platform::MB_ICONEXCLAMATION, IDOK);
        EXPECT_EQ(RunRestore(PcFolder()), 1);
        EXPECT_TRUE(SwapDone());
        EXPECT_EQ(DataLines(),
                  std::vector<std::string>{"mmem:data \"/F0:/CPU/PRESET/MSTATE.P00\""});
        EXPECT_EQ(DriveFile("CPU/PRESET/MSTATE.P01"), "<missing>");
    }
    {
        SCOPED_TRACE("backup.cfg");
        m_sim->ClearLog();
        // The file outside matches the instrument, so only its place can keep it out.
        WriteWholeFile(outside + "/backup.cfg", "\"CPU:0\"");
        SeedFile("backup.cfg", "\"CPU:0\"");
        SwapAtOpen(Pc("backup.cfg"), outside + "/backup.cfg", false);
        m_boxes.Expect("The restore information file \"" + Pc("backup.cfg") +
                           "\" leads out of the selected folder.\n\nCan not restore.",
                       MB_OK | MB_ICONSTOP, IDOK);
        EXPECT_EQ(RunRestore(PcFolder()), 0);
        EXPECT_TRUE(SwapDone());
        EXPECT_TRUE(DataLines().empty());
    }
}

// Only what lies inside the chosen folder is held to the rule: the folder itself may be reached
// through links.
TEST_F(Restore, AChosenFolderReachedThroughLinksRestoresAsAnyOther) {
    StartInstrument({});
    SeedFile("backup.cfg", "\"CPU:0\"");
    SeedFile("CPU/PRESET/MSTATE.P04", PresetBytes(64, 3));
    const std::string base = m_pc.path().toStdString();
    fs::create_directory_symlink(base, base + "/via");
    fs::create_directory_symlink(PcFolder(), base + "/alias");
    ConnectLink();
    for (const std::string& folder : {base + "/via/backup", base + "/alias"}) {
        SCOPED_TRACE(folder);
        m_boxes.Expect("1 files are restored.", MB_OK, IDOK);
        EXPECT_EQ(RunRestore(folder), 1);
    }
    ExpectOnDrive({"CPU/PRESET/MSTATE.P04"});
}

TEST_F(Restore, ARelativeFolderIsTakenFromTheCurrentDirectory) {
    StartInstrument({});
    SeedFile("backup.cfg", "\"CPU:0\"");
    SeedFile("CPU/PRESET/MSTATE.P02", PresetBytes(33, 9));
    ConnectLink();
    std::string previous = fs::current_path().string();
    fs::current_path(m_pc.path().toStdString());
    m_boxes.Expect("1 files are restored.", MB_OK, IDOK);
    EXPECT_EQ(RunRestore("backup"), 1);
    EXPECT_EQ(fs::current_path().string(), m_pc.path().toStdString());
    fs::current_path(previous);
    ExpectOnDrive({"CPU/PRESET/MSTATE.P02"});
}

TEST_F(Restore, ARestoreThatStopsPartWayNamesTheFile) {
    StartInstrument({{"Brumo", 1}});
    SeedFile("backup.cfg", "\"CPU:0\",\"Brumo:1\"");
    SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(100, 10));
    SeedFile("CPU/PRESET/MSTATE.P01", PresetBytes(100, 11));
    // Too large for the socket buffers, so its send sees the connection go.
    SeedFile("Brumo/PRESET/MSTATE1.P00", PresetBytes(8 * 1024 * 1024, 12));
    ConnectLink();
    // "inst:cat?" and "syst:err?", the two small files with the question confirming each, and
    // a little of the large one.
    size_t header = std::string("mmem:data \"/F0:/CPU/PRESET/MSTATE.P00\",#3100").size();
    m_sim->CloseAfterReceivedBytes(11 + 11 + 2 * (header + 100 + 2 + 11) + 5000);
    m_boxes.ExpectAny(IDOK);  // the link's socket text
    m_boxes.Expect("Restore stopped after 2 files.\n\nThe file \"" +
                       Pc("Brumo/PRESET/MSTATE1.P00") +
                       "\" was not restored to \"/F0:/Brumo/PRESET/MSTATE1.P00\".",
                   MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunRestore(PcFolder()), 0);
    ExpectOnDrive({"CPU/PRESET/MSTATE.P00", "CPU/PRESET/MSTATE.P01"});
    EXPECT_EQ(DriveFile("Brumo/PRESET/MSTATE1.P00"), "<missing>");
}

// Small files go into the socket's buffers long before the instrument reads them: a file whose
// bytes were handed over is not yet a file the instrument holds.
TEST_F(Restore, ARestoreCutPartWayCountsOnlyTheFilesTheInstrumentTook) {
    StartInstrument({});
    SeedFile("backup.cfg", "\"CPU:0\"");
    for (int i = 0; i < 15; ++i)
        SeedFile(platform::Format("CPU/PRESET/MSTATE.P%02d", i), PresetBytes(500, 20 + i));
    ConnectLink();
    // The link goes just before the end of the sixth file's bytes: "inst:cat?" and "syst:err?",
    // then five files, each followed by the one question a confirmation takes. The instrument
    // drops it only once the rest of that file, its line end and the question after it have
    // reached it unread, so every byte of the file was handed over without a failure.
    const size_t header = std::string("mmem:data \"/F0:/CPU/PRESET/MSTATE.P00\",#3500").size();
    const size_t question = std::string("syst:err?\r\n").size();
    m_sim->CloseAfterReceivedBytes(2 * question + 5 * (header + 500 + 2 + question) + header + 490,
                                   10 + 2 + question);
    m_boxes.ExpectAny(IDOK);  // the link's socket text
    m_boxes.Expect("Restore stopped after 5 files.\n\nThe instrument did not confirm the file \"" +
                       Pc("CPU/PRESET/MSTATE.P05") + "\" sent to \"/F0:/CPU/PRESET/MSTATE.P05\".",
                   MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunRestore(PcFolder()), 0);
    for (int i = 0; i < 5; ++i) ExpectOnDrive({platform::Format("CPU/PRESET/MSTATE.P%02d", i)});
    EXPECT_EQ(DriveFile("CPU/PRESET/MSTATE.P05"), "<missing>");
}

TEST_F(Restore, FilesTheInstrumentRefusedAreReported) {
    StartInstrument({{"Brumo", 1}});
    SeedFile("backup.cfg", "\"CPU:0\",\"Brumo:1\"");
    SeedFile("CPU/PRESET/MSTATE.P00", PresetBytes(100, 13));
    SeedFile("Brumo/PRESET/MSTATE1.P04", PresetBytes(100, 14));
    fs::remove_all(DrivePath("Brumo/PRESET"));
    ConnectLink();
    m_boxes.Expect(
        "2 files were sent, but the instrument reported:\n-256,\"File name not found\""
        "\n\nThe presets may not all be restored.",
        MB_OK | MB_ICONSTOP, IDOK);
    EXPECT_EQ(RunRestore(PcFolder()), 0);
    ExpectOnDrive({"CPU/PRESET/MSTATE.P00"});
}

// A box that names a PC path shows the path's own letters: the file system's UTF-8 read as
// Latin-1 turned "Сохранение März" into "Ð¡Ð¾Ñ…...".
TEST_F(Restore, BoxesNamingAPcPathShowItsLetters) {
    const std::string folderName = "Сохранение März";
    const std::string folder = m_pc.path().toStdString() + "/" + folderName;
    const std::string outside = m_pc.path().toStdString() + "/outside";
    WriteWholeFile(outside, "not the backup's");
    struct Row {
        const char* name;
        std::function<int()> run;
        std::string text;
    };
    const Row rows[] = {
        {"Gorrel's entry left out",
         [&] {
             WriteWholeFile(folder + "/backup.cfg", "\"CPU:0\"");
             WriteWholeFile(folder + "/CPU/PRESET/MSTATE.P00", PresetBytes(40, 1));
             fs::create_symlink(outside, folder + "/CPU/PRESET/MSTATE.P01");
             return RunRestore(folder);
         },
         "1 files are restored.\n\nLeft out, as they lead out of the selected folder:\n\"" +
             folder + "/CPU/PRESET/MSTATE.P01\""},
        {"Stowen's folder not made",
         [&] {
             WriteWholeFile(folder + "/blocker", "a file, not a folder");
             return stowen::CBackupRunner(m_link, nullptr).Run(folder + "/blocker/sub");
         },
         "Backup failed after 0 files.\n\nCan not create folder : \"" + folder + "/blocker/sub\""},
    };
    StartInstrument({});
    ConnectLink();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_boxes.ExpectAny(IDOK);
        row.run();
        ASSERT_FALSE(m_boxes.Records().empty());
        const platform::MessageBoxRecord& box = m_boxes.Records().back();
        EXPECT_EQ(box.text, row.text);
        EXPECT_TRUE(box.pathText) << "the box shows the folder's letters";
    }
}

// The backup of an instrument with a module that has no saved presets (its PRESET folder
// listed empty, with or without a comma after the counts) restores to that instrument whole.
struct EmptyListingForm {
    const char* name;
    bool comma;
};

void PrintTo(const EmptyListingForm& form, std::ostream* out) {
    *out << form.name;
}

class RestoreOfABackupWithAnEmptyFolder : public Restore,
                                          public ::testing::WithParamInterface<EmptyListingForm> {};

TEST_P(RestoreOfABackupWithAnEmptyFolder, SendsBackEveryPresetItHolds) {
    StartInstrument({{"Brumo", 1}, {"Sormet", 3}}, GetParam().comma);
    SeedDriveFile("CPU/PRESET/MSTATE.P00", PresetBytes(200, 15));
    SeedDriveFile("Sormet/PRESET/MSTATE3.P07", PresetBytes(900, 16));
    ConnectLink();
    m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);
    ASSERT_EQ(stowen::CBackupRunner(m_link, nullptr).Run(PcFolder()), 1);
    for (const char* file : {"CPU/PRESET/MSTATE.P00", "Sormet/PRESET/MSTATE3.P07"})
        fs::remove(DrivePath(file));
    m_sim->ClearLog();

    m_boxes.Expect("2 files are restored.", MB_OK, IDOK);
    ASSERT_EQ(RunRestore(PcFolder()), 1);

    EXPECT_TRUE(m_mismatches.empty());
    EXPECT_EQ(DataLines(), (std::vector<std::string>{
                               "mmem:data \"/F0:/CPU/PRESET/MSTATE.P00\"",
                               "mmem:data \"/F0:/Sormet/PRESET/MSTATE3.P07\"",
                           }));
    ExpectOnDrive({"CPU/PRESET/MSTATE.P00", "Sormet/PRESET/MSTATE3.P07"});
    EXPECT_TRUE(fs::is_empty(DrivePath("Brumo/PRESET")));
}

INSTANTIATE_TEST_SUITE_P(ListingForms, RestoreOfABackupWithAnEmptyFolder,
                         ::testing::Values(EmptyListingForm{"CountsAlone", false},
                                           EmptyListingForm{"CountsAndAComma", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gorrel::testing
