/*
 * SpareStrings is a capped pool of strings moved out of earlier entries. GameDetailLists::Clear
 * cuts each of the five lists back to element 0 and hands the removed entries to the pool. Take
 * then gives their memory to later entries. GameDetailsFields flattens a GameDetails into name and
 * text pairs, with Booleans as "True" or "False" and index numbers in decimal.
 */
#include "database/details/game_details.h"

namespace zentrova {

void SpareStrings::Keep(std::vector<std::string>& list, size_t from) {
  // Enough for the longest lists of a real game; beyond that memory is let go.
  constexpr size_t kMostKept = 4096;
  // Once the pool holds 4096 strings, the rest are not moved and are freed by the resize below.
  // The list is cut back to `from` elements either way.
  for (size_t i = from; i < list.size() && strings_.size() < kMostKept; ++i) strings_.push_back(std::move(list[i]));
  if (list.size() > from) list.resize(from);
}

std::string SpareStrings::Take() {
  // The last kept string is returned cleared, so its capacity is used again. An empty pool gives a
  // new empty string.
  if (strings_.empty()) return {};
  std::string text = std::move(strings_.back());
  strings_.pop_back();
  text.clear();
  return text;
}

void GameDetailLists::Clear() {
  for (auto* list : {&GameRoms, &GameDisks, &GameBiosSets, &GameChips, &GameDipSwitches}) {
    // The entries' strings are kept for the next game.
    if (list->empty()) list->emplace_back();
    spare.Keep(*list, 1);
    list->front().clear();
  }
}

std::vector<std::pair<std::string_view, std::string>> GameDetailsFields(const GameDetails& d) {
  // Each pair's name is the member's own name, so a template placeholder written as a member name
  // finds its value by plain comparison.
  auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
  auto number = [](int32_t value) { return std::to_string(value); };
  return {
      {"RomName", d.RomName},
      {"GameName", d.GameName},
      {"Year", d.Year},
      {"Manufacturer", d.Manufacturer},
      {"CloneOf", d.CloneOf},
      {"SampleOf", d.SampleOf},
      {"RomOf", d.RomOf},
      {"SampleName", d.SampleName},
      {"Runnable", flag(d.Runnable)},
      {"CorrectColors", flag(d.CorrectColors)},
      {"CorrectSounds", flag(d.CorrectSounds)},
      {"SoundChannels", d.SoundChannels},
      {"Genre", d.Genre},
      {"Category", d.Category},
      {"VerAdded", d.VerAdded},
      {"History", d.History},
      {"DisplayType", d.DisplayType},
      {"DisplayRotate", d.DisplayRotate},
      {"DisplayAspect", d.DisplayAspect},
      {"Resolution", d.Resolution},
      {"nPlayers", d.nPlayers},
      {"Mature", flag(d.Mature)},
      {"GotIt", flag(d.GotIt)},
      {"Cheat", flag(d.Cheat)},
      {"Hiscore", flag(d.Hiscore)},
      {"MyNotes", d.MyNotes},
      {"MameInfo", d.MameInfo},
      {"Driver", d.Driver},
      {"Bios", d.Bios},
      {"InputControlType", d.InputControlType},
      {"DisplayRefresh", d.DisplayRefresh},
      {"Colors", d.Colors},
      {"InputPlayers", d.InputPlayers},
      {"InputCoins", d.InputCoins},
      {"InputButtons", d.InputButtons},
      {"InputService", d.InputService},
      {"InputTilt", d.InputTilt},
      {"DriverStatus", d.DriverStatus},
      {"DriverEmulation", d.DriverEmulation},
      {"DriverColor", d.DriverColor},
      {"DriverSound", d.DriverSound},
      {"DriverGraphic", d.DriverGraphic},
      {"DriverCocktail", d.DriverCocktail},
      {"DriverProtection", d.DriverProtection},
      {"DriverSaveState", d.DriverSaveState},
      {"DriverPaletteSize", d.DriverPaletteSize},
      {"Command", d.Command},
      {"CategoryIndex", number(d.CategoryIndex)},
      {"GenreIndex", number(d.GenreIndex)},
      {"ManufacturerIndex", number(d.ManufacturerIndex)},
      {"VerAddedIndex", number(d.VerAddedIndex)},
      {"YearIndex", number(d.YearIndex)},
      {"RecordNumber", number(d.RecordNumber)},
  };
}

}  // namespace zentrova
