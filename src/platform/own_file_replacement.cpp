#include "platform/own_file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_identity.h"
#include "platform/file_sync.h"
#include "platform/no_replace_rename.h"
#include "platform/temporary_name.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

void (*test_seam::afterOwnFileReplaced)(const fs::path& target) = nullptr;

namespace {

// fsync of the file at `file`; 0, or the error.
int SyncFileAt(const fs::path& file) {
  OwnedFd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return errno;
  return SyncFile(fd.get()) ? 0 : errno;
}

}  // namespace

OwnFileReplacement::~OwnFileReplacement() {
  if (pending_) (void)Undo();
}

void OwnFileReplacement::Forget() {
  aside_.clear();
  pending_ = false;
}

PlatformResult OwnFileReplacement::Replace(const fs::path& finished, const fs::path& target) {
  target_ = target.string();
  name_ = target.filename().string();
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  folder_ = OwnedFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder_) return ErrnoFailure(FailureKind::Replace, target_, errno);
  // The old file goes for good once the replacement is kept: the new one must
  // outlive a crash first.
  if (int err = SyncFileAt(finished); err != 0) return ErrnoFailure(FailureKind::Replace, target_, err);

  struct stat old {};
  const bool hasOld = ::fstatat(folder_.get(), name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!hasOld && errno != ENOENT) return ErrnoFailure(FailureKind::Replace, target_, errno);
  if (hasOld && S_ISDIR(old.st_mode)) return KindFailure(FailureKind::FolderStandsThere, target_);

  bool linked = false;
  if (hasOld) {
    aside_ = TemporaryName(name_, TemporaryKind::kOld);
    record_ = RecordMakingAt(folder_.get(), aside_);
    if (record_.error() != 0) {
      const int err = record_.error();
      record_.Done();
      Forget();
      return ErrnoFailure(FailureKind::TemporaryNotRecorded, target_, err);
    }
    if (LinkAt(folder_.get(), name_, folder_.get(), aside_) == 0) {
      linked = true;
      // Known by the record before the new file takes the name, so that a kill
      // leaves the old one nowhere but aside.
      if (::fstatat(folder_.get(), aside_.c_str(), &old_, AT_SYMLINK_NOFOLLOW) != 0 || !record_.Made(old_)) {
        const int err = record_.error() != 0 ? record_.error() : errno;
        (void)RemoveOwnFileAt(folder_.get(), aside_, old);  // a second name of the old file
        record_.Done();
        Forget();
        return ErrnoFailure(FailureKind::TemporaryNotRecorded, target_, err);
      }
    } else if (MakesNoLinks(errno)) {
      // No second name on this disk: the old file is renamed aside, recorded to
      // get its name back after a kill that left the name free.
      record_.Done();
      record_ = RecordSetAside(target, folder / aside_);
      const int err =
          record_.error() != 0 ? record_.error() : RenameWithoutReplacing(folder_.get(), name_, folder_.get(), aside_);
      if (err != 0) {
        record_.Done();
        Forget();
        return ErrnoFailure(FailureKind::Replace, target_, err);
      }
      // Known as it stands aside: a disk may number an item anew as it is renamed.
      if (::fstatat(folder_.get(), aside_.c_str(), &old_, AT_SYMLINK_NOFOLLOW) != 0) old_ = old;
    } else {
      const int err = errno;
      record_.Done();
      Forget();
      return ErrnoFailure(FailureKind::Replace, target_, err);
    }
  }

  // Where the old file holds the name too, the rename replaces that name alone,
  // in one step, so a kill never finds the name empty; elsewhere (no old file,
  // or one renamed aside) nothing put there meanwhile is replaced.
  const int err = linked ? (::renameat(AT_FDCWD, finished.c_str(), folder_.get(), name_.c_str()) == 0 ? 0 : errno)
                         : RenameWithoutReplacing(AT_FDCWD, finished.string(), folder_.get(), name_);
  if (err != 0) {
    const bool back = linked ? RemoveOwnFileAt(folder_.get(), aside_, old_)
                             : !hasOld || RenameWithoutReplacing(folder_.get(), aside_, folder_.get(), name_) == 0;
    // An old file that could not go back stays recorded for a later start.
    if (back) {
      record_.Done();
    } else {
      record_.LeaveForALaterStart();
    }
    Forget();
    return ErrnoFailure(FailureKind::Replace, target_, err);
  }
  if (::fstatat(folder_.get(), name_.c_str(), &placed_, AT_SYMLINK_NOFOLLOW) != 0) placed_ = {};
  pending_ = true;
  if (test_seam::afterOwnFileReplaced) test_seam::afterOwnFileReplaced(target);
  return PlatformResult::Success();
}

void OwnFileReplacement::Keep() {
  if (!pending_) return;
  if (!aside_.empty()) {
    if (RemoveOwnFileAt(folder_.get(), aside_, old_)) {
      record_.Done();
    } else {
      record_.LeaveForALaterStart();  // a later start clears it
    }
  }
  Forget();
}

PlatformResult OwnFileReplacement::Undo() {
  if (!pending_) return PlatformResult::Success();
  const fs::path target(target_);
  PlatformResult undone = PlatformResult::Success();
  if (!HoldsItemAt(folder_.get(), name_, placed_)) {
    // Not the new file any more: what stands there stays, and so does the old file.
    undone = aside_.empty()
                 ? ErrnoFailure(FailureKind::Remove, target_, EEXIST)
                 : KindFailure(FailureKind::MoveOnto, (target.parent_path() / aside_).string(), EEXIST, target_);
  } else if (aside_.empty()) {
    if (!RemoveOwnFileAt(folder_.get(), name_, placed_)) undone = ErrnoFailure(FailureKind::Remove, target_, errno);
  } else if (
      // Over the new file just found there, in one step: a kill never leaves
      // the name empty with the old file recorded as a temporary to clear.
      ::renameat(folder_.get(), aside_.c_str(), folder_.get(), name_.c_str()) != 0) {
    undone = KindFailure(FailureKind::MoveOnto, (target.parent_path() / aside_).string(), errno, target_);
  }
  if (undone) {
    record_.Done();
  } else {
    record_.LeaveForALaterStart();  // the old file, aside, is a later start's to clear
  }
  Forget();
  return undone;
}

}  // namespace zentrova::platform
