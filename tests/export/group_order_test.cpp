/*
 * Checks OrderGroupEntries against a plain sort by value, then title, then record, over one set of
 * games listed twice, once by genre and once by year. Titles are ranked once with TitleRanks, and
 * the same ranks must serve both lists because both hold the same games in the same order. It also
 * checks that valueIds gives equal ids to equal values and to no others.
 */
#include "export/group_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace zentrova {
namespace {

// The group pages list their games by value, then title, then record.
TEST(GroupOrder, ValueThenTitleThenRecord) {
  // The same games under two kinds: one value each, titles shared.
  struct Game {
    const char* title;
    int32_t record;
    const char* genre;
    const char* year;
  } games[] = {
      {"Zaxxon", 7, "Shooter", "1982"}, {"Pac-Man", 3, "Maze", "1980"},  {"pac-man", 4, "Maze", ""},
      {"Pac-Man", 2, "Maze", "1980"},   {"Brawl", 9, "", "1990"},        {"\xC3\x89lite", 5, "Shooter", "1984"},
      {"Elite", 6, "shooter", "1984"},  {"Astro", 1, "Shooter", "198?"}, {"Astro", 8, "Maze", "1980"},
  };
  std::vector<GroupEntry> byGenre, byYear;
  for (const Game& g : games) {
    auto game = std::make_shared<GroupGame>(GroupGame{g.title, "", g.record, g.genre, "", "", g.year});
    byGenre.push_back({g.genre, game});
    byYear.push_back({g.year, game});
  }
  std::vector<uint32_t> titleRanks = TitleRanks(byGenre);
  EXPECT_EQ(titleRanks, TitleRanks(byYear));

  for (const std::vector<GroupEntry>* entries : {&byGenre, &byYear}) {
    std::vector<uint32_t> expected(entries->size());
    std::iota(expected.begin(), expected.end(), 0u);
    // Values and titles compare byte by byte here, so "Elite" and "shooter" sort apart from the
    // forms spelt with other case, and the empty value comes first.
    std::sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
      const GroupEntry& x = (*entries)[a];
      const GroupEntry& y = (*entries)[b];
      if (x.value != y.value) return x.value < y.value;
      if (x.game->title != y.game->title) return x.game->title < y.game->title;
      return x.game->record < y.game->record;
    });
    GroupOrder order = OrderGroupEntries(*entries, titleRanks);
    EXPECT_EQ(order.entries, expected);
    // Equal values, and only those, share an id.
    for (size_t a = 0; a < entries->size(); ++a)
      for (size_t b = 0; b < entries->size(); ++b)
        EXPECT_EQ(order.valueIds[a] == order.valueIds[b], (*entries)[a].value == (*entries)[b].value) << a << " " << b;
  }
}

}  // namespace
}  // namespace zentrova
