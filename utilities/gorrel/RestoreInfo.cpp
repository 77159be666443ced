#include "utilities/gorrel/RestoreInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "utilities/common/FileRead.h"

namespace gorrel {

std::string CRestoreInfo::FilePath(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/')
        return folder + "backup.cfg";
    return folder + "/backup.cfg";
}

void CRestoreInfo::SetContent(std::string bytes, bool more) {
    m_tooLong = more || bytes.size() > kMaxBytes;
    if (bytes.size() > kMaxBytes)
        bytes.resize(kMaxBytes);
    m_text = std::move(bytes);
}

CRestoreInfo::ReadResult CRestoreInfo::Read(const std::string& folder) {
    SetContent({}, false);
    // Non-blocking, so a FIFO of the name cannot hold the open.
    const int fd = ::open(FilePath(folder).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ReadResult::kMissing;
    struct stat info {};
    const ReadResult result =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? ReadFrom(fd) : ReadResult::kMissing;
    ::close(fd);
    return result;
}

CRestoreInfo::ReadResult CRestoreInfo::ReadFrom(int fd) {
    SetContent({}, false);
    std::string bytes(kMaxBytes + 1, '\0');
    const ssize_t got = utilities::ReadUpTo(fd, bytes.data(), bytes.size());
    if (got <= 0)
        return ReadResult::kEmpty;
    bytes.resize(static_cast<std::size_t>(got));
    SetContent(std::move(bytes), false);
    return ReadResult::kRead;
}

}  // namespace gorrel
