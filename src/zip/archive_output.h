#pragma once
// The archive file while it is written: a temporary file in the archive's folder
// that takes the archive's name only when everything was written and synced, so
// a failed run leaves the old archive. An old archive with other bytes goes to
// the trash first (PutInPlace); one with the same bytes is left as it is. Unlike
// AtomicFileWriter it can go back and fill in a header once the data after it
// is known.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova::zip {

class ArchiveOutput {
 public:
  explicit ArchiveOutput(std::filesystem::path target);
  ~ArchiveOutput();  // abandons the temporary file unless Commit succeeded
  ArchiveOutput(const ArchiveOutput&) = delete;
  ArchiveOutput& operator=(const ArchiveOutput&) = delete;

  bool ok() const { return fd_ >= 0 && error_.empty(); }
  // The first failure, as text; empty while all is well.
  const std::string& error() const { return error_; }
  // Bytes written so far: the offset of the next byte.
  uint64_t Position() const { return position_; }

  [[nodiscard]] bool Append(std::string_view bytes);
  // Overwrites bytes already appended, from `offset` on.
  [[nodiscard]] bool Patch(uint64_t offset, std::string_view bytes);
  // Flushes, syncs and puts the file in place; false on failure, the old file
  // then as it was (also when it cannot go to the trash).
  [[nodiscard]] bool Commit();
  // True when the last Commit sent a different old archive to the trash.
  bool keptOld() const { return keptOld_; }
  void Abandon();

 private:
  bool Flush();
  void Fail(const std::string& what, int err);

  std::filesystem::path target_;
  std::string temp_;
  int fd_ = -1;
  uint64_t position_ = 0;
  uint64_t flushed_ = 0;  // bytes already in the file
  std::string buffer_;
  std::string error_;
  bool keptOld_ = false;
};

}  // namespace zentrova::zip
