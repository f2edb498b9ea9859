/*
 * Exercises Progress arithmetic and time-based yielding with cancel, plus window centring and
 * version text.
 */
#include "platform/progress.h"

#include <gtest/gtest.h>

#include <thread>

#include "shell/shell_state.h"

namespace zentrova::platform {
namespace {

TEST(Progress, PercentCases) {
  struct Case {
    int64_t value, max;
    int percent;
  } cases[] = {{0, 0, 0},
               {5, -1, 0},
               {0, 50, 1},
               {25, 50, 50},
               {60, 50, 100},
               {1, 1000, 1},
               {999, 1000, 99},
               {30000000, 60000000, 50},
               {INT64_MAX / 2, INT64_MAX, 49}};
  // Max of 0 or below gives 0; otherwise the percent lies between 1 and 99 until value reaches
  // max, and 60/50 caps at 100; INT64_MAX/2 over INT64_MAX gives 49 without overflow.
  for (const auto& c : cases) EXPECT_EQ(Progress::Percent(c.value, c.max), c.percent) << c.value << "/" << c.max;
}

TEST(Progress, YieldsByTimeNotPerItemAndStopsOnCancel) {
  Progress progress;
  int turns = 0;
  // The hook runs at most once per 1000 ms, so 100000 quick ticks yield twice at most.
  progress.SetYieldHook([&] { ++turns; }, std::chrono::milliseconds(1000));
  progress.Begin(100000);
  for (int i = 0; i < 100000; ++i) ASSERT_TRUE(progress.Tick());
  EXPECT_EQ(progress.ProgressValue, 100000);
  EXPECT_LE(turns, 2);
  progress.CancelRequested = true;
  // A set CancelRequested makes the next Tick return false.
  EXPECT_FALSE(progress.Tick());
  // Begin with no count clears both the cancel flag and the value.
  progress.Begin();
  EXPECT_FALSE(progress.CancelRequested);
  EXPECT_EQ(progress.ProgressValue, 0);
}

TEST(WindowGeometry, CentresAboveTheMiddleAndComposesTheVersion) {
  WindowPlace place = CenterPlace(12000, 9000, 3000, 2000);
  EXPECT_EQ(place.left, 4500);
  // Left 4500 centres the 3000-wide window in 12000; top 3050 lies above the vertical centre,
  // (9000 - 2000) / 2 = 3500.
  EXPECT_EQ(place.top, 3050);
  EXPECT_EQ(ComposeProgramVersion(2, 2, 0), "2.20");
}

}  // namespace
}  // namespace zentrova::platform
