#pragma once
// A run of the program started in a sandbox of its own: the first process of a
// new pid namespace (its process id is 1, whatever runs beside it), played by a
// grandchild of the test. Two such runs have the same process id, as sandboxed
// starts sharing one home have. A child never returns into the test.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace zentrova::testing {

class PidNamespaceRun {
 public:
  // The exit code of a run the kernel refused a pid namespace.
  static constexpr int kRefused = 77;

  // Runs `work` in the new namespace and returns once it has run, or the run
  // ended inside it (by _exit, say). The run then waits, alive, until End,
  // which lets it run `atEnd` and exit with what that returns.
  PidNamespaceRun(const std::function<void()>& work, const std::function<int()>& atEnd) {
    int ready[2];
    int end[2];
    if (::pipe(ready) != 0) return;
    if (::pipe(end) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    std::fflush(nullptr);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      ::close(end[1]);
      if (::unshare(CLONE_NEWPID) != 0) ::_exit(kRefused);
      const pid_t first = ::fork();
      if (first == 0) {
        work();
        (void)!::write(ready[1], "r", 1);
        char byte = 0;
        (void)!::read(end[0], &byte, 1);  // the test's End closes its side
        ::_exit(atEnd());
      }
      ::close(ready[1]);
      int status = 0;
      while (first > 0 && ::waitpid(first, &status, 0) < 0) {}
      ::_exit(first > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    ::close(ready[1]);
    ::close(end[0]);
    end_ = end[1];
    char byte = 0;
    started_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~PidNamespaceRun() { (void)End(); }
  PidNamespaceRun(const PidNamespaceRun&) = delete;
  PidNamespaceRun& operator=(const PidNamespaceRun&) = delete;

  // True once `work` has run and the run waits for End.
  bool Started() const { return started_; }

  // Lets the run end; its exit code (kRefused when it never ran), -1 when it
  // could not be told.
  int End() {
    if (end_ >= 0) ::close(end_);
    end_ = -1;
    if (child_ <= 0) return -1;
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0) {}
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t child_ = -1;
  int end_ = -1;
  bool started_ = false;
};

}  // namespace zentrova::testing
