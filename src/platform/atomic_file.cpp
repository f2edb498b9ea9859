#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_operations.h"
#include "regular_file.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

constexpr size_t kBufferSize = 1 << 16;

unsigned CurrentUmask() {
  // umask can only be read by setting it; put it straight back.
  mode_t old = ::umask(022);
  ::umask(old);
  return old;
}

}  // namespace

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

AtomicFileWriter::AtomicFileWriter(fs::path target, unsigned mode, OldFile old)
    : target_(std::move(target)), mode_(mode), old_(old) {
  fs::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target_.filename().string() + ".tmp-XXXXXX")).string();
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) {
    Fail("cannot create a temporary file in " + folder.string(), errno);
    return;
  }
  temp_ = pattern;
  buffer_.reserve(kBufferSize);
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

unsigned AtomicFileWriter::FinalMode() const {
  // A file that exists keeps its permissions (a settings file the user made private stays so).
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return mode_ & ~CurrentUmask();
}

void AtomicFileWriter::Fail(std::string what, int err) {
  if (!error_.empty()) return;
  error_ = std::move(what);
  if (err != 0) error_ += std::string(": ") + std::strerror(err);
}

void AtomicFileWriter::Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }

void AtomicFileWriter::Write(const void* data, size_t size) {
  if (!ok()) return;
  const char* p = static_cast<const char*>(data);
  if (buffer_.size() + size <= kBufferSize) {
    buffer_.append(p, size);
    return;
  }
  if (!WriteAll(fd_, buffer_.data(), buffer_.size()) || !WriteAll(fd_, p, size)) {
    Fail("cannot write " + target_.string(), errno);
    return;
  }
  buffer_.clear();
}

PlatformResult AtomicFileWriter::Failed() const {
  return PlatformResult::Failure(error_.empty() ? "cannot write " + target_.string() : error_);
}

PlatformResult AtomicFileWriter::Commit() {
  if (!ok()) {
    Abandon();
    return Failed();
  }
  if (!WriteAll(fd_, buffer_.data(), buffer_.size())) {
    Fail("cannot write " + target_.string(), errno);
  } else if (::fchmod(fd_, FinalMode()) != 0) {
    Fail("cannot set the permissions of " + target_.string(), errno);
  } else if (::fsync(fd_) != 0) {
    Fail("cannot write " + target_.string(), errno);
  }
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail("cannot write " + target_.string(), errno);
  if (!error_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
    return Failed();
  }
  if (old_ == OldFile::kKeepInTrash) {
    fs::path temp = std::move(temp_);
    temp_.clear();
    return PutInPlace(temp, target_);  // removes the temporary file when it fails
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    Fail("cannot replace " + target_.string(), errno);
    ::unlink(temp_.c_str());
    temp_.clear();
    return Failed();
  }
  temp_.clear();
  return PlatformResult::Success();
}

void AtomicFileWriter::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

PlatformResult WriteFileAtomically(const fs::path& target, std::string_view bytes, unsigned mode, OldFile old) {
  AtomicFileWriter writer(target, mode, old);
  writer.Write(bytes);
  return writer.Commit();
}

std::optional<std::string> ReadFileBytes(const fs::path& path, uint64_t maxBytes) {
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
