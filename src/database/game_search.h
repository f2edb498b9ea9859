#pragma once
// The multi-criteria search over the records in memory. A criterion left at its
// "not given" value (empty text, 0) is no criterion; a game is found when it
// matches every criterion given. The result holds the record numbers of the
// games found in ascending order from element 1 on; element 0 is 0 and carries
// nothing, so the result's size minus one is the number found. With no criterion
// at all every game is found.
//
// Matching rules:
// - Text: the lower-cased rom name (the record before its first ";") or the
//   lower-cased description (after the first ";B" up to the next ";C") contains
//   the lower-cased Text; only ASCII letters are folded, nothing is trimmed.
// - A list text (Manufacturer ... Controls, Orientation, Driver) is looked up in
//   its value list exactly, case included; the game's field must hold that
//   position (the marker ";C12;"). A text not in its list matches no game.
// - Available: 1, the record ends with "*"; 2, it does not.
// - Clone / Mature: 1, the character after ";S" / ";L" is not "#"; 2, it is.
// - Savestate: 1, the character after ";V" is "1"; 2, it is "2".
//   For these four, any other non-zero value matches no game.
// - VerAdded: a position in VerAddedList above 0 that the ";K" field must hold;
//   0 or below is no criterion.
// The search reads the store only; it reports progress on the scale 0..140 and
// is never cancelled.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/progress.h"

namespace zentrova {

class GameDatabase;

struct SearchCriteria {
  std::string Text;
  std::string Manufacturer;
  std::string Year;
  std::string Genre;
  std::string Category;
  std::string Status;
  std::string Players;
  std::string Buttons;
  std::string Controls;
  int32_t Available = 0;
  int32_t Clone = 0;
  int32_t Mature = 0;
  std::string Orientation;
  std::string Driver;
  int32_t Savestate = 0;
  int32_t VerAdded = 0;
};

std::vector<int32_t> SearchGames(const GameDatabase& db, const SearchCriteria& criteria, Progress& progress);

// How a chosen version limits the search.
enum class VersionComparison { Equal, After, Before };

struct [[nodiscard]] VersionSearchResult {
  std::vector<int32_t> records;  // element 0 carries nothing, as for SearchGames
  // The chosen version has no number above 0, so an "after" or "before" search
  // was run as an "equal" one; the window shows "=" again.
  bool comparisonReset = false;
};

// SearchGames with the version criterion given as a version key text (empty for
// none; the window passes its "All" item as empty) and a comparison; the
// criteria's own VerAdded is ignored.
// - Equal: the games of that key's first position in VerAddedList; a text that is
//   not in the list gives no version criterion.
// - After / Before: the games of every listed key whose number is above 0 and
//   strictly greater / smaller than the chosen text's number (so versions with
//   the chosen number, suffixes included, are left out); the chosen text need
//   not be in the list. The result
//   holds the games version by version in version order, each version's games in
//   record order. A chosen text whose number is 0 is searched as Equal.
VersionSearchResult SearchGamesByVersion(const GameDatabase& db, SearchCriteria criteria, std::string_view versionText,
                                         VersionComparison comparison, Progress& progress);

}  // namespace zentrova
