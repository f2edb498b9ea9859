#pragma once
// Makes the whole game database from MAME's game list and the community data
// files: the XML list (or the text list when the XML list gives no game), then
// each data file in a fixed order and precedence, values decoded once. The build
// is made in a store of its own and takes the place of `db` only when it found
// games and was not cancelled, so a failed or cancelled build leaves the database
// in use (and the index file, which the caller saves) as they were.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/progress.h"

namespace zentrova {

class ErrorReporter;
class GameDatabase;
class ProgramFolder;
class SettingsStore;

struct IndexBuildRequest {
  std::filesystem::path listXml;            // MAME's -listxml output
  std::filesystem::path listInfo;           // MAME's -listinfo output, read when the XML list gives no game
  const SettingsStore* settings = nullptr;  // the data-file slots
  const ProgramFolder* folder = nullptr;    // the default data-file places
  std::string mameVersionLine;              // line 1 of the new index
};

struct [[nodiscard]] IndexBuildResult {
  bool built = false;  // `db` now holds the new games
  bool cancelled = false;
  bool cutList = false;  // the list stops inside a game or before its root closes: MAME did not finish it
  bool fromXml = false;
  int32_t games = 0;
  std::string message;             // why nothing was built, for the user
  std::vector<std::string> notes;  // what the list parser left out, for the log
};

// Writes its course to the activity log through `reporter` (started anew). A list
// that is cut short builds nothing: its games would replace a whole database.
IndexBuildResult BuildIndex(GameDatabase& db, const IndexBuildRequest& request, Progress& progress,
                            ErrorReporter& reporter);

}  // namespace zentrova
