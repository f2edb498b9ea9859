#pragma once
// Marks the games whose roms the user has: a "<rom>.zip" archive or a "<rom>"
// sub-folder in the rom folder. Every mark is worked out first and applied only
// when both listings ran to their end, so a cancel or an unreadable folder leaves
// the marks as they were.
#include <cstdint>
#include <string>

#include "platform/progress.h"

namespace zentrova {

class GameDatabase;

struct [[nodiscard]] RomScanResult {
  // MissingRomFolder: the setting names a folder that is not there (a fresh user
  // has no ~/mame/roms/ yet); Unreadable: it is there but cannot be listed.
  enum class [[nodiscard]] Outcome { Done, NoGames, NoRomFolder, MissingRomFolder, Unreadable, Cancelled };
  Outcome outcome = Outcome::Done;
  int32_t available = 0;  // games marked
  std::string folder;     // the rom folder as the setting names it
  int errorNumber = 0;    // for Unreadable: the system's error number, which the window words
  bool ok() const { return outcome == Outcome::Done; }
};

// `romPath` is the setting kRomPath ("" or "-1" for none).
[[nodiscard]] RomScanResult ScanRoms(GameDatabase& db, const std::string& romPath, Progress& progress);

}  // namespace zentrova
