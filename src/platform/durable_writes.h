#pragma once
// Durable once, not per file. A task that writes many files (copies, moves,
// extracted entries, archives) opens one DurableWrites for its run: while it
// lives it is the thread's current batch, each file written for it has its
// file system noted, and a moved item's source waits
// here instead of going to the trash at once. Finish then syncs every noted
// file system once and only after that sends the waiting sources to the trash,
// so no source leaves before its copy is on disk. A task says "Done" only after
// Finish succeeded.
//
// Writes made with no batch alive are synced one by one, as before; the
// program's own files (settings, index) always are.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentrova::platform {

struct [[nodiscard]] DurableOutcome {
  bool ok = true;
  std::vector<dev_t> synced;                     // the file systems made durable, in the order first noted
  std::vector<std::filesystem::path> trashed;    // waiting sources that went to the trash
  std::vector<std::string> failures;             // a sync that failed, a source that could not be trashed
  explicit operator bool() const { return ok; }
};

class DurableWrites {
 public:
  DurableWrites();
  // A batch not finished (a cancelled run, or a child whose caller syncs)
  // leaves its writes to the system's own writeback and its waiting sources
  // where they are.
  ~DurableWrites();
  DurableWrites(const DurableWrites&) = delete;
  DurableWrites& operator=(const DurableWrites&) = delete;

  // The innermost batch alive on this thread, or null.
  static DurableWrites* Current();

  // Notes the file system of the open file or folder `fd`.
  void AddFileSystemOf(int fd);
  // Notes the file system of `item` (a file or folder that exists, links followed).
  void AddFileSystemOf(const std::filesystem::path& item);
  // `source` goes to the trash at Finish, after the sync.
  void TrashAfterSync(std::filesystem::path source);

  // Syncs each noted file system, then trashes the waiting sources; a failed
  // sync keeps them all where they are. What was done is forgotten, so the
  // batch can go on and finish again.
  DurableOutcome Finish();

 private:
  struct FileSystem {
    dev_t device;
    int fd;  // a folder on it, kept open for the sync
  };
  std::vector<FileSystem> fileSystems_;
  std::vector<std::filesystem::path> waiting_;
  DurableWrites* outer_;
};

// The step of a file on the copy road once written: with a batch alive the
// file system of `folderFd` (its folder) is noted;
// with none it is synced now. False (errno set) when that sync failed.
[[nodiscard]] bool SyncNowOrWithBatch(int fd, int folderFd);

// For tests: while one lives, batches on this thread call `sync` (a stand-in for
// syncfs, returning 0 or -1 with errno set) instead of syncing.
class ScopedFileSystemSync {
 public:
  using Sync = int (*)(int fd);
  explicit ScopedFileSystemSync(Sync sync);
  ~ScopedFileSystemSync();
  ScopedFileSystemSync(const ScopedFileSystemSync&) = delete;
  ScopedFileSystemSync& operator=(const ScopedFileSystemSync&) = delete;

 private:
  Sync outer_;
};

}  // namespace zentrova::platform
