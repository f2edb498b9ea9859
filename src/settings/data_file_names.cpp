/*
 * Answers every slot's file names from one constant table whose row index is the slot number. Row
 * 0 is all empty strings and stands for any slot outside 1..kDataFileSlotCount, so each accessor
 * returns a string literal and never reads past the table. The two shown-name accessors fall back
 * to the proposed name where the table's shown text is empty.
 */
#include "settings/data_file_names.h"

#include "settings/settings_keys.h"

namespace zentrova {

namespace {

struct SlotNames {
  const char* proposed;
  const char* older;
  const char* other;
  // The shown texts that spell the name otherwise; "" where they show `proposed`.
  const char* optionsItem;
  const char* pathsLabel;
};

// There is one row more than there are slots, so that kSlotNames[slot] is the slot's row; rows
// must stay in DataFileSlot order.
constexpr SlotNames kSlotNames[kDataFileSlotCount + 1] = {
    {"", "", "", "", ""},
    {"mame", "", "", "", ""},
    {"History.dat", "", "", "", ""},
    {"Mameinfo.dat", "", "", "MameInfo.dat", ""},
    {"Cheat.dat", "", "", "", ""},
    {"Command.dat", "", "", "", ""},
    {"Hiscore.dat", "", "", "", ""},
    {"Wizsort.ini", "", "", "", ""},
    {"Nplayers.ini", "", "Multiplayer.ini", "Nplayer/Multiplayer.ini", "Nplayers / Multiplayer.ini"},
    {"Aspect.ini", "", "", "", ""},
    {"Controls.ini", "", "", "", ""},
    {"Alltime.ini", "", "", "", ""},
    {"Catlist.ini", "", "", "", ""},
    {"Catver.ini", "", "", "", ""},
    {"Genre.ini", "genre.inf", "", "", ""},
    {"Mature.ini", "mature.inf", "", "", ""},
    {"Resolution.ini", "", "", "", ""},
    {"Version.ini", "version.inf", "", "", ""},
};

constexpr SlotNames kNoSlot = kSlotNames[0];

// Slot 0 or 18 gets kNoSlot, so every name for it is "".
const SlotNames& Names(int slot) { return slot >= 1 && slot <= kDataFileSlotCount ? kSlotNames[slot] : kNoSlot; }

// For slot 3 the options text "MameInfo.dat" is not empty and wins; for slot 2 it is "", so
// "History.dat" is returned.
const char* ShownOr(const char* shown, const char* proposed) { return *shown != '\0' ? shown : proposed; }

}  // namespace

// Slot 14 gives "DataFile" + "14" = "DataFile14".
std::string DataFileSettingKey(int slot) { return settings_keys::KeyOf("DataFile", slot); }

const char* ProposedDataFileName(int slot) { return Names(slot).proposed; }

const char* OlderDataFileName(int slot) { return Names(slot).older; }

const char* OtherDataFileName(int slot) { return Names(slot).other; }

const char* OptionsListDataFileName(int slot) { return ShownOr(Names(slot).optionsItem, Names(slot).proposed); }

const char* PathsPageDataFileName(int slot) { return ShownOr(Names(slot).pathsLabel, Names(slot).proposed); }

}  // namespace zentrova
