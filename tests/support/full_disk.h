#pragma once
// A disk with no room left, for tests that meet ENOSPC as a user does: a small
// tmpfs of the test's own (own_mounts.h) filled by a file, or with every inode
// taken. What the test put there before stays readable.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace zentrova::testing {

// Writes "filler" into `folder` until its disk takes no byte more: the next
// write on that disk fails with ENOSPC. True when it came to that.
inline bool FillDisk(const std::filesystem::path& folder) {
  const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const std::string block(4096, 'f');
  int err = 0;
  for (;;) {
    const ssize_t n = ::write(fd, block.data(), block.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
  }
  ::close(fd);
  return err == ENOSPC;
}

// Makes empty files in `folder` until its disk has no inode left: the next
// file or folder made on it fails with ENOSPC. True when it came to that.
inline bool UseUpInodes(const std::filesystem::path& folder) {
  for (int i = 0;; ++i) {
    const int fd =
        ::open((folder / ("inode" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ENOSPC;
    ::close(fd);
  }
}

}  // namespace zentrova::testing
