#include "common/named_copy.h"

#include <sys/stat.h>

#include "platform/file_operations.h"
#include "platform/trash.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// Both names lead to one entry of the folder: so they do on a file system that
// ignores case. Links are not followed.
bool SameEntry(const fs::path& a, const fs::path& b) {
  struct stat sa {};
  struct stat sb {};
  return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

NamedCopyResult CopyUnderName(const fs::path& source, CaseAsideListing& destination, const std::string& name,
                              Transfer transfer) {
  NamedCopyResult result;
  const fs::path target = destination.Folder() / name;
  result.placed = transfer == Transfer::Move          ? platform::MoveItem(source, target)
                  : transfer == Transfer::MoveScratch ? platform::MoveOwnScratch(source, target)
                  : destination.Descriptor() >= 0
                      ? platform::CopyFileInto(source, {destination.Descriptor(), name, target})
                      : platform::CopyItem(source, target);
  if (result.placed.keptOld) result.replaced.push_back(name);
  if (!result.placed) return result;
  destination.Add(name);
  for (const std::string& other : destination.LookAlikes(name)) {
    const fs::path lookAlike = destination.Folder() / other;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(lookAlike, ec))) {
      destination.Forget(other);  // gone meanwhile
      continue;
    }
    if (SameEntry(lookAlike, target)) continue;
    if (platform::PlatformResult trashed = platform::MoveToTrash(lookAlike); !trashed) {
      result.kept.push_back({other, trashed.error});
      continue;
    }
    destination.Forget(other);
    result.replaced.push_back(other);
  }
  return result;
}

}  // namespace zentrova
