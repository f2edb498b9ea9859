#pragma once
// Stand-ins for the one file-system sync a task ends with (see
// platform::ScopedFileSystemSync): one that counts its calls and succeeds, one
// that fails as a broken disk does.
#include <cerrno>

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

}  // namespace zentrova::testing
