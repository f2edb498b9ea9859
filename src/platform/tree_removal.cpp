#include "platform/tree_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/folder_listing.h"
#include "platform/mount_id.h"
#include "platform/owned_fd.h"

namespace zentrova::platform {

void (*test_seam::afterTreeItemRemoved)(const std::atomic<bool>* stop) = nullptr;

namespace {

// Deeper than any copy the program makes.
constexpr int kMaxDepth = 256;

// The walk of one tree: the mount of its top folder (none when no mount id can
// be had), and the stop it watches.
class TreeRemover {
 public:
  explicit TreeRemover(const std::atomic<bool>* stop) : stop_(stop) {}

  TreeRemoval RemoveTop(int parentFd, const std::string& name, uint64_t device, uint64_t inode) {
    OwnedFd folder = OpenHolding(parentFd, name, device, inode);
    if (!folder) return TreeRemoval::kKept;
    // The recorded device and inode tell the top folder is the run's own,
    // whatever mount shows it; every folder below must be on that mount.
    topMount_ = MountIdOf(folder.get());
    return RemoveOpen(parentFd, name, std::move(folder), 0);
  }

 private:
  bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

  void Removed() const {
    if (test_seam::afterTreeItemRemoved) test_seam::afterTreeItemRemoved(stop_);
  }

  // The folder `name` of `parentFd`, open, when it is still the one with `device` and `inode`.
  static OwnedFd OpenHolding(int parentFd, const std::string& name, uint64_t device, uint64_t inode) {
    OwnedFd folder(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!folder || ::fstat(folder.get(), &st) != 0 || static_cast<uint64_t>(st.st_dev) != device ||
        static_cast<uint64_t>(st.st_ino) != inode) {
      return {};
    }
    return folder;
  }

  // A folder below the top is entered only when it is known to be on the top's
  // mount: this alone keeps the walk on it, as a bind mount has the device
  // number of what it shows and another file system has a mount of its own.
  bool OnTopMount(int folderFd) const {
    if (!topMount_) return false;
    const std::optional<uint64_t> mount = MountIdOf(folderFd);
    return mount && *mount == *topMount_;
  }

  TreeRemoval RemoveBelow(int parentFd, const std::string& name, const struct stat& st, int depth) {
    OwnedFd folder =
        OpenHolding(parentFd, name, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino));
    if (!folder || depth > kMaxDepth || !OnTopMount(folder.get())) return TreeRemoval::kKept;
    return RemoveOpen(parentFd, name, std::move(folder), depth);
  }

  TreeRemoval RemoveOpen(int parentFd, const std::string& name, OwnedFd folder, int depth) {
    (void)::fchmod(folder.get(), 0700);  // a copy of ours may carry a read-only folder of its source
    std::optional<std::vector<std::string>> names = NamesInFolder(folder.get());
    if (!names) return TreeRemoval::kKept;
    bool all = true;
    for (const std::string& entry : *names) {
      if (Stopped()) return TreeRemoval::kStopped;
      struct stat inner {};
      if (::fstatat(folder.get(), entry.c_str(), &inner, AT_SYMLINK_NOFOLLOW) != 0) {
        all = all && errno == ENOENT;
        continue;
      }
      if (S_ISDIR(inner.st_mode)) {
        const TreeRemoval below = RemoveBelow(folder.get(), entry, inner, depth + 1);
        if (below == TreeRemoval::kStopped) return below;
        all = below == TreeRemoval::kGone && all;
      } else if (::unlinkat(folder.get(), entry.c_str(), 0) == 0) {
        Removed();
      } else {
        all = errno == ENOENT && all;
      }
    }
    if (!all || ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0) return TreeRemoval::kKept;
    Removed();
    return TreeRemoval::kGone;
  }

  const std::atomic<bool>* const stop_;
  std::optional<uint64_t> topMount_;
};

}  // namespace

TreeRemoval RemoveTreeAt(int parentFd, const std::string& name, uint64_t device, uint64_t inode,
                         const std::atomic<bool>* stop) {
  return TreeRemover(stop).RemoveTop(parentFd, name, device, inode);
}

}  // namespace zentrova::platform
