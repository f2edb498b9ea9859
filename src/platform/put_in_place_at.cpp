#include "platform/put_in_place_at.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/regular_file.h"

namespace zentrova::platform {

namespace {

// The regular file `name` in `folderFd`, opened for reading without following a
// link or waiting on a pipe; -1 for anything else.
int OpenRegularAt(int folderFd, const std::string& name) {
  int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SameBytesAt(int folderFd, const std::string& a, const std::string& b) {
  int first = OpenRegularAt(folderFd, a);
  if (first < 0) return false;
  int second = OpenRegularAt(folderFd, b);
  bool same = second >= 0 && SameOpenFileBytes(first, second);
  ::close(first);
  if (second >= 0) ::close(second);
  return same;
}

}  // namespace

PlatformResult DeletePermanentlyAt(int folderFd, const std::string& name) {
  if (name.empty()) return PlatformResult::Failure("refused to delete an empty name");
  if (::unlinkat(folderFd, name.c_str(), 0) != 0 && errno != ENOENT) {
    return ErrnoFailure("cannot delete " + name, errno);
  }
  return PlatformResult::Success();
}

PlatformResult PutInPlaceAt(int folderFd, const std::string& finished, const std::string& target) {
  auto fail = [&](PlatformResult why) {
    (void)DeletePermanentlyAt(folderFd, finished);  // our own file; the failure is what counts
    return why;
  };
  struct stat old {};
  if (::fstatat(folderFd, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return fail(ErrnoFailure("cannot replace " + target, errno));
    if (::renameat(folderFd, finished.c_str(), folderFd, target.c_str()) != 0) {
      return fail(ErrnoFailure("cannot write " + target, errno));
    }
    return PlatformResult::Success();
  }
  if (S_ISDIR(old.st_mode)) return fail(PlatformResult::Failure("cannot replace " + target + ": a folder stands there"));
  if (S_ISREG(old.st_mode) && SameBytesAt(folderFd, finished, target)) return DeletePermanentlyAt(folderFd, finished);
  TrashedItem went;
  PlatformResult trashed = MoveToTrashAt(folderFd, target, &went);
  if (!trashed) {
    return fail(PlatformResult::Failure("the file already at " + target + " cannot be kept in the trash (" +
                                        trashed.error + "); it is not replaced"));
  }
  if (::renameat(folderFd, finished.c_str(), folderFd, target.c_str()) != 0) {
    PlatformResult why = ErrnoFailure("cannot write " + target, errno);
    if (PlatformResult back = PutBackFromTrashAt(went, folderFd, target); !back) why.error += "; " + back.error;
    return fail(why);
  }
  trashed.keptOld = true;
  return trashed;
}

}  // namespace zentrova::platform
