#include "utilities/stowen/BackupReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <vector>

#include "platform/FileSystem.h"
#include "utilities/common/ModuleCatalog.h"
#include "utilities/common/PresetFiles.h"

namespace stowen {

namespace {

// The mark of a working folder this program made.
constexpr const char* kMark = ".stowen-made";

// Whatever stands under the name, a link included; a link is never followed.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder (not a link to one) holding the mark as a plain file.
bool IsOwnFolder(const CBackupFolder& folder) {
    struct stat info {};
    return IsFolder(folder.Path()) && lstat(folder.Entry(kMark).c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

// Removes a working folder with all it holds, its mark last: a removal cut off part way leaves
// a folder still marked as this program's, or an empty one, never files without the mark.
void RemoveWorkingFolder(const CBackupFolder& folder, std::error_code& ec) {
    ec.clear();
    if (IsFolder(folder.Path())) {
        std::vector<std::filesystem::path> entries;
        for (std::filesystem::directory_iterator it(folder.Path(), ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->path().filename() != kMark)
                entries.push_back(it->path());
        }
        for (const std::filesystem::path& entry : entries) {
            if (ec)
                return;
            std::filesystem::remove_all(entry, ec);
        }
        if (ec)
            return;
    }
    std::filesystem::remove_all(folder.Path(), ec);
}

}  // namespace

using utilities::Quoted;

CBackupReplace::CBackupReplace(const CBackupFolder& folder)
    : m_folder(folder),
      m_staging(folder.Entry(".stowen-new")),
      m_movingOut(folder.Entry(".stowen-old-part")),
      m_movedOut(folder.Entry(".stowen-old")) {}

int CBackupReplace::Move(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return 1;
    m_error = "Can not move " + Quoted(from) + " to " + Quoted(to) + " : " +
              platform::SystemErrorText(errno);
    return 0;
}

int CBackupReplace::MoveFile(const std::string& from, const std::string& to,
                             const std::string& shown, const char* what) {
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return 1;
    m_error = std::string("Can not ") + what + " " + Quoted(shown) + " : " +
              platform::SystemErrorText(errno);
    return 0;
}

int CBackupReplace::Sync(const std::string& path, bool folder) {
    if (folder ? platform::SyncFolder(path) : platform::SyncFile(path))
        return 1;
    // The operator knows a staged file or folder by the place it is fetched for.
    std::string shown = path;
    const std::string& staging = m_staging.Path();
    if (shown.compare(0, staging.size(), staging) == 0 &&
        (shown.size() == staging.size() || shown[staging.size()] == '/'))
        shown.replace(0, staging.size(), m_folder.Path());
    m_error =
        "Can not write " + Quoted(shown) + " to the disk : " + platform::SystemErrorText(errno);
    return 0;
}

int CBackupReplace::MakeOwnFolder(const CBackupFolder& folder) {
    if (!platform::CreateDirectory(folder.Path())) {
        m_error = "Can not create folder : " + Quoted(folder.Path());
        return 0;
    }
    const int fd =
        ::open(folder.Entry(kMark).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 || ::close(fd) != 0) {
        m_error = "Can not create file : " + Quoted(folder.Entry(kMark));
        return 0;
    }
    return 1;
}

int CBackupReplace::CheckOwnFolders() {
    for (const CBackupFolder* folder : {&m_staging, &m_movingOut, &m_movedOut}) {
        // An empty one is what a making or a removal of this program's leaves when cut off
        // between the folder and its mark; it holds nothing of anyone's.
        if (Exists(folder->Path()) && !IsOwnFolder(*folder) &&
            ::rmdir(folder->Path().c_str()) != 0) {
            m_error = "The folder " + Quoted(folder->Path()) +
                      " was not made by this program, which keeps its own files under that "
                      "name while it backs up. Move or rename it, then back up again.";
            return 0;
        }
    }
    return 1;
}

int CBackupReplace::MakeFolders(const std::string& path) {
    if (CBackupFolder::MakeFolderTree(path))
        return 1;
    m_error = "Can not create folder : " + Quoted(path);
    return 0;
}

int CBackupReplace::RemoveTree(const CBackupFolder& folder) {
    std::error_code ec;
    RemoveWorkingFolder(folder, ec);
    if (!ec)
        return 1;
    m_error = "Can not remove " + Quoted(folder.Path()) + " : " + ec.message();
    return 0;
}

void CBackupReplace::RemoveEmptyModelFolders() {
    // rmdir takes only an empty folder, so nothing of the operator's goes with it.
    for (const char* model : utilities::CModuleCatalog::Models()) {
        ::rmdir(m_folder.PresetFolder(model).c_str());
        ::rmdir(m_folder.Entry(model).c_str());
    }
}

int CBackupReplace::Recover() {
    m_earlierKept = true;
    if (!CheckOwnFolders())
        return 0;
    if (!Undo())
        return 0;
    if (!RemoveTree(m_staging))
        return 0;
    // A clean-up cut off after the earlier files went can leave their model folders empty.
    RemoveEmptyModelFolders();
    return 1;
}

int CBackupReplace::BeginStaging() {
    if (!RemoveTree(m_staging))
        return 0;
    return MakeOwnFolder(m_staging);
}

void CBackupReplace::DiscardStaging() {
    if (!IsOwnFolder(m_staging))
        return;
    std::error_code ec;
    RemoveWorkingFolder(m_staging, ec);
}

int CBackupReplace::SyncStaged() {
    for (const char* model : utilities::CModuleCatalog::Models()) {
        if (!IsFolder(m_staging.PresetFolder(model)))
            continue;
        for (const std::string& name : utilities::PresetFileNames(model)) {
            const std::string path = m_staging.PresetFile(model, name);
            if (Exists(path) && !Sync(path, false))
                return 0;
        }
    }
    return Sync(m_staging.RestoreInfoPath(), false) && SyncFolders({&m_staging}) &&
           Sync(m_folder.Path(), true);
}

int CBackupReplace::SyncFolders(std::initializer_list<const CBackupFolder*> folders) {
    for (const CBackupFolder* folder : folders) {
        for (const char* model : utilities::CModuleCatalog::Models()) {
            if (IsFolder(folder->PresetFolder(model)) &&
                (!Sync(folder->PresetFolder(model), true) || !Sync(folder->Entry(model), true)))
                return 0;
        }
        if (!Sync(folder->Path(), true))
            return 0;
    }
    return 1;
}

int CBackupReplace::Commit() {
    m_earlierKept = true;
    if (!SyncStaged())
        return 0;
    // The name ".stowen-old" tells a recovery that every preset in place is a new one, to be
    // removed: the earlier presets' moves out of place are on the disk before it is given.
    // Then the names moved out of, into, and made in the folders of the backup, of the
    // staging and of the earlier files.
    if (MoveEarlierOut() && SyncFolders({&m_folder, &m_movingOut}) &&
        Move(m_movingOut.Path(), m_movedOut.Path()) && MoveNewIn() &&
        SyncFolders({&m_folder, &m_staging, &m_movedOut}) &&
        MoveFile(m_staging.RestoreInfoPath(), m_folder.RestoreInfoPath(),
                 m_folder.RestoreInfoPath(), "put in place the new")) {
        if (Sync(m_folder.Path(), true) && Sync(m_staging.Path(), true)) {
            // The new backup is whole in place and on the disk; what is left is the earlier
            // one's files.
            RemoveTree(m_movedOut);
            DiscardStaging();
            RemoveEmptyModelFolders();
            return 1;
        }
        // The new backup.cfg may not survive a power cut: it goes, so the undo below takes the
        // earlier backup back rather than keep a new one that is not known to be on the disk.
        // Where it stays, the undo would take the new backup for finished and remove the
        // earlier files: they are left where they are, and named.
        if (::unlink(m_folder.RestoreInfoPath().c_str()) != 0) {
            m_earlierKept = false;
            m_error +=
                "\n\nThe files of the earlier backup are in " + Quoted(m_movedOut.Path()) + ".";
            DiscardStaging();
            return 0;
        }
    }
    const std::string why = m_error;
    m_earlierKept = Undo() != 0;
    m_error = m_earlierKept ? why : why + "\n\n" + m_error;
    DiscardStaging();
    return 0;
}

int CBackupReplace::MoveEarlierOut() {
    if (Exists(m_movingOut.Path()) && !RemoveTree(m_movingOut))
        return 0;
    if (!MakeOwnFolder(m_movingOut))
        return 0;
    // backup.cfg first: from now on the folder does not restore until the new one is in.
    if (Exists(m_folder.RestoreInfoPath()) &&
        !MoveFile(m_folder.RestoreInfoPath(), m_movingOut.RestoreInfoPath(),
                  m_folder.RestoreInfoPath(), "move aside the earlier")) {
        return 0;
    }
    for (const char* model : utilities::CModuleCatalog::Models()) {
        for (const std::string& name : utilities::PresetFileNames(model)) {
            const std::string path = m_folder.PresetFile(model, name);
            if (!Exists(path))
                continue;
            if (!MakeFolders(m_movingOut.PresetFolder(model)) ||
                !MoveFile(path, m_movingOut.PresetFile(model, name), path,
                          "move aside the earlier")) {
                return 0;
            }
        }
    }
    return 1;
}

int CBackupReplace::MoveNewIn() {
    for (const char* model : utilities::CModuleCatalog::Models()) {
        for (const std::string& name : utilities::PresetFileNames(model)) {
            const std::string path = m_staging.PresetFile(model, name);
            if (!Exists(path))
                continue;
            if (!MakeFolders(m_folder.PresetFolder(model)) ||
                !MoveFile(path, m_folder.PresetFile(model, name), m_folder.PresetFile(model, name),
                          "put in place the new")) {
                return 0;
            }
        }
    }
    return 1;
}

int CBackupReplace::Undo() {
    if (Exists(m_movedOut.Path()) && !TakeNewOut())
        return 0;
    if (!Exists(m_movingOut.Path()))
        return 1;
    if (PutEarlierBack())
        return 1;
    m_error += "\n\nThe files of the earlier backup are in " + Quoted(m_movingOut.Path()) + ".";
    return 0;
}

int CBackupReplace::TakeNewOut() {
    if (Exists(m_folder.RestoreInfoPath())) {
        // The new backup.cfg was in: the replacement had finished.
        if (RemoveTree(m_movedOut))
            return 1;
    } else if (RemoveNewPresets() && Move(m_movedOut.Path(), m_movingOut.Path())) {
        // Named back, the earlier files' folder says again that every preset in place is an
        // earlier one: a put-back cut off part way must not take those for new ones next time.
        return 1;
    }
    m_error += "\n\nThe files of the earlier backup are in " + Quoted(m_movedOut.Path()) + ".";
    return 0;
}

int CBackupReplace::RemoveNewPresets() {
    // Every preset in place came with the new backup.
    for (const char* model : utilities::CModuleCatalog::Models()) {
        for (const std::string& name : utilities::PresetFileNames(model)) {
            const std::string path = m_folder.PresetFile(model, name);
            if (Exists(path) && std::remove(path.c_str()) != 0) {
                m_error =
                    "Can not remove " + Quoted(path) + " : " + platform::SystemErrorText(errno);
                return 0;
            }
        }
    }
    return 1;
}

int CBackupReplace::PutEarlierBack() {
    const CBackupFolder& earlier = m_movingOut;
    for (const char* model : utilities::CModuleCatalog::Models()) {
        for (const std::string& name : utilities::PresetFileNames(model)) {
            const std::string path = earlier.PresetFile(model, name);
            if (!Exists(path))
                continue;
            if (!MakeFolders(m_folder.PresetFolder(model)) ||
                !MoveFile(path, m_folder.PresetFile(model, name), m_folder.PresetFile(model, name),
                          "put back the earlier")) {
                return 0;
            }
        }
    }
    // backup.cfg last, once every earlier preset is back beside it.
    if (Exists(earlier.RestoreInfoPath()) &&
        !MoveFile(earlier.RestoreInfoPath(), m_folder.RestoreInfoPath(), m_folder.RestoreInfoPath(),
                  "put back the earlier")) {
        return 0;
    }
    RemoveEmptyModelFolders();
    return RemoveTree(earlier);
}

}  // namespace stowen
