// PC paths at the boundary to Qt: a folder or file named in letters beyond Latin-1, with
// Latin-1 accents, or with bytes UTF-8 cannot read, shown in an edit and read back, stored in
// the settings, and chosen in Qt's own file dialog.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/FileDialogs.h"
#include "platform/FileSystem.h"
#include "platform/Profile.h"
#include "tests/platform/test_dialog_fixture.h"
#include "tests/support/FileDialogOperator.h"

using namespace platform;

namespace {

struct AnswererScope {
    AnswererScope() : previous(SetFileDialogAnswerer({})) {}  // the real dialogs
    ~AnswererScope() { SetFileDialogAnswerer(previous); }
    FileDialogAnswerer previous;
};

struct ProfileRootScope {
    explicit ProfileRootScope(const std::string& root) { Profile::SetRootForTests(root); }
    ~ProfileRootScope() { Profile::SetRootForTests(""); }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Every Qt text was made from the bytes as Latin-1: Stowen's folder "Сохранение März" came
// back as "?????????? M\xe4rz".
TEST(PathTexts, PcNamesKeepTheirBytesInEditsSettingsAndTheFileDialog) {
    struct Case {
        const char* name;  // file system bytes
        bool utf8;         // what the operator reads is the UTF-8 text of the bytes
    };
    const Case cases[] = {
        {"\xd0\xa1\xd0\xbe\xd1\x85\xd1\x80\xd0\xb0\xd0\xbd\xd0\xb5\xd0\xbd\xd0\xb8\xd0\xb5 "
         "M\xc3\xa4rz",
         true},                                               // Сохранение März
        {"Caf\xc3\xa9 \xc3\xa0 l'\xc3\xa9t\xc3\xa9", true},   // Café à l'été
        {"\xe5\x86\x99\xe7\x9c\x9f \xf0\x9f\x93\x81", true},  // 写真 and a folder sign
        {"raw M\xe4rz \xff\xfe.\xc3", false},                 // no UTF-8 at all
    };
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const std::string base = temp.path().toStdString();
    // Qt cannot remove a name it cannot read.
    struct Cleanup {
        std::string folder;
        ~Cleanup() { std::filesystem::remove_all(folder); }
    } cleanup{base};
    ProfileRootScope root(base + "/settings");
    dialogtest::RecordingDialog dialog;
    ASSERT_EQ(TRUE, dialog.Create(nullptr));
    for (const Case& c : cases) {
        const std::string folder = base + "/" + c.name;
        ASSERT_EQ(1, CreateDirectory(folder)) << c.name;
        if (c.utf8) {
            EXPECT_EQ(folder, PathToQString(folder).toStdString()) << c.name;
        }
        EXPECT_EQ(folder, PathFromQString(PathToQString(folder))) << c.name;

        dialog.SetDlgItemPath(dialogtest::kName, folder);
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(dialogtest::kName));
        ASSERT_NE(edit, nullptr);
        if (c.utf8) {
            EXPECT_EQ(folder, edit->text().toStdString()) << c.name;
        }
        EXPECT_EQ(folder, dialog.GetDlgItemPath(dialogtest::kName)) << c.name;

        Profile profile("Harnoq", "Stowen");
        ASSERT_TRUE(profile.WriteString("Settings", "SourcePath", folder));
        EXPECT_EQ(folder, Profile("Harnoq", "Stowen").GetString("Settings", "SourcePath", ""));
        if (c.utf8) {  // the file reads as the operator wrote the folder
            EXPECT_NE(std::string::npos, ReadAll(profile.FilePath()).find(c.name)) << c.name;
        }

        if (!c.utf8)
            continue;  // Qt's file system model reads names in UTF-8 only
        AnswererScope real;
        testsupport::FileDialogOperator op;
        std::string chosen = folder;
        ASSERT_TRUE(BrowseForFolder(nullptr, "Folder", chosen)) << c.name;
        EXPECT_EQ(folder, chosen) << c.name;
        std::string target = folder + "/" + c.name + ".pic";
        ASSERT_TRUE(GetSaveFileName(nullptr, "Pic File", "Pic Files (*.pic)|*.pic||", target, "",
                                    FileDialogOptions{"Upload", 1}));
        EXPECT_EQ(folder + "/" + c.name + ".pic", target) << c.name;
        ASSERT_EQ(2u, op.shown.size());
        EXPECT_EQ(std::string(c.name) + ".pic", op.shown[1].toStdString());
    }
}
