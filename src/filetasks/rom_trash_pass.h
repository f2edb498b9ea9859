#pragma once
// The last pass of Zip all and Unzip all: the folders or archives the run
// finished and checked go to the desktop trash, one progress step and label
// each. Nothing goes after a cancel, nor unless the user asked for it. A source
// goes only while the output it was checked against still stands under the
// name this run wrote it as the very item checked (the same device and inode,
// and for a file the same size and times), and so does each file checked in a
// folder output: an output replaced, removed or rewritten since keeps its
// source, a failure of its own. A name the trash refuses stays where it is and
// is a failure of its own, worded from the file layer's failure.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "filetasks/rom_archive_failure.h"
#include "filetasks/task_files.h"
#include "platform/file_identity.h"
#include "platform/progress.h"

namespace zentrova {

// A file inside a folder output, by its path below the folder, as it was checked.
struct CheckedFile {
  std::string path;
  platform::FileIdentity identity;
};

// A finished source and the output it was checked against, as it was then.
struct CheckedSource {
  std::string name;                 // in the pass's `source`
  std::string output;               // in the pass's `destination`, as this run wrote it
  platform::FileIdentity identity;  // the output when it was checked
  std::vector<CheckedFile> files;   // a folder output's files, as they were checked
};

struct RomTrashPass {
  std::filesystem::path source;         // where the finished items stand
  std::filesystem::path destination;    // where their outputs stand
  std::vector<CheckedSource> finished;  // each checked
  bool wanted = false;                  // the user asked for "Delete when done"
  // The failure of a source whose output no longer stands as checked: its
  // `value` is the output's name, its `folder` the output's path.
  RomArchiveFailureKind outputChanged = RomArchiveFailureKind::None;
};

// The identity of `name` in the open folder `folderFd` now (a link not
// followed), to check it against later; a kind of 0, which nothing matches,
// when it cannot be looked at.
[[nodiscard]] platform::FileIdentity OutputIdentity(int folderFd, const std::string& name);

// Runs the pass when the run was not cancelled and the pass is wanted:
// `announce` (when given) is told first, then each name goes, joining `trashed`
// or, kept, `failures`. True when the run ends cancelled, before the pass or
// during it (the names after the cancel stay).
[[nodiscard]] bool RunRomTrashPass(const RomTrashPass& pass, Progress& progress, const StepLabel& label,
                                   const std::function<void()>& announce, std::vector<std::string>& trashed,
                                   std::vector<RomArchiveFailure>& failures);

}  // namespace zentrova
