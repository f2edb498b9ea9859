/*
 * Turns version texts into keys and orders the keys by meaning rather than by text. MakeVersionKey
 * writes the number part divided by 1000, fitted to five characters, followed by the suffix.
 * SplitVersionKey reverses that into a digit run and a suffix. CompareVersionKeys compares the
 * numbers by value and, only on a tie, compares the suffixes through CompareSuffixes. VersionOrder
 * sorts every position of a ValueList with that comparison. All number work is done on digit
 * strings, so no length of number can overflow.
 */
#include "database/version_key.h"

#include <algorithm>

#include "database/value_list.h"

namespace zentrova {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the view past any leading '0's; an all-zero or empty run gives an empty view, which
// every caller here takes as the value 0.
std::string_view StripLeadingZeros(std::string_view digits) {
  size_t i = 0;
  while (i < digits.size() && digits[i] == '0') ++i;
  return digits.substr(i);
}

// Compares two runs of digits by their value, whatever their length.
int CompareDigitRuns(std::string_view a, std::string_view b) {
  // Once zeros are stripped, a longer run is the larger number, and runs of equal length compare
  // as text because digit bytes are ordered like their values. For example, "0042" against "5"
  // leaves sizes 2 and 1, which gives 1.
  a = StripLeadingZeros(a);
  b = StripLeadingZeros(b);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

// Suffixes in natural order: letters by their bytes, digit runs by value; the
// empty suffix first.
int CompareSuffixes(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // When both sides stand on a digit, each takes its whole run. So "b16" against "b5" compares
    // 16 with 5 and gives 1, rather than comparing '1' with '5'; "05" and "5" count as equal.
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t ie = i, je = j;
      while (ie < a.size() && IsDigit(a[ie])) ++ie;
      while (je < b.size() && IsDigit(b[je])) ++je;
      int c = CompareDigitRuns(a.substr(i, ie - i), b.substr(j, je - j));
      if (c != 0) return c;
      i = ie;
      j = je;
      continue;
    }
    // Otherwise bytes compare unsigned, so a digit against a letter orders by byte value ('5'
    // comes before 'b').
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[j]);
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  // Here one side ran out while everything so far was equal, so the shorter one comes first; this
  // puts the empty suffix before any other.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace

std::string MakeVersionKey(std::string_view version) {
  // "?" is kept as it is and never gets a number part.
  if (version == "?") return "?";
  std::string_view s = version;
  // A leading "0." is dropped, then a lone leading ".", so "0.37b5" and ".37b5" both leave "37b5".
  if (s.substr(0, 2) == "0.") s.remove_prefix(2);
  if (s.substr(0, 1) == ".") s.remove_prefix(1);
  size_t p = 0;
  while (p < s.size() && IsDigit(s[p])) ++p;
  // The number divided by 1000, written with as few digits as it needs; done on
  // the digits so that no length of number can overflow.
  std::string_view digits = StripLeadingZeros(s.substr(0, p));
  // Trace of "37b5": digits are "37", whole is "0", fraction is padded on the left to "037",
  // number is "0.037", key is "0.037b5". Trace of "106u2": the key is "0.106u2".
  std::string whole = digits.size() > 3 ? std::string(digits.substr(0, digits.size() - 3)) : "0";
  std::string fraction(digits.size() > 3 ? digits.substr(digits.size() - 3) : digits);
  fraction.insert(0, 3 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string number = fraction.empty() ? whole : whole + "." + fraction;
  // Trailing fraction zeros were removed, and this puts them back up to five characters: digits
  // "100" give number "0.1", then key "0.100".
  std::string key = (number + "00000").substr(0, 5);
  key += s.substr(p);
  return key;
}

VersionParts SplitVersionKey(std::string_view key) {
  std::string_view s = key;
  // Any '.' marks the text as a key whose first two characters are dropped; a typed "106u2" with
  // no dot keeps all its characters.
  if (s.find('.') != std::string_view::npos) s.remove_prefix(std::min<size_t>(2, s.size()));
  size_t p = 0;
  while (p < s.size() && IsDigit(s[p])) ++p;
  // Leading zeros are removed so that "0.037b16" yields "37" and "b16", the same value
  // CompareDigitRuns would see.
  return {std::string(StripLeadingZeros(s.substr(0, p))), std::string(s.substr(p))};
}

int CompareVersionKeys(std::string_view a, std::string_view b) {
  VersionParts x = SplitVersionKey(a), y = SplitVersionKey(b);
  int c = CompareDigitRuns(x.number, y.number);
  return c != 0 ? c : CompareSuffixes(x.suffix, y.suffix);
}

std::vector<int32_t> VersionOrder(const ValueList& list) {
  std::vector<int32_t> order;
  order.reserve(static_cast<size_t>(list.UpperBound()));
  // Positions run from 1 to UpperBound inclusive, and stable_sort keeps list order among keys that
  // compare equal.
  for (int32_t i = 1; i <= list.UpperBound(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int32_t a, int32_t b) { return CompareVersionKeys(list[a], list[b]) < 0; });
  return order;
}

}  // namespace zentrova
