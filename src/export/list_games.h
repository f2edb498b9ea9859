#pragma once
// The games a list export writes: every record of the store in order, or the
// games named by an INI file (a front-end list: "[...]" section lines and empty
// lines skipped, every other line, trimmed of blanks and tabs, is one rom name,
// matched exactly). Names are taken whole: a name longer than eight characters
// names its own game, not a shorter one. Duplicates are kept, in file order.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_note.h"

namespace zentrova {

class GameDatabase;
struct DetailSources;

struct ListGames {
  std::vector<int32_t> records;       // record numbers, in the order to write
  std::vector<std::string> notFound;  // INI names that are not in the store
  std::vector<ExportNote> notes;      // e.g. an INI file that could not be read
};

// The rom names of an INI file's text, in order.
std::vector<std::string> IniRomNames(std::string_view text);

// Every game when `iniFile` is empty; the named games otherwise. An INI file
// that is missing or unreadable lists every game and says so in `notes`.
ListGames SelectListGames(const GameDatabase& db, const std::filesystem::path& iniFile);

// The game list the store's games have their blocks in (the XML list for an
// index built from one, else the text list), when none of its places in
// `sources` holds a file: its first place, which is where a complete creation
// of the database puts it. Empty when the list is there or the store is empty.
std::filesystem::path MissingGameList(const GameDatabase& db, const DetailSources& sources);

}  // namespace zentrova
