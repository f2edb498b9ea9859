/*
 * Checks the two picker lists built from the fixture database, which hold one "rom - title" and
 * one "title - rom" item per game. It also checks that parsing either text and writing the other
 * keeps the same rom.
 */
#include "search/pickers.h"

#include <gtest/gtest.h>

#include "search_fixture.h"

namespace zentrova {
namespace {

TEST(Pickers, OneItemOfEachKindPerGame) {
  testing::SearchFixture f;
  PickerItems items = MakePickerItems(f.db);
  ASSERT_EQ(items.byRom.size(), 11u);
  ASSERT_EQ(items.byTitle.size(), 11u);
  EXPECT_EQ(items.byRom[0], "astrofgt - Astro Fighter");
  EXPECT_EQ(items.byTitle[8], "Puzzle Box - Deluxe - puzzlbox");
}

// A title holding " - ", such as "Puzzle Box - Deluxe", still parses back to puzzlbox from both
// sides, and an empty title survives the round trip.
TEST(Pickers, EachPickerSetsTheOther) {
  struct Case {
    const char* romText;
    const char* titleText;
  } cases[] = {
      {"puzzlbox - Puzzle Box - Deluxe", "Puzzle Box - Deluxe - puzzlbox"},
      {"pacman - Pac-Man", "Pac-Man - pacman"},
      {"a - ", " - a"},
  };
  for (const auto& c : cases) {
    auto fromRom = ParseRomPickerText(c.romText);
    ASSERT_TRUE(fromRom) << c.romText;
    EXPECT_EQ(TitlePickerText(*fromRom), c.titleText);
    auto fromTitle = ParseTitlePickerText(c.titleText);
    ASSERT_TRUE(fromTitle) << c.titleText;
    EXPECT_EQ(RomPickerText(*fromTitle), c.romText);
    EXPECT_EQ(fromRom->rom, fromTitle->rom);
  }
}

// A text without a dash gives nothing, while a leading or trailing dash parses to an empty rom.
TEST(Pickers, TextsThatNameNoGame) {
  EXPECT_FALSE(ParseRomPickerText("pacman"));
  EXPECT_FALSE(ParseTitlePickerText("pacman"));
  EXPECT_FALSE(ParseRomPickerText(""));
  auto dashFirst = ParseRomPickerText("-x");
  ASSERT_TRUE(dashFirst);
  EXPECT_EQ(dashFirst->rom, "");
  auto dashLast = ParseTitlePickerText("x -");
  ASSERT_TRUE(dashLast);
  EXPECT_EQ(dashLast->rom, "");
}

}  // namespace
}  // namespace zentrova
