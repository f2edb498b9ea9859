#pragma once
// Creating the game database from scratch: MAME's version banner, its game list
// (XML, else the text list of early builds), then the index build. MAME writes
// the new list into a temporary of this run's (new_game_list.h), which the next
// start clears when the creation is killed; the list takes its place, and the index
// file is saved, only when MAME succeeded and the build found games. The index
// file holds byte offsets into the list, so the two are replaced together: the
// new index is written whole under a temporary name first, then the list takes
// its place with the old one kept aside, then the index takes its name; if it
// cannot, the old list gets its name back. A failed, empty or cancelled
// creation, or one whose list or index could not be saved, leaves the previous
// list, index file and database in memory as they were, but for the database's
// MAME version line, which takes the banner of the MAME that was run as soon as
// it printed one. Only where the old list then could not get its name back does
// the old index file go to the trash, so that it never reads the new list.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "database/index_file.h"
#include "platform/platform_result.h"
#include "platform/progress.h"
#include "texts/text_id.h"

namespace zentrova {

class ErrorReporter;
class GameDatabase;
class ProgramFolder;
class SettingsStore;
class UiText;

struct [[nodiscard]] CreationResult {
  enum class [[nodiscard]] Outcome {
    Built,    // new list, database in memory and index file
    NoMame,   // "DataFile1" names no executable file
    NoList,   // neither -listxml nor -listinfo gave a whole list
    NoGames,  // the list holds no game
    Cancelled,
    SaveFailed,  // built, but the list or the index file could not be saved: nothing was replaced
  };
  Outcome outcome = Outcome::NoMame;
  int32_t games = 0;
  std::string mameVersionLine;  // the banner of this MAME ("" when it printed none)
  std::string message;          // the reason, for the activity log
  // For SaveFailed: the game list could not be put in place (`listFailure`
  // says why), or else the index file could not be written.
  bool listNotPlaced = false;
  platform::PlatformFailure listFailure;
  IndexSaveResult indexSave;
  // For SaveFailed once the new list stood: the old list could not get its name
  // back (`listFailure` says why), so the old index file beside the new list went
  // to the trash (`indexTrashed`), or could not (`indexTrashFailure` says why).
  bool listNotRestored = false;
  bool indexTrashed = false;
  platform::PlatformFailure indexTrashFailure;
};

// What the user is told when the index file was not written, in the
// interface's language: the file and the system's own words.
[[nodiscard]] std::string IndexSaveFailureText(const UiText& texts, const IndexSaveResult& saved,
                                               const std::filesystem::path& indexFile);

// What the user is told when a built database was not saved (SaveFailed), in
// the interface's language: the game list that could not be put in place and
// why, or else the index file as IndexSaveFailureText tells it, followed, when
// the old list could not get its name back, by what became of the old index.
[[nodiscard]] std::string SaveFailureText(const UiText& texts, const CreationResult& created,
                                          const std::filesystem::path& indexFile);

// Stages of the run, for the progress window's text: 59 while MAME writes its XML
// list, 60 while it is analysed, 61 while the text list is written and analysed
// (the interface texts of those numbers).
using CreationStage = std::function<void(TextId stage)>;

[[nodiscard]] CreationResult CreateDatabase(GameDatabase& db, const SettingsStore& settings,
                                            const ProgramFolder& folder, Progress& progress, ErrorReporter& reporter,
                                            const CreationStage& stage = {});

}  // namespace zentrova
