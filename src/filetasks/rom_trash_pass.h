#pragma once
// The last pass of Zip all and Unzip all: the folders or archives the run
// finished and checked go to the desktop trash, one progress step and label
// each. Nothing goes after a cancel, nor unless the user asked for it; a name
// the trash refuses stays where it is and is a failure of its own, worded from
// the file layer's failure.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "filetasks/rom_archive_failure.h"
#include "filetasks/task_files.h"
#include "platform/progress.h"

namespace zentrova {

struct RomTrashPass {
  std::filesystem::path source;       // where the finished items stand
  std::vector<std::string> finished;  // their names in `source`, each checked
  bool wanted = false;                // the user asked for "Delete when done"
};

// Runs the pass when the run was not cancelled and the pass is wanted:
// `announce` (when given) is told first, then each name goes, joining `trashed`
// or, refused, `failures`. True when the run ends cancelled, before the pass or
// during it (the names after the cancel stay).
[[nodiscard]] bool RunRomTrashPass(const RomTrashPass& pass, Progress& progress, const StepLabel& label,
                                   const std::function<void()>& announce, std::vector<std::string>& trashed,
                                   std::vector<RomArchiveFailure>& failures);

}  // namespace zentrova
