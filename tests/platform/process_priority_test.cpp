#include "platform/process_priority.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <thread>

namespace zentrova::platform {
namespace {

// Drops the right to raise priority (CAP_SYS_NICE and RLIMIT_NICE), as an ordinary user has it.
bool DropRaiseRights() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  data[0].effective &= ~(1u << CAP_SYS_NICE);
  data[0].permitted &= ~(1u << CAP_SYS_NICE);
  if (::syscall(SYS_capset, &header, data) != 0) return false;
  struct rlimit none {
    0, 0
  };
  return ::setrlimit(RLIMIT_NICE, &none) == 0;
}

// Runs `body` in a child process, since nice values cannot always be taken back;
// the child's exit code is the number of the first failed step, 0 when all held.
int InChild(int (*body)()) {
  pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(ProcessPriority, LoweringAppliesToEveryThreadAndARefusedRaiseKeepsTheValue) {
  int failed = InChild([]() -> int {
    if (!DropRaiseRights()) return 1;
    // A thread that exists before the change follows it.
    int threadNice = -100;
    std::atomic<bool> go = false;
    std::thread other([&] {
      go.wait(false);
      threadNice = CurrentThreadNice();
    });
    if (!SetProcessNice(10)) return 2;
    if (CurrentThreadNice() != 10 || CurrentProcessNice() != 10) return 3;
    go = true;
    go.notify_one();
    other.join();
    if (threadNice != 10) return 4;
    // Back up toward normal is a raise: refused, with a reason, the value kept.
    // The reason is the system's errno value, for the windows to word.
    if (PlatformResult raised = SetProcessNice(0);
        raised || (raised.failure.err != EACCES && raised.failure.err != EPERM))
      return 5;
    if (CurrentThreadNice() != 10) return 6;
    if (!SetProcessNice(19) || CurrentThreadNice() != 19) return 7;
    return 0;
  });
  EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace zentrova::platform
