/*
 * Undoes a put-in-place: the copy leaves its name only while that name still holds the placed
 * item, and a trashed original is then put back from the trash.
 */
#include "common/copy_take_back.h"

#include <cerrno>

#include "platform/file_identity.h"
#include "platform/trash.h"

namespace zentrova {

TakenBackCopy TakeBackCopy(const platform::NameInFolder& copy, const platform::Placement& placed) {
  TakenBackCopy result;
  // A name that holds another item now is not the copy's to clear: that item stays.
  if (placed.named && !platform::RemoveOwnFileAt(copy.folderFd, copy.name, placed.item)) {
    const int err = errno;
    if (platform::HoldsItemAt(copy.folderFd, copy.name, placed.item)) {
      result.end = TakeBackEnd::CopyStands;
      result.why = platform::ErrnoFailure(platform::FailureKind::Remove, copy.shown.string(), err).failure;
      if (placed.oldTrashed) result.oldInTrash = placed.old.file;
      return result;
    }
  }
  if (!placed.oldTrashed) return result;
  std::string spelling = placed.old.recorded.filename().string();
  // Without a recorded spelling, the copy's own name is used.
  if (spelling.empty()) spelling = copy.name;
  if (platform::PlatformResult back = platform::PutBackFromTrashAt(placed.old, copy.folderFd, spelling); !back) {
    result.end = TakeBackEnd::OldInTrash;
    result.oldInTrash = placed.old.file;
    result.why = back.failure;
    return result;
  }
  result.back = spelling;
  return result;
}

}  // namespace zentrova
