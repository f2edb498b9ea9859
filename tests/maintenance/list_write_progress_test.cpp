/*
 * Checks ListWritePosition against a table of bytes written and previous list sizes. With a
 * previous size the position follows the share written but stops at 990. Without one it turns over
 * every 10 MB.
 */
#include "maintenance/list_write_progress.h"

#include <gtest/gtest.h>

namespace zentrova {
namespace {

TEST(ListWriteProgress, FollowsTheBytesWritten) {
  struct Case {
    const char* what;
    uint64_t written, previous;
    int64_t expected;
  } cases[] = {
      {"nothing yet", 0, 270'000'000, 0},
      {"a quarter of the previous list", 67'500'000, 270'000'000, 250},
      {"almost there", 269'000'000, 270'000'000, 990},
      {"past the previous size: short of the end", 300'000'000, 270'000'000, 990},
      {"a huge list against a tiny one: no overflow", UINT64_MAX / 2, 10, 990},
      {"no previous list: turns with the bytes", 25'000'000, 0, 500},
      {"no previous list: wraps every 10 MB", 10'000'000, 0, 0},
      {"no previous list, nothing yet", 0, 0, 0},
  };
  // Worked cases: 67,500,000 of 270,000,000 is a quarter, so 250; 25,000,000 with no previous list
  // is two and a half turns of 10 MB, so 500.
  for (const auto& c : cases) EXPECT_EQ(ListWritePosition(c.written, c.previous), c.expected) << c.what;
}

}  // namespace
}  // namespace zentrova
