/*
 * Checks that a search form, read by ReadSearchForm against the fixture database and run by
 * RunSearch, finds the expected roms in result order. Each test gets a new SearchFixture, so the
 * fixture index is loaded again for every test. Found wraps the read-and-run path, checks every
 * result line against its rom, and can report whether the version comparison was reset. Case
 * tables cover typed versus chosen combo entries, version comparisons and the items each criterion
 * combo offers.
 */
#include "search/search_request.h"

#include <gtest/gtest.h>

#include "platform/progress.h"
#include "search/result_line.h"
#include "search_fixture.h"

namespace zentrova {
namespace {

using testing::SearchFixture;

class SearchRequestTest : public ::testing::Test {
 protected:
  // The roms found for `form`, in result order.
  std::vector<std::string> Found(const SearchForm& form, bool* reset = nullptr) {
    Progress progress;
    SearchOutcome outcome = RunSearch(f.db, ReadSearchForm(form, f.db, "All"), progress);
    if (reset) *reset = outcome.comparisonReset;
    std::vector<std::string> roms;
    for (const ResultRow& row : outcome.rows) {
      // RomOfLine reads the rom back out of the line's text using the longest rom name length, so
      // a line whose text belongs to another game fails here.
      EXPECT_EQ(RomOfLine(row.line, f.db.MaxRomNameLen()), row.rom) << "each text beside its own game";
      roms.push_back(row.rom);
    }
    return roms;
  }
  // An index of -1 in the cases below is a typed entry, one not chosen from the combo's list.
  static ComboState Chosen(const std::string& text, int index) { return {text, index}; }

  SearchFixture f;
};

TEST_F(SearchRequestTest, TheFixtureIndexLoadsWhole) {
  ASSERT_TRUE(f.loaded.ok) << f.loaded.message;
  EXPECT_TRUE(f.loaded.warnings.empty());
  EXPECT_EQ(f.db.GameCount(), 11);
  // 13 is the length of "longrangeshot", the longest rom name in the fixture.
  EXPECT_EQ(f.db.MaxRomNameLen(), 13);
  // Every record points at its own block of the MAME list.
  std::string list = testing::SearchFixtureText("ListXML");
  // Game numbers run from 1 to GameCount inclusive, and RomNames is indexed the same way.
  for (int32_t i = 1; i <= f.db.GameCount(); ++i) {
    const std::string& record = f.db.Record(i);
    // The ";A" field of a record holds a decimal byte offset into ListXML, and stoul stops at the
    // first non-digit after it.
    size_t offset = std::stoul(record.substr(record.find(";A") + 2));
    // 16 is the length of the tab plus `<machine name="`, so the compared text ends exactly at the
    // rom name.
    EXPECT_EQ(list.substr(offset, 16 + f.db.RomNames()[static_cast<size_t>(i)].size()),
              "\t<machine name=\"" + f.db.RomNames()[static_cast<size_t>(i)])
        << record;
  }
}

TEST_F(SearchRequestTest, ShootersWithoutClones) {
  SearchForm form;
  form.lists[2] = Chosen("Shooter", 4);  // Combo3, genre; its position in the sorted combo
  // Index 2 of the clone combo keeps only parents, and index 1 (the "clones only" case) keeps only
  // clones.
  form.clones = Chosen("Without clone", 2);
  EXPECT_EQ(Found(form), (std::vector<std::string>{"astrofgt", "galforce", "longrangeshot", "skyhawk2", "zaxxonia"}));
}

TEST_F(SearchRequestTest, NoCriterionListsEveryGameInIndexOrder) {
  SearchForm form;
  form.lists[0] = Chosen("All", 0);
  form.available = Chosen("All", 0);
  form.orientation = Chosen("All", 0);
  form.version = Chosen("All", 0);
  std::vector<std::string> all = Found(form);
  ASSERT_EQ(all.size(), 11u);
  // With no criterion, result i is rom i + 1, so the results keep index order.
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], f.db.RomNames()[i + 1]);
}

TEST_F(SearchRequestTest, HowEachControlIsRead) {
  struct Case {
    const char* what;
    SearchForm form;
    std::vector<std::string> roms;
  };
  auto with = [](auto change) {
    SearchForm form;
    change(form);
    return form;
  };
  const std::vector<std::string> none;
  std::vector<Case> cases = {
      {"a typed maker is ignored",
       with([](SearchForm& s) {
         // Only the typed keyword narrows this search, because a typed maker is not read as a
         // criterion.
         s.lists[0] = {"Capcade", -1};
         s.keyword = "  hawk ";
       }),
       {"skyhawk2"}},
      {"a chosen maker counts",
       with([](SearchForm& s) {
         s.lists[0] = {"Capcade", 2};
       }),
       {"brawl", "skyhawk2"}},
      {"a typed orientation is passed as typed", with([](SearchForm& s) {
         s.orientation = {"Sideways", -1};
       }),
       none},
      {"a typed orientation that is a value",
       with([](SearchForm& s) {
         // The trailing space is part of the typed text, and "Vertical " still matches the
         // vertical games.
         s.orientation = {"Vertical ", -1};
       }),
       {"astrofgt", "astrofgta", "galforce", "galforcej", "galforceu", "zaxxonia"}},
      {"a typed availability is no criterion",
       with([](SearchForm& s) {
         s.available = {"x", -1};
         s.keyword = "maze";
       }),
       {"mazerun"}},
      {"unavailable roms",
       with([](SearchForm& s) {
         // The text is empty, so only the chosen index decides this criterion.
         s.available = {"", 2};
         s.lists[2] = {"Shooter", 4};
       }),
       {"astrofgta", "galforcej", "longrangeshot", "zaxxonia"}},
      {"mature games only",
       with([](SearchForm& s) {
         s.mature = {"", 1};
       }),
       {"brawl", "zaxxonia"}},
      {"clones only",
       with([](SearchForm& s) {
         s.clones = {"", 1};
       }),
       {"astrofgta", "galforcej", "galforceu"}},
      {"savestate by its list text",
       with([](SearchForm& s) {
         // The test expects this criterion to be read from the chosen item's text, "Unsupported".
         s.savestate = {"Unsupported", 2};
       }),
       {"brawl", "galforcej", "mazerun", "zaxxonia"}},
      {"savestate All",
       with([](SearchForm& s) {
         s.savestate = {"All", 0};
         s.keyword = "brawl";
       }),
       {"brawl"}},
      {"the keyword matches titles without regard to case",
       with([](SearchForm& s) { s.keyword = "FORCE (j"; }),
       {"galforcej"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.form), c.roms) << c.what;
}

TEST_F(SearchRequestTest, VersionsByComparison) {
  struct Case {
    const char* version;
    const char* comparison;
    std::vector<std::string> roms;
    bool reset;
  } cases[] = {
      {"0.106", "=", {"astrofgt", "puzzlbox"}, false},
      // Greater: 0.251 only; 0.106u1 shares the number 106 and is left out.
      {"0.106", ">", {"brawl", "galforce", "galforcej", "galforceu", "longrangeshot"}, false},
      {"0.106", "<", {"mazerun", "zaxxonia"}, false},
      {"0.106u1", "<", {"mazerun", "zaxxonia"}, false},
      // A typed version that is no item: no criterion with "=", compared with ">".
      {"0.2", "=", {}, false},
      {"0.200", ">", {"brawl", "galforce", "galforcej", "galforceu", "longrangeshot"}, false},
      // "All" is no version, and the comparison stays; a version without a number resets it.
      {"All", ">", {}, false},
      {"beta", ">", {}, true},
  };
  for (const auto& c : cases) {
    SearchForm form;
    form.version = {c.version, -1};
    form.comparison = c.comparison;
    bool reset = false;
    std::vector<std::string> found = Found(form, &reset);
    // In this table an empty list means no version criterion, so all 11 games are expected.
    if (c.roms.empty()) {
      EXPECT_EQ(found.size(), 11u) << c.version << c.comparison;
    } else {
      EXPECT_EQ(found, c.roms) << c.version << c.comparison;
    }
    // Only "beta", a typed version with no number in it, resets the comparison.
    EXPECT_EQ(reset, c.reset) << c.version << c.comparison;
  }
}

TEST_F(SearchRequestTest, CriterionItemsSortedOrInListOrder) {
  // The second argument sorts the items when true and keeps the list order when false; the fixture
  // has no BIOS values, so that combo gets no items.
  EXPECT_EQ(CriterionItems(f.db.GenreList, true), (std::vector<std::string>{"Fighter", "Maze", "Puzzle", "Shooter"}));
  EXPECT_EQ(CriterionItems(f.db.SavestateList, false), (std::vector<std::string>{"Supported", "Unsupported"}));
  EXPECT_EQ(CriterionItems(f.db.ManufacturerList, true),
            (std::vector<std::string>{"Arcadia Systems", "Capcade", "Ferrand & Sons", "Nova Games"}));
  EXPECT_TRUE(CriterionItems(f.db.BiosList, true).empty());
}

}  // namespace
}  // namespace zentrova
