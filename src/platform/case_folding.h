#pragma once
// Letter case as a disk that ignores it folds it: Unicode simple case folding
// (the "C" and "S" mappings of CaseFolding.txt, which the up-case tables of
// exFAT and NTFS follow), so "É.zip" and "é.zip", or "ΣΟΦΙΑ" and "σοφια", are
// one name case aside. Names are bytes: a valid UTF-8 sequence folds as its
// code point, and a byte of none folds to itself, never to a letter. Simple
// folding maps one code point to one: "ß" and "ss" stay apart, and so do "İ"
// and "i" (the Turkic rules are no disk's).
//
// What it tells is only that two names may be one entry where a disk ignores
// case; the destination's listing says whether they are (one_item.h). The
// lookups of program files keep the ASCII rule of path_names.h.
#include <cstddef>
#include <string>
#include <string_view>

namespace zentrova::platform {

// `name` folded: each code point by the table, every other byte as it is. The
// length may change ("K", the Kelvin sign, is three bytes; "k" one).
[[nodiscard]] std::string UnicodeCaseFold(std::string_view name);

// True when `a` and `b` fold to the same bytes.
[[nodiscard]] bool EqualsUnicodeCaseFolded(std::string_view a, std::string_view b);

// Hashing and comparing by UnicodeCaseFold, for maps of names looked up as
// they are given: no folded copy is made per look-up.
struct UnicodeCaseFoldedHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const;
};
struct UnicodeCaseFoldedEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsUnicodeCaseFolded(a, b); }
};

}  // namespace zentrova::platform
