#pragma once
// The rows of the search window's result list. Each row keeps the text it shows
// beside the game it stands for, so no action reads a rom back out of the text.
// With w the longest rom name of the index, a game's text is the rom name padded
// with blanks to w + 1 characters, then the game's title; rows added from a rom
// list carry one more blank before the title. A row without a game carries only a
// message ("no rom found", "searching").
//
// The clipboard and the saved lists hand these texts to other programs, which
// read the rom back as the first w characters, trimmed: RomOfLine and TitleOfLine
// read a text as they do.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class GameDatabase;

struct ResultRow {
  std::string line;    // the text shown, copied and saved
  std::string rom;     // empty in a message row
  std::string title;   // without blanks around it; empty in a message row
  int32_t record = 0;  // the game's record number; 0 in a message row

  [[nodiscard]] bool IsGame() const { return record > 0; }
  bool operator==(const ResultRow&) const = default;
};

// rom padded (or cut) to w + 1 characters, then `title`.
[[nodiscard]] std::string MakeResultLine(std::string_view rom, std::string_view title, int32_t maxRomNameLen);
// rom padded (or cut) to w characters, two blanks, then `title`.
[[nodiscard]] std::string MakeAddedLine(std::string_view rom, std::string_view title, int32_t maxRomNameLen);

// The row of a game found, shown as MakeResultLine draws it.
[[nodiscard]] ResultRow MakeResultRow(int32_t record, std::string_view rom, std::string_view title,
                                      int32_t maxRomNameLen);
// The row of a game added from a rom list, shown as MakeAddedLine draws it.
[[nodiscard]] ResultRow MakeAddedRow(int32_t record, std::string_view rom, std::string_view title,
                                     int32_t maxRomNameLen);
// A row that shows `text` and stands for no game.
[[nodiscard]] ResultRow MakeMessageRow(std::string text);

// The rom of a line as a reader takes it: its first w characters, blanks around them removed.
[[nodiscard]] std::string RomOfLine(std::string_view line, int32_t maxRomNameLen);
// The title of a line as a reader takes it: the text from character w + 1 on, blanks around it removed.
[[nodiscard]] std::string TitleOfLine(std::string_view line, int32_t maxRomNameLen);

// The roms an action on the list takes: those of the rows at `selected`
// (positions, ascending; a position past the end is passed over), or of every row
// when none is selected. Message rows stand for no game and give none.
[[nodiscard]] std::vector<std::string> RomsActedOn(const std::vector<ResultRow>& rows,
                                                   const std::vector<int>& selected);

// One row per record number of `records[1..]` (element 0 carries nothing).
[[nodiscard]] std::vector<ResultRow> BuildResultRows(const GameDatabase& db, const std::vector<int32_t>& records);

}  // namespace zentrova
