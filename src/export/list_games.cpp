/*
 * Decides which database records a list export writes, and checks whether the game list that
 * supplies each game's block is on disk. SelectListGames turns an INI file's text into rom names
 * through IniRomNames, then maps each name to a record. When no INI file is given, or it cannot be
 * read, it falls back to every record. Exporters that need blocks call MissingGameList on its own.
 */
#include "export/list_games.h"

#include <system_error>

#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"
#include "settings/settings_store.h"

namespace zentrova {

std::vector<std::string> IniRomNames(std::string_view text) {
  std::vector<std::string> names;
  for (const std::string& line : SplitLines(text)) {
    std::string_view name = platform::TrimBlanks(line);
    // Section lines and blank lines name no game. Every other trimmed line is kept, repeats
    // included.
    if (name.empty() || name.front() == '[') continue;
    names.emplace_back(name);
  }
  return names;
}

ListGames SelectListGames(const GameDatabase& db, const std::filesystem::path& iniFile) {
  ListGames games;
  if (!iniFile.empty()) {
    std::error_code ec;
    auto bytes = std::filesystem::is_regular_file(iniFile, ec) ? platform::ReadBoundedFile(iniFile, platform::FileKind::kNameList).bytes : std::nullopt;
    if (bytes) {
      for (std::string& name : IniRomNames(*bytes)) {
        // A result of zero or below counts as not found. Found records and missing names both keep
        // file order.
        int32_t record = db.FindRomIndex(name);
        if (record > 0)
          games.records.push_back(record);
        else
          games.notFound.push_back(std::move(name));
      }
      return games;
    }
    // The file is missing, not a regular file, or could not be read. The note records this and the
    // run goes on with every game.
    games.notes.push_back({ExportNoteKind::IniUnreadable, iniFile.string(), {}});
  }
  games.records.reserve(static_cast<size_t>(db.GameCount()));
  for (int32_t i = 1; i <= db.GameCount(); ++i) games.records.push_back(i);
  return games;
}

std::filesystem::path MissingGameList(const GameDatabase& db, const DetailSources& sources) {
  const std::vector<std::filesystem::path>& places = db.IndexFromXml ? sources.listXml : sources.listInfo;
  // An empty store, or a list with no configured place, leaves nothing to report.
  if (db.GameCount() == 0 || places.empty()) return {};
  for (const std::filesystem::path& place : places) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(place, ec)) return {};
  }
  return places.front();
}

}  // namespace zentrova
