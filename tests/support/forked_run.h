#pragma once
// Runs of the program played by forked children: one killed (SIGKILL) in the
// middle of its work, as a user's kill -9 or a crash leaves it, and one still
// alive while the test looks at what it made. A child never returns into the
// test: it ends by _exit or by the kill.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace zentrova::testing {

// Runs `work` in a forked child that dies by SIGKILL: `work` raises it where the
// run is to stop (itself or through a test seam), while what it made is alive;
// if `work` returns instead, the kill comes then. True when the child died by
// SIGKILL; false when `work` could not run to its kill.
inline bool RunKilled(const std::function<void()>& work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    work();
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {}
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Runs `work` in a forked child that then ends as a run ends normally (exit,
// so that what a process does at its end is done). True when it exited with 0.
inline bool RunToItsEnd(const std::function<void()>& work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    work();
    std::exit(0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {}
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A forked child that runs `work` and then stays alive until the object goes
// (or End is called), when it is killed.
class LiveRun {
 public:
  explicit LiveRun(const std::function<void()>& work) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    std::fflush(nullptr);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      work();
      (void)!::write(ready[1], "r", 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    started_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~LiveRun() { End(); }
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  // True once `work` has run and the child waits.
  bool Started() const { return started_; }
  pid_t pid() const { return child_; }

  void End() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0) {}
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  bool started_ = false;
};

}  // namespace zentrova::testing
