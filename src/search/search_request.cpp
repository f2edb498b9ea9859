/*
 * Turns the search window's form into search criteria, runs the search, and builds result rows. It
 * also lists a value list's items for the form's lists. RunSearch takes the request that
 * ReadSearchForm made, hands it to the version search, and converts the record numbers it returns
 * into rows.
 */
#include "search/search_request.h"

#include <algorithm>

#include "database/game_database.h"
#include "platform/text_trim.h"
#include "search/result_line.h"

namespace zentrova {

namespace {

// A list index below 0 counts as choice 0.
int32_t Choice(const ComboState& combo) { return combo.listIndex < 0 ? 0 : combo.listIndex; }

}  // namespace

SearchRequest ReadSearchForm(const SearchForm& form, const GameDatabase& db, std::string_view allText) {
  SearchRequest request;
  SearchCriteria& c = request.criteria;
  c.Text = std::string(platform::TrimBlanks(form.keyword));
  // form.lists is read in this order: the first list fills Manufacturer, and the eighth fills
  // Controls.
  std::string* firstRow[8] = {&c.Manufacturer, &c.Year,    &c.Genre,   &c.Category,
                              &c.Status,       &c.Players, &c.Buttons, &c.Controls};
  for (size_t i = 0; i < form.lists.size(); ++i) {
    // A typed text is ignored here: only an item of the list counts.
    if (form.lists[i].listIndex >= 1) *firstRow[i] = std::string(platform::TrimBlanks(form.lists[i].text));
  }
  c.Available = Choice(form.available);
  c.Clone = Choice(form.clones);
  c.Mature = Choice(form.mature);
  // Any index other than 0, negative ones included, takes the text here. The first-row lists above
  // need an index of 1 or more.
  if (form.orientation.listIndex != 0) c.Orientation = std::string(platform::TrimBlanks(form.orientation.text));
  if (form.driver.listIndex != 0) c.Driver = std::string(platform::TrimBlanks(form.driver.text));
  if (!platform::TrimBlanks(form.savestate.text).empty() && !db.SavestateList.empty()) {
    c.Savestate = db.SavestateList.Find(form.savestate.text);
  }
  // The text of the all item passes no version text, so `versionText` stays empty.
  if (form.version.text != allText) request.versionText = form.version.text;
  // Any comparison other than ">" or "<" leaves the request's default.
  if (form.comparison == ">") {
    request.comparison = VersionComparison::After;
  } else if (form.comparison == "<") {
    request.comparison = VersionComparison::Before;
  }
  return request;
}

SearchOutcome RunSearch(const GameDatabase& db, const SearchRequest& request, Progress& progress) {
  VersionSearchResult found =
      SearchGamesByVersion(db, request.criteria, request.versionText, request.comparison, progress);
  SearchOutcome outcome;
  outcome.comparisonReset = found.comparisonReset;
  outcome.rows = BuildResultRows(db, found.records);
  return outcome;
}

std::vector<std::string> CriterionItems(const ValueList& list, bool sorted) {
  const std::vector<std::string>& values = list.Values();
  // The items start at element 1 of Values, so element 0 is never offered.
  std::vector<std::string> items(values.begin() + 1, values.end());
  if (sorted) std::sort(items.begin(), items.end());
  return items;
}

}  // namespace zentrova
