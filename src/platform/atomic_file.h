#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file in the target's folder, which is renamed over the target only
// when everything was written. A failed or abandoned write leaves the old file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform_result.h"

namespace zentrova::platform {

// What becomes of the file a write replaces. The program's own files (settings,
// index, logs, pages it made) are simply replaced; a user's file that is written
// over (a copy, an unzipped entry, a download) goes to the trash when its bytes
// differ (PutInPlace in file_operations.h).
enum class OldFile { kReplace, kKeepInTrash };

class AtomicFileWriter {
 public:
  // Creates the temporary file at once; check ok() before writing. `mode` is the
  // permission of a new file before the umask; a file that exists keeps its own.
  explicit AtomicFileWriter(std::filesystem::path target, unsigned mode = 0666, OldFile old = OldFile::kReplace);
  ~AtomicFileWriter();  // abandons the temporary file unless Commit succeeded
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False once anything failed: later writes do nothing, and Commit reports it.
  bool ok() const { return fd_ >= 0 && error_.empty(); }
  // The first failure, as text for the user; empty while all is well.
  const std::string& error() const { return error_; }

  void Write(std::string_view bytes);
  void Write(const void* data, size_t size);
  // Flushes, renames over the target; a failure keeps the old file. With
  // kKeepInTrash the result's keptOld says the old file went to the trash.
  PlatformResult Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

  const std::filesystem::path& target() const { return target_; }

 private:
  void Fail(std::string what, int err);
  PlatformResult Failed() const;
  unsigned FinalMode() const;

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  unsigned mode_;
  OldFile old_;
  std::string error_;
  std::string buffer_;
};

// Writes `bytes` as the whole content of `target`.
PlatformResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, unsigned mode = 0666,
                                   OldFile old = OldFile::kReplace);

// Writes all `size` bytes to `fd`, going on after short writes and interrupts;
// false (errno set) on a write error.
[[nodiscard]] bool WriteAll(int fd, const char* data, size_t size);

// Reads a whole file as bytes; nullopt (errno set) when it cannot be opened or
// read, or is not a regular file (OpenRegularFile). A file longer than
// `maxBytes` is refused with EFBIG before a byte of it is read (its size is
// asked first, and a file that grows while read is refused as well).
[[nodiscard]] std::optional<std::string> ReadFileBytes(const std::filesystem::path& path,
                                                       uint64_t maxBytes = UINT64_MAX);

}  // namespace zentrova::platform
