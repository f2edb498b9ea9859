/*
 * Draws result rows as fixed-width text and reads the rom and title back out of such text, using
 * the index's longest rom name as the column width. BuildResultRows turns a search's record
 * numbers into rows. RomsActedOn picks the roms of the selected rows, or of all rows, for a file
 * action, and skips message rows.
 */
#include "search/result_line.h"

#include "database/game_database.h"
#include "platform/text_trim.h"

namespace zentrova {

namespace {

// Cuts the rom to `width` or pads it with blanks, so every title starts in the same column. With w
// = 5, MakeResultLine pads "dkong" to 6 characters, "dkong ", before the title.
std::string Padded(std::string_view rom, size_t width) {
  std::string out(rom.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Clamps a length of 0 or below to 0 before the cast to size_t.
size_t Width(int32_t maxRomNameLen) { return maxRomNameLen > 0 ? static_cast<size_t>(maxRomNameLen) : 0; }

}  // namespace

std::string MakeResultLine(std::string_view rom, std::string_view title, int32_t maxRomNameLen) {
  std::string line = Padded(rom, Width(maxRomNameLen) + 1);
  line += title;
  return line;
}

std::string MakeAddedLine(std::string_view rom, std::string_view title, int32_t maxRomNameLen) {
  std::string line = Padded(rom, Width(maxRomNameLen));
  line += "  ";
  line += title;
  return line;
}

std::string RomOfLine(std::string_view line, int32_t maxRomNameLen) {
  return std::string(platform::TrimBlanks(line.substr(0, Width(maxRomNameLen))));
}

std::string TitleOfLine(std::string_view line, int32_t maxRomNameLen) {
  size_t from = Width(maxRomNameLen);
  if (from >= line.size()) return {};
  return std::string(platform::TrimBlanks(line.substr(from)));
}

ResultRow MakeResultRow(int32_t record, std::string_view rom, std::string_view title, int32_t maxRomNameLen) {
  return {MakeResultLine(rom, title, maxRomNameLen), std::string(rom), std::string(platform::TrimBlanks(title)),
          record};
}

ResultRow MakeAddedRow(int32_t record, std::string_view rom, std::string_view title, int32_t maxRomNameLen) {
  return {MakeAddedLine(rom, title, maxRomNameLen), std::string(rom), std::string(platform::TrimBlanks(title)),
          record};
}

ResultRow MakeMessageRow(std::string text) { return {std::move(text), {}, {}, 0}; }

std::vector<ResultRow> BuildResultRows(const GameDatabase& db, const std::vector<int32_t>& records) {
  std::vector<ResultRow> rows;
  // Element 0 of records carries nothing, so a list of fewer than two elements gives no rows.
  if (records.size() < 2) return rows;
  rows.reserve(records.size() - 1);
  const auto& names = db.RomNames();
  for (size_t i = 1; i < records.size(); ++i) {
    int32_t record = records[i];
    // RomNames is indexed by record number, so a known record lies between 1 and size - 1.
    const bool known = record > 0 && record < static_cast<int32_t>(names.size());
    std::string_view rom = known ? std::string_view(names[static_cast<size_t>(record)]) : std::string_view();
    // A record the index does not hold is shown but stands for no game.
    rows.push_back(MakeResultRow(known ? record : 0, rom, db.GetRomDescription(record), db.MaxRomNameLen()));
  }
  return rows;
}

std::vector<std::string> RomsActedOn(const std::vector<ResultRow>& rows, const std::vector<int>& selected) {
  std::vector<std::string> roms;
  auto take = [&](const ResultRow& row) {
    if (row.IsGame()) roms.push_back(row.rom);
  };
  // When nothing is selected, the loop below runs over an empty list, so rows are never added
  // twice.
  if (selected.empty()) {
    for (const ResultRow& row : rows) take(row);
  }
  for (int row : selected) {
    if (row >= 0 && row < static_cast<int>(rows.size())) take(rows[static_cast<size_t>(row)]);
  }
  return roms;
}

}  // namespace zentrova
