#include "export/dat_list.h"

#include <system_error>

#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "export/dat_mask.h"
#include "export/list_games.h"
#include "platform/atomic_file.h"
#include "shell/progress.h"

namespace zentrova {

ListExportResult BuildDatList(const DatListRequest& request, const GameDatabase& db, GameDetailsReader& reader,
                              Progress& progress) {
  ListExportResult result;
  std::error_code ec;
  if (!std::filesystem::exists(request.maskFile, ec)) {
    std::string error =
        platform::WriteFileAtomically(request.maskFile, DefaultDatMaskText(db.MameVersionLine, request.site));
    if (!error.empty()) {
      result.message = "The mask file " + request.maskFile.string() + " could not be created: " + error;
      return result;
    }
  }
  auto maskText = platform::ReadFileBytes(request.maskFile);
  if (!maskText) {
    result.message = "The mask file " + request.maskFile.string() + " could not be read.";
    return result;
  }
  DatMask mask = ParseDatMask(*maskText);
  if (!mask.found) {
    result.outcome = ListExportOutcome::MaskMalformed;
    result.message = "The mask file " + request.maskFile.string() + " has no #START_HEAD line; nothing was written.";
    return result;
  }
  result.notes = mask.notes;

  ListGames games = SelectListGames(db, request.iniFile);
  result.notInDatabase = std::move(games.notFound);
  result.notes.insert(result.notes.end(), games.notes.begin(), games.notes.end());

  progress.Begin(static_cast<int64_t>(games.records.size()));
  platform::AtomicFileWriter out(request.output);
  out.Write(DatHeaderText(mask));
  for (size_t k = 0; k < games.records.size() && out.ok(); ++k) {
    progress.ProgressValue = static_cast<int64_t>(k);
    if (!progress.Tick()) {
      out.Abandon();
      result.outcome = ListExportOutcome::Cancelled;
      result.message = "Cancelled; the DAT file was left as it was.";
      return result;
    }
    std::string rom;
    GameDetails d = reader.LoadGameDetails(rom, games.records[k], true);
    for (const std::string& why : reader.LastReport().dropped) result.notes.push_back(rom + ": " + why);
    out.Write(DatGameText(mask, d, reader.Lists()));
    ++result.gamesWritten;
  }
  if (!out.ok() || !out.Commit()) {
    result.outcome = ListExportOutcome::Failed;
    result.gamesWritten = 0;
    result.message = "The DAT file could not be written: " + out.error();
    return result;
  }
  result.outcome = ListExportOutcome::Written;
  result.message = "Done.";
  return result;
}

}  // namespace zentrova
