#include "hang_watch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdio>

extern char** environ;

namespace zentrova::testing {
namespace {

// What the alarm's handler needs, made ready beforehand: it may only make
// calls that are safe in a signal handler.
char g_script[PATH_MAX];
char g_report[PATH_MAX];
char g_pid[16];
char g_test[1024] = "(before its first test)";
unsigned g_seconds = 0;
// Well inside the time CTest leaves between this limit and its own.
constexpr unsigned kReportWaitSeconds = 200;

extern "C" void OnHangLimit(int) {
  char shell[] = "/bin/sh";
  char* argv[] = {shell, g_script, g_pid, g_test, g_report, nullptr};
  // A raw clone runs no fork handlers and takes no lock a hung thread may hold;
  // the child only replaces itself.
  const long child = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
  if (child == 0) {
    ::syscall(SYS_execve, shell, argv, environ);
    ::_exit(127);
  }
  if (child > 0) {
    // The script bounds each of its own steps, yet a step stuck in the kernel
    // may outlive any bound: the wait is bounded too, so CTest still names the
    // test as timed out rather than a process no signal reaches.
    const struct timespec pause {0, 100'000'000};
    int status = 0;
    for (unsigned tenths = 0; tenths < kReportWaitSeconds * 10; ++tenths) {
      const long ended = ::syscall(SYS_wait4, child, &status, WNOHANG, nullptr);
      if (ended == child || (ended < 0 && errno != EINTR)) break;
      ::nanosleep(&pause, nullptr);
    }
  }
  // CTest's limit ends the process and names the test as timed out.
  for (;;) ::pause();
}

class LimitPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& info) override {
    std::snprintf(g_test, sizeof g_test, "%s.%s", info.test_suite_name(), info.name());
    ::alarm(g_seconds);
  }
  void OnTestEnd(const ::testing::TestInfo&) override { ::alarm(0); }
};

}  // namespace

void WatchForHangs(const char* reportScript, const char* reportFile, unsigned seconds) {
  std::snprintf(g_script, sizeof g_script, "%s", reportScript);
  std::snprintf(g_report, sizeof g_report, "%s", reportFile);
  std::snprintf(g_pid, sizeof g_pid, "%d", static_cast<int>(::getpid()));
  g_seconds = seconds;
  struct sigaction action {};
  action.sa_handler = OnHangLimit;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  ::testing::UnitTest::GetInstance()->listeners().Append(new LimitPerTest);
}

}  // namespace zentrova::testing
