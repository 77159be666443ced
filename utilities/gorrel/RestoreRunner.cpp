#include "utilities/gorrel/RestoreRunner.h"

#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "utilities/common/ErrorQueue.h"
#include "utilities/common/ModuleCatalog.h"
#include "utilities/common/PresetFiles.h"
#include "utilities/common/QuarnComm.h"
#include "utilities/gorrel/RestoreInfo.h"

namespace gorrel {

using utilities::Quoted;

CRestoreRunner::CRestoreRunner(utilities::CQuarnComm& link, platform::CWnd* owner,
                               MismatchHandler mismatch)
    : m_link(link), m_owner(owner), m_mismatch(std::move(mismatch)) {}

std::string CRestoreRunner::AbsoluteFolder(const std::string& folder) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec)
        return folder;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

void CRestoreRunner::ShowStop(const std::string& text) {
    utilities::ShowStopBox(m_owner, text, kCaption);
}

int CRestoreRunner::Run(const std::string& typedFolder) {
    m_count = 0;
    m_sent = 0;
    m_errors.clear();
    m_leftOut.clear();
    std::string folder = typedFolder.empty() ? std::string() : AbsoluteFolder(typedFolder);
    if (folder.empty() || !m_folder.Open(folder)) {
        ShowStop("Can not find selected directory.");
        return 0;
    }
    std::string reply;
    if (m_link.SendCommand("inst:cat?"))
        reply = m_link.ReceiveLine();
    if (reply.empty()) {
        ShowStop("Can not read the installed modules.\n\nCan not restore.");
        return 0;
    }
    if (!CheckRestoreInfo(folder, reply))
        return 0;
    if (!EmptyErrorQueue())
        return 0;
    utilities::CModuleCatalog catalog(reply);
    for (const char* model : utilities::CModuleCatalog::Models()) {
        if (catalog.IsInstalled(model) && !RestoreModel(folder, model))
            return 0;
    }
    if (!ReportInstrumentErrors())
        return 0;
    platform::PathMessageBox(
        m_owner, platform::Format("%d files are restored.", m_count) + LeftOutText(), kCaption,
        platform::MB_OK | (m_leftOut.empty() ? 0 : platform::MB_ICONEXCLAMATION));
    return 1;
}

std::string CRestoreRunner::LeftOutText() const {
    if (m_leftOut.empty())
        return {};
    std::string text = "\n\nLeft out, as they lead out of the selected folder:";
    for (const std::string& path : m_leftOut) text += "\n" + Quoted(path);
    return text;
}

bool CRestoreRunner::CheckRestoreInfo(const std::string& folder, const std::string& reply) {
    const std::string path = CRestoreInfo::FilePath(folder);
    CFileHandle file;
    CRestoreInfo info;
    switch (m_folder.OpenEntry(m_folder.Root(), "backup.cfg", CInsideFolder::Kind::kFile, file)) {
        case CInsideFolder::Result::kLeadsOut:
            ShowStop("The restore information file " + Quoted(path) +
                     " leads out of the selected folder.\n\nCan not restore.");
            return false;
        case CInsideFolder::Result::kMissing:
        case CInsideFolder::Result::kFailed:
            ShowStop("Can not find restore information file.\n\nCan not restore.");
            return false;
        case CInsideFolder::Result::kOpened:
            break;
    }
    if (info.ReadFrom(file.Get()) != CRestoreInfo::ReadResult::kRead) {
        ShowStop("Can not read restore information file.\n\nCan not restore.");
        return false;
    }
    if (info.Matches(reply))
        return true;
    if (m_mismatch)
        m_mismatch(info.Text(), reply);
    return false;
}

bool CRestoreRunner::OpenFolder(int parent, const std::string& name, const std::string& shownPath,
                                CFileHandle& opened) {
    const CInsideFolder::Result result =
        m_folder.OpenEntry(parent, name, CInsideFolder::Kind::kFolder, opened);
    // A link may point anywhere; what lies outside the chosen folder is not the backup's.
    if (result == CInsideFolder::Result::kLeadsOut)
        m_leftOut.push_back(shownPath);
    return result == CInsideFolder::Result::kOpened;
}

int CRestoreRunner::RestoreModel(const std::string& folder, const std::string& model) {
    const std::string modelFolder = folder + (folder == "/" ? "" : "/") + model;
    const std::string pcFolder = modelFolder + "/PRESET";
    CFileHandle modelHandle;
    CFileHandle presetHandle;
    if (!OpenFolder(m_folder.Root(), model, modelFolder, modelHandle) ||
        !OpenFolder(modelHandle.Get(), "PRESET", pcFolder, presetHandle)) {
        return 1;
    }
    for (const std::string& name : utilities::PresetFileNames(model)) {
        const std::string pcPath = pcFolder + "/" + name;
        CFileHandle file;
        off_t size = 0;
        const CInsideFolder::Result opened =
            m_folder.OpenEntry(presetHandle.Get(), name, CInsideFolder::Kind::kFile, file, &size);
        // A folder or device of a preset's name is not a preset.
        if (opened == CInsideFolder::Result::kMissing)
            continue;
        if (opened == CInsideFolder::Result::kLeadsOut) {
            m_leftOut.push_back(pcPath);
            continue;
        }
        // A preset that is there but does not open is named by the link's own box.
        const std::string instPath = utilities::InstrumentPresetFolder(model) + name;
        if (!m_link.DownloadFile(file.Get(), pcPath, instPath, static_cast<std::int64_t>(size))) {
            ShowStop(platform::Format("Restore stopped after %d files.", m_count) +
                     "\n\nThe file " + Quoted(pcPath) + " was not restored to " + Quoted(instPath) +
                     ".");
            return 0;
        }
        switch (ConfirmFile()) {
            case Confirmed::kTaken:
                ++m_sent;
                ++m_count;
                break;
            case Confirmed::kRefused:
                ++m_sent;
                break;
            case Confirmed::kUnconfirmed:
                ShowStop(platform::Format("Restore stopped after %d files.", m_count) +
                         "\n\nThe instrument did not confirm the file " + Quoted(pcPath) +
                         " sent to " + Quoted(instPath) + ".");
                return 0;
        }
    }
    return 1;
}

CRestoreRunner::Confirmed CRestoreRunner::ConfirmFile() {
    // The instrument answers in order, so the answer comes once it has dealt with the file.
    utilities::CErrorQueue queue(m_link);
    std::string errors;
    for (int i = 0; i < utilities::CErrorQueue::kMaxQueuedErrors; ++i) {
        long number = 0;
        std::string reply;
        if (!queue.ReadError(number, reply))
            return Confirmed::kUnconfirmed;
        if (number == 0) {
            m_errors += errors;
            return errors.empty() ? Confirmed::kTaken : Confirmed::kRefused;
        }
        errors += "\n" + reply;
    }
    // A queue that never empties tells nothing about this file.
    return Confirmed::kUnconfirmed;
}

int CRestoreRunner::EmptyErrorQueue() {
    if (utilities::CErrorQueue(m_link).Empty() == utilities::CErrorQueue::EmptyResult::kEmptied)
        return 1;
    ShowStop("Can not read the error queue of the instrument.\n\nCan not restore.");
    return 0;
}

int CRestoreRunner::ReportInstrumentErrors() {
    if (m_errors.empty())
        return 1;
    ShowStop(platform::Format("%d files were sent, but the instrument reported:", m_sent) +
             platform::InstrumentTextInPathText(m_errors) +
             "\n\nThe presets may not all be restored." + LeftOutText());
    return 0;
}

}  // namespace gorrel
