#pragma once
// From what the search window's criteria controls hold to a search of the game
// store, and from the games found to the result list.
//
// A combo box is given as its text and the position of its chosen item (0 the
// "All" item, -1 a typed text that is no item). The eight value lists of the first
// row (manufacturer .. controls) take only a chosen item; orientation and driver
// also take a typed text as it stands; the three fixed choices take their
// position; the savestate choice is looked up in SavestateList; the version text
// is compared by its number with "<" and ">" and looked up with anything else.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/game_search.h"
#include "platform/progress.h"
#include "search/result_line.h"

namespace zentrova {

class GameDatabase;
class ValueList;

struct ComboState {
  std::string text;
  int listIndex = -1;
};

struct SearchForm {
  std::string keyword;
  // Manufacturer, year, genre, category, status, players, buttons, controls.
  std::array<ComboState, 8> lists;
  ComboState available;
  ComboState clones;
  ComboState mature;
  ComboState orientation;
  ComboState driver;
  ComboState savestate;
  ComboState version;
  std::string comparison;  // of the version: "=", ">" or "<"
};

struct SearchRequest {
  SearchCriteria criteria;
  std::string versionText;  // empty: no version criterion
  VersionComparison comparison = VersionComparison::Equal;
};

// `allText` is the "All" item of the language in force; as a version it means none.
SearchRequest ReadSearchForm(const SearchForm& form, const GameDatabase& db, std::string_view allText);

struct [[nodiscard]] SearchOutcome {
  std::vector<ResultRow> rows;   // one row per game found, in result order
  bool comparisonReset = false;  // the window shows "=" again
};

SearchOutcome RunSearch(const GameDatabase& db, const SearchRequest& request, Progress& progress);

// The values 1..n of a list as a criterion combo lists them after its "All":
// sorted in byte order, or in list order.
std::vector<std::string> CriterionItems(const ValueList& list, bool sorted);

}  // namespace zentrova
