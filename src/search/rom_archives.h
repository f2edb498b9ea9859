#pragma once
// The rom archives of the found games: "<rom>.zip" in the rom folder, found
// without regard to case ("DKONG.ZIP" for dkong), deleted, copied or moved for
// the user.
//
// - Delete sends each archive to the desktop trash, never deletes it for good.
// - Copy writes the archive into the destination under the game's own name,
//   "<rom>.zip", whatever the case of the source's name (CopyUnderName): an
//   archive of that name with other bytes goes to the trash first, one with the
//   same bytes is left, a folder of that name is not replaced; once the copy
//   stands, archives whose names differ from it only in case ("DKONG.ZIP") go to
//   the trash too. The report's `replaced` names every file that went. A copy
//   onto the rom folder itself is refused before anything is done.
// - Each copy is read back against its archive before anything else goes. One
//   that differs is taken back while its name still holds it, and the archive
//   it replaced comes back from the trash; where that cannot be done, its
//   failure says the copy stands, or where the old archive is.
// - Move copies first; only when the copy pass ends without cancel are the
//   sources sent to the trash, and only those whose copy was read back equal
//   (a source whose copy differs stays, whatever became of the copy). A
//   cancel in the copy pass trashes nothing. A source the move copied but did not
//   trash (cancelled first, or refused by the trash) is in `sourcesKept`.
//
// An archive that is a link is the user's item: a copy reads the file it leads
// to, a delete or a move sends the link itself to the trash, even one that leads
// nowhere (a copy of that fails). A move trashes the links it copied before the
// files, so a cancel never leaves a link of the rom folder leading into the
// trash.
//
// Each rom asked for ends in one group: `done`, `sourcesKept`, `missing` (no
// archive), `failures` (with why; a rom name that could not be a file name, with
// separators or "..", fails alone) or, once the run is cancelled, `untouched`. A
// source kept because the trash refused it has that why in `failures` too.
// Each loop turns `progress` once per game (maximum: the number of games) and
// stops before the next game once it is cancelled.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_operations.h"
#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

class ProgramFolder;
class SettingsStore;
class UiText;

// The setting kRomPath, or the program folder when it reads "-1" or empty; with a
// trailing separator.
std::string RomFolder(const SettingsStore& settings, const ProgramFolder& folder);

// Why a copy or move did nothing at all.
enum class CopyTargetRefusal { None, NoDestination, RomFolderItself };

// What the user is told of `refusal`, in the interface's language; "" for None.
[[nodiscard]] std::string CopyTargetRefusalText(const UiText& texts, CopyTargetRefusal refusal);

// A game whose archive a pass could not handle, as a kind with its values; the
// window words it.
enum class RomFileFailureKind {
  None,
  NotFileName,  // the rom name could be no file name
  CopyDiffers,  // the copy did not read back equal to the archive; taken back, what it replaced back
  // The same, but what it replaced stays in the trash at `detail` (`failure`: why).
  CopyDiffersOldInTrash,
  // The same, but the copy stands under its name (`failure`: why); `detail`:
  // where what it replaced is in the trash, if anything.
  CopyDiffersStands,
  LookAlikeKept,  // a look-alike of the new copy the trash refused: `failure` says why
  Said,           // `failure` says it: what the file layer could not do
};
struct RomFileFailure {
  RomFileFailureKind kind = RomFileFailureKind::None;
  std::string name;                        // the rom or the archive's name; may be empty for Said
  std::string detail;                      // words as given, not translated
  platform::PlatformFailure failure = {};  // LookAlikeKept, Said, CopyDiffers...: the file layer's failure

  bool operator==(const RomFileFailure&) const = default;
};

// The line the user is shown for `failure`, in the interface's language.
[[nodiscard]] std::string RomFileFailureText(const UiText& texts, const RomFileFailure& failure);

struct [[nodiscard]] RomFilesReport {
  std::vector<std::string> done;         // roms whose archive was deleted, copied or moved
  std::vector<std::string> sourcesKept;  // a move's roms copied whose source is still in the rom folder
  std::vector<std::string> missing;      // roms without an archive in the rom folder
  std::vector<std::string> untouched;    // roms the run had not reached when it was cancelled
  // One per game that failed, what a copy could not trash, and why a move's
  // source the trash refused is kept.
  std::vector<RomFileFailure> failures;
  std::vector<std::string> replaced;  // destination files a copy took the place of, now in the trash
  bool cancelled = false;
  CopyTargetRefusal refused = CopyTargetRefusal::None;  // why nothing was done at all
};

// How a copy is read back against its archive: true when the copy holds the
// archive's bytes. The user's copies compare every byte; a test passes a
// reading that differs, or that acts on the destination at that moment.
using CopyReadBack = std::function<bool(const std::filesystem::path& archive, const std::filesystem::path& copy)>;

[[nodiscard]] RomFilesReport DeleteRomArchives(std::string_view romFolder, const std::vector<std::string>& roms,
                                               Progress& progress);
[[nodiscard]] RomFilesReport CopyRomArchives(std::string_view romFolder, std::string_view destination,
                                             const std::vector<std::string>& roms, Progress& progress,
                                             const CopyReadBack& readBack = platform::SameFileBytes);
// `deletePhase` is called between the copy pass and the delete pass (to show a
// new progress text); not called when the move stops after the copy pass.
[[nodiscard]] RomFilesReport MoveRomArchives(std::string_view romFolder, std::string_view destination,
                                             const std::vector<std::string>& roms, Progress& progress,
                                             const std::function<void()>& deletePhase = {},
                                             const CopyReadBack& readBack = platform::SameFileBytes);

}  // namespace zentrova
