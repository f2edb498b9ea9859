/*
 * Checks how version texts become sortable keys. MakeVersionKey writes the number in a zero-padded
 * 0.ddd form and keeps any suffix, and CompareVersionKeys orders keys by number, then by suffix.
 * SplitVersionKey takes a key apart again, and VersionOrder sorts the positions of a ValueList by
 * key.
 */
#include "database/version_key.h"

#include <gtest/gtest.h>

#include "database/value_list.h"

namespace zentrova {
namespace {

TEST(VersionKey, KeysOfVersionTexts) {
  struct Case {
    const char* version;
    const char* key;
  };
  // For example, "0.37b5" pads 37 to 037 and keeps b5. A text with no digits, whether empty or
  // "beta", gets the 00000 prefix, "?" stays as it is, and the overlong number here gives 99999.
  const Case cases[] = {
      {"0.37b5", "0.037b5"},
      {"0.106u2", "0.106u2"},
      {"0.53", "0.053"},
      {"0.100", "0.100"},
      {".37", "0.037"},
      {"0.36rc1", "0.036rc1"},
      {"?", "?"},
      {"", "00000"},
      {"0.1", "0.001"},
      {"1234", "1.234"},
      {"0.037b5", "0.037b5"},
      {"beta", "00000beta"},
      {"0.270", "0.270"},
      {"0.99999999999999999999999", "99999"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeVersionKey(c.version), c.key) << c.version;
}

TEST(VersionKey, KeysCompareByMeaning) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  // Suffix numbers compare by value, so b5 comes before b16 and u2 before u10. A bare number comes
  // before its u-suffixed form, and b sorts before rc. "0.111" and "0.0111" compare equal.
  const Case cases[] = {
      {"0.037b5", "0.037b16", -1},  {"0.037b16", "0.038", -1}, {"0.106", "0.106u1", -1},
      {"0.106u2", "0.106u10", -1},  {"0.053", "0.106", -1},    {"0.106", "0.106", 0},
      {"0.036b16", "0.036rc1", -1}, {"?", "0.001", -1},        {"0.111", "0.0111", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareVersionKeys(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(CompareVersionKeys(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
}

TEST(VersionKey, SplitIsTheNumberAndTheRest) {
  EXPECT_EQ(SplitVersionKey("0.037b16").number, "37");
  EXPECT_EQ(SplitVersionKey("0.037b16").suffix, "b16");
  EXPECT_EQ(SplitVersionKey("0.106").number, "106");
  EXPECT_EQ(SplitVersionKey("?").number, "");
  EXPECT_EQ(SplitVersionKey("00000").number, "");
  EXPECT_EQ(SplitVersionKey("106").number, "106") << "a typed number without a point";
}

TEST(VersionKey, OrderOfAListKeepsTiesInListOrder) {
  ValueList list;
  for (const char* key : {"0.106u1", "0.037b16", "0.106", "0.037b5", "0.037b16"}) list.Append(key);
  // Positions are 1-based: 4 and 2 are the b5 and b16 keys of 0.037, and 5 ties with 2 and follows
  // it because ties keep list order. Then 0.106 (3) comes before 0.106u1 (1).
  std::vector<int32_t> expected = {4, 2, 5, 3, 1};
  EXPECT_EQ(VersionOrder(list), expected);
}

}  // namespace
}  // namespace zentrova
