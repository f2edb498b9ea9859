#pragma once
// A check run in a forked child readied first in a way that cannot be undone
// (a system call filter set, a power given up): the child ends with the check,
// and its failures fail the test. A child that cannot be readied skips it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace zentrova::testing {

// Runs `body` in a forked child once `ready` has readied it; when `ready`
// fails, the test is skipped for the reason `unready`.
inline void InReadiedChild(const std::function<bool()>& ready, const std::function<void()>& body, const char* unready) {
  constexpr int kUnready = 77;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "cannot fork";
  if (child == 0) {
    int code = kUnready;
    if (ready()) {
      body();
      code = ::testing::Test::HasFailure() ? 1 : 0;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {}
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == kUnready) GTEST_SKIP() << unready;
  EXPECT_EQ(code, 0) << "the check failed in its child (see above)";
}

}  // namespace zentrova::testing
