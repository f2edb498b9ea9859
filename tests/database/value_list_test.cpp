/*
 * Checks that ValueList gives texts 1-based positions in order of first appearance. FindOrAdd
 * returns the existing position or appends the text, Find returns 0 for a text it does not hold,
 * and Append adds a new slot even for a repeat. Reads outside 1..UpperBound, including 0 and
 * negatives, give the empty text. Stored values have some characters rewritten so they cannot
 * break the file, yet the same raw text still finds the same slot.
 */
#include "database/value_list.h"

#include <gtest/gtest.h>

namespace zentrova {
namespace {

TEST(ValueList, PositionsFollowFirstAppearance) {
  ValueList list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.UpperBound(), 0);
  // Positions start at 1, which leaves 0 free to mean "not found", as the Find of an unseen text
  // shows below.
  EXPECT_EQ(list.FindOrAdd("Namco"), 1);
  EXPECT_EQ(list.FindOrAdd("Namco"), 1);
  EXPECT_EQ(list.UpperBound(), 1);
  EXPECT_EQ(list.FindOrAdd("namco"), 2) << "case counts";
  EXPECT_EQ(list.FindOrAdd(" Namco"), 3) << "nothing is trimmed";
  EXPECT_EQ(list.FindOrAdd(""), 4) << "the empty text is a value of its own";
  EXPECT_EQ(list.FindOrAdd(""), 4);
  EXPECT_EQ(list.Find("Capcom"), 0);
  EXPECT_EQ(list[1], "Namco");
  EXPECT_EQ(list[0], "");
  EXPECT_EQ(list[5], "") << "outside the list reads as empty";
  EXPECT_EQ(list[-1], "");
  // Values() reports five entries after four texts were added, one more than UpperBound.
  EXPECT_EQ(list.Values().size(), 5u);
}

TEST(ValueList, AppendKeepsRepeatsAndFindGivesTheFirst) {
  ValueList list;
  list.Append("a");
  list.Append("b");
  list.Append("a");
  EXPECT_EQ(list.UpperBound(), 3);
  EXPECT_EQ(list.Find("a"), 1);
  EXPECT_EQ(list.FindOrAdd("a"), 1);
  list.Clear();
  EXPECT_EQ(list.Find("a"), 0);
  EXPECT_EQ(list.UpperBound(), 0);
}

TEST(ValueList, ManyValuesStayFindable) {
  ValueList list;
  // Looking up 5000 values checks that lookups keep working as the list grows; ASSERT stops at the
  // first wrong position instead of repeating the failure thousands of times.
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(list.FindOrAdd("value " + std::to_string(i)), i + 1);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(list.Find("value " + std::to_string(i)), i + 1);
}

TEST(ValueList, ValuesThatWouldBreakTheFileAreCleaned) {
  struct Case {
    const char* given;
    const char* stored;
  };
  // Only a value that starts with '[' and ends with ']' has both brackets turned into parentheses,
  // and CR and LF each become a space. A lone '[', an unclosed or inner bracket and a semicolon
  // are kept as given.
  const Case cases[] = {
      {"[Year]", "(Year)"},
      {"[]", "()"},
      {"[not closed", "[not closed"},
      {"a]", "a]"},
      {"x [y]", "x [y]"},
      {"two\r\nlines", "two  lines"},
      {"semi;colon", "semi;colon"},
      {"[", "["},
  };
  for (const Case& c : cases) {
    ValueList list;
    int32_t position = list.FindOrAdd(c.given);
    EXPECT_EQ(list[position], c.stored) << c.given;
    EXPECT_EQ(list.FindOrAdd(c.given), position) << "the same value finds the same place: " << c.given;
    // Append cleans the text the same way, so a stored value does not depend on which call added
    // it.
    EXPECT_EQ(list[list.Append(c.given)], c.stored) << c.given;
  }
}

}  // namespace
}  // namespace zentrova
