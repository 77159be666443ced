// CBackupRunner: one backup of the instrument's preset files into a PC folder.
//
// What lands in the folder:
//   backup.cfg                    the reply to "inst:cat?", byte for byte, no line end
//   CPU/PRESET/MSTATE.Pnn         the controller's presets (nn 00 to 14)
//   <Model>/PRESET/MSTATE<s>.Pnn  each installed module model's presets (slot s 1 to 4)
// Only presets the instrument lists are fetched, and models that are not installed are
// neither read nor made.
//
// A folder holding backup.cfg is one that restores. The new backup is fetched apart from the
// folder's earlier one and replaces it as one whole, backup.cfg last, only when every listed
// preset arrived whole (CBackupReplace): presets the instrument no longer lists go with the
// earlier backup, and a backup that stops part way leaves the earlier one exactly as it was.
//
// Each model's listing is trusted only when the instrument's error queue is empty after the
// change of folder: an instrument without that PRESET folder stays in the folder it was in
// and would list another model's presets. The queue is emptied before the first listing, so
// an error left by someone else does not pass for ours.
//
// Every failure ends the backup with a stop box "Backup failed after <n> files." naming what
// failed (after the link's own box, when the link failed), and saying "The earlier backup is
// kept." when the folder held one.
#pragma once

#include <memory>
#include <string>

#include "platform/Types.h"

namespace platform {
class CWnd;
}

namespace utilities {
class CPresetListing;
class CQuarnComm;
}  // namespace utilities

namespace stowen {

class CBackupFolder;
class CBackupReplace;

class CBackupRunner {
public:
    static constexpr const char* kCaption = "Stowen";

    CBackupRunner(utilities::CQuarnComm& link, platform::CWnd* owner);
    ~CBackupRunner();

    // The link must be connected. 1 when the backup is complete (and its box shown).
    int Run(const std::string& folder);
    int FileCount() const { return m_count; }

private:
    int BackupModel(const CBackupFolder& folder, const std::string& model);
    int FetchPreset(const CBackupFolder& folder, const std::string& model,
                    const utilities::CPresetListing& listing, const std::string& name);
    int EmptyErrorQueue();
    // Writes path; a failure names shownPath, where the file is meant to end up.
    int WriteRestoreInfo(const std::string& path, const std::string& shownPath,
                         const std::string& reply);
    int Fail(const std::string& detail);
    void ShowStop(const std::string& text);

    utilities::CQuarnComm& m_link;
    platform::CWnd* m_owner;
    int m_count = 0;
    std::unique_ptr<CBackupReplace> m_replace;
    bool m_hadEarlier = false;
};

}  // namespace stowen
