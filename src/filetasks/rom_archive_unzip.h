#pragma once
// "Unzip all": every zip archive of a rom folder extracted into a folder of its
// name in the destination, then, when asked, the archives sent to the trash. An
// archive goes to the trash only when every one of its entries was extracted
// (the reader checks size and CRC before an entry takes its name) and is found in
// the destination with its size, and no two entries land on the same file: one
// name twice, or two names that the destination takes for one file (a.rom and
// A.rom, É.rom and é.rom, on a disk that ignores case). Such a later entry is
// told before it is written, and is not: the earlier entry's file keeps its
// bytes and nothing of the run goes to the trash for it.
// Anything else is a failure of that archive alone; the archive stays, and so
// do the files it extracted, which its failure names (`left`). A file
// of the destination that an entry writes over goes to the trash first when its
// bytes differ; when it cannot, that entry, hence its archive, fails.
// One folder takes one archive: of x.zip and x.ZIP the second is left alone and
// listed, and so is an archive whose folder would be, as the destination shows
// it, one this run extracted into (DKONG.ZIP and dkong.zip on a FAT stick,
// É.zip and é.zip on a stick that ignores case beyond ASCII). An archive goes
// to the trash only while its folder, and each file checked in it, still stand
// as checked. A folder the run made for an archive that failed, or that a
// cancel stopped, goes when it is still empty. Each archive may unpack to
// kRomArchiveOutputLimit at most. The destination may be the source folder
// itself (the folders then stand beside their archives), but not a folder
// inside it.
//
// A cancel skips the delete pass. Progress: one item per archive and pass.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "filetasks/rom_archive_failure.h"
#include "filetasks/rom_trash_pass.h"
#include "filetasks/task_files.h"
#include "platform/progress.h"

namespace zentrova {

class UnzipService;

struct RomUnzipRequest {
  std::filesystem::path source;
  std::filesystem::path destination;
  bool deleteWhenDone = false;
};

struct [[nodiscard]] RomUnzipReport {
  FolderPairRefusal refused = FolderPairRefusal::None;  // why nothing was done at all
  std::vector<std::string> checked;                     // archive names (without ".zip") fully extracted
  std::vector<std::string> trashed;                     // archive file names sent to the trash
  // Files of the destination ("<folder>/<entry>") that an entry wrote over and
  // whose other bytes went to the trash first.
  std::vector<std::string> keptInTrash;
  std::vector<RomArchiveFailure> failures;  // one per archive that failed
  bool cancelled = false;
};

// Why the extracted folder does not hold every entry of the archive; kind None
// when it does. `checked` (when given) gets each file looked at, as it was.
[[nodiscard]] RomArchiveFailure CheckExtraction(const std::filesystem::path& archive,
                                                const std::filesystem::path& folder,
                                                std::vector<CheckedFile>* checked = nullptr);

[[nodiscard]] RomUnzipReport UnzipRomArchives(const RomUnzipRequest& request, UnzipService& unzip, Progress& progress,
                                              const StepLabel& label = {},
                                              const std::function<void()>& deletePhase = {});

}  // namespace zentrova
