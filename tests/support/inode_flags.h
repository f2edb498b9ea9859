#pragma once
// Inode flags as chattr sets them (FS_IMMUTABLE_FL, FS_APPEND_FL): what holds an
// item back even from root, on a disk that keeps them (tmpfs on recent kernels).
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace zentrova::testing {

// Sets or clears the flags `flags` of `path`; false where the disk keeps none.
inline bool ChangeInodeFlags(const std::filesystem::path& path, int flags, bool set) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  int now = 0;
  bool changed = ::ioctl(fd, FS_IOC_GETFLAGS, &now) == 0;
  now = set ? (now | flags) : (now & ~flags);
  changed = changed && ::ioctl(fd, FS_IOC_SETFLAGS, &now) == 0;
  ::close(fd);
  return changed;
}

inline bool AddInodeFlags(const std::filesystem::path& path, int flags) { return ChangeInodeFlags(path, flags, true); }

}  // namespace zentrova::testing
