/*
 * Runs durability for each task through a thread_local stack. Each DurableWrites becomes the
 * current batch and links to the one before it through outer_, so batches must end in the reverse
 * order they began. SyncNowOrWithBatch notes a file system per write instead of syncing. Finish
 * syncs each noted file system once with syncfs, then trashes the queued sources only if every
 * sync succeeded. ScopedFileSystemSync swaps the sync function in the same stacked way.
 */
#include "platform/durable_writes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/trash.h"

namespace zentrova::platform {

namespace {

thread_local DurableWrites* g_current = nullptr;
thread_local ScopedFileSystemSync::Sync g_sync = nullptr;

// syncfs flushes the whole file system that holds fd, not only that file.
int SyncFileSystem(int fd) { return g_sync != nullptr ? g_sync(fd) : ::syncfs(fd); }

}  // namespace

DurableWrites::DurableWrites() : outer_(g_current) { g_current = this; }

DurableWrites::~DurableWrites() {
  for (const FileSystem& fileSystem : fileSystems_) ::close(fileSystem.fd);
  g_current = outer_;
}

DurableWrites* DurableWrites::Current() { return g_current; }

void DurableWrites::AddFileSystemOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return;
  // One entry is kept per device, so a thousand files in one file system cost one sync.
  auto known = [&](const FileSystem& f) { return f.device == st.st_dev; };
  if (std::any_of(fileSystems_.begin(), fileSystems_.end(), known)) return;
  // The duplicate is owned by the batch. It is closed by Finish or the destructor. A failed fstat
  // or dup notes nothing.
  int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own >= 0) fileSystems_.push_back({st.st_dev, own});
}

void DurableWrites::AddFileSystemOf(const std::filesystem::path& item) {
  // Links are followed: the file system is the one the bytes went to. A file
  // that cannot be opened is represented by its folder.
  int fd = ::open(item.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // A bare name such as "a" has an empty parent, so "." stands in for it.
    const std::filesystem::path folder = item.parent_path().empty() ? "." : item.parent_path();
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (fd < 0) return;
  AddFileSystemOf(fd);
  ::close(fd);
}

void DurableWrites::TrashAfterSync(std::filesystem::path source) { waiting_.push_back(std::move(source)); }

DurableOutcome DurableWrites::Finish() {
  DurableOutcome outcome;
  for (const FileSystem& fileSystem : fileSystems_) {
    if (SyncFileSystem(fileSystem.fd) == 0) {
      outcome.synced.push_back(fileSystem.device);
    } else {
      outcome.ok = false;
      outcome.failures.push_back(std::string("the written files cannot be made durable: ") + std::strerror(errno));
    }
    ::close(fileSystem.fd);
  }
  // The descriptors were closed in the loop, and clearing keeps the destructor from closing them
  // again.
  fileSystems_.clear();
  const bool durable = outcome.ok;
  std::vector<std::filesystem::path> waiting = std::move(waiting_);
  waiting_.clear();
  for (std::filesystem::path& source : waiting) {
    // One failed sync keeps every waiting source, not just those on that file system.
    if (!durable) {
      outcome.failures.push_back(source.string() + ": kept, since its copy may not be on the disk");
      continue;
    }
    if (PlatformResult trashed = MoveToTrash(source); trashed) {
      outcome.trashed.push_back(std::move(source));
    } else {
      outcome.ok = false;
      outcome.failures.push_back("copied " + source.string() + ", but the original cannot go to the trash: " +
                                 trashed.error);
    }
  }
  return outcome;
}

bool SyncNowOrWithBatch(int fd, int folderFd) {
  DurableWrites* batch = DurableWrites::Current();
  // With no batch, the file itself is fsynced and folderFd goes unused.
  if (batch == nullptr) return ::fsync(fd) == 0;
  // No writeback started file by file: measured, the one sync at the end does
  // the same work sooner than a start per file does.
  batch->AddFileSystemOf(folderFd);
  return true;
}

ScopedFileSystemSync::ScopedFileSystemSync(Sync sync) : outer_(g_sync) { g_sync = sync; }

ScopedFileSystemSync::~ScopedFileSystemSync() { g_sync = outer_; }

}  // namespace zentrova::platform
