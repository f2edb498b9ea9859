#include "filetasks/rom_trash_pass.h"

#include <utility>

#include "platform/trash.h"

namespace zentrova {

bool RunRomTrashPass(const RomTrashPass& pass, Progress& progress, const StepLabel& label,
                     const std::function<void()>& announce, std::vector<std::string>& trashed,
                     std::vector<RomArchiveFailure>& failures) {
  if (progress.CancelRequested) return true;
  if (!pass.wanted) return false;
  if (announce) announce();
  progress.Begin(static_cast<int64_t>(pass.finished.size()));
  for (const std::string& name : pass.finished) {
    ++progress.ProgressValue;
    if (label) label(name);
    progress.YieldNow();
    if (progress.CancelRequested) return true;
    if (platform::PlatformResult went = platform::MoveToTrash(pass.source / name)) {
      trashed.push_back(name);
    } else {
      failures.push_back(
          {RomArchiveFailureKind::Said, name, {}, {}, {}, 0, 0, NotTakenItem::None, std::move(went.failure)});
    }
  }
  return false;
}

}  // namespace zentrova
