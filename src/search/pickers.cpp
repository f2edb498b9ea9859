/*
 * Builds the texts of the rom picker and the title picker from the game database, and reads a
 * picker text back into its rom and title. Each item joins rom and title with " - ", and the two
 * parsers undo that join. FindTypedRom uses the rom parser to turn what the user typed into a rom
 * name that the database holds.
 */
#include "search/pickers.h"

#include "database/game_database.h"
#include "platform/path_names.h"
#include "platform/text_trim.h"

namespace zentrova {

namespace {

// Text from `from` on, or "" past the end.
std::string_view From(std::string_view text, size_t from) { return from < text.size() ? text.substr(from) : ""; }

}  // namespace

PickerItems MakePickerItems(const GameDatabase& db) {
  PickerItems items;
  const int32_t games = db.GameCount();
  items.byRom.reserve(static_cast<size_t>(games));
  items.byTitle.reserve(static_cast<size_t>(games));
  // Record numbers run from 1 to GameCount, so RomNames is read from index 1 and its element 0 is
  // never listed.
  for (int32_t i = 1; i <= games; ++i) {
    const std::string& rom = db.RomNames()[static_cast<size_t>(i)];
    std::string title = db.GetRomDescription(i);
    items.byRom.push_back(rom + " - " + title);
    items.byTitle.push_back(title + " - " + rom);
  }
  return items;
}

std::optional<PickedGame> ParseRomPickerText(std::string_view text) {
  size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  PickedGame game;
  // The rom ends at dash - 1, which drops the blank before the dash. For "dkong - Donkey Kong" the
  // dash is at 6, so the rom is the first 5 characters. A dash at 0 gives an empty rom.
  game.rom = std::string(text.substr(0, dash == 0 ? 0 : dash - 1));
  game.title = std::string(From(text, dash + 2));
  return game;
}

std::optional<PickedGame> ParseTitlePickerText(std::string_view text) {
  size_t dash = text.rfind('-');
  if (dash == std::string_view::npos) return std::nullopt;
  PickedGame game;
  game.rom = std::string(From(text, dash + 2));
  game.title = std::string(text.substr(0, dash == 0 ? 0 : dash - 1));
  return game;
}

std::string FindTypedRom(const GameDatabase& db, std::string_view text) {
  std::optional<PickedGame> item = ParseRomPickerText(text);
  std::string rom(platform::TrimBlanks(item ? std::string_view(item->rom) : text));
  if (rom.empty()) return {};
  // The text as typed is tried before its lower-case form, so an exact match never costs a second
  // lookup.
  if (db.FindRomIndex(rom) > 0) return rom;
  // MAME's rom names are in lower case.
  std::string lower = platform::AsciiLower(rom);
  return db.FindRomIndex(lower) > 0 ? lower : std::string();
}

std::string RomPickerText(const PickedGame& game) { return game.rom + " - " + game.title; }
std::string TitlePickerText(const PickedGame& game) { return game.title + " - " + game.rom; }

}  // namespace zentrova
