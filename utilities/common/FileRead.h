// Reading a file the caller opened: the restore reads backup.cfg and sends each preset from the
// descriptor it opened and checked, never from the path again.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace utilities {

// Reads from the descriptor's position until `size` bytes are in or the file ends: the count
// read, or -1 on a read error.
ssize_t ReadUpTo(int fd, char* buffer, std::size_t size);

}  // namespace utilities
