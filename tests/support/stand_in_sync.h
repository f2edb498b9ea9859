#pragma once
// Stand-ins for fsync (platform::test_seam::syncFile) while a ScopedSync lives:
// one that counts its calls and succeeds, and ones that fail as a broken disk
// does, for every descriptor or only for files or only for folders.
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_sync.h"

namespace zentrova::testing {

inline int standInSyncs = 0;

inline int CountedSync(int) {
  ++standInSyncs;
  return 0;
}

inline int FailedSync(int) {
  errno = EIO;
  return -1;
}

// Fails for a descriptor of the kind `kind` (S_IFREG, S_IFDIR); counts the others.
template <mode_t kind>
int FailedSyncOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && (st.st_mode & S_IFMT) == kind) return FailedSync(fd);
  return CountedSync(fd);
}

class ScopedSync {
 public:
  explicit ScopedSync(int (*sync)(int fd)) : outer_(platform::test_seam::syncFile) {
    standInSyncs = 0;
    platform::test_seam::syncFile = sync;
  }
  ~ScopedSync() { platform::test_seam::syncFile = outer_; }
  ScopedSync(const ScopedSync&) = delete;
  ScopedSync& operator=(const ScopedSync&) = delete;

 private:
  int (*outer_)(int fd);
};

}  // namespace zentrova::testing
