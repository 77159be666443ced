// CInsideFolder: opens what lies inside the chosen backup folder, and nothing outside it.
//
// Each entry is opened from its folder's descriptor, one name at a time, and what was opened is
// what gets checked and read: a path is never checked and then opened again by name, when
// another program could put a link in its place between the two. An entry that is not a link
// is inside by construction. A link is followed, and the file or folder it opened is kept only
// when the kernel places it inside the chosen folder (the opened descriptor's own path), so a
// link that stays inside still works and one that leads out is refused, however late it was
// put there.
//
// The chosen folder itself may be reached through links: where it lies is the operator's
// choice, and only what lies inside it is held to the rule.
#pragma once

#include <sys/types.h>

#include <string>

namespace gorrel {

// An open descriptor, closed when it goes.
class CFileHandle {
public:
    CFileHandle() = default;
    explicit CFileHandle(int fd) : m_fd(fd) {}
    ~CFileHandle();
    CFileHandle(CFileHandle&& other) noexcept : m_fd(other.Release()) {}
    CFileHandle& operator=(CFileHandle&& other) noexcept;
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;

    int Get() const { return m_fd; }
    bool IsOpen() const { return m_fd >= 0; }
    int Release();

private:
    int m_fd = -1;
};

class CInsideFolder {
public:
    enum class Kind { kFile, kFolder };
    enum class Result {
        kOpened,    // `opened` holds the entry; `size` is a file's length
        kMissing,   // no such entry, or one of another kind (a folder where a file is looked for)
        kLeadsOut,  // a link whose target lies outside the chosen folder
        kFailed     // the entry is there but does not open (errno tells why)
    };

    // Opens the chosen folder. False when it does not open as a folder.
    bool Open(const std::string& folder);
    // The chosen folder's descriptor, for the entries directly inside it.
    int Root() const { return m_root.Get(); }

    // Opens `name` (one name, no '/') in the folder open at `parent`, which is Root() or a
    // folder this object opened. A file opens for reading.
    Result OpenEntry(int parent, const std::string& name, Kind kind, CFileHandle& opened,
                     off_t* size = nullptr) const;

private:
    CFileHandle m_root;
    // Where the chosen folder lies, links resolved; empty when that cannot be told, and then
    // no link inside is followed.
    std::string m_realRoot;
};

}  // namespace gorrel
