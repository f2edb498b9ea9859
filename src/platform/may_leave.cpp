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

// What the removal of an entry depends on.
struct EntryFacts {
  mode_t mode = 0;
  uid_t owner = 0;
  bool locked = false;  // immutable or append-only: no one may remove it, nor an entry of such a folder
};

// The facts of `name` in `folderFd` (with AT_EMPTY_PATH in `flags` and "", of
// the open folder itself), a link not followed; false (errno set) when it
// cannot be looked at.
bool LookAt(int folderFd, const char* name, int flags, EntryFacts& facts) {
  struct statx st {};
  if (::statx(folderFd, name, flags | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MODE | STATX_UID, &st) != 0) {
    return false;
  }
  facts.mode = st.stx_mode;
  facts.owner = st.stx_uid;
  facts.locked = (st.stx_attributes & st.stx_attributes_mask & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0;
  return true;
}

class LeaveCheck {
 public:
  explicit LeaveCheck(const fs::path& item) : item_(item.string()) {}

  // Whether entries of the open folder `folderFd` (`facts`, shown as `folder`)
  // may be removed at all: the kernel's own answer for this process's ids,
  // which holds for root too (a read-only disk refuses root as well). Only
  // EACCES and EROFS are that answer: EPERM comes from a lock, which the facts
  // already tell, or from a system call filter that does not know the call
  // (so do ENOSYS and the like). A check that cannot answer is no refusal: the
  // removal itself then tells.
  std::optional<PlatformResult> FolderRefuses(int folderFd, const EntryFacts& facts, const fs::path& folder) const {
    if (facts.locked) return NotChangeable(folder);
    if (::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) == 0) return std::nullopt;
    if (errno == EROFS) return KindFailure(FailureKind::DeleteFromReadOnlyDisk, item_);
    if (errno == EACCES) return NotChangeable(folder);
    return std::nullopt;
  }

  // Whether the entry `name` of the open folder `folderFd` (`folderFacts`,
  // shown as `folder`, which FolderRefuses passed) may be removed, and for a
  // folder all it holds.
  std::optional<PlatformResult> EntryRefuses(int folderFd, const EntryFacts& folderFacts, const std::string& name,
                                             const fs::path& folder) {
    const fs::path shown = folder / name;
    EntryFacts facts;
    if (!LookAt(folderFd, name.c_str(), 0, facts)) return Unread(shown);
    if ((folderFacts.mode & S_ISVTX) != 0 && facts.owner != ::geteuid() && folderFacts.owner != ::geteuid() &&
        !OverridesStickyBit()) {
      return NotChangeable(folder);
    }
    if (facts.locked) return KindFailure(FailureKind::ItemLocked, item_, 0, shown.string());
    if (!S_ISDIR(facts.mode)) return std::nullopt;
    OwnedFd inner(::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    EntryFacts innerFacts;
    if (!inner || !LookAt(inner.get(), "", AT_EMPTY_PATH, innerFacts)) return Unread(shown);
    std::optional<std::vector<std::string>> names = NamesInFolder(inner.get());
    if (!names) return Unread(shown);
    if (names->empty()) return std::nullopt;
    if (std::optional<PlatformResult> refused = FolderRefuses(inner.get(), innerFacts, shown)) return refused;
    for (const std::string& entry : *names) {
      if (std::optional<PlatformResult> refused = EntryRefuses(inner.get(), innerFacts, entry, shown)) return refused;
    }
    return std::nullopt;
  }

 private:
  PlatformResult NotChangeable(const fs::path& folder) const {
    return KindFailure(FailureKind::FolderNotChangeable, item_, 0, folder.string());
  }
  // An entry that cannot be looked at: gone meanwhile is no reason, anything else is.
  static std::optional<PlatformResult> Unread(const fs::path& shown) {
    if (errno == ENOENT) return std::nullopt;
    return ErrnoFailure(FailureKind::Read, shown.string(), errno);
  }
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
  EntryFacts facts;
  if (!LookAt(folderFd, "", AT_EMPTY_PATH, facts)) return ErrnoFailure(FailureKind::Read, folder.string(), errno);
  if (std::optional<PlatformResult> refused = check.FolderRefuses(folderFd, facts, folder)) return *refused;
  if (std::optional<PlatformResult> refused = check.EntryRefuses(folderFd, facts, name, folder)) return *refused;
  return PlatformResult::Success();
}

}  // namespace zentrova::platform
