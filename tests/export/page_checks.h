/*
 * Helpers for the page tests: PlaceholderTokens is the one scanner, and Placeholders,
 * PlaceholdersInsideTags and NextPlaceholder all build on its tokens, so changing what counts as a
 * placeholder changes all three checks. The set helpers build expected sets from
 * kGamePlaceholders, and the text checks test encoding and line breaks. Every function reads only
 * its arguments, so they can be called in any order.
 */
#pragma once
// Checks shared by the page tests: the placeholders a page holds, where they
// stand, and the shape of its text.
#include <cctype>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova::testing {

// The game placeholders that the game page filler replaces.
inline const std::set<std::string> kGamePlaceholders = {"#GOTIT",
                                                        "#MATURE",
                                                        "#TITLE",
                                                        "#ROMNAME",
                                                        "#HIGHSCORE",
                                                        "#CHEAT",
                                                        "#COMMAND",
                                                        "#DRIVERSTATUS",
                                                        "#SAMPLE",
                                                        "#DRIVER",
                                                        "#SAVESTATE",
                                                        "#STATUS",
                                                        "#COLORSTATUS",
                                                        "#SOUNDSTATUS",
                                                        "#GFXSTATUS",
                                                        "#FLIPSCREEN",
                                                        "#SCREEN",
                                                        "#ORIENTATION",
                                                        "#CLONES",
                                                        "#MANUFACTURER",
                                                        "#YEAR",
                                                        "#VERADDED",
                                                        "#GENRE",
                                                        "#CATEGORY",
                                                        "#LISTCATEGORY",
                                                        "#LISTGENRE",
                                                        "#LISTMANUFACTURER",
                                                        "#LISTVERADDED",
                                                        "#LISTYEAR",
                                                        "#HELP",
                                                        "#SOUNDCHANNELS",
                                                        "#NCOLORS",
                                                        "#RESOLUTION",
                                                        "#ASPECT",
                                                        "#REFRESH",
                                                        "#CONTROLS",
                                                        "#BUTTONS",
                                                        "#PLAYERSBUTTONS",
                                                        "#COINS",
                                                        "#SERVICE",
                                                        "#TILT",
                                                        "#NPLAYERS",
                                                        "#MYNOTES",
                                                        "#HISTORY",
                                                        "#MAMEINFO",
                                                        "#BIOSSET",
                                                        "#CHIPS",
                                                        "#DIPSWITCH",
                                                        "#DISKS",
                                                        "#ROMFILES",
                                                        "#SCRTITLE",
                                                        "#SNAP",
                                                        "#FLYER",
                                                        "#CABINET",
                                                        "#MARQUEE",
                                                        "#CPO",
                                                        "#VERMAME",
                                                        "#VERZROVA"};

// Returns a copy of all without the names in gone; names in gone that all lacks are ignored.
inline std::set<std::string> Without(std::set<std::string> all, const std::set<std::string>& gone) {
  for (const auto& g : gone) all.erase(g);
  return all;
}
// Returns a copy holding the union; a name already present stays there once.
inline std::set<std::string> With(std::set<std::string> all, const std::set<std::string>& more) {
  all.insert(more.begin(), more.end());
  return all;
}

// One match from PlaceholderTokens; position is the index of its "#", used by the tag and ordering
// checks.
struct Token {
  std::string text;  // "#" and the name
  size_t position;
};

// Every "#" followed by two or more capitals or digits. Colours (three or six hex
// digits) and one-character anchors ("#A") are no placeholders and are left out.
inline std::vector<Token> PlaceholderTokens(std::string_view page) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < page.size(); ++i) {
    if (page[i] != '#') continue;
    size_t end = i + 1;
    // The name runs while characters are ASCII capitals or digits, so "#TITLE<" gives "#TITLE" and
    // "#Title" gives "#T", which is then dropped as too short.
    while (end < page.size() &&
           (std::isupper(static_cast<unsigned char>(page[end])) || std::isdigit(static_cast<unsigned char>(page[end]))))
      ++end;
    std::string_view name = page.substr(i + 1, end - i - 1);
    // A name of only hex digits with length 3 or 6 counts as a colour, so "#FFF" and "#FF0000" are
    // dropped, and so is a capital name such as "#ADD"; "#CABINET" has seven characters and is
    // kept.
    bool hex = true;
    for (char c : name) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (name.size() >= 2 && !(hex && (name.size() == 3 || name.size() == 6)))
      tokens.push_back({"#" + std::string(name), i});
  }
  return tokens;
}

// Sorted distinct names, so a placeholder written several times appears once; use CountOf for
// repeats.
inline std::set<std::string> Placeholders(std::string_view page) {
  std::set<std::string> names;
  for (const auto& t : PlaceholderTokens(page)) names.insert(t.text);
  return names;
}

inline size_t CountOf(std::string_view page, std::string_view what) {
  size_t n = 0;
  // Searching resumes after the end of each hit, so matches do not overlap: "aaaa" holds "aa"
  // twice, not three times.
  for (size_t p = page.find(what); p != std::string_view::npos; p = page.find(what, p + what.size())) ++n;
  return n;
}

// Placeholders written inside a tag, where an inserted value could break the markup.
inline std::vector<std::string> PlaceholdersInsideTags(std::string_view page) {
  std::vector<std::string> inside;
  for (const auto& t : PlaceholderTokens(page)) {
    size_t open = page.rfind('<', t.position);
    size_t close = page.rfind('>', t.position);
    // rfind looks backwards from the "#", so the token is inside a tag when some '<' precedes it
    // and no '>' comes after that '<': "<img src=#SNAP>" counts, while in "<b>#TITLE" the '>' at
    // index 2 follows the '<' at 0.
    if (open != std::string_view::npos && (close == std::string_view::npos || close < open)) inside.push_back(t.text);
  }
  return inside;
}

// The first placeholder after `from`, or "" when none follows.
inline std::string NextPlaceholder(std::string_view page, size_t from) {
  // Tokens come in page order, so the first at or after from is the nearest; a from equal to a "#"
  // index returns that placeholder itself.
  for (const auto& t : PlaceholderTokens(page))
    if (t.position >= from) return t.text;
  return "";
}

inline bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the count of continuation bytes: below 0x80 none, 110xxxxx
    // one, 1110xxxx two, 11110xxx three; anything else, such as a stray continuation byte, gets 9
    // and is rejected.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    // Leads 0xC0 and 0xC1 are refused, and the length test rejects a sequence cut off by the end,
    // such as a lone 0xC3 as the last byte.
    if (extra == 9 || (extra == 1 && c < 0xC2) || i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    i += extra + 1;
  }
  return true;
}

// True when every line break is CR LF.
inline bool OnlyCrLfBreaks(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // A LF needs a CR just before it and a CR needs a LF just after it, so "a\nb" and "a\rb" fail,
    // while text with no breaks, empty text included, passes.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
  }
  return true;
}

}  // namespace zentrova::testing
