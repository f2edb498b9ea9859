// What Zentrova's log says of each item the start-up clearing left where it
// is: an item that waits for its disk is told apart by why it waits.
#include "app/leftover_log_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

TEST(LeftoverLogLinesTest, EachItemLeftIsNamedWithWhyItStays) {
  const std::string unreached = "/media/stick/layouts/.a.lay.tmp-1-0a1b2c3d-0";
  const std::string elsewhere = "/media/stick/.b.lay.tmp-1-0a1b2c3d-1";
  platform::SweptRuns swept;
  swept.unproven = {"/roms/.game.zip.tmp-2-0"};
  swept.waiting = {unreached, elsewhere};
  swept.onAnotherDisk = {elsewhere};
  swept.failures = {"/layouts/.zentrova-old-2-0a1b2c3d-3/galaga.zip: no place to go back to is recorded"};
  struct Line {
    std::string start;
    std::string why;
    std::string notSaid;
  } const expected[] = {
      {"Left in place: /roms/.game.zip.tmp-2-0 ", "not proven what that run made", "disk"},
      {"Waits for its disk: " + unreached + " ", "its folder cannot be reached", "another disk"},
      {"Waits for its disk: " + elsewhere + " ", "its folder now lies on another disk than its run's",
       "cannot be reached"},
      {"Not cleared: " + swept.failures[0] + " ", "kept in the record of an ended run", "disk"},
  };
  const std::vector<std::string> lines = LeftoverLogLines(swept);
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_TRUE(lines[i].starts_with(expected[i].start));
    EXPECT_NE(lines[i].find(expected[i].why), std::string::npos);
    EXPECT_EQ(lines[i].find(expected[i].notSaid), std::string::npos);
  }
}

}  // namespace
}  // namespace zentrova
