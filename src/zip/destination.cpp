/*
 * Opens the extraction root once and reaches each entry's folder with openat, one component at a
 * time below it, refusing links. The last folder's descriptor is cached, so consecutive entries of
 * one folder skip the walk. EntryFile wraps a platform AtomicFileWriter in that folder: Create
 * starts a temporary file, Write appends to it, and Commit sets the time, gives the file its name
 * and reports whether something stood there. The Destination owns both descriptors and an
 * EntryFile only borrows one, so an EntryFile must commit or abandon before the next Folder call
 * for another path closes it.
 */
#include "zip/destination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <utility>

namespace zentrova::zip {

namespace {

// O_DIRECTORY makes open fail on anything but a folder, and O_CLOEXEC keeps these descriptors out
// of child processes.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

Destination::~Destination() {
  Forget();
  if (root_ >= 0) ::close(root_);
}

void Destination::Forget() {
  // The root is closed only by Open and the destructor, never here.
  if (lastFd_ >= 0 && lastFd_ != root_) ::close(lastFd_);
  lastFd_ = -1;
  lastFolders_.clear();
}

int Destination::Open(const std::string& folder) {
  std::error_code ec;
  // Errors go to ec rather than being thrown; the open below decides, so a folder that already
  // existed still succeeds.
  std::filesystem::create_directories(folder, ec);
  int fd = ::open(folder.c_str(), kFolderFlags);
  // When the open fails, the creation's error comes first since it tells why the folder is
  // missing; otherwise open's errno.
  if (fd < 0) return ec ? ec.value() : errno;
  // The old root and cached folder are dropped only after the new root opened, so a failed Open
  // leaves the previous destination usable.
  Forget();
  if (root_ >= 0) ::close(root_);
  root_ = fd;
  return 0;
}

int Destination::Folder(const std::vector<std::string>& folders, bool create) {
  if (root_ < 0) {
    errno = EBADF;
    return -1;
  }
  // No components means the root itself, which the caller must not close.
  if (folders.empty()) return root_;
  // Example: entries a/b/x then a/b/y get the same descriptor, the second with no system call.
  if (lastFd_ >= 0 && folders == lastFolders_) return lastFd_;
  // A walk to another folder closes the cached one, so a descriptor returned earlier is no longer
  // valid.
  Forget();
  int current = root_;
  for (const auto& part : folders) {
    // Each component opens relative to the previous one with O_NOFOLLOW, so a link anywhere below
    // the root fails instead of leading out.
    int next = ::openat(current, part.c_str(), kFolderFlags | O_NOFOLLOW);
    if (next < 0 && errno == ENOENT && create) {
      // EEXIST means something appeared at the name between the two calls; the second openat
      // settles whether it is a usable folder.
      if (::mkdirat(current, part.c_str(), 0777) != 0 && errno != EEXIST)
        next = -1;
      else
        next = ::openat(current, part.c_str(), kFolderFlags | O_NOFOLLOW);
    }
    // Saved before close, which may change errno, so the caller sees the failing openat's or
    // mkdirat's error.
    int saved = errno;
    // Intermediate descriptors are closed once the next one is open; only the root outlives the
    // walk.
    if (current != root_) ::close(current);
    if (next < 0) {
      // O_NOFOLLOW reports a link as ELOOP or ENOTDIR: either way it is refused.
      errno = saved;
      return -1;
    }
    current = next;
  }
  lastFolders_ = folders;
  lastFd_ = current;
  return current;
}

bool ExistsIn(int folderFd, std::string_view name) {
  struct stat st {};
  // A dangling link also counts as existing, since links are not followed.
  return ::fstatat(folderFd, std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int EntryFile::Create(int folderFd, std::string_view name) {
  // Drops any writer left from an earlier Create, so one EntryFile can be reused.
  Abandon();
  failure_ = {};
  folderFd_ = folderFd;
  name_ = std::string(name);
  const platform::WriteOptions options{.mode = 0666,
                                       .old = platform::OldFile::kKeepInTrash,
                                       .durability = platform::Durability::kLeftToSystem,
                                       .namelessWhenNew = false,
                                       .kind = platform::TemporaryKind::kUnzip};
  writer_.emplace(folderFd, name_, options, name_);
  if (writer_->ok()) return 0;
  int err = writer_->errorNumber();
  failure_ = writer_->failure();
  writer_.reset();
  // A failure without an errno still returns EIO, since 0 means success.
  return err != 0 ? err : EIO;
}

bool EntryFile::Write(const char* data, size_t size) {
  if (!writer_) return false;
  writer_->Write(data, size);
  if (writer_->ok()) return true;
  failure_ = writer_->failure();
  return false;
}

EntryFile::CommitResult EntryFile::Commit(std::time_t mtime) {
  // A writer that failed in Write is dropped here, its failure kept for failure().
  if (!writer_ || !writer_->ok()) {
    if (writer_) failure_ = writer_->failure();
    Abandon();
    return CommitResult::Failed;
  }
  failure_ = {};
  if (mtime != -1) writer_->SetModificationTime(mtime);
  // Checked before Commit, after which the name always exists; it decides between CannotReplace
  // and Failed.
  const bool replacing = ExistsIn(folderFd_, name_);
  platform::PlatformResult placed = writer_->Commit();
  writer_.reset();
  if (!placed) {
    failure_ = std::move(placed.failure);
    return replacing ? CommitResult::CannotReplace : CommitResult::Failed;
  }
  return placed.keptOld ? CommitResult::KeptOld : CommitResult::Done;
}

void EntryFile::Abandon() { writer_.reset(); }

}  // namespace zentrova::zip
