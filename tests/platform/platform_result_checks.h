#pragma once
// Checks for a PlatformResult that print the reason of an unexpected failure.
#include <gtest/gtest.h>

#include "platform/platform_result.h"

namespace zentrova::platform {

inline ::testing::AssertionResult Done(const PlatformResult& result) {
  if (result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed: " << result.error;
}

// A failure that says why.
inline ::testing::AssertionResult Refused(const PlatformResult& result) {
  if (result) return ::testing::AssertionFailure() << "it succeeded";
  if (result.error.empty()) return ::testing::AssertionFailure() << "it failed without a reason";
  return ::testing::AssertionSuccess();
}

}  // namespace zentrova::platform
