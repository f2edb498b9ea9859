#pragma once
// The lines of the search window's result list, the one format every action on
// the found games reads back. With w the longest rom name of the index, a line is
// the rom name padded with blanks to w + 1 characters, then the game's title; a
// reader takes the rom back as the first w characters, trimmed. Lines added from a
// rom list carry one more blank before the title. Any text is accepted as a line:
// a line shorter than w gives what it holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class GameDatabase;

// rom padded (or cut) to w + 1 characters, then `title`.
std::string MakeResultLine(std::string_view rom, std::string_view title, int32_t maxRomNameLen);
// rom padded (or cut) to w characters, two blanks, then `title`.
std::string MakeAddedLine(std::string_view rom, std::string_view title, int32_t maxRomNameLen);

// The rom of a line: its first w characters, blanks around them removed.
std::string RomOfLine(std::string_view line, int32_t maxRomNameLen);
// The title of a line: the text from character w + 1 on, blanks around it removed.
std::string TitleOfLine(std::string_view line, int32_t maxRomNameLen);
// The rom as the folder INI takes it: the text before the first blank.
std::string IniRomOfLine(std::string_view line);

// One line per record number of `records[1..]` (element 0 carries nothing).
std::vector<std::string> BuildResultLines(const GameDatabase& db, const std::vector<int32_t>& records);

}  // namespace zentrova
