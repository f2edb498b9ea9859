#include "texts/ui_text_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace zentrova {
namespace {

size_t LeadingBlanks(std::string_view s) { return std::min(s.find_first_not_of(' '), s.size()); }
size_t TrailingBlanks(std::string_view s) {
  size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? s.size() : s.size() - 1 - last;
}
bool HasAccessKey(std::string_view s) {
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '&') continue;
    if (s[i + 1] != '&') return true;
    ++i;
  }
  return false;
}

// Callers join texts with counts, names and paths, split them at "|" and take
// their access keys: the French set must keep the form of the English one.
TEST(UiTextTable, FrenchKeepsTheFormOfEveryEnglishText) {
  const std::set<int> empty{125, 128, 188, 213};
  // Two French texts are listed without the English trailing blank.
  const std::set<int> blanksAsListed{58, 284};
  for (int i = 1; i <= kBuiltInTextCount; ++i) {
    std::string_view en = BuiltInUiText(1, i), fr = BuiltInUiText(0, i);
    EXPECT_EQ(en.empty(), empty.count(i) == 1) << i;
    EXPECT_EQ(fr.empty(), empty.count(i) == 1) << i;
    EXPECT_EQ(std::count(en.begin(), en.end(), '|'), std::count(fr.begin(), fr.end(), '|')) << i;
    EXPECT_EQ(HasAccessKey(en), HasAccessKey(fr)) << i << " " << fr;
    if (blanksAsListed.count(i) == 0) {
      EXPECT_EQ(LeadingBlanks(en), LeadingBlanks(fr)) << i << " '" << fr << "'";
      EXPECT_EQ(TrailingBlanks(en), TrailingBlanks(fr)) << i << " '" << fr << "'";
    }
  }
}

TEST(UiTextTable, TextsOutsideTheTableAreEmpty) {
  for (int language : {0, 1}) {
    EXPECT_TRUE(BuiltInUiText(language, 0).empty());
    EXPECT_TRUE(BuiltInUiText(language, kBuiltInTextCount + 1).empty());
    EXPECT_EQ(BuiltInUiText(language, kBuiltInTextCount).empty(), false);
  }
}

}  // namespace
}  // namespace zentrova
