#include "platform/replaced_mode.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace zentrova::platform {

namespace {

unsigned NewFileMode(unsigned mode) {
  // umask can only be read by setting it; put it straight back.
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mode & ~mask & 07777;
}

}  // namespace

unsigned ModeForReplacingAt(int folderFd, const std::string& name, unsigned mode) {
  struct stat st {};
  if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
    return st.st_mode & 07777;
  }
  return NewFileMode(mode);
}

bool PermissionsNotKeptByDisk(int err) {
  // EPERM: the run owns the file, so only a disk without owners refuses it (ENOTSUP is EOPNOTSUPP here).
  return err == ENOSYS || err == EPERM || err == EOPNOTSUPP;
}

}  // namespace zentrova::platform
