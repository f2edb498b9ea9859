#pragma once
// The data-file slots: the settings "DataFile1" (the MAME executable) to
// "DataFile17", the names under which each slot's file is looked for in the
// program's "DataFiles" folder when its setting names no file, and the texts
// that windows show for a slot where they spell its name otherwise.
#include <string>
#include <string_view>

namespace zentrova {

inline constexpr int kDataFileSlotCount = 17;

// Slot numbers of the files the program reads.
enum DataFileSlot {
  kSlotMame = 1,
  kSlotHistory = 2,
  kSlotMameinfo = 3,
  kSlotCheat = 4,
  kSlotCommand = 5,
  kSlotHiscore = 6,
  kSlotWizsort = 7,
  kSlotPlayers = 8,  // nplayers.ini or multiplayer.ini: the file name decides the reader
  kSlotAspect = 9,
  kSlotControls = 10,
  kSlotAlltime = 11,
  kSlotCatlist = 12,
  kSlotCatver = 13,
  kSlotGenre = 14,
  kSlotMature = 15,
  kSlotResolution = 16,
  kSlotVersion = 17,  // its folder is also searched for version*.ini
};

// The setting of a slot: "DataFile14".
[[nodiscard]] std::string DataFileSettingKey(int slot);

// Every name below is a string literal of one table; each answers "" outside 1..17.

// The file name the paths page proposes for a slot, the name users give the file
// ("History.dat", "Genre.ini"; "Nplayers.ini" for the players slot).
[[nodiscard]] const char* ProposedDataFileName(int slot);

// The name older installations gave the file ("genre.inf", "mature.inf",
// "version.inf"); "" where there was no other than the proposed one.
[[nodiscard]] const char* OlderDataFileName(int slot);

// The other file a slot takes in place of its own: "Multiplayer.ini" for the
// players slot; "" for the others.
[[nodiscard]] const char* OtherDataFileName(int slot);

// The slot's item in the options window's data-file list ("MameInfo.dat",
// "Nplayer/Multiplayer.ini"): the proposed name unless that list spells it otherwise.
[[nodiscard]] const char* OptionsListDataFileName(int slot);

// The slot's name after "Path" on the database window's paths page
// ("Nplayers / Multiplayer.ini"): the proposed name unless that page spells it otherwise.
[[nodiscard]] const char* PathsPageDataFileName(int slot);

}  // namespace zentrova
