/*
 * Builds the ROM-manager DAT list in stages: it checks the game list, creates a default mask if
 * none exists, then reads and parses the mask. It then streams each selected game through one
 * DatGameWriter into WriteGameList. Each early return fills result.problem with the file
 * concerned, and nothing is written.
 */
#include "export/dat_list.h"

#include <system_error>

#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "export/dat_mask.h"
#include "export/list_games.h"
#include "export/list_writer.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"

namespace zentrova {

ListExportResult BuildDatList(const DatListRequest& request, const GameDatabase& db, GameDetailsReader& reader,
                              Progress& progress) {
  ListExportResult result;
  // Without the game list every game block would lack its rom and disk lines,
  // and a rom manager would read the file as games that need nothing.
  if (const std::filesystem::path missing = MissingGameList(db, reader.Sources()); !missing.empty()) {
    result.outcome = ListExportOutcome::GameListMissing;
    result.problem = {ExportNoteKind::DatWithoutGameList, missing.string(), {}};
    return result;
  }
  std::error_code ec;
  // An error while checking counts as no file, so a default mask is written; if that write fails,
  // the build stops with MaskNotCreated.
  if (!std::filesystem::exists(request.maskFile, ec)) {
    platform::PlatformResult written =
        platform::WriteFileAtomically(request.maskFile, DefaultDatMaskText(db.MameVersionLine, request.site));
    if (!written) {
      result.problem = {
          ExportNoteKind::MaskNotCreated, request.maskFile.string(), written.error, 0, 0, written.failure};
      return result;
    }
  }
  platform::BoundedRead read = platform::ReadBoundedFile(request.maskFile, platform::FileKind::kTemplate);
  if (!read) {
    result.problem = {ExportNoteKind::MaskUnreadable, request.maskFile.string(), read.error, 0, 0, read.failure};
    return result;
  }
  const std::optional<std::string>& maskText = read.bytes;
  // found stays false only when no "#START_HEAD" line exists.
  DatMask mask = ParseDatMask(*maskText);
  if (!mask.found) {
    result.outcome = ListExportOutcome::MaskMalformed;
    result.problem = {ExportNoteKind::MaskWithoutStartHead, request.maskFile.string(), {}};
    return result;
  }
  // Notes such as a missing "#END_HEAD" come back even when the build succeeds.
  result.notes = mask.notes;
  // One writer serves every game, so the line plans it caches are reused across the list.
  DatGameWriter writer(mask);

  WriteGameList(
      request.output, DatHeaderText(mask), SelectListGames(db, request.iniFile), reader, ListBlock::Read, progress,
      [&writer](const GameDetails& d, const GameDetailLists& lists, std::string& out) { writer.Append(d, lists, out); },
      result);
  return result;
}

}  // namespace zentrova
