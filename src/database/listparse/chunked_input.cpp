/*
 * Supplies list bytes to the parsers: FileByteSource reads a file with read calls retried on EINTR
 * and keeps why it failed, MemoryByteSource hands out a string view in steps, and ChunkedInput
 * keeps one buffer whose live bytes run from start_ to end_. A parser reads from begin(), calls
 * Release() for what it has finished, then More(). More() moves the unreleased bytes to the
 * buffer's front before reading after them, so pointers taken earlier are stale.
 */
#include "database/listparse/chunked_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/platform_result.h"
#include "platform/regular_file.h"

namespace zentrova {

// Only a file that is not a regular one needs its path said; otherwise the
// system's words alone, as the English ones.
void FileByteSource::Failed(int err) {
  error_ = err == ENODEV ? std::string("not a regular file") : platform::EnglishErrorWords(err);
  using platform::FailureKind;
  failure_ = err == ENODEV ? platform::PlatformFailure{FailureKind::NotRegularFile, path_.string(), {}, 0, {}, {}, {}}
                           : platform::PlatformFailure{FailureKind::Said, {}, {}, err, {}, {}, {}};
}

FileByteSource::FileByteSource(const std::filesystem::path& path) : path_(path) {
  fd_ = platform::OpenRegularFile(path);
  if (fd_ < 0) {
    // A missing file or a non-directory in the path counts as absent; any other open error counts
    // as a file that exists but cannot be read.
    exists_ = errno != ENOENT && errno != ENOTDIR;
    Failed(errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      Failed(EISDIR);
      ::close(fd_);
      fd_ = -1;
      return;
    }
    size_ = static_cast<uint64_t>(st.st_size);
  }
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
}

FileByteSource::~FileByteSource() {
  if (fd_ >= 0) ::close(fd_);
}

long FileByteSource::Read(char* out, size_t size) {
  if (fd_ < 0) return -1;
  for (;;) {
    ssize_t n = ::read(fd_, out, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    Failed(errno);
    return -1;
  }
}

long MemoryByteSource::Read(char* out, size_t size) {
  size_t n = std::min(std::min(size, step_), bytes_.size());
  std::memcpy(out, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return static_cast<long>(n);
}

ChunkedInput::ChunkedInput(ByteSource& source, size_t chunkBytes, size_t maxHold)
    : source_(source), chunk_(std::max<size_t>(chunkBytes, 1)), maxHold_(std::max(maxHold, kMinHold)) {
  capacity_ = chunk_;
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity_);
}

void ChunkedInput::Release(const char* p) {
  // base_ moves with start_, so OffsetOf keeps giving file offsets.
  size_t n = static_cast<size_t>(p - begin());
  start_ += n;
  base_ += n;
}

bool ChunkedInput::More() {
  if (atEnd_ || failed_ || Full()) return false;
  size_t held = end_ - start_;
  if (start_ > 0) {
    if (held > 0) std::memmove(buffer_.get(), buffer_.get() + start_, held);
    start_ = 0;
    end_ = held;
  }
  // Example: a 1 MiB chunk, 1 MiB capacity and 600 KiB held leave 424 KiB free, which is under 512
  // KiB plus one, so the buffer grows to max(2 MiB, about 1.6 MiB), that is 2 MiB.
  if (capacity_ - held < chunk_ / 2 + 1) {
    // An element longer than half a chunk is being carried over: make room for it.
    size_t grown = std::max(capacity_ * 2, held + chunk_);
    auto bigger = std::make_unique_for_overwrite<char[]>(grown);
    if (held > 0) std::memcpy(bigger.get(), buffer_.get(), held);
    buffer_ = std::move(bigger);
    capacity_ = grown;
  }
  // All free room after the held bytes is offered, so once the buffer has grown one read can
  // exceed a chunk.
  long n = source_.Read(buffer_.get() + end_, capacity_ - end_);
  if (n < 0) {
    failed_ = true;
    return false;
  }
  if (n == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += static_cast<size_t>(n);
  return true;
}

}  // namespace zentrova
