#pragma once
// Read-only access to an archive on disk, in pieces: the archive is never held
// whole in memory. Reads past the end or failed reads return false; nothing throws.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace zentrova::zip {

class ArchiveFile {
 public:
  ArchiveFile() = default;
  ~ArchiveFile() { Close(); }
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  // Opens a regular file for reading; false (and `error` set to the errno) otherwise.
  bool Open(const std::filesystem::path& path, int* error = nullptr);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  uint64_t Size() const { return size_; }

  // Reads exactly `size` bytes at `offset`; false when the file holds fewer.
  bool ReadAt(uint64_t offset, void* data, size_t size) const;
  // Up to `size` bytes at `offset`; the count read, or -1 on a read error.
  int64_t ReadSomeAt(uint64_t offset, void* data, size_t size) const;
  // The errno of the first read the system refused since Open (an I/O error of
  // a failing disk): what failed then is no proof the archive is damaged. 0
  // while every read was answered.
  int ReadError() const { return readError_; }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
  mutable int readError_ = 0;
};

// Sequential reads from a start offset through a buffer, for walking records.
class SequentialReader {
 public:
  SequentialReader(const ArchiveFile& file, uint64_t offset, uint64_t limit);

  // Exactly `size` bytes from the current position, not beyond the limit.
  bool Read(void* data, size_t size);
  bool Read(std::string& out, size_t size);
  bool Skip(uint64_t size);
  uint64_t Position() const { return position_; }

 private:
  bool Fill();

  const ArchiveFile& file_;
  uint64_t position_;
  uint64_t limit_;
  std::string buffer_;
  size_t bufferStart_ = 0;  // next unread byte of buffer_
};

}  // namespace zentrova::zip
