// The entry of every test program: it runs in a home of its own, made fresh
// for this process and removed at its end, so that no test, and no program a
// test starts, reads or leaves anything in the user's home: no run record, no
// trash entry, no settings, no data files found in ~/.mame. Each test runs as a
// process of its own under CTest, so no two tests share a state folder either.
// A test that hangs writes where it stands into the build tree's hang reports.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "hang_watch.h"
#include "own_home.h"

int main(int argc, char** argv) {
  const zentrova::testing::OwnHome home(ZENTROVA_TEST_HOMES);
  ::testing::InitGoogleTest(&argc, argv);
  const std::string report = std::string(ZENTROVA_HANG_REPORTS) + "/" + std::to_string(::getpid()) + ".txt";
  zentrova::testing::WatchForHangs(ZENTROVA_HANG_REPORT_SCRIPT, report.c_str(), ZENTROVA_TEST_HANG_SECONDS);
  return RUN_ALL_TESTS();
}
