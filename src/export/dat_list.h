#pragma once
// The ROM-manager DAT list: the mask's header once, then the mask's game part for
// every game of the store, or for the games of an INI file (see list_games.h),
// read without history texts. A missing mask file is first created with the
// default mask (dat_mask.h).
//
// The file is written through the atomic writer: a cancelled or failed run, or a
// mask without "#START_HEAD", leaves the previous file as it was. The games'
// roms and disks come from the game list in the reader's sources: when it is
// missing nothing is written (GameListMissing). The caller keeps the store and
// the reader alive for the call.
#include <filesystem>
#include <string>

#include "export/list_export_result.h"
#include "platform/progress.h"

namespace zentrova {

class GameDatabase;
class GameDetailsReader;

struct DatListRequest {
  std::filesystem::path maskFile;  // "zr_mask.dat" in the program folder
  std::string site;                // the program's web address, for a new default mask
  std::filesystem::path iniFile;   // empty: every game
  std::filesystem::path output;
};

ListExportResult BuildDatList(const DatListRequest& request, const GameDatabase& db, GameDetailsReader& reader,
                              Progress& progress);

}  // namespace zentrova
