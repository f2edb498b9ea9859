/*
 * Tests how the data-file slot paths are chosen: defaults detected from a fake install laid out
 * under a temporary folder, MAME's own configured folders ahead of the built-in guesses, and
 * stored settings ahead of any default. It also covers saving paths and the check that every path
 * is stored. Each fixture test gets its search places from Places(), so nothing outside the
 * temporary folder is looked at.
 */
#include "maintenance/data_file_slots.h"

#include <gtest/gtest.h>

#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

class DataFileSlotsTest : public ::testing::Test {
 protected:
  // Every place sits under the temporary folder, and the two MAME candidates are tried in this
  // order. A file at games/mame is found only because bin/mame is absent.
  DefaultPathPlaces Places() {
    DefaultPathPlaces places;
    places.programFolder = dir / "program";
    places.home = dir / "home";
    places.mameCandidates = {dir / "bin/mame", dir / "games/mame"};
    return places;
  }
  testing::TempDir dir;
};

TEST_F(DataFileSlotsTest, DefaultsComeFromTheMameFoldersThenTheProgramsCopies) {
  dir.Write("games/mame", "#!/bin/sh\n");
  dir.Write("home/.mame/history.dat", "h");
  dir.Write("home/mame/folders/CATVER.INI", "c");
  dir.Write("home/mame/multiplayer.ini", "m");
  dir.Write("program/DataFiles/Mameinfo.dat", "i");
  // genre.inf is the only genre file, so the older name is taken; for mature, the usual MATURE.INI
  // written below wins over mature.inf.
  dir.Write("program/DataFiles/genre.inf", "an older name");
  dir.Write("program/DataFiles/mature.inf", "an older name");
  dir.Write("program/DataFiles/MATURE.INI", "the usual name wins");
  auto paths = DetectDefaultPaths(Places());
  EXPECT_EQ(paths[kSlotMame], (dir / "games/mame").string());
  EXPECT_EQ(paths[kSlotHistory], (dir / "home/.mame/history.dat").string());
  EXPECT_EQ(paths[kSlotCatver], (dir / "home/mame/folders/CATVER.INI").string());
  EXPECT_EQ(paths[kSlotPlayers], (dir / "home/mame/multiplayer.ini").string());
  EXPECT_EQ(paths[kSlotMameinfo], (dir / "program/DataFiles/Mameinfo.dat").string());
  EXPECT_EQ(paths[kSlotCheat], (dir / "program/DataFiles/Cheat.dat").string()) << "the last candidate needs no file";
  EXPECT_EQ(paths[kSlotGenre], (dir / "program/DataFiles/genre.inf").string());
  EXPECT_EQ(paths[kSlotMature], (dir / "program/DataFiles/MATURE.INI").string());
}

TEST_F(DataFileSlotsTest, MamesOwnFoldersComeFirst) {
  dir.Write("home/.mame/catver.ini", "in the ini folder MAME names");
  dir.Write("home/mame/Catver.ini", "in the built-in guess");
  dir.Write("home/mame/History.dat", "h");
  DefaultPathPlaces places = Places();
  // The first ini folder does not exist, so the second one is used. Both end in a slash, and the
  // expected path keeps the lowercase catver.ini found there rather than the Catver.ini of the
  // built-in guess.
  places.mameConfig.iniFolders = {(dir / "nowhere").string() + "/", (dir / "home/.mame").string() + "/"};
  places.mameConfig.romFolder = "/data/arcade/roms/";
  auto paths = DetectDefaultPaths(places);
  EXPECT_EQ(paths[kSlotCatver], (dir / "home/.mame").string() + "/catver.ini") << "the name as found on disk";
  EXPECT_EQ(paths[kSlotHistory], (dir / "home/mame/History.dat").string());
  EXPECT_EQ(DefaultRomPath(places), "/data/arcade/roms/");
  // Without a configured rom folder, the guess under home is returned, ending in a slash.
  EXPECT_EQ(DefaultRomPath(Places()), (dir / "home/mame/roms").string() + "/") << "the built-in guess stays";
}

TEST_F(DataFileSlotsTest, NoMameLeavesTheFirstSlotEmpty) { EXPECT_EQ(DetectDefaultPaths(Places())[kSlotMame], ""); }

TEST_F(DataFileSlotsTest, StoredValuesWinAndTheRomFolderIsProposedOnce) {
  // DataFile3 and RomPath are stored empty. The slot stays empty, but the empty rom folder is
  // replaced by the default, which is written back into the settings.
  dir.Write("program/Zentrova.inf", "DataFile2=/my/history.dat\r\nDataFile3=\r\nRomPath=\r\n");
  SettingsStore settings(dir / "program/Zentrova.inf", nullptr);
  settings.LoadSettings();
  auto paths = LoadDataFilePaths(settings, Places());
  EXPECT_EQ(paths[kSlotHistory], "/my/history.dat");
  EXPECT_EQ(paths[kSlotMameinfo], "") << "a saved empty value stays empty";
  EXPECT_EQ(settings.ReadSetting(settings_keys::kRomPath), (dir / "home/mame/roms").string() + "/");

  paths[kSlotCheat] = "/x/cheat.dat";
  SavePaths(settings, paths, "/roms/");
  // Slots are numbered from 1 to kDataFileSlotCount inclusive; after saving, none of them reads
  // back as "-1".
  for (int slot = 1; slot <= kDataFileSlotCount; ++slot) {
    EXPECT_NE(settings.ReadSetting(DataFileSettingKey(slot)), "-1") << slot;
  }
  EXPECT_EQ(settings.ReadSetting(DataFileSettingKey(kSlotCheat)), "/x/cheat.dat");
  EXPECT_EQ(settings.ReadSetting(settings_keys::kRomPath), "/roms/");
}

}  // namespace
}  // namespace zentrova

namespace zentrova {
namespace {

// Defaults, and so MAME's configuration, are needed only while a path is missing.
TEST(DataFileSlots, AllPathsStoredOnlyWhenEverySlotAndTheRomFolderAreSet) {
  // An empty stored slot counts as set, but an empty rom folder does not. Only the third check,
  // with every slot written and a non-empty rom folder, expects true.
  testing::TempDir dir;
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  EXPECT_FALSE(AllDataFilePathsStored(settings));
  for (int slot = 1; slot <= kDataFileSlotCount; ++slot) settings.WriteSetting(DataFileSettingKey(slot), "");
  EXPECT_FALSE(AllDataFilePathsStored(settings)) << "no rom folder yet";
  settings.WriteSetting(settings_keys::kRomPath, "/roms/");
  EXPECT_TRUE(AllDataFilePathsStored(settings)) << "an empty stored slot is a choice, not a missing one";
  settings.WriteSetting(settings_keys::kRomPath, "");
  EXPECT_FALSE(AllDataFilePathsStored(settings));
}

}  // namespace
}  // namespace zentrova
