/*
 * Marks each game in the database as available or not from one listing of the rom folder: a
 * sub-folder, or a ".zip" file, whose name is a game's rom name counts as found. The marks are
 * gathered in a vector indexed by game number and written only after the listing ends cleanly.
 * Every early return (no games, no folder, a missing or unreadable folder, a cancel) therefore
 * leaves the database as it was. Progress ticks once per folder entry, and a false tick cancels.
 */
#include "maintenance/rom_scan.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "database/game_database.h"
#include "database/game_record.h"
#include "platform/path_names.h"
#include "platform/progress.h"
#include "platform/wildcard.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

RomScanResult Unreadable(RomScanResult result, const std::error_code& ec) {
  result.outcome = RomScanResult::Outcome::Unreadable;
  result.errorNumber = ec.value();
  return result;
}

}  // namespace

RomScanResult ScanRoms(GameDatabase& db, const std::string& romPath, Progress& progress) {
  RomScanResult result;
  if (db.GameCount() == 0) {
    result.outcome = RomScanResult::Outcome::NoGames;
    return result;
  }
  // "-1" is the setting's value for no folder, treated the same as empty.
  if (romPath.empty() || romPath == "-1") {
    result.outcome = RomScanResult::Outcome::NoRomFolder;
    return result;
  }
  result.folder = romPath;
  fs::path folder = platform::ToForwardSlashes(romPath);
  // Only a folder that is not there at all is missing; a file in its place is unreadable.
  std::error_code statError;
  (void)fs::status(folder, statError);
  // Any other status error, such as a refused permission, falls through to the listing below,
  // which reports it as Unreadable.
  if (statError == std::errc::no_such_file_or_directory) {
    result.outcome = RomScanResult::Outcome::MissingRomFolder;
    return result;
  }
  progress.ProgressValue = 0;
  progress.ProgressMax = 1000;

  // Slot 0 is never set, because FindRomIndex returning 0 means no match and the `if` tests below
  // skip it; games run from 1 to GameCount.
  std::vector<char> found(static_cast<size_t>(db.GameCount()) + 1, 0);
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    return Unreadable(std::move(result), ec);
  }
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      return Unreadable(std::move(result), ec);
    }
    std::string name = it->path().filename().string();
    std::error_code typeError;
    // typeError is not checked: an entry whose type cannot be read counts as not a folder and is
    // then tried as an archive.
    bool isFolder = it->is_directory(typeError);
    if (isFolder) {
      if (int32_t game = db.FindRomIndex(name)) found[static_cast<size_t>(game)] = 1;
    } else if (name.size() > 4 && platform::MatchesWildcard(name, "*.zip")) {
      if (int32_t game = db.FindRomIndex(std::string_view(name).substr(0, name.size() - 4))) {
        found[static_cast<size_t>(game)] = 1;
      }
    }
    // The position counts names and turns over: no total is known beforehand.
    if (progress.ProgressValue + 1 >= 1000) progress.ProgressValue = -1;
    if (!progress.Tick()) {
      result.outcome = RomScanResult::Outcome::Cancelled;
      return result;
    }
  }
  // A listing that broke off part-way (a network folder gone) must not unmark the rest.
  if (ec) {
    return Unreadable(std::move(result), ec);
  }
  // Every game is written, so a game whose rom has gone from the folder is unmarked, and available
  // counts the true marks.
  for (int32_t game = 1; game <= db.GameCount(); ++game) {
    bool available = found[static_cast<size_t>(game)] != 0;
    db.SetAvailable(game, available);
    result.available += available;
  }
  return result;
}

}  // namespace zentrova
