/*
 * Opens files for reading only once they prove to be regular files, then reads, compares, copies
 * and writes their bytes. Every open goes through KeptWhenRegular: it opens without blocking so a
 * FIFO cannot hang the call, checks the type with fstat, and only then turns blocking reads back
 * on. ReadFileBytes builds on OpenRegularFile and checks its bound both before and during the
 * read. ReadBoundedFile turns the errno it leaves into a PlatformFailure and a sentence.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zentrova::platform {

namespace {

// `fd` (opened without blocking) back to blocking reads when it is a regular
// file, whose stat `st` learns; else closed, and -1 with errno set.
int KeptWhenRegular(int fd, struct stat& st) {
  // A failed open passes straight through with its own errno.
  if (fd < 0) return -1;
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (!S_ISREG(st.st_mode)) {
    // ReadBoundedFile reports EISDIR and ENODEV as a wrong file type rather than as a read error.
    err = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
  } else {
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) err = errno;
  }
  // The error is kept in err before close, which may change errno.
  if (err != 0) {
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& path, struct stat* st) {
  struct stat own {};
  // With no caller's stat, a local one takes the result, so KeptWhenRegular always has somewhere
  // to write.
  return KeptWhenRegular(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY), st ? *st : own);
}

int OpenRegularFileAt(int folderFd, const std::string& name) {
  struct stat st {};
  // With O_NOFOLLOW, a link as the last step makes openat fail with ELOOP.
  return KeptWhenRegular(::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW),
                         st);
}

namespace {

// Reads up to `size` bytes, going on after short reads; the count, or -1.
ssize_t ReadFull(int fd, char* data, size_t size) {
  size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace

bool SameOpenFileBytes(int first, int second) {
  struct stat sa {
  }, sb{};
  // Files of different sizes answer false without reading a byte.
  if (::fstat(first, &sa) != 0 || ::fstat(second, &sb) != 0 || sa.st_size != sb.st_size) return false;
  std::vector<char> bufferA(size_t{1} << 18), bufferB(size_t{1} << 18);
  for (;;) {
    ssize_t n = ReadFull(first, bufferA.data(), bufferA.size());
    ssize_t m = ReadFull(second, bufferB.data(), bufferB.size());
    // ReadFull fills whole buffers until the end, so both reads stay in step; differing counts
    // mean a file changed length while being read.
    if (n < 0 || n != m || std::memcmp(bufferA.data(), bufferB.data(), static_cast<size_t>(n)) != 0) return false;
    if (n == 0) return true;
  }
}

bool CopyOpenFileBytes(int in, int out) {
  bool kernel = true;
  std::vector<char> buffer;  // only where the kernel cannot copy: most copies never need it
  for (;;) {
    ssize_t n = -1;
    if (kernel) {
      // Null offsets move both file positions, so each call carries on where the last stopped; 1
      // GiB is only a per-call cap.
      n = ::copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
      // These errors mean the kernel cannot copy between these two files; the buffered path then
      // continues from the same positions.
      if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        kernel = false;
        continue;
      }
    } else {
      if (buffer.empty()) buffer.resize(size_t{1} << 16);
      n = ::read(in, buffer.data(), buffer.size());
      if (n > 0 && !WriteAll(out, buffer.data(), static_cast<size_t>(n))) return false;
    }
    if (n == 0) return true;
    // EINTR goes around the loop again on either path.
    if (n < 0 && errno != EINTR) return false;
  }
}

bool IsNonRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool IsRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

uint64_t MaxFileBytes(FileKind kind) {
  for (const FileKindBound& bound : kFileKindBounds) {
    if (bound.kind == kind) return bound.maxBytes;
  }
  return 0;  // every kind is in the table; an unknown one reads nothing
}

BoundedRead ReadBoundedFile(const std::filesystem::path& path, FileKind kind) {
  const uint64_t maxBytes = MaxFileBytes(kind);
  BoundedRead read;
  read.bytes = ReadFileBytes(path, maxBytes);
  if (read.bytes) return read;
  // errno is saved at once, before the string building below can change it.
  const int err = errno;
  if (err == EFBIG) {
    // Shifting by 20 gives whole MB: the 256 MB bound of kDataFile reads "256".
    read.failure = {FailureKind::TooLarge, path.string(), {}, 0, std::to_string(maxBytes >> 20), {}, {}};
  } else if (err == ENODEV || err == EISDIR) {
    read.failure = {FailureKind::NotRegularFile, path.string(), {}, 0, {}, {}, {}};
  } else {
    read.failure = {FailureKind::Read, path.string(), {}, err, {}, {}, {}};
  }
  read.error = EnglishFailureSentence(read.failure);
  return read;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uint64_t maxBytes) {
  int fd = OpenRegularFile(path);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    errno = EFBIG;
    return std::nullopt;
  }
  std::string data;
  // A reported size of 0 reserves nothing, yet the loop still reads whatever the file yields.
  if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char chunk[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // Written this way, the check cannot overflow even for UINT64_MAX. With maxBytes 100, 90 bytes
    // held and 20 more read, 20 > 10 refuses a file that grew.
    if (static_cast<uint64_t>(n) > maxBytes - data.size()) {
      ::close(fd);
      errno = EFBIG;
      return std::nullopt;
    }
    data.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

}  // namespace zentrova::platform
