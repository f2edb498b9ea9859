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
// - Move copies first; only when the copy pass ends without cancel are the
//   sources sent to the trash, and only those whose copy was read back equal. A
//   cancel in the copy pass trashes nothing: `done` names the archives copied
//   so far and `sourcesKept` says their sources are still in the rom folder.
//
// A game whose archive is missing is listed in `missing`; a rom name that could
// not be a file name (separators, "..") is a failure of that game alone. Each loop
// turns `progress` once per game (maximum: the number of games) and stops at the
// next game once it is cancelled.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/progress.h"

namespace zentrova {

class ProgramFolder;
class SettingsStore;

// The setting kRomPath, or the program folder when it reads "-1" or empty; with a
// trailing separator.
std::string RomFolder(const SettingsStore& settings, const ProgramFolder& folder);

struct [[nodiscard]] RomFilesReport {
  std::vector<std::string> done;      // roms whose archive was deleted, copied or moved
  std::vector<std::string> missing;   // roms without an archive in the rom folder
  std::vector<std::string> failures;  // one readable line per game that failed
  std::vector<std::string> replaced;  // destination files a copy took the place of, now in the trash
  bool cancelled = false;
  bool sourcesKept = false;  // a move stopped before its delete pass: `done` were copied only
  std::string refused;       // why nothing was done at all; empty otherwise
};

[[nodiscard]] RomFilesReport DeleteRomArchives(std::string_view romFolder, const std::vector<std::string>& roms,
                                               Progress& progress);
[[nodiscard]] RomFilesReport CopyRomArchives(std::string_view romFolder, std::string_view destination,
                                             const std::vector<std::string>& roms, Progress& progress);
// `deletePhase` is called between the copy pass and the delete pass (to show a
// new progress text); not called when the move stops after the copy pass.
[[nodiscard]] RomFilesReport MoveRomArchives(std::string_view romFolder, std::string_view destination,
                                             const std::vector<std::string>& roms, Progress& progress,
                                             const std::function<void()>& deletePhase = {});

}  // namespace zentrova
