/*
 * Keeps one regular file open between calls and reads stretches of it by offset. Use and UseFirst
 * first stat the path. When no regular file is there, they close the descriptor and clear the
 * fault. Otherwise UseExisting keeps the open descriptor only while the path, device, inode, size
 * and nanosecond modification time all match what was recorded at the last open; any difference
 * reopens the file. Read uses pread, so no file position is shared between reads. A read error
 * closes the descriptor, so the next Use opens the file again.
 */
#include "database/details/kept_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/platform_result.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// What stat says of `path` when it names a regular file.
bool RegularFile(const fs::path& path, struct stat& st) {
  // stat follows symbolic links, so a link to a regular file counts as one.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

KeptFile::~KeptFile() { Close(); }

void KeptFile::Close() {
  // Resetting size_ makes Read treat a closed file as empty; exists_ and path_ are left for the
  // callers to set.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

void KeptFile::Use(const fs::path& path) {
  struct stat st {};
  if (!RegularFile(path, st)) {
    Close();
    exists_ = false;
    fault_.clear();
    return;
  }
  UseExisting(path, {st.st_dev, st.st_ino, static_cast<uint64_t>(st.st_size), st.st_mtim});
}

fs::path KeptFile::UseFirst(const std::vector<fs::path>& candidates) {
  struct stat st {};
  // The first regular file wins even when opening it then fails: its path is returned with fault()
  // set, and later candidates are not tried.
  for (const fs::path& path : candidates) {
    if (!RegularFile(path, st)) continue;
    UseExisting(path, {st.st_dev, st.st_ino, static_cast<uint64_t>(st.st_size), st.st_mtim});
    return path;
  }
  Close();
  exists_ = false;
  fault_.clear();
  return {};
}

void KeptFile::UseExisting(const fs::path& path, const Identity& seen) {
  exists_ = true;
  fault_.clear();
  // All five facts must match. For example, a file rewritten in place to the same size but with a
  // new modification time is reopened, and so is the same inode reached through a different path.
  if (fd_ >= 0 && path == path_ && seen.device == identity_.device && seen.inode == identity_.inode &&
      seen.size == identity_.size && seen.modified.tv_sec == identity_.modified.tv_sec &&
      seen.modified.tv_nsec == identity_.modified.tv_nsec)
    return;

  Close();
  path_ = path;
  // errno is cleared so that a failed open that leaves it at 0 still reports a reason (EACCES).
  errno = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fault_ = "cannot open " + path.string() + ": " + platform::EnglishErrorWords(errno != 0 ? errno : EACCES);
    return;
  }
  // What was opened may differ from what was looked at: keep the open file's own facts.
  struct stat st {};
  // The file may have been replaced between stat and open, so the identity is taken from the
  // descriptor itself.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fault_ = "cannot read " + path.string();
    return;
  }
  fd_ = fd;
  identity_ = {st.st_dev, st.st_ino, static_cast<uint64_t>(st.st_size), st.st_mtim};
  size_ = identity_.size;
}

bool KeptFile::Read(uint64_t offset, uint64_t length, std::string& out) {
  if (fd_ < 0) return false;
  // An offset at or past the end, or a zero length, succeeds and appends nothing.
  if (offset >= size_ || length == 0) return true;
  // Example: size 100, offset 90, length 50 gives count 10.
  uint64_t count = std::min(length, size_ - offset);
  size_t before = out.size();
  out.resize(before + count);
  size_t got = 0;
  while (got < count) {
    ssize_t n = ::pread(fd_, out.data() + before + got, count - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The bytes read before the error stay appended even though false is returned.
      out.resize(before + got);
      fault_ = "cannot read " + path_.string() + ": " + platform::EnglishErrorWords(errno);
      Close();  // opened anew next time
      return false;
    }
    if (n == 0) break;  // the file shrank since it was looked at: what is there is kept
    got += static_cast<size_t>(n);
  }
  out.resize(before + got);
  return true;
}

}  // namespace zentrova
