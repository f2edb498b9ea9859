// The community files as users copy them into DataFiles, under their usual
// names and with no path saved: the build and both updates find them all, and
// the update from downloaded files leaves the same classification as the build.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "common/error_reporter.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "database/index_build.h"
#include "maintenance/database_update.h"
#include "platform/progress.h"
#include "program_folder_fixture.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"

namespace zentrova {
namespace {

constexpr const char* kSharedFiles[] = {"catlist.ini", "catver.ini",   "version.ini", "cheat.dat",
                                        "hiscore.dat", "command.dat",  "history.dat", "mameinfo.dat",
                                        "genre.ini",   "nplayers.ini", "mature.ini"};

constexpr const char* kList =
    "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n"
    "\t<machine name=\"galaga\"><description>Galaga</description><year>1981</year></machine>\n"
    "\t<machine name=\"pacman\"><description>Pac-Man</description><year>1980</year></machine>\n"
    "\t<machine name=\"3kokushi\"><description>Sankokushi</description><year>1996</year></machine>\n"
    "</mame>\n";

class DataFilesInPlace : public ::testing::Test, protected testing::ProgramFolderFixture {
 protected:
  void SetUp() override {
    std::filesystem::path shared(ZENTROVA_SHARED_DATA);
    if (!std::filesystem::exists(shared / "catlist.ini")) GTEST_SKIP() << "no shared data at " << shared;
    for (const char* name : kSharedFiles) {
      std::filesystem::create_directories(dir / "DataFiles");
      std::filesystem::copy_file(shared / name, dir / "DataFiles" / name);
    }
    dir.Write("DataFiles/list.xml", kList);
    dir.Write("Zentrova.inf", "");
    settings.LoadSettings();
  }

  void Build() {
    IndexBuildRequest request{dir / "DataFiles/list.xml", {}, &settings, &folder, "0.251"};
    IndexBuildResult built = BuildIndex(db, request, progress, reporter);
    ASSERT_TRUE(built.built) << built.message;
  }
  DataUpdateContext Context() { return {db, settings, folder, progress, reporter}; }

  // The text a game's list field points to, "" for a placeholder.
  std::string ListText(const char* rom, char letter, const ValueList& list) {
    return list[FieldListPosition(db.Record(db.FindRomIndex(rom)), letter)];
  }
  // Genre, category, players and mature mark of a game.
  std::array<std::string, 4> Classification(const char* rom) {
    auto mature = FieldValue(db.Record(db.FindRomIndex(rom)), 'L');
    return {ListText(rom, 'I', db.GenreList), ListText(rom, 'J', db.CategoryList), ListText(rom, 'O', db.PlayersList),
            std::string(mature.value_or(""))};
  }
};

TEST_F(DataFilesInPlace, BuildAndUpdateFromDownloadsReadEveryFileAndAgree) {
  Build();
  const std::array<std::string, 4> galaga{"Shooter", "Arcade: Shooter / Gallery", "2P alt", "#X"};
  const std::array<std::string, 4> kokushi{"Tabletop", "Arcade: Tabletop / Shanghai * Mature *", "2P sim", "*Mature*"};
  EXPECT_EQ(Classification("galaga"), galaga);
  EXPECT_EQ(Classification("3kokushi"), kokushi);
  std::array<std::string, 4> pacman = Classification("pacman");

  // A stale category and players count, as an older file left them.
  db.SetField(db.FindRomIndex("galaga"), 'J', std::to_string(db.CategoryList.FindOrAdd("Shooter / Gallery")));
  db.SetField(db.FindRomIndex("galaga"), 'O', std::to_string(db.PlayersList.FindOrAdd("1P")));
  ASSERT_TRUE(UpdateFromDownloads(Context()).done);
  EXPECT_EQ(Classification("galaga"), galaga) << "CatVer.ini's categories give way to Catlist.ini's";
  EXPECT_EQ(Classification("3kokushi"), kokushi);
  EXPECT_EQ(Classification("pacman"), pacman);
}

TEST_F(DataFilesInPlace, SelectiveUpdateFindsTheFilesToo) {
  Build();
  std::array<bool, kSelectiveSourceCount> rows{};
  rows[7] = rows[9] = rows[10] = true;  // Mature.ini, Nplayers.ini, Version.ini
  SelectiveUpdateResult result = RunSelectiveUpdate(Context(), rows, "");
  EXPECT_EQ(result.report, "Mature.ini = Ok\r\nNplayers.ini = Ok\r\nVersion.ini = Ok\r\n");
  EXPECT_EQ(Classification("3kokushi")[3], "*Mature*");
  EXPECT_EQ(Classification("3kokushi")[2], "2P sim");
}

}  // namespace
}  // namespace zentrova
