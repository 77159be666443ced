// CRestoreRunner: sends the preset files of a backup folder back to the instrument.
//
// The guard is the module catalogue: the folder's backup.cfg must equal the instrument's
// "inst:cat?" reply byte for byte, otherwise the mismatch dialog shows both and nothing is
// sent. Then, for the controller and each installed model of the fixed table, every
// MSTATE.Pnn (controller) or MSTATE<s>.Pnn (slots 1 to 4) found as a regular file under
// <folder>/<Model>/PRESET goes to /F0:/<Model>/PRESET/ on the instrument. A missing model
// folder or file is skipped.
//
// Nothing partial passes as good: a file counts as restored only once the instrument has
// confirmed it, through its error queue, which is read after each file (it is emptied before
// the first file for that reason). Bytes handed to the socket may still be lost with the link;
// a file that fails or goes unconfirmed stops the restore with a box naming it and the count
// the instrument confirmed, and files the instrument refused are reported at the end instead of
// counted as restored.
//
// Nothing outside the chosen folder is read: backup.cfg, a model folder or a preset that a link
// leads out of it is left out, and the end box names it. Links that stay inside are followed.
// Each is opened first and what was opened is checked and read (CInsideFolder), so nothing
// put in a file's place after a look at it is ever read.
//
// Paths are made absolute once and the process's current directory is never changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "utilities/gorrel/InsideFolder.h"

namespace platform {
class CWnd;
}

namespace utilities {
class CQuarnComm;
}

namespace gorrel {

class CRestoreRunner {
public:
    static constexpr const char* kCaption = "Gorrel";
    // Shows the mismatch dialog (backup.cfg's text, the instrument's reply).
    using MismatchHandler =
        std::function<void(const std::string& backupText, const std::string& installedText)>;

    CRestoreRunner(utilities::CQuarnComm& link, platform::CWnd* owner, MismatchHandler mismatch);

    // The link must be connected. 1 when every file was sent and the instrument confirmed
    // each without an error (the count box shown).
    int Run(const std::string& folder);
    // The files the instrument confirmed.
    int FileCount() const { return m_count; }

    static std::string AbsoluteFolder(const std::string& folder);

private:
    enum class Confirmed { kTaken, kRefused, kUnconfirmed };

    bool CheckRestoreInfo(const std::string& folder, const std::string& reply);
    int RestoreModel(const std::string& folder, const std::string& model);
    // Opens a folder inside the chosen one; false when there is none to use. One that a link
    // leads out of is noted for the end box.
    bool OpenFolder(int parent, const std::string& name, const std::string& shownPath,
                    CFileHandle& opened);
    // Reads the error queue after a file: kTaken when it is empty, kRefused (the errors kept
    // for the end box) when the instrument reported any, kUnconfirmed when no answer read.
    Confirmed ConfirmFile();
    int EmptyErrorQueue();
    int ReportInstrumentErrors();
    // The end box's lines naming what was left out as leading out of the folder; empty when
    // nothing was.
    std::string LeftOutText() const;
    void ShowStop(const std::string& text);

    utilities::CQuarnComm& m_link;
    platform::CWnd* m_owner;
    MismatchHandler m_mismatch;
    CInsideFolder m_folder;
    int m_count = 0;
    // Files the instrument took in whole and answered for, refused or not.
    int m_sent = 0;
    std::string m_errors;
    std::vector<std::string> m_leftOut;
};

}  // namespace gorrel
