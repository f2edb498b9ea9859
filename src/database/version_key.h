#pragma once
// The version key is the form in which a MAME version is kept in VerAddedList:
// the number part divided by 1000, five characters, then the suffix unchanged
// (0.37b5 gives 0.037b5, 0.106u2 gives 0.106u2, 0.53 gives 0.053, "?" stays "?").
// Keys are compared by their meaning, never as plain text: first the number,
// then the suffix with its digit runs taken as numbers, so 0.037b16 comes after
// 0.037b5, and a version without a suffix comes before the same with one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class ValueList;

// The key of a version text as the data files write it. Any text gives a key;
// one without a leading number gives "00000" followed by the text.
std::string MakeVersionKey(std::string_view version);

// A key (or a typed version text) split into its number and its suffix: when the
// text holds a ".", its first two characters are dropped; the leading digits of
// the rest are the number (without leading zeros, "" for none or zero), what
// follows is the suffix. 0.037b16 gives 37 and "b16"; 0.106 gives 106 and "".
struct VersionParts {
  std::string number;  // decimal digits, no leading zeros; empty means 0
  std::string suffix;
};
VersionParts SplitVersionKey(std::string_view key);

// <0, 0 or >0 as `a` comes before, with or after `b` (see above).
int CompareVersionKeys(std::string_view a, std::string_view b);

// Positions 1..n of `list` in version order (ties keep list order), as the
// search window shows them and as the version search merges its results.
std::vector<int32_t> VersionOrder(const ValueList& list);

}  // namespace zentrova
