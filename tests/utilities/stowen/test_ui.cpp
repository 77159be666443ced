// Stowen as the operator runs it: the whole program with its main dialog, the address typed,
// the folder picked, Backup pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "platform/FileDialogs.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FieldLook.h"
#include "tests/support/FileDialogOperator.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/utilities/stowen/BackupFixture.h"
#include "tests/utilities/support/FolderPickerScript.h"
#include "utilities/common/UtilityTraits.h"
#include "utilities/stowen/StowenApp.h"

namespace stowen::testing {
namespace {

using platform::IDOK;
using platform::MB_OK;

constexpr int kGroup[] = {1000, 1003, 1002, 1001, platform::IDCANCEL};

class StowenProgram : public BackupFixture {
protected:
    void SetUp() override {
        // Each test starts as a fresh installation, whatever the one before stored.
        std::filesystem::remove(platform::Profile("Harnoq", "Stowen").FilePath());
        StartInstrument({{"Sormet", 2}});
        SeedFile("CPU/PRESET/MSTATE.P07", PresetBytes(500, 1));
        SeedFile("Sormet/PRESET/MSTATE2.P11", PresetBytes(900, 2));
    }

    utilities::testing::FolderPickerScript m_picker{PcFolder()};
};

TEST_F(StowenProgram, BacksUpToThePickedFolderAndKeepsTheSettings) {
    testsupport::DialogScript dialogs;
    dialogs.Expect(102, [&](platform::CDialog& dialog) {
        EXPECT_EQ(dialog.Template().caption, "Stowen");
        std::uint32_t address = 0;
        dialog.GetIpAddress(1000, address);
        EXPECT_EQ(address, 0xC0A80064u);  // the factory address, 192.168.0.100
        EXPECT_EQ(dialog.GetDlgItemText(1002), utilities::UtilityTraits::DefaultFolder());
        EXPECT_FALSE(dialog.TypeText(1002, "/elsewhere"));  // read-only
        EXPECT_TRUE(testsupport::DrawnAsReadOnly(dialog.GetDlgItem(1002)));

        ASSERT_TRUE(dialog.TypeIpAddress(1000, m_address));
        m_boxes.Expect(PcFolder(), MB_OK, IDOK);
        ASSERT_TRUE(dialog.ClickButton(1003));
        EXPECT_EQ(m_boxes.Records().back().caption, "Selected folder");
        EXPECT_EQ(dialog.GetDlgItemText(1002), PcFolder());
        utilities::testing::SaveScreenshot(dialog, "stowen_main");

        m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);
        ASSERT_TRUE(dialog.ClickButton(1001));
        EXPECT_EQ(m_boxes.Records().back().caption, "Stowen");
        for (int id : kGroup) EXPECT_TRUE(dialog.IsDlgItemEnabled(id)) << id;
        dialog.ClickButton(platform::IDCANCEL);
    });
    CStowenApp app;
    EXPECT_EQ(app.Run(), utilities::CUtilityApp::kExitNormal);

    ASSERT_EQ(m_picker.Records().size(), 1u);
    EXPECT_EQ(m_picker.Records()[0].kind, platform::FileDialogKind::Folder);
    EXPECT_EQ(m_picker.Records()[0].title, "Select backup folder");
    EXPECT_EQ(ReadWholeFile(PcFolder() + "/Sormet/PRESET/MSTATE2.P11"),
              m_seeded.at("Sormet/PRESET/MSTATE2.P11"));
    EXPECT_EQ(ReadWholeFile(PcFolder() + "/backup.cfg"), "\"CPU:0\",\"Sormet:2\"");
    platform::Profile profile("Harnoq", "Stowen");
    EXPECT_EQ(profile.GetString("Settings", "IPAddress", ""), m_address);
    EXPECT_EQ(profile.GetString("Settings", "SourcePath", ""), PcFolder());
}

// The picker's folder came back through Latin-1: "Сохранение März" became a new folder
// "?????????? M\xe4rz" and the backup went there.
TEST_F(StowenProgram, BacksUpIntoAFolderNamedInCyrillicWithAnAccentPickedInQtsOwnPicker) {
    const std::string folder = PcFolder() +
                               "/\xd0\xa1\xd0\xbe\xd1\x85\xd1\x80\xd0\xb0\xd0\xbd\xd0\xb5\xd0\xbd"
                               "\xd0\xb8\xd0\xb5 M\xc3\xa4rz";  // Сохранение März
    ASSERT_EQ(platform::CreateDirectories(folder), 1);
    // The picker opens on the folder used last.
    platform::Profile("Harnoq", "Stowen").WriteString("Settings", "SourcePath", folder);
    const platform::FileDialogAnswerer script = platform::SetFileDialogAnswerer({});
    testsupport::FileDialogOperator picker;
    testsupport::DialogScript dialogs;
    dialogs.Expect(102, [&](platform::CDialog& dialog) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(1002));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text().toStdString(), folder);
        ASSERT_TRUE(dialog.TypeIpAddress(1000, m_address));
        m_boxes.Expect(folder, MB_OK, IDOK);
        ASSERT_TRUE(dialog.ClickButton(1003));
        EXPECT_TRUE(m_boxes.Records().back().pathText) << "the box shows the folder's letters";
        EXPECT_EQ(edit->text().toStdString(), folder);
        m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);
        ASSERT_TRUE(dialog.ClickButton(1001));
        dialog.ClickButton(platform::IDCANCEL);
    });
    CStowenApp app;
    EXPECT_EQ(app.Run(), utilities::CUtilityApp::kExitNormal);
    platform::SetFileDialogAnswerer(script);

    EXPECT_EQ(picker.shown.size(), 1u);
    EXPECT_EQ(ReadWholeFile(folder + "/Sormet/PRESET/MSTATE2.P11"),
              m_seeded.at("Sormet/PRESET/MSTATE2.P11"));
    EXPECT_EQ(ReadWholeFile(folder + "/backup.cfg"), "\"CPU:0\",\"Sormet:2\"");
    EXPECT_EQ(platform::Profile("Harnoq", "Stowen").GetString("Settings", "SourcePath", ""),
              folder);
}

// Every folder under the PC side, by its bytes.
std::vector<std::string> FoldersUnder(const std::string& folder) {
    std::vector<std::string> folders;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_directory())
            folders.push_back(it->path().string());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Qt read the settings file as UTF-8: a folder "bad\xff\xfe-dir" written there became
// "bad\uFFFD\uFFFD-dir", a new folder beside it got the presets, and the backup said it was done.
TEST_F(StowenProgram, BacksUpIntoExactlyTheStoredFolderWhoseNameIsNotUtf8) {
    const std::string folder = PcFolder() + "/bad\xff\xfe-dir";
    ASSERT_EQ(platform::CreateDirectories(folder), 1);
    // As another tool or an editor writes it: the bytes as they are.
    const std::string settings = platform::Profile("Harnoq", "Stowen").FilePath();
    WriteWholeFile(settings,
                   "[Settings]\nIPAddress=" + m_address + "\nSourcePath=" + folder + "\n");
    testsupport::DialogScript dialogs;
    dialogs.Expect(102, [&](platform::CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemPath(1002), folder);
        m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);
        ASSERT_TRUE(dialog.ClickButton(1001));
        dialog.ClickButton(platform::IDCANCEL);
    });
    CStowenApp app;
    EXPECT_EQ(app.Run(), utilities::CUtilityApp::kExitNormal);

    EXPECT_EQ(ReadWholeFile(folder + "/Sormet/PRESET/MSTATE2.P11"),
              m_seeded.at("Sormet/PRESET/MSTATE2.P11"));
    EXPECT_EQ(FoldersUnder(PcFolder()),
              (std::vector<std::string>{folder, folder + "/CPU", folder + "/CPU/PRESET",
                                        folder + "/Sormet", folder + "/Sormet/PRESET"}));
    EXPECT_EQ(platform::Profile("Harnoq", "Stowen").GetString("Settings", "SourcePath", ""),
              folder);
    std::filesystem::remove_all(folder);  // Qt cannot remove a name it cannot read
}

// Qt's home lookup read the home folder's name as UTF-8, and the first backup went into a new
// folder beside it.
TEST_F(StowenProgram, ThePresetFolderInAHomeFolderWhoseNameIsNotUtf8IsThatFoldersOwn) {
    const std::string home = PcFolder() + "/home\xff\xfe";
    ASSERT_EQ(platform::CreateDirectories(home), 1);
    {
        const testsupport::ScopedEnvironment homeSet("HOME", home.c_str());
        // Nothing stored yet: the folder is the default one.
        WriteWholeFile(platform::Profile("Harnoq", "Stowen").FilePath(),
                       "[Settings]\nIPAddress=" + m_address + "\n");
        testsupport::DialogScript dialogs;
        dialogs.Expect(102, [&](platform::CDialog& dialog) {
            EXPECT_EQ(dialog.GetDlgItemPath(1002), home + "/Quarn");
            m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);
            ASSERT_TRUE(dialog.ClickButton(1001));
            dialog.ClickButton(platform::IDCANCEL);
        });
        CStowenApp app;
        EXPECT_EQ(app.Run(), utilities::CUtilityApp::kExitNormal);
    }

    EXPECT_EQ(ReadWholeFile(home + "/Quarn/backup.cfg"), "\"CPU:0\",\"Sormet:2\"");
    EXPECT_EQ(FoldersUnder(PcFolder()),
              (std::vector<std::string>{home, home + "/Quarn", home + "/Quarn/CPU",
                                        home + "/Quarn/CPU/PRESET", home + "/Quarn/Sormet",
                                        home + "/Quarn/Sormet/PRESET"}));
    std::filesystem::remove_all(home);
}

TEST_F(StowenProgram, TheControlsStayDisabledWhileTheBackupRuns) {
    std::vector<bool> enabledDuringBackup;
    testsupport::DialogScript dialogs;
    dialogs.Expect(102, [&](platform::CDialog& dialog) {
        dialog.TypeIpAddress(1000, m_address);
        m_boxes.Expect(PcFolder(), MB_OK, IDOK);
        dialog.ClickButton(1003);
        // The count box comes while the backup still holds the dialog.
        auto previous =
            platform::SetMessageBoxAnswerer([&](const platform::MessageBoxRecord& record) {
                EXPECT_EQ(record.text, "2 files are backed up.");
                for (int id : kGroup) enabledDuringBackup.push_back(dialog.IsDlgItemEnabled(id));
                return IDOK;
            });
        dialog.ClickButton(1001);
        platform::SetMessageBoxAnswerer(previous);
        for (int id : kGroup) EXPECT_TRUE(dialog.IsDlgItemEnabled(id)) << id;
        dialog.ClickButton(platform::IDCANCEL);
    });
    CStowenApp app;
    app.Run();
    EXPECT_EQ(enabledDuringBackup, std::vector<bool>(5, false));
}

// The Backup button was disabled during the run and nothing had the focus after it: Shift+F10
// opened About in the middle of the dialog and a screen reader said nothing.
TEST_F(StowenProgram, TheFocusIsBackOnBackupAfterABackupThatWorkedAndOneThatFailed) {
    testsupport::DialogScript dialogs;
    dialogs.Expect(102, [&](platform::CDialog& dialog) {
        ASSERT_NO_FATAL_FAILURE(ReadyToRunByKeyboard(dialog, 1001));
        QWidget* backup = dialog.GetDlgItem(1001);
        // While the run's controls are disabled no other control is handed the focus (a screen
        // reader would announce Cancel twice, and then a disabled Cancel).
        std::vector<QWidget*> focused;
        const QMetaObject::Connection watch =
            QObject::connect(qApp, &QApplication::focusChanged,
                             [&focused](QWidget*, QWidget* now) { focused.push_back(now); });

        m_boxes.Expect("2 files are backed up.", MB_OK, IDOK);
        QTest::keyClick(backup, Qt::Key_Space);
        QObject::disconnect(watch);
        EXPECT_EQ(m_boxes.Records().back().text, "2 files are backed up.");
        EXPECT_EQ(QApplication::focusWidget(), backup);
        EXPECT_EQ(std::count(focused.begin(), focused.end(), dialog.GetDlgItem(platform::IDCANCEL)),
                  0);

        m_sim->SetReplyOverride("mmem:cat?", "0,100,x");
        m_boxes.Expect(
            "Backup failed after 0 files.\n\nThe catalogue of \"/F0:/CPU/PRESET/\" does not "
            "read.\n\nThe earlier backup is kept.",
            MB_OK | platform::MB_ICONSTOP, IDOK);
        QTest::keyClick(backup, Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), backup);
        dialog.ClickButton(platform::IDCANCEL);
    });
    CStowenApp app;
    EXPECT_EQ(app.Run(), utilities::CUtilityApp::kExitNormal);
}

TEST_F(StowenProgram, AnEmptyAddressIsRefusedBeforeAnythingConnects) {
    testsupport::DialogScript dialogs;
    dialogs.Expect(102, [&](platform::CDialog& dialog) {
        dialog.TypeIpAddress(1000, "0.0.0.0");
        m_boxes.Expect("Please enter IP address of source Quarn.", MB_OK, IDOK);
        dialog.ClickButton(1001);
        dialog.ClickButton(platform::IDCANCEL);
    });
    CStowenApp app;
    app.Run();
    EXPECT_EQ(m_sim->ConnectionCount(), 0);
}

}  // namespace
}  // namespace stowen::testing
