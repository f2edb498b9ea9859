#include "platform/platform_result.h"

#include <gtest/gtest.h>

namespace zentrova::platform {
namespace {

TEST(PlatformResult, SuccessHasNoReasonAndAFailureAlwaysHasOne) {
  PlatformResult done = PlatformResult::Success();
  EXPECT_TRUE(done);
  EXPECT_EQ(done.error, "");

  PlatformResult refused = PlatformResult::Failure("cannot write x: No space left on device");
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error, "cannot write x: No space left on device");

  PlatformResult silent = PlatformResult::Failure("");
  EXPECT_FALSE(silent);
  EXPECT_FALSE(silent.error.empty());
}

}  // namespace
}  // namespace zentrova::platform
