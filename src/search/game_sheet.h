#pragma once
// The texts of one game's sheet, built from its details: the title, the rom and
// driver facts, the manufacturer and technical facts, the history, mameinfo and
// notes, and the BIOS sets, chips, dip switches, disks and rom files. Lines are
// separated by CR LF; the data files' texts keep their own line ends and bytes.
// Labels come from the interface texts of the language in force; the headings
// of the data texts and lists are the same in every language.
//
// A game that is not in the store gives a sheet of empty facts (the details the
// reader returns for it); nothing here is an error.
#include <filesystem>
#include <string>
#include <string_view>

#include "database/details/game_details.h"
#include "database/details/game_details_reader.h"
#include "platform/progress.h"

namespace zentrova {

class UiText;

struct GameSheetTexts {
  std::string romName;  // the game's rom, as the details name it
  std::string gameName;
  std::string cloneOf;
  std::string romOf;
  std::string title;     // the heading: the game's name
  std::string facts;     // rom and driver facts
  std::string technics;  // manufacturer and technical facts
  std::string history;   // history, mameinfo, notes
  std::string biosSets;
  std::string chips;
  std::string dipSwitches;
  std::string disks;
  std::string romFiles;
};

// Loads the game and builds its sheet; `progress` yields after the rom facts and
// after the technical facts. The mameinfo text of the parent stands in for a
// game that has none of its own.
GameSheetTexts LoadGameSheet(GameDetailsReader& reader, std::string_view rom, const std::filesystem::path& mameinfo,
                             const UiText& texts, Progress& progress);

// The parts, for callers that have the details already.
std::string SheetFacts(const GameDetails& d, std::string_view clonesList, const UiText& texts);
std::string SheetTechnics(const GameDetails& d, const UiText& texts);
std::string SheetDataTexts(const GameDetails& d, std::string_view parentMameInfo);
std::string SheetBiosSets(const GameDetailLists& lists);
std::string SheetChips(const GameDetailLists& lists);
std::string SheetDipSwitches(const GameDetailLists& lists);
std::string SheetDisks(const GameDetailLists& lists);
std::string SheetRoms(const GameDetailLists& lists);

}  // namespace zentrova
