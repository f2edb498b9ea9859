#include "platform/disk_uuid.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <optional>
#include <set>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/owned_fd.h"

namespace zentrova::platform {

namespace {

constexpr size_t kMaxUuidBytes = 128;
// A listing is kept only once the folder's last change is this much older than
// the reading: a change within the clock's tick of an earlier one carries the
// same time, and would not show as a change.
constexpr int64_t kSettledNs = int64_t{1'000'000'000};

int64_t Nanoseconds(const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool Same(const struct timespec& a, const struct timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool Unchanged(const struct stat& now, const struct stat& seen) {
  return now.st_dev == seen.st_dev && now.st_ino == seen.st_ino && Same(now.st_mtim, seen.st_mtim) &&
         Same(now.st_ctim, seen.st_ctim);
}

bool IsUuidByte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
         c == '.' || c == ':';
}

}  // namespace

bool IsDiskUuidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxUuidBytes) return false;
  for (char c : name) {
    if (!IsUuidByte(c)) return false;
  }
  return true;
}

std::string DiskUuids::Of(uint64_t device) {
  Refresh();
  auto it = byDevice_.find(device);
  return it == byDevice_.end() ? std::string() : it->second;
}

bool DiskUuids::AnyListed() {
  Refresh();
  return !byDevice_.empty();
}

void DiskUuids::Refresh() {
  struct stat folder {};
  const bool stands = ::stat(links_.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
  if (known_ && stands == folderStood_ && (!stands || Unchanged(folder, seen_))) return;
  byDevice_.clear();
  known_ = false;
  folderStood_ = stands;
  if (!stands) {
    known_ = true;  // nothing listed, until the folder stands
    return;
  }
  Read(folder);
}

void DiskUuids::Read(const struct stat& folder) {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const OwnedFd fd(::open(links_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat opened {};
  if (!fd || ::fstat(fd.get(), &opened) != 0 || opened.st_dev != folder.st_dev || opened.st_ino != folder.st_ino) {
    return;  // another folder took its place meanwhile: asked again next time
  }
  const std::optional<std::vector<std::string>> names = NamesInFolder(fd.get());
  if (!names) return;
  std::set<uint64_t> twice;
  for (const std::string& name : *names) {
    struct stat link {
    }, target{};
    if (!IsDiskUuidName(name) || ::fstatat(fd.get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(link.st_mode) || ::fstatat(fd.get(), name.c_str(), &target, 0) != 0 || !S_ISBLK(target.st_mode)) {
      continue;
    }
    if (!byDevice_.emplace(static_cast<uint64_t>(target.st_rdev), name).second) {
      twice.insert(static_cast<uint64_t>(target.st_rdev));
    }
  }
  // Two names for one device (a stale link beside a new one) tell no disk.
  for (uint64_t device : twice) byDevice_.erase(device);
  seen_ = folder;
  known_ = Nanoseconds(folder.st_mtim) < Nanoseconds(now) - kSettledNs;
}

}  // namespace zentrova::platform
