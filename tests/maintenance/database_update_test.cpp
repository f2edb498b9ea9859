/*
 * Tests the updates that re-read downloaded data files into an already built database.
 * UpdateFromDownloads runs every reader. RunSelectiveUpdate runs only the rows set in a bool
 * array, the data-file rows plus a ROM-scan row, and reports each row that read. SetUp builds a
 * two-game XML index with a sentinel, plus a cheat.dat naming pacman and a history.dat naming
 * galaxian. Tests then check records through Field, keyed by ROM name and field letter.
 */
#include "maintenance/database_update.h"

#include <gtest/gtest.h>

#include "common/error_reporter.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "platform/progress.h"
#include "program_folder_fixture.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"

namespace zentrova {
namespace {

class DatabaseUpdateTest : public ::testing::Test, protected testing::ProgramFolderFixture {
 protected:
  void SetUp() override {
    // Clearing first keeps every test from seeing games left by a previous one.
    db.Clear();
    for (const char* rom : {"pacman", "galaxian"}) db.AddGame(MakeXmlRecord(rom, 0));
    db.SetSentinel(MakeSentinelRecord(0, true));
    db.IndexFromXml = true;
    dir.Write("Zentrova.inf", "");
    // An empty settings file, so data files are looked for in their default DataFiles places.
    settings.LoadSettings();
    dir.Write("DataFiles/cheat.dat", ":pacman:0:4e0e:01:000:Infinite lives\n");
    dir.Write("DataFiles/history.dat", "$info=galaxian,\n$bio\nStars.\n$end\n");
  }
  // Built on each call, so it always carries the fixture's current settings and progress.
  DataUpdateContext Context() { return {db, settings, folder, progress, reporter}; }
  std::string Field(const char* rom, char letter) {
    return std::string(FieldValue(db.Record(db.FindRomIndex(rom)), letter).value_or("<none>"));
  }
};

TEST_F(DatabaseUpdateTest, UpdateFromDownloadsRefreshesEveryReadersFields) {
  // galaxian gets a cheat field and a genre that the new files no longer support.
  db.SetField(db.FindRomIndex("galaxian"), 'R', "1");  // an old cheat entry the new file no longer has
  db.SetField(db.FindRomIndex("galaxian"), 'I', std::to_string(db.GenreList.FindOrAdd("Old")));
  dir.Write("DataFiles/genre.ini", "[Maze]\npacman\n");
  DataUpdateResult result = UpdateFromDownloads(Context());
  ASSERT_TRUE(result.done);
  EXPECT_EQ(Field("galaxian", 'I'), "#G");
  EXPECT_EQ(db.GenreList[FieldListPosition(db.Record(db.FindRomIndex("pacman")), 'I')], "Maze");
  EXPECT_EQ(Field("pacman", 'R'), "1");
  // Each reader resets its fields first, so galaxian's stale "1" turns into "#CH" instead of
  // surviving.
  EXPECT_EQ(Field("galaxian", 'R'), "#CH") << "each reader first puts its fields back";
  // Checks only that the Q field begins with "0,".
  EXPECT_EQ(Field("galaxian", 'Q').rfind("0,", 0), 0u);
}

// As in a build, Catlist.ini's categories win over CatVer.ini's, and CatVer.ini's
// stand where Catlist.ini cannot be read.
TEST_F(DatabaseUpdateTest, UpdateFromDownloadsKeepsTheBuildsCategoryPrecedence) {
  dir.Write("DataFiles/CatVer.ini", "[Category]\npacman = Maze\ngalaxian = Shooter\n[VerAdded]\npacman = .001\n");
  struct Case {
    const char* why;
    const char* settings;
    const char* catlist;  // DataFiles/Catlist.ini; nullptr: none
    const char* pacman;
    const char* galaxian;
  } cases[] = {
      {"Catlist.ini read", "", "[Arcade: Maze]\npacman\n", "Arcade: Maze", ""},
      {"no Catlist.ini", "", nullptr, "Maze", "Shooter"},
      {"a Catlist.ini that cannot be read", "DataFile12=/proc/self/mem\r\n", nullptr, "Maze", "Shooter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove(dir / "DataFiles/Catlist.ini");
    if (c.catlist) dir.Write("DataFiles/Catlist.ini", c.catlist);
    dir.Write("Zentrova.inf", c.settings);
    settings.LoadSettings();
    // A stale category is reset before each case, so a reader that skipped galaxian would leave
    // "Old" showing.
    db.SetField(db.FindRomIndex("galaxian"), 'J', std::to_string(db.CategoryList.FindOrAdd("Old")));
    ASSERT_TRUE(UpdateFromDownloads(Context()).done);
    auto category = [&](const char* rom) {
      return db.CategoryList[FieldListPosition(db.Record(db.FindRomIndex(rom)), 'J')];
    };
    EXPECT_EQ(category("pacman"), c.pacman);
    EXPECT_EQ(category("galaxian"), c.galaxian);
    // CatVer's ".001" is stored as "0.001".
    EXPECT_EQ(db.VerAddedList[FieldListPosition(db.Record(db.FindRomIndex("pacman")), 'K')], "0.001");
  }
}

TEST_F(DatabaseUpdateTest, ACancelLeavesTheStoreInUseUntouched) {
  db.SetField(db.FindRomIndex("galaxian"), 'R', "1");
  auto before = db.GameRecords();
  // A cancel is requested before the call and again at every yield, so both runs stop at once.
  progress.SetYieldHook([this] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  progress.CancelRequested = true;
  EXPECT_TRUE(UpdateFromDownloads(Context()).cancelled);
  std::array<bool, kSelectiveSourceCount> all;
  all.fill(true);
  SelectiveUpdateResult selective = RunSelectiveUpdate(Context(), all, "");
  EXPECT_TRUE(selective.cancelled);
  EXPECT_FALSE(selective.changed);
  // The records must equal the state before the cancel, including galaxian's manual R field.
  EXPECT_EQ(db.GameRecords(), before);
}

TEST_F(DatabaseUpdateTest, SelectiveUpdateRunsTheChosenRowsAndReportsThoseThatRead) {
  std::array<bool, kSelectiveSourceCount> rows{};
  // With no row chosen, nothing changes and the report is empty.
  SelectiveUpdateResult none = RunSelectiveUpdate(Context(), rows, "");
  EXPECT_FALSE(none.changed);
  EXPECT_EQ(none.report, "");

  rows[2] = true;  // Cheat.dat
  rows[3] = true;  // Command.dat: no file
  rows[kSelectiveRomScanRow] = true;
  std::filesystem::create_directories(dir / "roms");
  dir.Write("roms/galaxian.zip", "");
  SelectiveUpdateResult result = RunSelectiveUpdate(Context(), rows, (dir / "roms").string());
  EXPECT_TRUE(result.changed);
  // Only rows that read appear, each ending in CRLF. Command.dat has no file, so it is absent; the
  // ROM scan reports under "Roms disponibles".
  EXPECT_EQ(result.report, "Cheat.dat = Ok\r\nRoms disponibles = Ok\r\n");
  EXPECT_EQ(Field("pacman", 'R'), "1");
  EXPECT_TRUE(HasAvailabilityMark(db.Record(db.FindRomIndex("galaxian"))));

  rows.fill(false);
  rows[kSelectiveRomScanRow] = true;
  // An empty ROM folder still counts as a change but adds no line to the report.
  SelectiveUpdateResult noFolder = RunSelectiveUpdate(Context(), rows, "");
  EXPECT_TRUE(noFolder.romFolderMissing);
  EXPECT_TRUE(noFolder.changed);
  EXPECT_EQ(noFolder.report, "");
  EXPECT_STREQ(SelectiveSourceName(0), "Catlist.ini");
  EXPECT_STREQ(SelectiveSourceName(11), "Wizsort.ini");
}

// Each data-file row reads its own file: with only that file in place, the row
// reads it and no other row does, but the versions that mameinfo.dat gives too.
TEST_F(DatabaseUpdateTest, EachSelectiveRowReadsItsOwnFile) {
  constexpr int kVersionRow = 10;
  struct File {
    const char* content;
    int alsoReadBy = -1;
  };
  // Mameinfo.dat is also read by the Version.ini row (10). So with only Mameinfo.dat present, rows
  // 6 and 10 both report Ok.
  const File files[kSelectiveRomScanRow] = {
      {"[Arcade: Maze]\npacman\n"},                                // Catlist.ini
      {"[Category]\npacman = Maze\n[VerAdded]\npacman = .001\n"},  // Catver.ini
      {":pacman:0:4e0e:01:000:Infinite lives\n"},                  // Cheat.dat
      {"$info=pacman,\n$cmd\nMoves.\n$end\n"},                     // Command.dat
      {"[pacman]\n"},                                              // Hiscore.dat
      {"$info=pacman,\n$bio\nMaze.\n$end\n"},                      // History.dat
      {"$info=pacman\n$mame\nNotes.\n$end\n", kVersionRow},        // Mameinfo.dat
      {"[ROOT_FOLDER]\npacman\n"},                                 // Mature.ini
      {"[Players]\npacman=2P alt\n"},                              // Multiplayer.ini
      {"[NPlayers]\npacman=2P alt\n"},                             // Nplayers.ini
      {"[0.001]\npacman\n"},                                       // Version.ini
      {"[Genre]\npacman=Maze\n"},                                  // Wizsort.ini
  };
  for (int row = 0; row < kSelectiveRomScanRow; ++row) {
    SCOPED_TRACE(SelectiveSourceName(row));
    // Clearing DataFiles before each row leaves exactly one source file present.
    std::filesystem::remove_all(dir / "DataFiles");
    dir.Write(std::string("DataFiles/") + SelectiveSourceName(row), files[row].content);
    for (int other = 0; other < kSelectiveRomScanRow; ++other) {
      std::array<bool, kSelectiveSourceCount> rows{};
      // Every row is run alone against that single file; only the owning row and its alsoReadBy
      // row may report.
      rows[static_cast<size_t>(other)] = true;
      bool reads = other == row || other == files[row].alsoReadBy;
      EXPECT_EQ(RunSelectiveUpdate(Context(), rows, "").report,
                reads ? std::string(SelectiveSourceName(other)) + " = Ok\r\n" : "")
          << SelectiveSourceName(other);
    }
  }
}

}  // namespace
}  // namespace zentrova
