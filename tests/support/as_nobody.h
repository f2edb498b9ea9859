#pragma once
// A check run as a user who is not root (nobody, uid and gid 65534), who meets
// a folder of mode 0111 as such a user does: it may look names up in it, not
// read it. Root, which the tests run as, reads every folder.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace zentrova::testing {

inline constexpr uid_t kNobody = 65534;

// True when this process can run a check as nobody: only root can become another user.
inline bool CanRunAsNobody() { return ::geteuid() == 0; }

// Runs `body` in a forked child that has become nobody; the child's failures
// fail the test. Nothing it reaches must need more than nobody may do.
inline void AsNobody(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "cannot fork";
  if (child == 0) {
    int code = 2;
    if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
      body();
      code = ::testing::Test::HasFailure() ? 1 : 0;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 2) {
    ADD_FAILURE() << "the child could not become nobody";
  } else {
    EXPECT_EQ(code, 0) << "the check failed as nobody (see above)";
  }
}

}  // namespace zentrova::testing
