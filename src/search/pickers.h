#pragma once
// The two quick pickers of the search window: one item per game, "rom - title" in
// the rom picker and "title - rom" in the title picker. A rom name holds no "-",
// so the rom picker's text splits at its first "-" and the title picker's at its
// last; a title may itself hold " - ". A text without "-" names no game.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class GameDatabase;

struct PickerItems {
  std::vector<std::string> byRom;    // rom - title, in index order
  std::vector<std::string> byTitle;  // title - rom, in index order
};

PickerItems MakePickerItems(const GameDatabase& db);

struct PickedGame {
  std::string rom;
  std::string title;
};

// "rom - title": the rom is before the blank that precedes the first "-".
[[nodiscard]] std::optional<PickedGame> ParseRomPickerText(std::string_view text);
// "title - rom": the rom is after the blank that follows the last "-".
[[nodiscard]] std::optional<PickedGame> ParseTitlePickerText(std::string_view text);

// The game that a text typed into the rom picker names: a picker item ("rom -
// title") or a bare rom name, blanks around it left out, in any case. Empty when
// no game of `db` has that rom name.
[[nodiscard]] std::string FindTypedRom(const GameDatabase& db, std::string_view text);

// The other picker's text for the same game.
std::string RomPickerText(const PickedGame& game);
std::string TitlePickerText(const PickedGame& game);

}  // namespace zentrova
