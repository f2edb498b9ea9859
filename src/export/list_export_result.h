#pragma once
// What a list export (TXT list, DAT list) tells its window: how the run ended,
// why when it wrote nothing, how many games went into the file, and what it met
// on the way that the user may want to know (names of the INI file that are not
// in the database, game data that could not be read). None of these is an error.
#include <cstdint>
#include <string>
#include <vector>

#include "export/export_note.h"

namespace zentrova {

enum class [[nodiscard]] ListExportOutcome {
  Written,          // the file was written whole and replaced the old one
  Cancelled,        // stopped by the user; the old file (if any) is untouched
  NothingChosen,    // no field chosen: nothing written
  MaskMalformed,    // the DAT mask has no "#START_HEAD" line: nothing written
  GameListMissing,  // the game list that gives the DAT its roms and disks is missing: nothing written
  Failed,           // the file could not be written; the old file is untouched
};

struct [[nodiscard]] ListExportResult {
  ListExportOutcome outcome = ListExportOutcome::Failed;
  ExportNote problem;  // for MaskMalformed, GameListMissing and Failed: why nothing was written
  int64_t gamesWritten = 0;
  std::vector<std::string> notInDatabase;  // INI lines that name no game, in file order
  std::vector<ExportNote> notes;           // other things left out, one each
};

}  // namespace zentrova
