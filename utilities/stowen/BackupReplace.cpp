#include "utilities/stowen/BackupReplace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"
#include "utilities/common/ModuleCatalog.h"
#include "utilities/common/PresetFiles.h"

namespace stowen {

namespace {

// Whatever stands under the name, a link included; a link is never followed.
bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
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

int CBackupReplace::MakeFolders(const std::string& path) {
    if (CBackupFolder::MakeFolderTree(path))
        return 1;
    m_error = "Can not create folder : " + Quoted(path);
    return 0;
}

int CBackupReplace::RemoveTree(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (!ec)
        return 1;
    m_error = "Can not remove " + Quoted(path) + " : " + ec.message();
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
    if (!Undo())
        return 0;
    if (!RemoveTree(m_staging.Path()))
        return 0;
    return 1;
}

int CBackupReplace::BeginStaging() {
    if (!RemoveTree(m_staging.Path()))
        return 0;
    return MakeFolders(m_staging.Path());
}

void CBackupReplace::DiscardStaging() {
    std::error_code ec;
    std::filesystem::remove_all(m_staging.Path(), ec);
}

int CBackupReplace::Commit() {
    m_earlierKept = true;
    if (MoveEarlierOut() && Move(m_movingOut.Path(), m_movedOut.Path()) && MoveNewIn() &&
        Move(m_staging.RestoreInfoPath(), m_folder.RestoreInfoPath())) {
        // The new backup is whole in place; what is left is the earlier one's files.
        RemoveTree(m_movedOut.Path());
        DiscardStaging();
        RemoveEmptyModelFolders();
        return 1;
    }
    const std::string why = m_error;
    m_earlierKept = Undo() != 0;
    m_error = m_earlierKept ? why : why + "\n\n" + m_error;
    DiscardStaging();
    return 0;
}

int CBackupReplace::MoveEarlierOut() {
    if (Exists(m_movingOut.Path()) && !RemoveTree(m_movingOut.Path()))
        return 0;
    if (!MakeFolders(m_movingOut.Path()))
        return 0;
    // backup.cfg first: from now on the folder does not restore until the new one is in.
    if (Exists(m_folder.RestoreInfoPath()) &&
        !Move(m_folder.RestoreInfoPath(), m_movingOut.RestoreInfoPath())) {
        return 0;
    }
    for (const char* model : utilities::CModuleCatalog::Models()) {
        for (const std::string& name : utilities::PresetFileNames(model)) {
            const std::string path = m_folder.PresetFile(model, name);
            if (!Exists(path))
                continue;
            if (!MakeFolders(m_movingOut.PresetFolder(model)) ||
                !Move(path, m_movingOut.PresetFile(model, name))) {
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
                !Move(path, m_folder.PresetFile(model, name))) {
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
        if (RemoveTree(m_movedOut.Path()))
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
                !Move(path, m_folder.PresetFile(model, name))) {
                return 0;
            }
        }
    }
    // backup.cfg last, once every earlier preset is back beside it.
    if (Exists(earlier.RestoreInfoPath()) &&
        !Move(earlier.RestoreInfoPath(), m_folder.RestoreInfoPath())) {
        return 0;
    }
    RemoveEmptyModelFolders();
    return RemoveTree(earlier.Path());
}

}  // namespace stowen
