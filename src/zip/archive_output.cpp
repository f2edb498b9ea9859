#include "zip/archive_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/file_operations.h"
#include "platform/replaced_mode.h"

namespace zentrova::zip {

namespace {

constexpr size_t kBufferSize = 1 << 20;

bool WriteAllAt(int fd, const char* data, size_t size, uint64_t offset) {
  while (size > 0) {
    ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

}  // namespace

ArchiveOutput::ArchiveOutput(std::filesystem::path target) : target_(std::move(target)) {
  std::filesystem::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target_.filename().string() + ".tmp-XXXXXX")).string();
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    Fail("cannot create a temporary file in " + folder.string(), errno);
    return;
  }
  temp_ = pattern;
  buffer_.reserve(kBufferSize);
}

ArchiveOutput::~ArchiveOutput() { Abandon(); }

void ArchiveOutput::Fail(const std::string& what, int err) {
  if (!error_.empty()) return;
  error_ = what;
  if (err != 0) error_ += std::string(": ") + std::strerror(err);
}

bool ArchiveOutput::Flush() {
  if (!ok()) return false;
  if (!WriteAllAt(fd_, buffer_.data(), buffer_.size(), flushed_)) {
    Fail("cannot write " + target_.string(), errno);
    return false;
  }
  flushed_ += buffer_.size();
  buffer_.clear();
  return true;
}

bool ArchiveOutput::Append(std::string_view bytes) {
  if (!ok()) return false;
  if (buffer_.size() + bytes.size() > kBufferSize && !Flush()) return false;
  if (bytes.size() >= kBufferSize) {
    if (!WriteAllAt(fd_, bytes.data(), bytes.size(), flushed_)) {
      Fail("cannot write " + target_.string(), errno);
      return false;
    }
    flushed_ += bytes.size();
  } else {
    buffer_.append(bytes);
  }
  position_ += bytes.size();
  return true;
}

bool ArchiveOutput::Patch(uint64_t offset, std::string_view bytes) {
  if (!ok()) return false;
  if (offset + bytes.size() > position_) {
    Fail("bad patch of " + target_.string(), 0);
    return false;
  }
  if (offset >= flushed_) {
    std::memcpy(buffer_.data() + (offset - flushed_), bytes.data(), bytes.size());
    return true;
  }
  if (!Flush()) return false;
  if (!WriteAllAt(fd_, bytes.data(), bytes.size(), offset)) {
    Fail("cannot write " + target_.string(), errno);
    return false;
  }
  return true;
}

bool ArchiveOutput::Commit() {
  if (!Flush()) {
    Abandon();
    return false;
  }
  if (::fchmod(fd_, platform::ModeForReplacing(target_)) != 0)
    Fail("cannot set the permissions of " + target_.string(), errno);
  else if (::fsync(fd_) != 0)
    Fail("cannot write " + target_.string(), errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail("cannot write " + target_.string(), errno);
  if (!error_.empty()) {
    (void)platform::DeletePermanently(temp_);  // our own unfinished file
    temp_.clear();
    return false;
  }
  // A different old archive goes to the trash before the new one takes its name.
  platform::PlatformResult placed = platform::PutInPlace(temp_, target_);
  temp_.clear();  // placed, or removed by the failure
  if (!placed) {
    Fail(placed.error, 0);
    return false;
  }
  keptOld_ = placed.keptOld;
  return true;
}

void ArchiveOutput::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) (void)platform::DeletePermanently(temp_);  // our own unfinished file
  temp_.clear();
}

}  // namespace zentrova::zip
