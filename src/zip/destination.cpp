#include "zip/destination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/put_in_place_at.h"
#include "platform/replaced_mode.h"

namespace zentrova::zip {

namespace {

constexpr size_t kWriteBuffer = 256 * 1024;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::atomic<unsigned> g_tempCounter{0};

}  // namespace

Destination::~Destination() {
  Forget();
  if (root_ >= 0) ::close(root_);
}

void Destination::Forget() {
  if (lastFd_ >= 0 && lastFd_ != root_) ::close(lastFd_);
  lastFd_ = -1;
  lastFolders_.clear();
}

int Destination::Open(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int fd = ::open(folder.c_str(), kFolderFlags);
  if (fd < 0) return ec ? ec.value() : errno;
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
  if (folders.empty()) return root_;
  if (lastFd_ >= 0 && folders == lastFolders_) return lastFd_;
  Forget();
  int current = root_;
  for (const auto& part : folders) {
    int next = ::openat(current, part.c_str(), kFolderFlags | O_NOFOLLOW);
    if (next < 0 && errno == ENOENT && create) {
      if (::mkdirat(current, part.c_str(), 0777) != 0 && errno != EEXIST)
        next = -1;
      else
        next = ::openat(current, part.c_str(), kFolderFlags | O_NOFOLLOW);
    }
    int saved = errno;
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
  return ::fstatat(folderFd, std::string(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int EntryFile::Create(int folderFd) {
  Abandon();
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned n = g_tempCounter.fetch_add(1) + static_cast<unsigned>(attempt) * 7919u;
    std::string name = ".unzip-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
    int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      folderFd_ = folderFd;
      fd_ = fd;
      tempName_ = std::move(name);
      failed_ = false;
      buffer_.clear();
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

bool EntryFile::Flush() {
  if (failed_) return false;
  if (!buffer_.empty() && !platform::WriteAll(fd_, buffer_.data(), buffer_.size())) failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool EntryFile::Write(const char* data, size_t size) {
  if (fd_ < 0 || failed_) return false;
  if (buffer_.size() + size <= kWriteBuffer) {
    buffer_.append(data, size);
    return true;
  }
  if (!Flush()) return false;
  if (size >= kWriteBuffer) {
    if (!platform::WriteAll(fd_, data, size)) failed_ = true;
    return !failed_;
  }
  buffer_.append(data, size);
  return true;
}

EntryFile::CommitResult EntryFile::Commit(std::string_view name, std::time_t mtime) {
  error_.clear();
  if (fd_ < 0 || !Flush()) {
    Abandon();
    return CommitResult::Failed;
  }
  if (mtime != -1) {
    struct timespec times[2] = {{0, UTIME_OMIT}, {mtime, 0}};
    ::futimens(fd_, times);
  }
  std::string target(name);
  bool replacing = ExistsIn(folderFd_, target);
  if (replacing && ::fchmod(fd_, platform::ModeForReplacingAt(folderFd_, target)) != 0) {
    Abandon();
    return CommitResult::Failed;
  }
  // The old file must survive a crash until the new one is really on disk.
  if (replacing && ::fsync(fd_) != 0) {
    Abandon();
    return CommitResult::Failed;
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    (void)platform::DeletePermanentlyAt(folderFd_, tempName_);  // our own temporary file
    tempName_.clear();
    return CommitResult::Failed;
  }
  // A different old file goes to the trash before the new one takes its name.
  platform::PlatformResult placed = platform::PutInPlaceAt(folderFd_, tempName_, target);
  tempName_.clear();  // placed, or removed by the failure
  if (!placed) {
    error_ = placed.error;
    return replacing ? CommitResult::CannotReplace : CommitResult::Failed;
  }
  return placed.keptOld ? CommitResult::KeptOld : CommitResult::Done;
}

void EntryFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempName_.empty() && folderFd_ >= 0) (void)platform::DeletePermanentlyAt(folderFd_, tempName_);
  tempName_.clear();
  buffer_.clear();
}

}  // namespace zentrova::zip
