#include "platform/may_leave.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/owned_fd.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

// True when this process may remove another's entry from a folder with the
// sticky bit: it holds CAP_FOWNER, as root does.
bool MayOverrideStickyBit() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
  return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

class LeaveCheck {
 public:
  explicit LeaveCheck(const fs::path& item) : item_(item.string()) {}

  // Whether entries of the open folder `folderFd`, shown as `folder`, may be
  // removed at all: the kernel's own answer for this process's ids, which
  // holds for root too (a read-only disk refuses root as well). A disk that
  // cannot answer is no refusal: the removal itself then tells.
  std::optional<PlatformResult> FolderRefuses(int folderFd, const fs::path& folder) const {
    if (::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) == 0) return std::nullopt;
    if (errno == EROFS) return KindFailure(FailureKind::DeleteFromReadOnlyDisk, item_);
    if (errno == EACCES || errno == EPERM) {
      return KindFailure(FailureKind::FolderNotChangeable, item_, 0, folder.string());
    }
    return std::nullopt;
  }

  // Whether the entry `name` of the open folder `folderFd` (seen as `folderSt`,
  // shown as `folder`, which FolderRefuses passed) may be removed, and for a
  // folder all it holds.
  std::optional<PlatformResult> EntryRefuses(int folderFd, const struct stat& folderSt, const std::string& name,
                                             const fs::path& folder) {
    struct stat st {};
    if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return std::nullopt;
      return ErrnoFailure(FailureKind::Read, (folder / name).string(), errno);
    }
    if ((folderSt.st_mode & S_ISVTX) != 0 && st.st_uid != ::geteuid() && folderSt.st_uid != ::geteuid() &&
        !OverridesStickyBit()) {
      return KindFailure(FailureKind::FolderNotChangeable, item_, 0, folder.string());
    }
    if (!S_ISDIR(st.st_mode)) return std::nullopt;
    const fs::path shown = folder / name;
    OwnedFd inner(::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat innerSt {};
    if (!inner || ::fstat(inner.get(), &innerSt) != 0) {
      if (errno == ENOENT) return std::nullopt;
      return ErrnoFailure(FailureKind::Read, shown.string(), errno);
    }
    std::optional<std::vector<std::string>> names = NamesInFolder(inner.get());
    if (!names) return ErrnoFailure(FailureKind::Read, shown.string(), errno);
    if (names->empty()) return std::nullopt;
    if (std::optional<PlatformResult> refused = FolderRefuses(inner.get(), shown)) return refused;
    for (const std::string& entry : *names) {
      if (std::optional<PlatformResult> refused = EntryRefuses(inner.get(), innerSt, entry, shown)) return refused;
    }
    return std::nullopt;
  }

 private:
  bool OverridesStickyBit() {
    if (!overrides_) overrides_ = MayOverrideStickyBit();
    return *overrides_;
  }

  std::string item_;
  std::optional<bool> overrides_;
};

}  // namespace

PlatformResult MayLeaveItsFolder(int folderFd, const std::string& name, const fs::path& folder, const fs::path& shown) {
  LeaveCheck check(shown);
  // Asked first: a read-only disk is named as such whatever this user may do there.
  struct statvfs disk {};
  if (::fstatvfs(folderFd, &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0) {
    return KindFailure(FailureKind::DeleteFromReadOnlyDisk, shown.string());
  }
  struct stat folderSt {};
  if (::fstat(folderFd, &folderSt) != 0) return ErrnoFailure(FailureKind::Read, folder.string(), errno);
  if (std::optional<PlatformResult> refused = check.FolderRefuses(folderFd, folder)) return *refused;
  if (std::optional<PlatformResult> refused = check.EntryRefuses(folderFd, folderSt, name, folder)) return *refused;
  return PlatformResult::Success();
}

}  // namespace zentrova::platform
