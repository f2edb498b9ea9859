#pragma once
// One game expanded for the game sheet, the list exports and the HTML pages:
// GameDetails holds the texts of its record's fields (through the value lists),
// the facts of its block in the cached MAME list, its history, command and
// mameinfo texts and the user's notes. GameDetailLists holds its roms, disks,
// BIOS sets, chips and dip switches, one ";"-separated entry each.
//
// Texts keep the bytes of the files they come from; decoding for display is
// the windows' business. A caller that keeps a game copies both records, since
// the next LoadGameDetails refills the lists.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentrova {

struct GameDetails {
  std::string RomName;
  std::string GameName;
  std::string Year;
  std::string Manufacturer;
  std::string CloneOf;
  std::string SampleOf;
  std::string RomOf;
  std::string SampleName;
  bool Runnable = false;
  // Kept for the sheets that show them; nothing sets them, so they read false.
  bool CorrectColors = false;
  bool CorrectSounds = false;
  std::string SoundChannels;
  std::string Genre;
  std::string Category;
  std::string VerAdded;
  std::string History;
  std::string DisplayType;
  std::string DisplayRotate;
  std::string DisplayAspect;
  std::string Resolution;
  std::string nPlayers;
  bool Mature = false;
  bool GotIt = false;
  bool Cheat = false;
  bool Hiscore = false;
  std::string MyNotes;
  std::string MameInfo;
  std::string Driver;
  std::string Bios;
  std::string InputControlType;
  std::string DisplayRefresh;
  std::string Colors;
  std::string InputPlayers;
  std::string InputCoins;
  std::string InputButtons;
  std::string InputService;
  std::string InputTilt;
  std::string DriverStatus;
  std::string DriverEmulation;
  std::string DriverColor;
  std::string DriverSound;
  std::string DriverGraphic;
  std::string DriverCocktail;
  std::string DriverProtection;
  std::string DriverSaveState;
  std::string DriverPaletteSize;
  std::string Command;
  int32_t CategoryIndex = 0;
  int32_t GenreIndex = 0;
  int32_t ManufacturerIndex = 0;
  int32_t VerAddedIndex = 0;
  int32_t YearIndex = 0;
  int32_t RecordNumber = 0;  // 0: no such game
};

// Entry formats (fields in this order, a field the game lacks left empty):
//   GameRoms         name;size;crc;sha1;region;offset;bios;merge;status;dispose
//   GameDisks        name;md5;sha1;merge;region;index;status
//   GameBiosSets     name;description;default
//   GameChips        type;name;clock
//   GameDipSwitches  name;value;default
// Element 0 of each list is the empty text; entries run from element 1 in the
// order of the game's block. A ";" inside a value is stored as ",", so the
// fields always keep their places.
// Strings of earlier entries kept for later ones, so a reader that fills the
// lists game after game needs no new memory for them. A copy starts empty.
class SpareStrings {
 public:
  SpareStrings() = default;
  SpareStrings(const SpareStrings&) {}
  SpareStrings& operator=(const SpareStrings&) { return *this; }
  SpareStrings(SpareStrings&&) noexcept = default;
  SpareStrings& operator=(SpareStrings&&) noexcept = default;
  ~SpareStrings() = default;

  // Takes the elements of `list` from `from` on; the list keeps the others.
  void Keep(std::vector<std::string>& list, size_t from);
  // An empty string, holding memory when one was kept.
  std::string Take();

 private:
  std::vector<std::string> strings_;
};

struct GameDetailLists {
  std::vector<std::string> GameRoms{std::string()};
  std::vector<std::string> GameDisks{std::string()};
  std::vector<std::string> GameBiosSets{std::string()};
  std::vector<std::string> GameChips{std::string()};
  std::vector<std::string> GameDipSwitches{std::string()};
  SpareStrings spare;  // not part of the lists

  // Back to element 0 alone in every list.
  void Clear();
};

// The members of GameDetails in record order, each as its name and its value as
// text (Booleans "True" or "False", numbers in decimal), for pages and lists that
// fill placeholders by name.
std::vector<std::pair<std::string_view, std::string>> GameDetailsFields(const GameDetails& details);

}  // namespace zentrova
