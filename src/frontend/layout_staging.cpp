#include "frontend/layout_staging.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/folder_listing.h"
#include "platform/path_names.h"
#include "platform/recorded_folder.h"
#include "platform/run_record_sweep.h"
#include "platform/temporary_name.h"

namespace zentrova {

void (*test_seam::atStagingStep)(test_seam::StagingStep step, const std::filesystem::path& root) = nullptr;

namespace fs = std::filesystem;

namespace {

// Deeper than any zip entry may reach, with room to spare.
constexpr int kMaxDepth = 160;
// Names to try for the staging folder: each is new, so one is taken only by a
// user's item made under it on purpose.
constexpr int kNameAttempts = 100;

struct Entry {
  std::string name;
  bool folder = false;
};

// A folder's entries, links left out (the reader makes none). A folder its disk
// will not list is that disk's fault: `found` says so.
std::vector<Entry> Entries(const fs::path& folder, StagedCheck& found) {
  std::vector<Entry> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_symlink(kind)) continue;
    entries.push_back({it->path().filename().string(), it->is_directory(kind)});
  }
  if (ec) {
    found.refused = "cannot read " + folder.string() + ": " + ec.message();
    found.diskFailure.err = ec.value();
  }
  return entries;
}

// True when an install other than the one staging in `own` holds the lock on
// the mark of its staging folder in `layouts`: it is under way. One whose lock
// is free is over; what it left is its record's to clear.
bool AnotherInstallUnderWay(const fs::path& layouts, const std::string& own) {
  platform::OwnedFd folder(::open(layouts.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return false;
  for (const std::string& name : platform::NamesInFolder(folder.get()).value_or(std::vector<std::string>{})) {
    if (name == own || !platform::HasStagingFolderForm(name)) continue;
    platform::OwnedFd staging(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!staging) continue;
    platform::OwnedFd mark(::openat(staging.get(), kLayoutStagingMark, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (mark && ::flock(mark.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) return true;
  }
  return false;
}

// How long the mark's lock is waited for: another install's look holds a
// shared lock on it for an instant only.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

bool CannotLock(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS || err == EINVAL; }

// Locks the mark of this run's staging folder into `staging.lock` for the
// install's life; false, with the error said, when it cannot be locked. A disk
// that cannot lock at all leaves it unlocked and the install goes on, as on any
// disk: no install there can see another's lock either.
bool LockMark(const fs::path& root, LayoutStaging& staging) {
  platform::OwnedFd mark(::open((root / kLayoutStagingMark).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  if (!mark) {
    staging.why.err = errno;
    staging.error =
        "cannot open " + (root / kLayoutStagingMark).string() + ": " + std::generic_category().message(staging.why.err);
    return false;
  }
  const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
  while (::flock(mark.get(), LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (CannotLock(err)) return true;
    if (err != EWOULDBLOCK && err != EINTR) {
      staging.why.err = err;
      staging.error =
          "cannot lock " + (root / kLayoutStagingMark).string() + ": " + std::generic_category().message(err);
      return false;
    }
    if (std::chrono::steady_clock::now() >= giveUp) {
      // Held beyond any look: what holds it is an install of another run.
      staging.otherInstall = true;
      staging.error =
          "another install into " + root.parent_path().string() + " keeps " + root.string() + " from being locked";
      return false;
    }
    if (test_seam::atStagingStep != nullptr) test_seam::atStagingStep(test_seam::StagingStep::kLocking, root);
    std::this_thread::sleep_for(kLockRetry);
  }
  staging.lock = std::move(mark);
  return true;
}

bool SameFileSystem(const fs::path& a, const fs::path& b) {
  struct stat sa {
  }, sb{};
  return ::lstat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

// The staging disk's failure `failed` to move or remove a staged item, into `found`.
bool StagingDiskFailed(platform::PlatformResult failed, StagedCheck& found) {
  found.refused = std::move(failed.error);
  found.diskFailure = std::move(failed.failure);
  return false;
}

// Moves what `from` holds into `into`, both staged folders of names that differ
// only by case; false, with why in `found`, at the clash or failure that stops it.
bool FoldInto(const fs::path& from, const fs::path& into, const fs::path& unpacked, int depth, StagedCheck& found) {
  if (depth > kMaxDepth) {
    found.refused = from.lexically_relative(unpacked).string() + " lies too many folders deep";
    return false;
  }
  for (const Entry& entry : Entries(from, found)) {
    std::string name = platform::ResolveCaseInsensitive(into, entry.name).filename().string();
    fs::path other = into / name;
    std::error_code ec;
    fs::file_status status = fs::symlink_status(other, ec);
    if (!fs::exists(status)) {
      if (platform::PlatformResult moved = platform::MoveItem(from / entry.name, other); !moved) {
        return StagingDiskFailed(std::move(moved), found);
      }
    } else if (entry.folder && fs::is_directory(status)) {
      if (!FoldInto(from / entry.name, other, unpacked, depth + 1, found)) return false;
    } else {
      found.refused = "the zip holds both " + other.lexically_relative(unpacked).string() + " and " +
                      (from / entry.name).lexically_relative(unpacked).string();
      return false;
    }
  }
  if (!found.refused.empty()) return false;
  // Emptied, and ours.
  if (platform::PlatformResult removed = platform::DeletePermanently(from); !removed) {
    return StagingDiskFailed(std::move(removed), found);
  }
  return true;
}

// Checks one staged folder and everything below it for names that differ only by case.
bool CheckCase(const fs::path& folder, const fs::path& unpacked, int depth, StagedCheck& found) {
  if (depth > kMaxDepth) {
    found.refused = folder.lexically_relative(unpacked).string() + " lies too many folders deep";
    return false;
  }
  std::map<std::string, Entry> seen;  // by the name in lower case
  for (const Entry& entry : Entries(folder, found)) {
    auto [it, fresh] = seen.emplace(platform::AsciiLower(entry.name), entry);
    if (fresh) continue;
    if (!entry.folder || !it->second.folder) {
      found.refused = "the zip holds both " + (folder / it->second.name).lexically_relative(unpacked).string() +
                      " and " + (folder / entry.name).lexically_relative(unpacked).string();
      return false;
    }
    if (!FoldInto(folder / entry.name, folder / it->second.name, unpacked, depth + 1, found)) return false;
  }
  if (!found.refused.empty()) return false;
  for (const auto& [lower, entry] : seen) {
    if (entry.folder && !CheckCase(folder / entry.name, unpacked, depth + 1, found)) return false;
  }
  return true;
}

}  // namespace

LayoutStaging OpenLayoutStaging(const fs::path& layouts) {
  LayoutStaging staging;
  (void)platform::ClearFinishedRuns();  // an install that was killed left its staging folder
  std::string name;
  fs::path root;
  for (int attempt = 0; attempt < kNameAttempts && root.empty(); ++attempt) {
    name = platform::StagingFolderName();
    if (platform::MakeRecordedFolder(layouts / name, 0777, staging.record)) root = layouts / name;
    if (root.empty() && errno != EEXIST) break;
  }
  if (root.empty()) {
    staging.why.err = errno;
    staging.error = "cannot write into " + layouts.string() + ": " + std::generic_category().message(staging.why.err);
    return staging;
  }
  staging.root = root;
  staging.unpacked = root / "zip";
  std::error_code ec;
  platform::PlatformResult marked = platform::WriteFileAtomically(root / kLayoutStagingMark, "");
  if (marked && test_seam::atStagingStep != nullptr) test_seam::atStagingStep(test_seam::StagingStep::kMarked, root);
  if (!marked || !fs::create_directory(staging.unpacked, ec)) {
    staging.error = "cannot write into " + root.string() + ": " + (marked ? ec.message() : marked.error);
    if (marked) {
      staging.why.err = ec.value();
    } else {
      staging.why = marked.failure;
    }
  } else if (!SameFileSystem(root, layouts)) {
    staging.error = root.string() + " does not lie on the file system of " + layouts.string();
  } else if (LockMark(root, staging)) {
    // Marked and locked first, then looked for others: of two installs that
    // start together, the later to look sees the other's lock.
    if (test_seam::atStagingStep != nullptr) test_seam::atStagingStep(test_seam::StagingStep::kLooking, root);
    if (AnotherInstallUnderWay(layouts, name)) {
      staging.otherInstall = true;
      staging.error = "another install into " + layouts.string() + " is under way";
    }
  }
  if (!staging.error.empty()) {
    CloseLayoutStaging(staging);
    staging.root.clear();
  }
  return staging;
}

void CloseLayoutStaging(LayoutStaging& staging) {
  // The install is over: its lock goes first, since a disk through FUSE keeps
  // a file open while removed as a hidden file that holds its folder.
  staging.lock = {};
  if (!staging.root.empty()) (void)platform::DeletePermanently(staging.root);  // ours; nothing of the user's is in it
}

StagedCheck CheckStagedLayouts(const fs::path& unpacked, std::string_view layoutFolder, bool& reservedName) {
  reservedName = false;
  StagedCheck found;
  std::vector<Entry> top = Entries(unpacked, found);
  if (!found.refused.empty()) return found;
  if (top.empty()) return {"the zip holds no layout", {}};
  for (const Entry& entry : top) {
    if (platform::EqualsIgnoreCase(entry.name, kLayoutStagingName) || platform::HasStagingFolderForm(entry.name)) {
      reservedName = true;
      return {"the zip holds " + entry.name + ", the name the install works under", {}};
    }
    if (!layoutFolder.empty() && (!entry.folder || !platform::EqualsIgnoreCase(entry.name, layoutFolder))) {
      return {"the zip holds " + entry.name + " outside the layout's folder " + std::string(layoutFolder), {}};
    }
  }
  (void)CheckCase(unpacked, unpacked, 0, found);  // `found` says why when it stopped
  return found;
}

}  // namespace zentrova
