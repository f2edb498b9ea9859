#include "platform/no_replace_rename.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/place_seam.h"

namespace zentrova::platform {

int RenameWithoutReplacing(int fromFd, const std::string& from, int toFd, const std::string& to) {
  using test_seam::RenameRefusal;
  const RenameRefusal refused = test_seam::refusedRename;
  if (refused == RenameRefusal::kNone) {
    if (::renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
  }
  // A file system without the flag: a second link never replaces either.
  if (refused != RenameRefusal::kFlagAndLinks) {
    if (::linkat(fromFd, from.c_str(), toFd, to.c_str(), 0) == 0) {
      test_seam::PlaceStepReached(test_seam::PlaceStep::kLinked);
      ::unlinkat(fromFd, from.c_str(), 0);
      return 0;
    }
    // Only a file system that makes no links (or a folder, which is never
    // linked) goes on to the look-then-rename below; any other failure stands.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  }
  // Nor links (or a folder): the name was free a moment ago.
  struct stat st {};
  if (::fstatat(toFd, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(fromFd, from.c_str(), toFd, to.c_str()) == 0 ? 0 : errno;
}

}  // namespace zentrova::platform
