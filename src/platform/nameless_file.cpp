/*
 * Makes files with no name in an open folder (O_TMPFILE), names them by linking their
 * /proc/self/fd entry, reopens them for reading through that entry, and closes them, passing on
 * any error the close reports. Because linking and reopening go through the descriptor's /proc
 * entry, both must come before the close. Whether /proc/self/fd can be searched is probed once and
 * cached in an atomic that a forked child resets. Two test flags can refuse every nameless file or
 * add an error to every close.
 */
#include "platform/nameless_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace zentrova::platform {

bool test_seam::namelessRefused = false;
int test_seam::namelessCloseError = 0;

namespace {

enum ProcFds : int { kUnknown, kSeen, kMissing };
std::atomic<int> procFds{kUnknown};

void ForgetProcFds() { procFds.store(kUnknown, std::memory_order_relaxed); }

// Whether this process sees /proc/self/fd, through which a nameless file is
// named. Asked once; again in a forked child, which may have mounts of its own.
bool ProcFdsSeen() {
  int seen = procFds.load(std::memory_order_relaxed);
  if (seen == kUnknown) {
    // The static's initializer registers the fork handler once, before the first probe, so each
    // child starts from kUnknown and probes its own view of /proc.
    [[maybe_unused]] static const int forgetInChild = ::pthread_atfork(nullptr, nullptr, &ForgetProcFds);
    seen = ::access("/proc/self/fd", X_OK) == 0 ? kSeen : kMissing;
    procFds.store(seen, std::memory_order_relaxed);
  }
  return seen == kSeen;
}

std::string SelfPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

int OpenNamelessFileAt(int folderFd, mode_t mode) {
  if (test_seam::namelessRefused) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (!ProcFdsSeen()) {
    errno = ENOENT;
    return -1;
  }
  // O_TMPFILE needs write access, and it makes the file on the file system of `folderFd`; a file
  // system that cannot make one fails here.
  return ::openat(folderFd, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode);
}

int LinkNamelessFileAt(int fd, int folderFd, const std::string& name) {
  // /proc/self/fd/N is a link to the open file, so AT_SYMLINK_FOLLOW is needed to link the file
  // itself rather than that link.
  return ::linkat(AT_FDCWD, SelfPath(fd).c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int ReopenNamelessFile(int fd) { return ::open(SelfPath(fd).c_str(), O_RDONLY | O_CLOEXEC); }

int CloseNamelessFile(int fd) {
  const int err = ::close(fd) == 0 ? 0 : errno;
  // A real close error takes precedence over the one a test set.
  return err != 0 ? err : test_seam::namelessCloseError;
}

}  // namespace zentrova::platform
