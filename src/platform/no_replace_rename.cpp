#include "platform/no_replace_rename.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_identity.h"
#include "platform/place_seam.h"

namespace zentrova::platform {

int LinkAt(int fromFd, const std::string& from, int toFd, const std::string& to) {
  if (test_seam::refusedLinkError != 0) {
    errno = test_seam::refusedLinkError;
    return -1;
  }
  return ::linkat(fromFd, from.c_str(), toFd, to.c_str(), 0);
}

bool MakesNoLinks(int err) { return err == EPERM || err == EOPNOTSUPP || err == ENOSYS; }

namespace {

// What the link road answers when the file system makes no links.
constexpr int kNoLinks = -1;

// A second link never replaces either: 0 once the item holds `to` alone, the
// error that stopped it, or kNoLinks for the look-then-rename.
int RenameByLink(int fromFd, const std::string& from, int toFd, const std::string& to, const BeforeLink& beforeLink) {
  struct stat item {};
  if (::fstatat(fromFd, from.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISDIR(item.st_mode)) return kNoLinks;  // a folder is never linked
  RecordedItem linked = beforeLink ? beforeLink() : RecordedItem();
  if (LinkAt(fromFd, from, toFd, to) != 0) {
    // Only a file system that makes no links goes on to the look-then-rename;
    // any other failure stands.
    return MakesNoLinks(errno) ? kNoLinks : errno;
  }
  test_seam::PlaceStepReached(test_seam::PlaceStep::kLinked);
  if (::unlinkat(fromFd, from.c_str(), 0) == 0) return 0;
  const int err = errno;
  // The item keeps its old name: the new one goes, while it still holds the item.
  if (HoldsItemAt(toFd, to, item)) ::unlinkat(toFd, to.c_str(), 0);
  return err;
}

}  // namespace

int RenameWithoutReplacing(int fromFd, const std::string& from, int toFd, const std::string& to,
                           const BeforeLink& beforeLink) {
  using test_seam::RenameRefusal;
  const RenameRefusal refused = test_seam::refusedRename;
  if (refused == RenameRefusal::kNone) {
    if (::renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
  }
  if (refused != RenameRefusal::kFlagAndLinks) {
    if (int linked = RenameByLink(fromFd, from, toFd, to, beforeLink); linked != kNoLinks) return linked;
  }
  // Nor links (or a folder): the name was free a moment ago.
  struct stat st {};
  if (::fstatat(toFd, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(fromFd, from.c_str(), toFd, to.c_str()) == 0 ? 0 : errno;
}

}  // namespace zentrova::platform
