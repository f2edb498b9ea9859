#pragma once
// Copying and moving one file for a task. A copy is written under a temporary
// name beside its target and renamed over it only when complete, so a failure
// never leaves a partial file. Nothing is replaced without being kept: a file
// that already stands at the target with other bytes goes to the trash first
// (one with the same bytes is left as it is). A move deletes its source (to the
// trash) only after its copy was made durable and read back equal.
#include <filesystem>
#include <string>

namespace zentrova {

struct [[nodiscard]] TransferOutcome {
  std::string error;           // empty when done
  bool oldTargetKept = false;  // another file stood at the target; it is in the trash now
};

// Copies `source` to `target`.
TransferOutcome CopyFileChecked(const std::filesystem::path& source, const std::filesystem::path& target);

// Moves `source` to `target`: a rename on one file system; else a copy that is
// synced and read back (platform::SameFileBytes), then the source goes to the
// trash. A failure leaves the source where it was.
TransferOutcome MoveFileChecked(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace zentrova
