#include "database/game_search.h"

#include "database/game_database.h"
#include "database/game_record.h"
#include "database/text_fold.h"
#include "database/version_key.h"
#include "platform/progress.h"

namespace zentrova {

namespace {

constexpr int64_t kProgressMax = 140;
constexpr int64_t kProgressResult = 130;

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = FoldAscii(c);
  return lower;
}

// Whether `haystack`, its ASCII letters folded, contains `needle` (already folded).
bool ContainsFolded(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return false;
  const char first = needle.front();
  const size_t last = haystack.size() - needle.size();
  for (size_t i = 0; i <= last; ++i) {
    if (FoldAscii(haystack[i]) != first) continue;
    size_t j = 1;
    while (j < needle.size() && FoldAscii(haystack[i + j]) == needle[j]) ++j;
    if (j == needle.size()) return true;
  }
  return false;
}

// `accented`: the text holds letters beyond ASCII, so the record's texts are
// decoded and folded whole (UTF-8 or Windows-1252 alike); otherwise folding the
// ASCII bytes is enough, as no other byte can be part of an ASCII match.
bool TextMatches(std::string_view record, std::string_view lowerText, bool accented) {
  auto contains = [&](std::string_view text) {
    return accented ? FoldedText(text).find(lowerText) != std::string::npos : ContainsFolded(text, lowerText);
  };
  size_t semicolon = record.find(';');
  std::string_view romName = semicolon == std::string_view::npos ? std::string_view() : record.substr(0, semicolon);
  if (contains(romName)) return true;
  size_t b = FindFieldMarker(record, 'B');
  if (b == std::string_view::npos) return false;
  size_t c = FindFieldMarker(record, 'C', b + 2);
  std::string_view description = record.substr(b + 2, c == std::string_view::npos ? std::string_view::npos : c - b - 2);
  return contains(description);
}

// The character after the first ";" + letter; 0 when the marker is missing or
// ends the record.
char CharAfterMarker(std::string_view record, char letter) {
  size_t p = FindFieldMarker(record, letter);
  if (p == std::string_view::npos || p + 2 >= record.size()) return 0;
  return record[p + 2];
}

// 1: the field holds a value (not its "#" tag); 2: it holds its tag.
bool FlagMatches(std::string_view record, char letter, int32_t wanted) {
  size_t p = FindFieldMarker(record, letter);
  if (p == std::string_view::npos) return false;
  bool tagged = p + 2 < record.size() && record[p + 2] == '#';
  return wanted == 1 ? !tagged : tagged;
}

struct ListTest {
  char letter;
  int32_t position;
};

// The criteria turned into what each record is tested against.
struct PreparedSearch {
  bool any = false;         // at least one criterion given
  bool impossible = false;  // a criterion that no game can meet
  std::string lowerText;
  bool accentedText = false;
  std::vector<ListTest> lists;
  int32_t available = 0, clone = 0, mature = 0, savestate = 0;

  bool Matches(std::string_view record) const {
    if (available != 0 && HasAvailabilityMark(record) != (available == 1)) return false;
    for (const ListTest& test : lists) {
      if (MarkedPosition(record, test.letter) != test.position) return false;
    }
    if (clone != 0 && !FlagMatches(record, 'S', clone)) return false;
    if (mature != 0 && !FlagMatches(record, 'L', mature)) return false;
    if (savestate != 0 && CharAfterMarker(record, 'V') != static_cast<char>('0' + savestate)) return false;
    if (!lowerText.empty() && !TextMatches(record, lowerText, accentedText)) return false;
    return true;
  }
};

PreparedSearch Prepare(const GameDatabase& db, const SearchCriteria& c) {
  PreparedSearch s;
  if (!c.Text.empty()) {
    s.any = true;
    s.accentedText = HasNonAscii(c.Text);
    s.lowerText = s.accentedText ? FoldedText(c.Text) : LowerAscii(c.Text);
  }
  const std::pair<const std::string*, char> lists[] = {
      {&c.Manufacturer, 'C'}, {&c.Year, 'D'},    {&c.Genre, 'I'},    {&c.Category, 'J'},    {&c.Status, 'H'},
      {&c.Players, 'O'},      {&c.Buttons, 'F'}, {&c.Controls, 'G'}, {&c.Orientation, 'E'}, {&c.Driver, 'N'},
  };
  for (const auto& [value, letter] : lists) {
    if (value->empty()) continue;
    s.any = true;
    int32_t position = db.ListForField(letter)->Find(*value);
    if (position == 0) s.impossible = true;
    s.lists.push_back({letter, position});
  }
  auto flag = [&](int32_t value, int32_t& into) {
    if (value == 0) return;
    s.any = true;
    if (value != 1 && value != 2) s.impossible = true;
    into = value;
  };
  flag(c.Available, s.available);
  flag(c.Clone, s.clone);
  flag(c.Mature, s.mature);
  flag(c.Savestate, s.savestate);
  if (c.VerAdded > 0) {
    s.any = true;
    s.lists.push_back({'K', c.VerAdded});
  }
  return s;
}

}  // namespace

std::vector<int32_t> SearchGames(const GameDatabase& db, const SearchCriteria& criteria, Progress& progress) {
  progress.ProgressMax = kProgressMax;
  progress.ProgressValue = 0;
  PreparedSearch search = Prepare(db, criteria);
  const int32_t games = db.GameCount();
  const std::vector<std::string>& records = db.GameRecords();

  std::vector<int32_t> result(1, 0);
  if (!search.any) {
    result.resize(static_cast<size_t>(games) + 1);
    for (int32_t i = 1; i <= games; ++i) result[static_cast<size_t>(i)] = i;
  } else if (!search.impossible) {
    for (int32_t i = 1; i <= games; ++i) {
      if (search.Matches(records[static_cast<size_t>(i)])) result.push_back(i);
    }
  }
  progress.ProgressValue = kProgressResult;
  progress.YieldNow();
  progress.ProgressValue = kProgressMax;
  progress.YieldNow();
  return result;
}

VersionSearchResult SearchGamesByVersion(const GameDatabase& db, SearchCriteria criteria, std::string_view versionText,
                                         VersionComparison comparison, Progress& progress) {
  VersionSearchResult result;
  const ValueList& versions = db.VerAddedList;
  int32_t chosen = 0;
  if (!versionText.empty()) {
    chosen = versions.Find(versionText);
    if (chosen == 0) chosen = -1;  // not listed: no criterion for "equal"
  }
  bool compare = chosen != 0 && comparison != VersionComparison::Equal;
  if (compare && SplitVersionKey(versionText).number.empty()) {
    compare = false;
    result.comparisonReset = true;
  }
  if (!compare) {
    criteria.VerAdded = chosen;
    result.records = SearchGames(db, criteria, progress);
    return result;
  }

  // Rank of each position taken, in version order; a value listed twice is
  // searched by its first position, as a lookup by text finds it.
  // "After" and "before" compare version numbers only, strictly: every version
  // sharing the chosen number (0.106u1 beside 0.106) is left out either way.
  const std::string chosenNumber = SplitVersionKey(versionText).number;
  auto compareNumbers = [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  };
  std::vector<int32_t> rank(static_cast<size_t>(versions.UpperBound()) + 1, -1);
  int32_t ranks = 0;
  for (int32_t position : VersionOrder(versions)) {
    const std::string& key = versions[position];
    const std::string number = SplitVersionKey(key).number;
    if (number.empty()) continue;
    int order = compareNumbers(number, chosenNumber);
    if (comparison == VersionComparison::After ? order <= 0 : order >= 0) continue;
    int32_t first = versions.Find(key);
    if (rank[static_cast<size_t>(first)] < 0) rank[static_cast<size_t>(first)] = ranks++;
  }

  criteria.VerAdded = 0;
  std::vector<int32_t> found = ranks > 0 ? SearchGames(db, criteria, progress) : std::vector<int32_t>(1, 0);
  std::vector<std::vector<int32_t>> byVersion(static_cast<size_t>(ranks));
  for (size_t i = 1; i < found.size(); ++i) {
    int32_t position = MarkedPosition(db.Record(found[i]), 'K');
    if (position > 0 && position < static_cast<int32_t>(rank.size()) && rank[static_cast<size_t>(position)] >= 0) {
      byVersion[static_cast<size_t>(rank[static_cast<size_t>(position)])].push_back(found[i]);
    }
  }
  result.records.assign(1, 0);
  for (const std::vector<int32_t>& games : byVersion)
    result.records.insert(result.records.end(), games.begin(), games.end());
  return result;
}

}  // namespace zentrova
