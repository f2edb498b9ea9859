/*
 * Loads a hand-written 11-game index fixture with ParseIndex and runs SearchGames and
 * SearchGamesByVersion against it. Each result is a vector that starts with 0, followed by the
 * record numbers found. One table maps each kind of criterion (text, list values, three-state
 * flags, version position) to the expected games. A second table covers the version comparisons,
 * which return games grouped by version rather than by record number.
 */
#include "database/game_search.h"

#include <gtest/gtest.h>

#include "database/game_database.h"
#include "database/game_record.h"
#include "database/index_file.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"

namespace zentrova {
namespace {

// The hand-written index: 11 games.
//  1 pacman    Midway license  clone -  available  V1  K 0.001
//  2 puckman   Namco           clone of pacman     V1  K 0.001
//  3 mspacman  Midway                   available  V1  K 0.020
//  4 galaga    Namco                               V2  K 0.010
//  5 galagao   Namco   clone of galaga, mature, available  V2  K 0.037b16
//  6 sf2       Capcom                              V1  K 0.106
//  7 sf2ua     Capcom  clone of sf2     available  V1  K 0.106u1
//  8 dkong     Nintendo                            V2  K 0.037b5
//  9 qix       Taito (position 10)                 V#  K 0.111
// 10 rtype     Irem (position 12)                  V#  K ?
// 11 newgame   every field a placeholder
class GameSearch : public ::testing::Test {
 protected:
  // If the fixture cannot be read or parsed, the ASSERT in SetUp stops each test before it
  // searches a half-filled store.
  void SetUp() override {
    auto bytes = platform::ReadFileBytes(ZENTROVA_FIXTURES "/database/Index");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(ParseIndex(db, *bytes).ok);
  }
  // Progress is shared across calls, so the last search's counters stay readable afterwards.
  std::vector<int32_t> Find(const SearchCriteria& c) { return SearchGames(db, c, progress); }

  GameDatabase db;
  Progress progress;
};

// Prepends the leading 0 that every search result starts with, even when nothing matches.
std::vector<int32_t> Result(std::initializer_list<int32_t> found) {
  std::vector<int32_t> result = {0};
  result.insert(result.end(), found);
  return result;
}

// Text matches the rom name or the description, ignoring case and without trimming. It never
// reaches later fields, so "C4" finds nothing. Manufacturer must match exactly, including case.
// For the flags, 1 means yes and 2 means no, while 3 matches nothing. VerAdded is a list position,
// and 0 or -1 means no filter.
TEST_F(GameSearch, CriteriaTable) {
  struct Case {
    const char* name;
    SearchCriteria criteria;
    std::vector<int32_t> expected;
  };
  // Builds each case's criteria from defaults by applying one setter lambda, so each row shows
  // only what it changes.
  auto with = [](auto set) {
    SearchCriteria c;
    set(c);
    return c;
  };
  const Case cases[] = {
      {"no criterion", {}, Result({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
      {"text in rom names, any case", with([](auto& c) { c.Text = "PAC"; }), Result({1, 3})},
      {"text in a description only", with([](auto& c) { c.Text = "fighter ii"; }), Result({6, 7})},
      {"text is not trimmed", with([](auto& c) { c.Text = " pac"; }), Result({3})},
      {"text in rom name or description", with([](auto& c) { c.Text = "man"; }), Result({1, 2, 3})},
      {"text ends at the description", with([](auto& c) { c.Text = "C4"; }), Result({})},
      {"text found nowhere", with([](auto& c) { c.Text = "zzz"; }), Result({})},
      {"manufacturer at position 1", with([](auto& c) { c.Manufacturer = "Namco"; }), Result({2, 4, 5})},
      {"manufacturer at position 10", with([](auto& c) { c.Manufacturer = "Taito"; }), Result({9})},
      {"manufacturer in other case", with([](auto& c) { c.Manufacturer = "namco"; }), Result({})},
      {"manufacturer not in the list", with([](auto& c) { c.Manufacturer = "Sunsoft"; }), Result({})},
      {"manufacturer no game has", with([](auto& c) { c.Manufacturer = "Sega"; }), Result({})},
      {"clones", with([](auto& c) { c.Clone = 1; }), Result({2, 5, 7})},
      {"no clones", with([](auto& c) { c.Clone = 2; }), Result({1, 3, 4, 6, 8, 9, 10, 11})},
      {"clone value 3", with([](auto& c) { c.Clone = 3; }), Result({})},
      {"available", with([](auto& c) { c.Available = 1; }), Result({1, 3, 5, 7})},
      {"not available", with([](auto& c) { c.Available = 2; }), Result({2, 4, 6, 8, 9, 10, 11})},
      {"available value 3", with([](auto& c) { c.Available = 3; }), Result({})},
      {"mature", with([](auto& c) { c.Mature = 1; }), Result({5})},
      {"mature value 3", with([](auto& c) { c.Mature = 3; }), Result({})},
      {"savestate 1", with([](auto& c) { c.Savestate = 1; }), Result({1, 2, 3, 6, 7})},
      {"savestate 2", with([](auto& c) { c.Savestate = 2; }), Result({4, 5, 8})},
      {"savestate 3", with([](auto& c) { c.Savestate = 3; }), Result({})},
      {"version position", with([](auto& c) { c.VerAdded = 1; }), Result({1, 2})},
      {"version 0 is no criterion", with([](auto& c) { c.VerAdded = 0; }), Result({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
      {"version -1 is no criterion", with([](auto& c) { c.VerAdded = -1; }),
       Result({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
      {"year and genre", with([](auto& c) {
         c.Year = "1981";
         c.Genre = "Shooter";
       }),
       Result({4, 5})},
      {"category", with([](auto& c) { c.Category = "Fighter / Versus"; }), Result({6, 7})},
      {"status", with([](auto& c) { c.Status = "imperfect"; }), Result({5, 10})},
      {"players", with([](auto& c) { c.Players = "1P"; }), Result({8})},
      {"buttons", with([](auto& c) { c.Buttons = "2"; }), Result({9, 10})},
      {"controls", with([](auto& c) { c.Controls = "joy8way"; }), Result({4, 5, 6, 7, 10})},
      {"orientation", with([](auto& c) { c.Orientation = "Horizontal"; }), Result({6, 7, 9, 10})},
      {"driver", with([](auto& c) { c.Driver = "galaga.c"; }), Result({4, 5})},
      {"clone of a maker", with([](auto& c) {
         c.Clone = 1;
         c.Manufacturer = "Capcom";
       }),
       Result({7})},
      {"contradicting criteria", with([](auto& c) {
         c.Clone = 1;
         c.Manufacturer = "Nintendo";
       }),
       Result({})},
      {"text, list and flag", with([](auto& c) {
         c.Text = "galaga";
         c.Driver = "galaga.c";
         c.Available = 1;
       }),
       Result({5})},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.criteria), c.expected) << c.name;
}

// A store with no games still returns the leading 0, with or without text.
TEST_F(GameSearch, EmptyStoreFindsNothing) {
  GameDatabase empty;
  EXPECT_EQ(SearchGames(empty, {}, progress), Result({}));
  SearchCriteria c;
  c.Text = "a";
  EXPECT_EQ(SearchGames(empty, c, progress), Result({}));
}

// Record 4, galaga, gets two marks appended, which makes it available. The progress counters end
// at their maximum after the search.
TEST_F(GameSearch, MarksAtTheEndAndProgress) {
  db.MutableRecord(4) += "**";
  SearchCriteria c;
  c.Available = 1;
  EXPECT_EQ(Find(c), Result({1, 3, 4, 5, 7}));
  EXPECT_EQ(progress.ProgressMax, 140);
  EXPECT_EQ(progress.ProgressValue, 140);
}

TEST_F(GameSearch, VersionComparisons) {
  struct Case {
    const char* name;
    const char* version;
    VersionComparison comparison;
    std::vector<int32_t> expected;
    bool reset;
  };
  const Case cases[] = {
      {"equal", "0.106", VersionComparison::Equal, Result({6}), false},
      {"equal to a text not listed", "0.999", VersionComparison::Equal, Result({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
       false},
      {"no version", "", VersionComparison::After, Result({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), false},
      {"after a beta leaves out its other betas", "0.037b5", VersionComparison::After, Result({6, 7, 9}), false},
      {"before a beta, version by version", "0.037b5", VersionComparison::Before, Result({1, 2, 4, 3}), false},
      {"after a release leaves out its updates", "0.106", VersionComparison::After, Result({9}), false},
      {"before an update leaves out its release", "0.106u1", VersionComparison::Before, Result({1, 2, 4, 3, 8, 5}),
       false},
      {"after a typed text not listed", "0.999", VersionComparison::After, Result({}), false},
      {"before a typed text not listed", "0.015", VersionComparison::Before, Result({1, 2, 4}), false},
      {"a text without number", "?", VersionComparison::After, Result({10}), true},
  };
  for (const Case& c : cases) {
    VersionSearchResult found = SearchGamesByVersion(db, {}, c.version, c.comparison, progress);
    EXPECT_EQ(found.records, c.expected) << c.name;
    EXPECT_EQ(found.comparisonReset, c.reset) << c.name;
  }
  SearchCriteria clones;
  clones.Clone = 1;
  // Among the clones (2, 5, 7), only sf2ua's 0.106u1 is after 0.037b5, because 5's 0.037b16 is a
  // beta of the same version.
  EXPECT_EQ(SearchGamesByVersion(db, clones, "0.037b5", VersionComparison::After, progress).records, Result({7}));
  clones.VerAdded = 1;  // ignored: the version text decides
  EXPECT_EQ(SearchGamesByVersion(db, clones, "0.037b5", VersionComparison::After, progress).records, Result({7}));
}

}  // namespace
}  // namespace zentrova
