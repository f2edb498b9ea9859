/*
 * Tests that WriteCategoryInis turns the database loaded from a fixture index into category INI
 * files that match stored golden copies under each rom order. It also checks backup naming, the
 * path taken from a text box, reporting of a single failed file, cancelling before or between
 * files, stores with no games, and names left out because an INI reader would misread them. Each
 * test starts with a fresh fixture: a nine-game database, an empty temporary folder, and a
 * Progress whose cancel flag and yield hook drive the cancel cases.
 */
#include "frontend/category_ini_files.h"

#include <gtest/gtest.h>

#include "database/game_database.h"
#include "database/index_file.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// The trailing slash lets Golden append a relative name such as "none/year.ini" directly.
constexpr const char* kGolden = ZENTROVA_FIXTURES "/frontend/golden/";

class CategoryIniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The load result itself goes unchecked; the game count assertion is what shows the fixture
    // index was read.
    IndexLoadResult loaded = LoadIndex(db, ZENTROVA_FIXTURES "/frontend/Index");
    ASSERT_EQ(db.GameCount(), 9);
  }
  static std::string Golden(const std::string& name) {
    // A missing golden yields a marker text instead of an empty string, so a missing fixture can
    // never match an empty output.
    return platform::ReadFileBytes(kGolden + name).value_or("<missing golden " + name + ">");
  }
  std::vector<CategoryIniTarget> AllIn(const fs::path& folder) {
    std::vector<CategoryIniTarget> targets;
    // Builds one target per category index, from 0 to kCategoryIniCount - 1, each named from
    // kCategoryIniNames; the first test expects all 15 to be written.
    for (int i = 0; i < kCategoryIniCount; ++i) targets.push_back({i, folder / kCategoryIniNames[i]});
    return targets;
  }

  GameDatabase db;
  testing::TempDir dir;
  Progress progress;
};

TEST_F(CategoryIniTest, AllFifteenFilesMatchTheGoldenFiles) {
  CategoryIniRun run = WriteCategoryInis(db, AllIn(dir.path()), RomOrder::None, progress);
  EXPECT_FALSE(run.cancelled);
  EXPECT_TRUE(run.failed.empty());
  EXPECT_EQ(run.written.size(), 15u);
  for (std::string_view name : kCategoryIniNames) {
    EXPECT_EQ(dir.Read(name), Golden("none/" + std::string(name))) << name;
  }
}

TEST_F(CategoryIniTest, SortOrdersMatchTheGoldenFiles) {
  // genre.ini holds a description that is a prefix of another ("Pac-Man",
  // "Pac-Man Plus"), one that begins with a digit, and two equal descriptions.
  const std::pair<RomOrder, const char*> orders[] = {{RomOrder::ByRom, "by_rom/genre.ini"},
                                                     {RomOrder::ByName, "by_name/genre.ini"},
                                                     {RomOrder::None, "none/genre.ini"}};
  for (const auto& [order, golden] : orders) {
    // Each order overwrites the same genre.ini, so every pass compares only that pass's output.
    CategoryIniRun run = WriteCategoryInis(db, {{2, dir / "genre.ini"}}, order, progress);
    ASSERT_EQ(run.written.size(), 1u) << golden;
    EXPECT_EQ(dir.Read("genre.ini"), Golden(golden)) << golden;
  }
}

TEST_F(CategoryIniTest, SavestateHoldsExactlyTheSupportedGames) {
  // The fixture's savestate list is "unsupported", "supported", as real indexes have it.
  ASSERT_EQ(db.SavestateList[1], "unsupported");
  // Index 13 is the savestate file; the expected text is its header followed by four roms, each on
  // its own CRLF-ended line.
  CategoryIniRun run = WriteCategoryInis(db, {{13, dir / "savestate.ini"}}, RomOrder::None, progress);
  ASSERT_EQ(run.written.size(), 1u);
  EXPECT_EQ(dir.Read("savestate.ini"), "[Savestate]\r\npacman\r\npuckman\r\ngalagao\r\nbosco\r\n");
}

TEST_F(CategoryIniTest, ASecondRunKeepsTheFirstAsBak) {
  ASSERT_TRUE(WriteCategoryInis(db, AllIn(dir.path()), RomOrder::None, progress).failed.empty());
  // No backup comes from the first run, because the folder held no earlier file to keep.
  for (std::string_view name : kCategoryIniNames) EXPECT_FALSE(fs::exists(CategoryIniBackupPath(dir / name)));
  dir.Write("year.ini", "edited by hand\r\n");
  // The existing year.bak is replaced: after the run it holds the hand-edited year.ini, and the
  // older backup is gone.
  dir.Write("year.bak", "an older backup\r\n");
  CategoryIniRun run = WriteCategoryInis(db, AllIn(dir.path()), RomOrder::None, progress);
  EXPECT_TRUE(run.failed.empty());
  EXPECT_EQ(dir.Read("year.bak"), "edited by hand\r\n");
  EXPECT_EQ(dir.Read("year.ini"), Golden("none/year.ini"));
  // Files the first run wrote become the second run's backups, so each .bak equals the first run's
  // golden output.
  EXPECT_EQ(dir.Read("manufacturer.bak"), Golden("none/manufacturer.ini"));
  EXPECT_EQ(dir.Read("mamever.bak"), Golden("none/mamever.ini"));
}

TEST_F(CategoryIniTest, BackupNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"/f/manufacturer.ini", "/f/manufacturer.bak"},
      {"/f/x.INI", "/f/x.bak"},
      {"/f/list.txt", "/f/list.bak"},
      {"/f/manufacturer", ""},  // no extension of three characters: overwritten
      {"/f/genre.ini2", ""},    // the fourth character from the end is no dot
      {"ini", ""},
      {".ini", ".bak"},
  };
  // A three-character extension after a dot in the fourth position from the end becomes a
  // lowercase ".bak" (for example "x.INI" gives "x.bak", and ".ini" gives ".bak"); any other name
  // gives an empty path, and that file is overwritten without a backup.
  for (const auto& [path, backup] : cases) EXPECT_EQ(CategoryIniBackupPath(path).string(), backup) << path;
}

TEST_F(CategoryIniTest, PathsFromTheBoxes) {
  const fs::path program = "/prog";
  struct Case {
    const char* box;
    const char* path;
  } cases[] = {
      {"", "/prog/year.ini"},
      {"-1", "/prog/year.ini"},
      {"/out/", "/out/year.ini"},
      {"C:\\out\\", "C:\\out\\year.ini"},
      {"/out/my years.ini", "/out/my years.ini"},
  };
  // An empty box or "-1" falls back to the program folder plus the default name; a box ending in a
  // slash or backslash is treated as a folder and gets the name appended; any other box is used as
  // the whole path.
  for (const Case& c : cases) EXPECT_EQ(CategoryIniPathFromBox(c.box, "year.ini", program), c.path) << c.box;
}

TEST_F(CategoryIniTest, AFileThatCannotBeWrittenIsReportedAndTheOthersAreWritten) {
  dir.Write("genre.ini", "old genres\r\n");
  // Only the first target's folder is missing, so only that target is expected to fail.
  std::vector<CategoryIniTarget> targets = {{0, dir / "no such folder" / "manufacturer.ini"}, {2, dir / "genre.ini"}};
  CategoryIniRun run = WriteCategoryInis(db, targets, RomOrder::None, progress);
  ASSERT_EQ(run.failed.size(), 1u);
  EXPECT_EQ(run.failed[0].path, targets[0].path);
  EXPECT_FALSE(run.failed[0].error.empty());
  // A failed target does not stop the ones after it: genre.ini is still written, and its old
  // content is kept as genre.bak.
  EXPECT_EQ(dir.Read("genre.ini"), Golden("none/genre.ini"));
  EXPECT_EQ(dir.Read("genre.bak"), "old genres\r\n");
}

TEST_F(CategoryIniTest, ACancelDuringThePassWritesNothing) {
  dir.Write("year.ini", "old years\r\n");
  // The cancel is set before the call, so the run writes no file, makes no backup and leaves
  // year.ini as it was.
  progress.CancelRequested = true;
  CategoryIniRun run = WriteCategoryInis(db, AllIn(dir.path()), RomOrder::None, progress);
  EXPECT_TRUE(run.cancelled);
  EXPECT_TRUE(run.written.empty());
  EXPECT_EQ(dir.Read("year.ini"), "old years\r\n");
  EXPECT_FALSE(fs::exists(dir / "year.bak"));
  EXPECT_FALSE(fs::exists(dir / "manufacturer.ini"));
}

TEST_F(CategoryIniTest, ACancelBetweenFilesKeepsTheFilesWrittenAndTouchesNoOther) {
  dir.Write("year.ini", "old years\r\n");
  // Cancelled once the first file stands: the one after it is not reached.
  std::vector<CategoryIniTarget> targets = {{2, dir / "genre.ini"}, {1, dir / "year.ini"}};
  // With a zero interval the hook runs at every yield, and it cancels once genre.ini exists, so
  // year.ini stays untouched only if cancel is checked between files.
  progress.SetYieldHook(
      [&] {
        if (fs::exists(dir / "genre.ini")) progress.CancelRequested = true;
      },
      std::chrono::milliseconds(0));
  CategoryIniRun run = WriteCategoryInis(db, targets, RomOrder::None, progress);
  EXPECT_TRUE(run.cancelled);
  EXPECT_EQ(dir.Read("genre.ini"), Golden("none/genre.ini"));
  EXPECT_EQ(dir.Read("year.ini"), "old years\r\n");
}

TEST_F(CategoryIniTest, AnEmptyStoreWritesEveryHeaderOfItsLists) {
  GameDatabase empty;
  // A store with no games but one year still gets one header per year entry in year.ini and its
  // single header in available.ini.
  empty.YearList.Append("1980");
  CategoryIniRun run =
      WriteCategoryInis(empty, {{1, dir / "year.ini"}, {8, dir / "available.ini"}}, RomOrder::ByName, progress);
  EXPECT_EQ(run.written.size(), 2u);
  EXPECT_EQ(dir.Read("year.ini"), "[1980]\r\n");
  EXPECT_EQ(dir.Read("available.ini"), "[Available]\r\n");
}

TEST_F(CategoryIniTest, NamesAnIniWouldMisreadAreLeftOutAndCounted) {
  GameDatabase store;
  for (const char* year : {"1980", "1981", "1982"}) store.YearList.Append(year);
  const std::pair<std::string, int> games[] = {
      {"pacman", 1},  {"[evil]", 1},    {"after", 1},     {"line\r\nbreak", 1}, {"", 1},
      {" spaced", 1}, {"key=value", 1}, {"tab\there", 1}, {"#hash", 1},         {"galaga", 3},
  };
  // The number after D selects a year entry counting from 1, so "D3" puts galaga under 1982, the
  // third year appended.
  for (const auto& [rom, year] : games) store.AddGame(rom + ";A0;0;BDesc;D" + std::to_string(year) + ";V1*");
  CategoryIniRun run =
      WriteCategoryInis(store, {{1, dir / "year.ini"}, {8, dir / "available.ini"}}, RomOrder::ByRom, progress);
  ASSERT_EQ(run.written.size(), 2u);
  EXPECT_EQ(dir.Read("year.ini"), "[1980]\r\nafter\r\npacman\r\n[1981]\r\n[1982]\r\ngalaga\r\n");
  EXPECT_EQ(dir.Read("available.ini"), "[Available]\r\nafter\r\ngalaga\r\npacman\r\n");
  // Each rejected name is listed once, in the order it was added, even though it would have
  // appeared in both files.
  EXPECT_EQ(run.leftOut,
            (std::vector<std::string>{"[evil]", "line\r\nbreak", "", " spaced", "key=value", "tab\there", "#hash"}));
}

}  // namespace
}  // namespace zentrova
