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
  }
  // Lines added from a rom list carry one more blank; they read back the same way.
  std::string added = MakeAddedLine("pacman", "Pac-Man", 8);
  EXPECT_EQ(added, "pacman    Pac-Man");
  EXPECT_EQ(RomOfLine(added, 8), "pacman");
  EXPECT_EQ(TitleOfLine(added, 8), "Pac-Man");
  // Any text is a line: a short one gives what it holds.
  EXPECT_EQ(RomOfLine("ab", 8), "ab");
  EXPECT_EQ(TitleOfLine("ab", 8), "");
  EXPECT_EQ(IniRomOfLine("pacman   Pac-Man"), "pacman");
  EXPECT_EQ(IniRomOfLine("lonely"), "lonely");
}

TEST(ResultLine, BuiltFromRecordNumbers) {
  testing::SearchFixture f;
  std::vector<std::string> lines = BuildResultLines(f.db, {0, 4, 9});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "galforce      Galactic Force (World)");
  EXPECT_EQ(lines[1], "puzzlbox      Puzzle Box - Deluxe");
  EXPECT_TRUE(BuildResultLines(f.db, {0}).empty());
}

class ResultSortTest : public ::testing::Test {
 protected:
  static constexpr int32_t w = 9;
  std::vector<std::string> lines = {
      MakeResultLine("zeta", "Alpha Game", w),   MakeResultLine("beta", "Zulu Game", w),
      MakeResultLine("alpha2", "Alpha Game", w), MakeResultLine("alpha", "Alpha Game", w),
      MakeAddedLine("added", "Middle Game", w),  MakeResultLine("gamma", "Beta Game", w),
  };
};

TEST_F(ResultSortTest, ByNameIsByTitleThenRom) {
  std::vector<std::string> sorted = lines;
  SortResultLines(sorted, ResultOrder::ByName, w);
  std::vector<std::string> roms;
  for (const std::string& line : sorted) roms.push_back(RomOfLine(line, w));
  // The line added from a rom list takes its place among the others.
  EXPECT_EQ(roms, (std::vector<std::string>{"alpha", "alpha2", "zeta", "gamma", "added", "beta"}));
}

TEST_F(ResultSortTest, ByRomIsByRomName) {
  std::vector<std::string> sorted = lines;
  SortResultLines(sorted, ResultOrder::ByRom, w);
  std::vector<std::string> roms;
  for (const std::string& line : sorted) roms.push_back(RomOfLine(line, w));
  EXPECT_EQ(roms, (std::vector<std::string>{"added", "alpha", "alpha2", "beta", "gamma", "zeta"}));
}

TEST_F(ResultSortTest, SortingByNameAndBackGivesTheSameLines) {
  std::vector<std::string> byRom = lines;
  SortResultLines(byRom, ResultOrder::ByRom, w);
  std::vector<std::string> again = byRom;
  SortResultLines(again, ResultOrder::ByName, w);
  std::vector<std::string> byName = again;
  SortResultLines(again, ResultOrder::ByRom, w);
  EXPECT_EQ(again, byRom);
  std::vector<std::string> sortedOriginal = lines, sortedByName = byName;
  std::sort(sortedOriginal.begin(), sortedOriginal.end());
  std::sort(sortedByName.begin(), sortedByName.end());
  EXPECT_EQ(sortedByName, sortedOriginal) << "sorting only reorders";
}

}  // namespace
}  // namespace zentrova
