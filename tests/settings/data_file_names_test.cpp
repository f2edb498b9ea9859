/*
 * Checks the names kept for each data-file slot: the proposed name, the older and other names only
 * some slots have, and the spellings used by the options list and the paths page. Slots run from 1
 * to kDataFileSlotCount. Each of the five name functions returns an empty string for a slot
 * outside that range.
 */
#include "settings/data_file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova {
namespace {

// Appends name(slot) and a bar for each slot from first to last inclusive, so an empty name still
// leaves its bar and each name's place shows its slot; for example, names "", "x", "" for slots 1
// to 3 give "|x||".
std::string Joined(const char* (*name)(int), int first, int last) {
  std::string out;
  for (int slot = first; slot <= last; ++slot) out += std::string(name(slot)) + "|";
  return out;
}

TEST(DataFileNames, WindowsKeepTheirOwnSpellingOfAName) {
  EXPECT_STREQ(ProposedDataFileName(kSlotMameinfo), "Mameinfo.dat");
  EXPECT_STREQ(OptionsListDataFileName(kSlotMameinfo), "MameInfo.dat");
  EXPECT_STREQ(PathsPageDataFileName(kSlotMameinfo), "Mameinfo.dat");
  EXPECT_STREQ(ProposedDataFileName(kSlotPlayers), "Nplayers.ini");
  EXPECT_STREQ(OtherDataFileName(kSlotPlayers), "Multiplayer.ini");
  EXPECT_STREQ(OptionsListDataFileName(kSlotPlayers), "Nplayer/Multiplayer.ini");
  EXPECT_STREQ(PathsPageDataFileName(kSlotPlayers), "Nplayers / Multiplayer.ini");
  // Runs from kSlotHistory through kDataFileSlotCount, so the expected string holds one
  // options-list name per slot from History to the last slot, sixteen in all.
  EXPECT_EQ(Joined(OptionsListDataFileName, kSlotHistory, kDataFileSlotCount),
            "History.dat|MameInfo.dat|Cheat.dat|Command.dat|Hiscore.dat|Wizsort.ini|Nplayer/Multiplayer.ini|"
            "Aspect.ini|Controls.ini|Alltime.ini|Catlist.ini|Catver.ini|Genre.ini|Mature.ini|Resolution.ini|"
            "Version.ini|");
}

TEST(DataFileNames, OlderAndOtherNamesOnlyWhereASlotHasThem) {
  // Seventeen bar-ended pieces, one per slot, so only slots 14, 15 and 17 have an older name, and
  // only slot 8 has an other name.
  EXPECT_EQ(Joined(OlderDataFileName, 1, kDataFileSlotCount), "|||||||||||||genre.inf|mature.inf||version.inf|");
  EXPECT_EQ(Joined(OtherDataFileName, 1, kDataFileSlotCount), "|||||||Multiplayer.ini||||||||||");
}

TEST(DataFileNames, EveryNameIsEmptyOutsideTheSlots) {
  for (int slot : {-1, 0, kDataFileSlotCount + 1}) {
    EXPECT_STREQ(ProposedDataFileName(slot), "") << slot;
    EXPECT_STREQ(OlderDataFileName(slot), "") << slot;
    EXPECT_STREQ(OtherDataFileName(slot), "") << slot;
    EXPECT_STREQ(OptionsListDataFileName(slot), "") << slot;
    EXPECT_STREQ(PathsPageDataFileName(slot), "") << slot;
  }
  // The key is "DataFile" followed by the slot number, and kSlotVersion is the seventeenth and
  // last slot.
  EXPECT_EQ(DataFileSettingKey(kSlotVersion), "DataFile17");
}

}  // namespace
}  // namespace zentrova
