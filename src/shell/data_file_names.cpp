/*
 * Maps each numbered data-file slot to its settings key and to the file names offered for it, read
 * from one table indexed directly by slot number.
 */
#include "shell/data_file_names.h"

namespace zentrova {

namespace {

struct SlotNames {
  std::string_view proposed;
  std::string_view older;
};

// Entry 0 is a placeholder that IsSlot keeps from ever being read; an empty older name means the
// slot has none.
constexpr SlotNames kSlotNames[kDataFileSlotCount + 1] = {
    {"", ""},
    {"mame", ""},
    {"History.dat", ""},
    {"Mameinfo.dat", ""},
    {"Cheat.dat", ""},
    {"Command.dat", ""},
    {"Hiscore.dat", ""},
    {"Wizsort.ini", ""},
    {"Nplayers.ini", ""},
    {"Aspect.ini", ""},
    {"Controls.ini", ""},
    {"Alltime.ini", ""},
    {"Catlist.ini", ""},
    {"Catver.ini", ""},
    {"Genre.ini", "genre.inf"},
    {"Mature.ini", "mature.inf"},
    {"Resolution.ini", ""},
    {"Version.ini", "version.inf"},
};

bool IsSlot(int slot) { return slot >= 1 && slot <= kDataFileSlotCount; }

}  // namespace

// No range check here: slot 3 gives "DataFile3", and 0 or a negative slot still yields a key.
std::string DataFileSettingKey(int slot) { return "DataFile" + std::to_string(slot); }

// A slot outside 1..kDataFileSlotCount, 0 included, gives an empty name instead of indexing past
// the table.
std::string_view ProposedDataFileName(int slot) { return IsSlot(slot) ? kSlotNames[slot].proposed : ""; }

std::string_view OlderDataFileName(int slot) { return IsSlot(slot) ? kSlotNames[slot].older : ""; }

}  // namespace zentrova
