#pragma once
// The one way the platform layer makes a file or a folder durable: fsync of that
// one descriptor, never a sync of a whole file system (that waits for every other
// program's writes). Only what a removal for good or a replacement of the
// program's own files depends on is synced; a task's new files are left to the
// system's writeback, as cp and unzip leave them.
namespace zentrova::platform {

// fsync of the open file or folder `fd`; false (errno set) when it failed.
[[nodiscard]] bool SyncFile(int fd);

}  // namespace zentrova::platform

namespace zentrova::platform::test_seam {

// For tests only: while set, SyncFile calls it (returning 0, or -1 with errno
// set) instead of fsync, so a test can count the syncs or make one fail as a
// broken disk does.
extern int (*syncFile)(int fd);

}  // namespace zentrova::platform::test_seam
