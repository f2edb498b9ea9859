#pragma once
// "Zip all": one archive per sub-folder of a rom folder, written by the zip tool
// Plico, then, when asked, the sub-folders sent to the trash. When they are to go,
// each archive is read back right after it was written, and a sub-folder goes
// to the trash only when its archive was written in this run and read back: every
// entry decoded with its size and CRC checked, and the archive holding exactly
// the files of the folder (same names, same sizes). Anything else is a failure of
// that folder alone, listed in the report; the folder stays. So is a folder
// whose archive would be, as the destination shows it, one this run wrote
// (DKONG.zip and dkong.zip on a FAT stick, É.zip and é.zip on a stick that
// ignores case beyond ASCII): it is not zipped. A folder goes to the trash
// only while its archive still stands as read back. The destination may be the
// source folder itself (the archives then stand beside their folders), but not
// a folder inside it.
//
// A cancel stops the zip tool (its archive is replaced only when complete, and
// nothing of its work stays) and skips the delete pass. Progress: one item per sub-folder and pass.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "filetasks/rom_archive_failure.h"
#include "filetasks/task_files.h"
#include "platform/progress.h"

namespace zentrova {

struct RomZipRequest {
  std::filesystem::path source;
  std::filesystem::path destination;
  bool deleteWhenDone = false;
};

// What one run of the zip tool did; a failure alone converts to one.
struct [[nodiscard]] ZipToolOutcome {
  ZipToolOutcome(RomArchiveFailure why = {}, bool oldKept = false, std::vector<std::string> toldNotes = {})
      : failure(std::move(why)), keptOld(oldKept), notes(std::move(toldNotes)) {}
  RomArchiveFailure failure;  // why it wrote no archive (its name left empty); kind None when it did
  bool keptOld;               // an archive that stood at the path, with other bytes, went to the trash
  // Beside an archive it wrote, what else it told (where the trash put the older
  // one, a folder that could not be synced), in its own words.
  std::vector<std::string> notes;
};

// Runs the zip tool with one request ("archive>files").
using ZipToolRunner = std::function<ZipToolOutcome(const std::string& request)>;

// The runner that starts Plico at `toolPath` and waits, turning `progress` and
// stopping the tool on cancel. A tool stopped or killed leaves nothing once the
// runner returns: what finished runs left is cleared (ClearFinishedRuns).
ZipToolRunner PlicoRunner(const std::filesystem::path& toolPath, Progress& progress);

struct [[nodiscard]] RomZipReport {
  FolderPairRefusal refused = FolderPairRefusal::None;  // why nothing was done at all
  bool noFolders = false;                               // the source holds no sub-folder
  std::vector<std::string> zipped;                      // folders the zip tool wrote an archive of
  std::vector<std::string> verified;                    // of those, the ones whose archive read back (when deleting)
  std::vector<std::string> trashed;                     // folders sent to the trash
  // Archives (file names) the zip tool wrote over one with other bytes, which
  // went to the trash first.
  std::vector<std::string> keptInTrash;
  // What the zip tool told beside an archive it wrote, each "<archive>: <what>".
  std::vector<std::string> notes;
  std::vector<RomArchiveFailure> failures;  // one per folder that failed
  bool cancelled = false;
};

// The request line for one sub-folder, or empty when the names would not survive
// the request's syntax (">" as separator, a final "|" or a quote).
std::string ZipToolRequestFor(const std::filesystem::path& archive, const std::filesystem::path& folder);

// Why the archive cannot stand in for the folder; kind None when it can.
[[nodiscard]] RomArchiveFailure CheckArchiveAgainstFolder(const std::filesystem::path& archive,
                                                          const std::filesystem::path& folder, Progress* progress);

[[nodiscard]] RomZipReport ZipRomFolders(const RomZipRequest& request, const ZipToolRunner& runTool, Progress& progress,
                                         const StepLabel& label = {}, const std::function<void()>& deletePhase = {});

}  // namespace zentrova
