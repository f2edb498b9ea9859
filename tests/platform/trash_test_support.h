#pragma once
// What the trash tests share: file systems of their own, and the desktop's own
// trash tools (trash-cli) as the outside reader of what the trash holds.
#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "platform/process_runner.h"
#include "support/own_mounts.h"

namespace zentrova::testing {

// The desktop's trash tools, run with `scratch` (a folder of the test) for
// their input and output files.
class TrashTools {
 public:
  explicit TrashTools(std::filesystem::path scratch) : scratch_(std::move(scratch)) {
    std::filesystem::create_directories(scratch_);
  }

  // What trash-list prints: one "<date> <time> <original path>" line per item.
  std::string List() const {
    platform::ProcessRequest request{"trash-list", {}, scratch_ / "list.txt", {}};
    platform::ProcessResult run = platform::RunAndWait(request);
    if (!run.Succeeded()) return "trash-list failed: " + run.error;
    return platform::ReadFileBytes(scratch_ / "list.txt").value_or("");
  }

  // True when trash-list names an item trashed from `original`.
  bool Lists(const std::filesystem::path& original) const {
    std::string listed = List();
    const std::string tail = " " + original.string() + "\n";
    for (size_t at = listed.find(tail); at != std::string::npos; at = listed.find(tail, at + 1)) {
      bool lineStart = at == 19 || (at > 19 && listed[at - 20] == '\n');
      if (lineStart && listed[at - 3] == ':' && listed[at - 6] == ':') return true;
    }
    return false;
  }

  // Asks trash-restore to put back the one item trashed from `original`; what
  // went wrong, empty on success.
  std::string Restore(const std::filesystem::path& original) const {
    if (!platform::WriteFileAtomically(scratch_ / "answer.txt", "0\n")) return "cannot write the answer";
    platform::ProcessRequest request{"trash-restore", {original.string()}, scratch_ / "restore.txt", {}};
    platform::ProcessResult run = platform::RunAndWaitReading(request, scratch_ / "answer.txt");
    std::string said = platform::ReadFileBytes(scratch_ / "restore.txt").value_or("");
    if (!run.Succeeded()) return "trash-restore failed: " + run.error + ": " + said;
    if (said.find("No files trashed") != std::string::npos) return said;
    return {};
  }

 private:
  std::filesystem::path scratch_;
};

}  // namespace zentrova::testing
