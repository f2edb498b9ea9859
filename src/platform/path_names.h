#pragma once
// Path spelling rules shared by every lookup: paths read from settings, lists or
// data may use "\" or "/" and name program files in any case.
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova::platform {

// Turns every "\" into "/". Nothing else changes.
std::string ToForwardSlashes(std::string_view path);

// ASCII-only case folding: names on disk are bytes, and only ASCII letters are
// folded so that lengths and other bytes never change.
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The ASCII letter `c` in its other case; any other byte as it is.
char TurnedCase(char c);

// Hashing and comparing by AsciiLower's folding, for maps of names looked up as
// they are given: no folded copy is made per look-up.
struct CaseFoldedHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const;
};
struct CaseFoldedEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

// Finds `relative` (separators "\" or "/") under `base`, matching each component
// without regard to case. Components that exist keep their spelling on disk; from
// the first missing component on, the given spelling is kept, so the result is
// also the path to create. An exact match is preferred over a case-folded one.
// An absolute `relative` is resolved from "/".
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& base, std::string_view relative);

// The same for a file to be read (a data file, a picture): of the spellings of
// the last component, a regular file (or a link to one) is taken before anything
// else, so a folder or a FIFO of the same name in another case never hides it.
// With no regular file of that name, the answer of ResolveCaseInsensitive.
std::filesystem::path ResolveCaseInsensitiveFile(const std::filesystem::path& base, std::string_view relative);

// True when `name` can be used as one path component taken from data: not empty,
// no separators, not "." or "..", no NUL byte.
bool IsPlainFileName(std::string_view name);

}  // namespace zentrova::platform
