#include <gtest/gtest.h>

#include "search/result_line.h"
#include "search/result_sort.h"
#include "search_fixture.h"

namespace zentrova {
namespace {

TEST(ResultLine, RomColumnAndReadingBack) {
  struct Case {
    const char* rom;
    const char* title;
    int32_t w;
    const char* line;
    const char* romBack;
    const char* titleBack;
  } cases[] = {
      {"pacman", "Pac-Man", 8, "pacman   Pac-Man", "pacman", "Pac-Man"},
      {"mspacman", "Ms. Pac-Man", 8, "mspacman Ms. Pac-Man", "mspacman", "Ms. Pac-Man"},
      {"toolongname", "Cut", 4, "tooloCut", "tool", "oCut"},
      {"a", "", 3, "a   ", "a", ""},
      {"", "Title only", 2, "   Title only", "", "Title only"},
  };
  for (const auto& c : cases) {
    std::string line = MakeResultLine(c.rom, c.title, c.w);
    EXPECT_EQ(line, c.line) << c.rom;
    EXPECT_EQ(RomOfLine(line, c.w), c.romBack) << c.rom;
    EXPECT_EQ(TitleOfLine(line, c.w), c.titleBack) << c.rom;
    // The row keeps its game whole beside the text, even where the text cuts it.
    ResultRow row = MakeResultRow(7, c.rom, c.title, c.w);
    EXPECT_EQ(row.line, c.line) << c.rom;
    EXPECT_EQ(row.rom, c.rom);
    EXPECT_EQ(row.title, c.title);
    EXPECT_TRUE(row.IsGame());
  }
  // Lines added from a rom list carry one more blank; they read back the same way.
  std::string added = MakeAddedLine("pacman", "Pac-Man", 8);
  EXPECT_EQ(added, "pacman    Pac-Man");
  EXPECT_EQ(RomOfLine(added, 8), "pacman");
  EXPECT_EQ(TitleOfLine(added, 8), "Pac-Man");
  // Any text is a line: a short one gives what it holds.
  EXPECT_EQ(RomOfLine("ab", 8), "ab");
  EXPECT_EQ(TitleOfLine("ab", 8), "");
  ResultRow addedRow = MakeAddedRow(5, "pacman", " Pac-Man ", 8);
  EXPECT_EQ(addedRow.line, "pacman     Pac-Man ");
  EXPECT_EQ(addedRow.title, "Pac-Man") << "the title as a reader of the line takes it";
  EXPECT_EQ(addedRow.record, 5);
  // A message stands for no game, whatever its text looks like.
  ResultRow message = MakeMessageRow("pacman   Pac-Man");
  EXPECT_FALSE(message.IsGame());
  EXPECT_EQ(message.rom, "");
  EXPECT_EQ(message.line, "pacman   Pac-Man");
}

// An action takes the selected games, or every game when none is selected;
// message rows and positions past the end give no rom.
TEST(ResultLine, RomsActedOnAreTheSelectedGamesOrAll) {
  const std::vector<ResultRow> rows = {
      MakeResultRow(1, "astrofgt", "Astro Fighter", 8), MakeMessageRow("NO ROM FOUND !"),
      MakeResultRow(4, "galforce", "Galactic Force", 8), MakeAddedRow(9, "zaxxonia", "Zaxxonia", 8)};
  struct Case {
    std::vector<int> selected;
    std::vector<std::string> roms;
  } cases[] = {
      {{}, {"astrofgt", "galforce", "zaxxonia"}},
      {{1}, {}},
      {{0, 2}, {"astrofgt", "galforce"}},
      {{3, 4, 9}, {"zaxxonia"}},
  };
  for (const Case& c : cases) EXPECT_EQ(RomsActedOn(rows, c.selected), c.roms) << c.selected.size();
  EXPECT_TRUE(RomsActedOn({MakeMessageRow("NO ROM FOUND !")}, {}).empty());
}

TEST(ResultLine, BuiltFromRecordNumbers) {
  testing::SearchFixture f;
  std::vector<ResultRow> rows = BuildResultRows(f.db, {0, 4, 9});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (ResultRow{"galforce      Galactic Force (World)", "galforce", "Galactic Force (World)", 4}));
  EXPECT_EQ(rows[1], (ResultRow{"puzzlbox      Puzzle Box - Deluxe", "puzzlbox", "Puzzle Box - Deluxe", 9}));
  EXPECT_TRUE(BuildResultRows(f.db, {0}).empty());
  // A record the index does not hold stands for no game.
  for (int32_t unknown : {-1, 0, 999}) EXPECT_FALSE(BuildResultRows(f.db, {0, unknown})[0].IsGame()) << unknown;
}

class ResultSortTest : public ::testing::Test {
 protected:
  static constexpr int32_t w = 9;
  std::vector<ResultRow> rows = {
      MakeResultRow(1, "zeta", "Alpha Game", w),   MakeResultRow(2, "beta", "Zulu Game", w),
      MakeResultRow(3, "alpha2", "Alpha Game", w), MakeResultRow(4, "alpha", "Alpha Game", w),
      MakeAddedRow(5, "added", "Middle Game", w),  MakeResultRow(6, "gamma", "Beta Game", w),
  };

  // The roms as the texts show them; each text still beside its own game.
  static std::vector<std::string> Roms(const std::vector<ResultRow>& sorted) {
    std::vector<std::string> roms;
    for (const ResultRow& row : sorted) {
      EXPECT_EQ(RomOfLine(row.line, w), row.rom);
      roms.push_back(RomOfLine(row.line, w));
    }
    return roms;
  }
};

TEST_F(ResultSortTest, ByNameIsByTitleThenRom) {
  std::vector<ResultRow> sorted = rows;
  SortResultRows(sorted, ResultOrder::ByName);
  // The row added from a rom list takes its place among the others.
  EXPECT_EQ(Roms(sorted), (std::vector<std::string>{"alpha", "alpha2", "zeta", "gamma", "added", "beta"}));
}

TEST_F(ResultSortTest, ByRomIsByRomName) {
  std::vector<ResultRow> sorted = rows;
  SortResultRows(sorted, ResultOrder::ByRom);
  EXPECT_EQ(Roms(sorted), (std::vector<std::string>{"added", "alpha", "alpha2", "beta", "gamma", "zeta"}));
}

TEST_F(ResultSortTest, SortingByNameAndBackGivesTheSameLines) {
  std::vector<ResultRow> byRom = rows;
  SortResultRows(byRom, ResultOrder::ByRom);
  std::vector<ResultRow> again = byRom;
  SortResultRows(again, ResultOrder::ByName);
  std::vector<ResultRow> byName = again;
  SortResultRows(again, ResultOrder::ByRom);
  EXPECT_EQ(again, byRom);
  auto byRecord = [](const ResultRow& a, const ResultRow& b) { return a.record < b.record; };
  std::vector<ResultRow> sortedOriginal = rows, sortedByName = byName;
  std::sort(sortedOriginal.begin(), sortedOriginal.end(), byRecord);
  std::sort(sortedByName.begin(), sortedByName.end(), byRecord);
  EXPECT_EQ(sortedByName, sortedOriginal) << "sorting only reorders";
}

}  // namespace
}  // namespace zentrova
