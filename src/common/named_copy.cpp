#include "common/named_copy.h"

#include <fcntl.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/file_operations.h"
#include "platform/folder_spelling.h"
#include "platform/owned_fd.h"
#include "platform/trash.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Takes back the refused copy at `at` and tells the listing and the result
// what the folder holds then. Without the open folder nothing tells the copy
// made: it stands.
void TakeBack(const platform::NameInFolder& at, const platform::Placement& placement, CaseAsideListing& destination,
              NamedCopyResult& result) {
  TakenBackCopy taken{TakeBackEnd::CopyStands, {}, {}, {}};
  if (at.folderFd >= 0) taken = TakeBackCopy(at, placement);
  if (placement.oldTrashed) {
    // Put back, it was never replaced; left in the trash, it is named as the trash recorded it.
    std::string old = placement.old.recorded.filename().string();
    if (old.empty()) old = at.name;
    destination.Forget(old);
    result.replaced.clear();
    if (taken.end != TakeBackEnd::TakenBack) result.replaced.push_back(old);
  }
  if (taken.end == TakeBackEnd::CopyStands) destination.Add(at.name);
  if (!taken.back.empty()) destination.Add(taken.back);
  result.refused = std::move(taken);
}

}  // namespace

NamedCopyResult CopyUnderName(const fs::path& source, CaseAsideListing& destination, const std::string& name,
                              Transfer transfer, const CopyCheck& check) {
  NamedCopyResult result;
  const fs::path target = destination.Folder() / name;
  const platform::NameInFolder at{destination.Descriptor(), name, target};
  platform::Placement placement;
  result.placed = transfer == Transfer::Move          ? platform::MoveItem(source, target)
                  : transfer == Transfer::MoveScratch ? platform::MoveOwnScratch(source, target)
                  : at.folderFd >= 0                  ? platform::CopyFileInto(source, at, &placement)
                                                      : platform::CopyItem(source, target);
  if (result.placed.keptOld) result.replaced.push_back(name);
  if (!result.placed) return result;
  if (transfer == Transfer::Copy && check && !check(target)) {
    TakeBack(at, placement, destination, result);
    return result;
  }
  // The spelling the folder had for the file that went to the trash, if one did.
  const std::string before = result.placed.keptOld ? destination.Find(name) : std::string();
  destination.Add(name);
  const std::vector<std::string> lookAlikes = destination.LookAlikes(name);
  if (lookAlikes.empty()) return result;
  // Only the folder's listing tells a look-alike of its own from the target
  // itself: on a file system that ignores case, each spelling may show an inode
  // number of its own, yet the folder lists one entry.
  platform::OwnedFd opened;
  int folder = destination.Descriptor();
  if (folder < 0) {
    opened = platform::OwnedFd(::open(destination.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    folder = opened.get();
  }
  std::optional<std::vector<std::string>> listed;
  if (folder >= 0) listed = platform::ListedSpellings(folder, name);
  if (!listed) {
    const int err = errno;
    const platform::PlatformResult unread =
        platform::ErrnoFailure(platform::FailureKind::Read, destination.Folder().string(), err);
    for (const std::string& other : lookAlikes) result.kept.push_back({other, unread.error, unread.failure});
    return result;
  }
  const bool targetListed = Holds(*listed, name);
  if (!targetListed) destination.Forget(name);  // listed under the spelling it had
  // Gone from the listing, the old spelling was the file that went.
  if (!before.empty() && !Holds(*listed, before)) result.replaced.front() = before;
  for (const std::string& other : lookAlikes) {
    if (!Holds(*listed, other)) {
      destination.Forget(other);  // gone meanwhile, or the spelling the target had before
      continue;
    }
    if (!targetListed) continue;  // the target's own entry, as the folder spells it
    if (platform::PlatformResult trashed = platform::MoveToTrash(destination.Folder() / other); !trashed) {
      std::error_code ec;
      if (!fs::exists(fs::symlink_status(destination.Folder() / other, ec))) {
        destination.Forget(other);  // gone meanwhile
      } else {
        result.kept.push_back({other, trashed.error, trashed.failure});
      }
      continue;
    }
    destination.Forget(other);
    result.replaced.push_back(other);
  }
  return result;
}

}  // namespace zentrova
