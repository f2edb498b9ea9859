/*
 * Reads an archive by offset with pread, so no shared file position moves and the reading methods
 * stay const. ArchiveFile takes the size at Open as the end for all reads, and keeps the errno of
 * the first refused read. SequentialReader walks forward from an offset through a buffer refilled
 * from ArchiveFile, never past a limit clipped to that size.
 */
#include "zip/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/regular_file.h"

namespace zentrova::zip {

namespace {
constexpr size_t kReadBuffer = 64 * 1024;
}

bool ArchiveFile::Open(const std::filesystem::path& path, int* error) {
  // Reopening first releases any earlier file and clears its read error.
  Close();
  int fd = platform::OpenRegularFile(path);
  if (fd < 0) {
    if (error) *error = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // When fstat itself fails, st stays zeroed, so EINVAL is reported.
    if (error) *error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return false;
  }
  fd_ = fd;
  size_ = static_cast<uint64_t>(st.st_size);
  return true;
}

void ArchiveFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  readError_ = 0;
}

int64_t ArchiveFile::ReadSomeAt(uint64_t offset, void* data, size_t size) const {
  if (fd_ < 0) return -1;
  if (offset >= size_) return 0;
  // Reads are clipped to the size seen at Open; for example, 100 bytes asked at size_ - 10 reads
  // 10.
  size = static_cast<size_t>(std::min<uint64_t>(size, size_ - offset));
  size_t done = 0;
  auto* out = static_cast<char*>(data);
  while (done < size) {
    ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (readError_ == 0) readError_ = errno;
      return -1;
    }
    // The file shrank after Open, so the short count is returned.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int64_t>(done);
}

bool ArchiveFile::ReadAt(uint64_t offset, void* data, size_t size) const {
  // A zero-byte read succeeds at any offset up to the end, including one equal to the size.
  if (size == 0) return offset <= size_;
  // The check is written as a subtraction, so offset + size cannot overflow.
  if (offset > size_ || size > size_ - offset) return false;
  return ReadSomeAt(offset, data, size) == static_cast<int64_t>(size);
}

SequentialReader::SequentialReader(const ArchiveFile& file, uint64_t offset, uint64_t limit)
    : file_(file), position_(offset), limit_(std::min(limit, file.Size())) {}

bool SequentialReader::Fill() {
  // The file offset just past the buffered bytes: at position 100 with 20 unread, it is 120.
  uint64_t bufferEnd = position_ + (buffer_.size() - bufferStart_);
  if (bufferEnd >= limit_) return false;
  // The unread tail is kept and the next chunk is appended after it.
  std::string rest = buffer_.substr(bufferStart_);
  size_t want = static_cast<size_t>(std::min<uint64_t>(kReadBuffer, limit_ - bufferEnd));
  rest.resize(rest.size() + want);
  int64_t got = file_.ReadSomeAt(bufferEnd, rest.data() + rest.size() - want, want);
  if (got <= 0) return false;
  rest.resize(rest.size() - want + static_cast<size_t>(got));
  buffer_ = std::move(rest);
  bufferStart_ = 0;
  return true;
}

bool SequentialReader::Read(void* data, size_t size) {
  // What is left before the limit, or 0 once position_ is past it.
  if (size > limit_ - std::min(limit_, position_)) return false;
  auto* out = static_cast<char*>(data);
  while (size > 0) {
    size_t available = buffer_.size() - bufferStart_;
    if (available == 0) {
      if (!Fill()) return false;
      continue;
    }
    size_t n = std::min(available, size);
    std::memcpy(out, buffer_.data() + bufferStart_, n);
    bufferStart_ += n;
    position_ += n;
    out += n;
    size -= n;
  }
  return true;
}

bool SequentialReader::Read(std::string& out, size_t size) {
  if (size > limit_ - std::min(limit_, position_)) return false;
  out.resize(size);
  return Read(out.data(), size);
}

bool SequentialReader::Skip(uint64_t size) {
  if (size > limit_ - std::min(limit_, position_)) return false;
  size_t available = buffer_.size() - bufferStart_;
  if (size <= available) {
    bufferStart_ += static_cast<size_t>(size);
  } else {
    // A skip beyond the buffer drops it, and the next Fill then reads from the new position_.
    buffer_.clear();
    bufferStart_ = 0;
  }
  position_ += size;
  return true;
}

}  // namespace zentrova::zip
