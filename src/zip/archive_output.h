#pragma once
// The archive file while it is written: the layer's AtomicFileWriter, with no
// name until it is whole where the disk allows it (else a recorded temporary),
// so a failed or killed run leaves the old archive; an old archive with other
// bytes goes to the trash first (PutInPlace) while one with the same bytes is
// left as it is. The bytes are synced before the archive takes its name only when
// `durability` asks; else they are left to the system's writeback. It can go
// back and fill in a header once the data after it is known.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace zentrova::zip {

class ArchiveOutput {
 public:
  ArchiveOutput(std::filesystem::path target, platform::Durability durability);
  ArchiveOutput(const ArchiveOutput&) = delete;
  ArchiveOutput& operator=(const ArchiveOutput&) = delete;

  bool ok() const { return writer_.ok(); }
  // The first failure, as text; empty while all is well.
  const std::string& error() const { return writer_.error(); }
  // Bytes written so far: the offset of the next byte.
  uint64_t Position() const { return writer_.Position(); }

  [[nodiscard]] bool Append(std::string_view bytes);
  // Overwrites bytes already appended, from `offset` on.
  [[nodiscard]] bool Patch(uint64_t offset, std::string_view bytes) { return writer_.Patch(offset, bytes); }
  // Puts the file in place; false on failure, the old file then as it was (also
  // when it cannot go to the trash), and error() says why.
  [[nodiscard]] bool Commit();
  // True when the last Commit sent a different old archive to the trash.
  bool keptOld() const { return keptOld_; }
  // What the last Commit has to tell beside a placed archive (the trash's note,
  // a folder that could not be synced); empty when nothing.
  const std::string& note() const { return note_; }
  void Abandon() { writer_.Abandon(); }

 private:
  platform::AtomicFileWriter writer_;
  bool keptOld_ = false;
  std::string note_;
};

}  // namespace zentrova::zip
