#include "utilities/gorrel/InsideFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace gorrel {

namespace {

// Where the kernel places what the descriptor opened, links resolved; empty when it cannot
// tell.
std::string OpenedPath(int fd) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size() || path[0] != '/')
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

bool IsWithin(const std::string& path, const std::string& folder) {
    if (folder == "/")
        return path.size() > 1;
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// No such entry, or a name on the way that is no folder.
bool IsMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

}  // namespace

CFileHandle::~CFileHandle() {
    if (m_fd >= 0)
        ::close(m_fd);
}

CFileHandle& CFileHandle::operator=(CFileHandle&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.Release();
    }
    return *this;
}

int CFileHandle::Release() {
    return std::exchange(m_fd, -1);
}

bool CInsideFolder::Open(const std::string& folder) {
    m_root = CFileHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    m_realRoot = m_root.IsOpen() ? OpenedPath(m_root.Get()) : std::string();
    return m_root.IsOpen();
}

CInsideFolder::Result CInsideFolder::OpenEntry(int parent, const std::string& name, Kind kind,
                                               CFileHandle& opened, off_t* size) const {
    opened = CFileHandle();
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return Result::kMissing;
    // A FIFO or a device of a preset's name must not hold the open; what it is shows next.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    CFileHandle entry(::openat(parent, name.c_str(), kFlags | O_NOFOLLOW));
    if (!entry.IsOpen()) {
        if (errno != ELOOP)
            return IsMissing(errno) ? Result::kMissing : Result::kFailed;
        // A link: what it leads to is opened, then placed.
        entry = CFileHandle(::openat(parent, name.c_str(), kFlags));
        if (!entry.IsOpen())
            return IsMissing(errno) || errno == ELOOP ? Result::kMissing : Result::kFailed;
        if (m_realRoot.empty() || !IsWithin(OpenedPath(entry.Get()), m_realRoot))
            return Result::kLeadsOut;
    }
    struct stat info {};
    if (::fstat(entry.Get(), &info) != 0)
        return Result::kFailed;
    if (kind == Kind::kFolder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode))
        return Result::kMissing;
    // A regular file is read as any other: its reads wait for the disk, whatever the
    // file system makes of the flag.
    const int flags = ::fcntl(entry.Get(), F_GETFL);
    if (S_ISREG(info.st_mode) &&
        (flags < 0 || ::fcntl(entry.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0))
        return Result::kFailed;
    if (size != nullptr)
        *size = info.st_size;
    opened = std::move(entry);
    return Result::kOpened;
}

}  // namespace gorrel
