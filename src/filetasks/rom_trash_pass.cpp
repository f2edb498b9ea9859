#include "filetasks/rom_trash_pass.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <utility>

#include "platform/owned_fd.h"
#include "platform/trash.h"

namespace zentrova {

namespace {

// Whether the output `checked` still stands in the open folder `destination` as
// it was checked: the exact name written, for on a FAT stick each spelling may
// show an inode number of its own; a folder with each file checked in it.
bool StandsAsChecked(int destination, const CheckedSource& checked) {
  if (!platform::UnchangedAt(destination, checked.output, checked.identity)) return false;
  for (const CheckedFile& file : checked.files) {
    if (!platform::UnchangedAt(destination, checked.output + "/" + file.path, file.identity)) return false;
  }
  return true;
}

}  // namespace

platform::FileIdentity OutputIdentity(int folderFd, const std::string& name) {
  struct stat st {};
  if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return platform::IdentityOf(st);
}

bool RunRomTrashPass(const RomTrashPass& pass, Progress& progress, const StepLabel& label,
                     const std::function<void()>& announce, std::vector<std::string>& trashed,
                     std::vector<RomArchiveFailure>& failures) {
  if (progress.CancelRequested) return true;
  if (!pass.wanted) return false;
  if (announce) announce();
  progress.Begin(static_cast<int64_t>(pass.finished.size()));
  // Opened after `announce`, so the pass looks at the destination as it is now.
  const platform::OwnedFd destination(::open(pass.destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (const CheckedSource& checked : pass.finished) {
    ++progress.ProgressValue;
    if (label) label(checked.name);
    progress.YieldNow();
    if (progress.CancelRequested) return true;
    if (!StandsAsChecked(destination.get(), checked)) {
      failures.push_back(
          {pass.outputChanged, checked.name, checked.output, (pass.destination / checked.output).string(), {}, 0});
      continue;
    }
    if (platform::PlatformResult went = platform::MoveToTrash(pass.source / checked.name)) {
      trashed.push_back(checked.name);
    } else {
      failures.push_back(
          {RomArchiveFailureKind::Said, checked.name, {}, {}, {}, 0, 0, NotTakenItem::None, std::move(went.failure)});
    }
  }
  return false;
}

}  // namespace zentrova
