#pragma once
// Files written with no name in their folder (O_TMPFILE) and given one only once
// whole, so a kill before leaves nothing and needs no record. The name is given
// through /proc/self/fd: where /proc is not mounted (some containers, chroots),
// or the folder's file system cannot make such a file (FAT, some FUSE), none is
// made and the caller takes the named road.
#include <sys/types.h>

#include <string>

namespace zentrova::platform {

// A new nameless file in the open folder `folderFd`, open for writing with the
// permissions `mode`: its descriptor, or -1 (errno set) where none can be made or
// named.
[[nodiscard]] int OpenNamelessFileAt(int folderFd, mode_t mode);

// Gives the nameless file open as `fd` the name `name` inside `folderFd`, never
// replacing: 0, or the error (EEXIST when the name is taken).
[[nodiscard]] int LinkNamelessFileAt(int fd, int folderFd, const std::string& name);

// The nameless file open as `fd`, opened again for reading; -1 when it cannot be.
[[nodiscard]] int ReopenNamelessFile(int fd);

// Closes the nameless file `fd`: 0, or the error its close reports, as a network
// file system reports a write error late.
[[nodiscard]] int CloseNamelessFile(int fd);

namespace test_seam {

// For tests only: the roads of file systems a test cannot mount at will. While
// set, no folder makes a nameless file, as on FAT.
extern bool namelessRefused;
// While not 0, the close of a nameless file closes it and then reports this
// error number (EIO: a late write error).
extern int namelessCloseError;

}  // namespace test_seam

}  // namespace zentrova::platform
