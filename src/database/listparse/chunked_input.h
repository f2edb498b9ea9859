#pragma once
// A sliding window over a byte stream for the list parsers: the file is read in
// large chunks, the parser releases what it is done with, and only an unfinished
// element is carried over to the next read. Pointers from begin()/end() stay valid
// until the next More(). Once the unreleased stretch exceeds maxHold bytes (at
// least kMinHold), More() refuses (Full()) and the parser gives up on that
// element instead of growing the window without bound.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform_result.h"

namespace zentrova {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Copies up to `size` bytes into `out`; 0 at the end; -1 on a read error.
  virtual long Read(char* out, size_t size) = 0;
};

// Reads a file through the system's read calls (not mapped, so a file cut short
// under us is an early end, never a fault).
class FileByteSource final : public ByteSource {
 public:
  explicit FileByteSource(const std::filesystem::path& path);
  ~FileByteSource() override;
  FileByteSource(const FileByteSource&) = delete;
  FileByteSource& operator=(const FileByteSource&) = delete;

  bool exists() const { return exists_; }
  bool ok() const { return fd_ >= 0; }
  uint64_t size() const { return size_; }  // as the file system gave it at open
  // Why it cannot be opened or read: the system's English words, for the
  // activity log; and the same as a failure of the file layer, for a window to word.
  const std::string& error() const { return error_; }
  const platform::PlatformFailure& failure() const { return failure_; }
  long Read(char* out, size_t size) override;

 private:
  void Failed(int err);

  std::filesystem::path path_;
  int fd_ = -1;
  bool exists_ = true;
  uint64_t size_ = 0;
  std::string error_;
  platform::PlatformFailure failure_;
};

// Hands out the bytes of a caller's buffer, at most `step` bytes per read, so
// tests and the fuzzer see element boundaries fall between reads.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::string_view bytes, size_t step = SIZE_MAX) : bytes_(bytes), step_(step ? step : 1) {}
  long Read(char* out, size_t size) override;

 private:
  std::string_view bytes_;
  size_t step_;
};

class ChunkedInput {
 public:
  static constexpr size_t kMinHold = 64;  // room to read any element name we look for

  ChunkedInput(ByteSource& source, size_t chunkBytes, size_t maxHold);

  const char* begin() const { return buffer_.get() + start_; }
  const char* end() const { return buffer_.get() + end_; }
  // File offset of a pointer inside the window.
  uint64_t OffsetOf(const char* p) const { return base_ + static_cast<uint64_t>(p - begin()); }
  // Everything before p is done with.
  void Release(const char* p);
  // Reads more bytes after the held ones; false when none can come: the end of
  // the source (AtEnd), a read error (Failed) or a full window (Full).
  bool More();

  bool AtEnd() const { return atEnd_; }
  bool Failed() const { return failed_; }
  // One byte past the limit: enough to see where an element of the limit ends.
  bool Full() const { return end_ - start_ > maxHold_; }
  size_t maxHold() const { return maxHold_; }
  uint64_t bytesRead() const { return base_ + (end_ - start_); }

 private:
  ByteSource& source_;
  std::unique_ptr<char[]> buffer_;
  size_t capacity_ = 0;
  size_t start_ = 0;
  size_t end_ = 0;
  size_t chunk_;
  size_t maxHold_;
  uint64_t base_ = 0;  // file offset of begin()
  bool atEnd_ = false;
  bool failed_ = false;
};

}  // namespace zentrova
