/*
 * Checks FastReplace, FastSplit and InStrNth against tables of edge cases. PlainReplace is a plain
 * reference that FastReplace must match on long input. Start positions and results are 1-based,
 * and 0 means not found, as the expected values show.
 */
#include "common/fast_text.h"

#include <gtest/gtest.h>

namespace zentrova {
namespace {

// Replaces each match from left to right. After each replacement it skips past the inserted text,
// so a replacement that contains the search text is not matched again.
std::string PlainReplace(std::string text, const std::string& find, const std::string& with) {
  size_t at = 0;
  while ((at = text.find(find, at)) != std::string::npos) {
    text.replace(at, find.size(), with);
    at += with.size();
  }
  return text;
}

// Cases show that start is 1-based: start 3 in abcabc passes over the first a and replaces the a
// at position 4. count caps the number of replacements, and 0 replaces none. An empty search text,
// or a start past the end, leaves the text unchanged. Matches do not overlap, so aaa with aa
// becomes ba.
TEST(FastReplace, Cases) {
  struct Case {
    const char* text;
    const char* find;
    const char* with;
    int64_t start;
    int64_t count;
    bool ignoreCase;
    const char* expected;
  } cases[] = {
      {"abc", "", "x", 1, INT32_MAX, false, "abc"},
      {"", "a", "x", 1, INT32_MAX, false, ""},
      {"abc", "z", "x", 1, INT32_MAX, false, "abc"},
      {"a&b&c", "&", "", 1, INT32_MAX, false, "abc"},
      {"aaaa", "aa", "b", 1, INT32_MAX, false, "bb"},
      {"aaa", "aa", "b", 1, INT32_MAX, false, "ba"},
      {"a&b", "&", "&amp;", 1, INT32_MAX, false, "a&amp;b"},
      {"abcabc", "a", "X", 3, INT32_MAX, false, "abcXbc"},
      {"a-a-a", "a", "b", 1, 1, false, "b-a-a"},
      {"a-a-a", "a", "b", 1, 0, false, "a-a-a"},
      {"ABCabc", "b", "x", 1, INT32_MAX, true, "AxCaxc"},
      {"x&quot;y&quot;", "&quot;", "\"", 1, INT32_MAX, false, "x\"y\""},
      {"ab", "abc", "x", 1, INT32_MAX, false, "ab"},
      {"abc", "c", "X", 99, INT32_MAX, false, "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FastReplace(c.text, c.find, c.with, c.start, c.count, c.ignoreCase), c.expected)
        << c.text << " / " << c.find << " / " << c.with;
  }
}

TEST(FastReplace, LongTextsMatchAPlainReplaceAndLeaveNothingBehind) {
  std::string longText;
  // Each element is about 34 characters, so the text runs to roughly 170,000 characters.
  for (int i = 0; i < 5000; ++i) longText += "<game name=\"g" + std::to_string(i) + "\">&amp;&lt;</game>";
  EXPECT_EQ(FastReplace(longText, "&amp;", "&"), PlainReplace(longText, "&amp;", "&"));
  // This replacement is longer than its match, so the text grows: each quote becomes six
  // characters.
  EXPECT_EQ(FastReplace(longText, "\"", "&quot;"), PlainReplace(longText, "\"", "&quot;"));
  EXPECT_EQ(FastReplace("short \"x\"", "\"", "&quot;"), "short &quot;x&quot;");
}

// Cases show the following. An empty text gives one empty part. An empty delimiter returns the
// whole text. A trailing delimiter gives a trailing empty part. Matching is case-sensitive, so ;#A
// does not split ;#a. After a match the search resumes past it, so aaa split on aa gives an empty
// part and a.
TEST(FastSplit, KeepsEmptyPartsAndNeverOverlaps) {
  struct Case {
    const char* text;
    const char* delimiter;
    std::vector<std::string> parts;
  } cases[] = {
      {"a;;b;", ";", {"a", "", "b", ""}},
      {";a", ";", {"", "a"}},
      {"", ";", {""}},
      {"abc", "", {"abc"}},
      {"abc", ";", {"abc"}},
      {"x;#Ay;#B", ";#", {"x", "Ay", "B"}},
      {"x;#a", ";#A", {"x;#a"}},
      {"aaa", "aa", {"", "a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(FastSplit(c.text, c.delimiter), c.parts) << c.text;
}

// Returns the 1-based position of the nth occurrence, or 0 when there are fewer than n or n is 0.
// The search steps one character past each match start, so in aaa the second aa starts at 2.
TEST(InStrNth, CountsOverlappingOccurrences) {
  EXPECT_EQ(InStrNth("a,b,c", ",", 2), 4);
  EXPECT_EQ(InStrNth("a,b", ",", 3), 0);
  EXPECT_EQ(InStrNth("a,b", ",", 0), 0);
  EXPECT_EQ(InStrNth("aaa", "aa", 2), 2);
  EXPECT_EQ(InStrNth("a,b", ",", 1), 2);
}

}  // namespace
}  // namespace zentrova
