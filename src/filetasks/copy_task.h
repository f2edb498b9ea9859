#pragma once
// Copy tasks: the files of a source folder whose names stand both in a rom list
// and in a compare list are copied or moved into a destination folder, or sent
// to the trash, and every step is written to the task's own log.
//
// Each list comes from a text file (one name a line), from the files of a folder
// or from its sub-folders; names are kept in lower case. A name that is not a
// plain file name ("../x", "a/b") is refused and logged, never used in a path.
// Source files are found without regard to case and land under the list's name
// and the task's extension ("galaga.rom" for GALAGA.ROM); a copy or a move takes
// one source for a name, and its other spellings in the source folder stay
// where they are, each logged and reported once. Copy and move into the
// source folder itself are refused. Files go by CopyUnderName: a move across file
// systems sends its source to the trash only after the copy was read back equal;
// a file of the destination with other bytes goes to the trash once the new one
// is complete, then so do its files named like it but for case, and the log
// names each; a failure changes nothing there. Copies are left to the system's
// writeback, as cp leaves them: what they came from or replace keeps its bytes,
// in place or in the trash.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "filetasks/task_files.h"
#include "platform/progress.h"

namespace zentrova {

enum class NameListKind { File = 0, FilesOfFolder = 1, SubFolders = 2 };
enum class CopyAction { Copy = 0, Move = 1, Delete = 2 };

struct NameListSource {
  NameListKind kind = NameListKind::File;
  std::filesystem::path path;
  std::string extension;  // for FilesOfFolder: the files "*.<extension>"
};

struct [[nodiscard]] NameList {
  std::vector<std::string> names;    // lower case, in reading order, duplicates kept
  std::vector<std::string> refused;  // lines that are no plain file name, left out
  bool cancelled = false;
  bool unreadable = false;    // the list file could not be read
  std::string whyUnreadable;  // and why, as text for the user
};

NameList ReadNameList(const NameListSource& source, Progress& progress);

// How many times each rom name is acted on, in rom-list order: a compare entry
// matches once (the first rom entry equal to it takes it), so a name standing
// twice in the compare list is acted on twice, and a second equal rom entry finds
// nothing left. Names are compared exactly (both lists are lower case).
std::vector<std::pair<std::string, int>> MatchNames(const std::vector<std::string>& roms,
                                                    const std::vector<std::string>& compare);

struct CopyTaskRequest {
  NameListSource romList;
  NameListSource compareList;
  std::filesystem::path source;
  std::filesystem::path destination;
  std::string extension;  // of the source files; empty: the bare name
  CopyAction action = CopyAction::Copy;
  std::string confirmation;  // the text the user agreed to, written to the log
};

struct [[nodiscard]] CopyTaskReport {
  enum class [[nodiscard]] Outcome{Done, Refused, EmptyRomList, EmptyCompareList, Cancelled};
  Outcome outcome = Outcome::Done;
  std::string refused;
  int64_t romCount = 0;
  int64_t compareCount = 0;
  int64_t actions = 0;                // files copied, moved or deleted
  std::vector<std::string> failures;  // one line per failed or refused name
};

// Writes one line to the task's log; `newFile` starts the log anew.
using TaskLog = std::function<void(std::string_view line, bool newFile)>;
// The time of day as the log shows it ("14:05:09").
using ClockText = std::function<std::string()>;
std::string TimeOfDayText();

// Runs a confirmed task. `phase` gets "Searching...", then "Copying...",
// "Moving..." or "Deleting...".
[[nodiscard]] CopyTaskReport RunCopyTask(const CopyTaskRequest& request, const TaskLog& log, Progress& progress,
                                         const StepLabel& phase = {}, const ClockText& clock = TimeOfDayText);

}  // namespace zentrova
