#include "process_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/owned_fd.h"

extern char** environ;

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

bool IsExecutableFile(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// Everything a start needs, made before it: the program's path, its argument
// list, and its standard input (/dev/null) and output. Launch allocates nothing, so it can
// also run in a child forked from this threaded program.
class LaunchPlan {
 public:
  explicit LaunchPlan(const ProcessRequest& request) {
    exe_ = FindExecutable(request.program);
    if (exe_.empty()) {
      started = KindFailure(FailureKind::NoSuchProgram, request.program);
      return;
    }
    if (request.outputDescriptor >= 0) {
      out_ = ::fcntl(request.outputDescriptor, F_DUPFD_CLOEXEC, 0);
      if (out_ < 0) {
        started = ErrnoFailure(FailureKind::Start, request.program, errno);
        return;
      }
    } else if (!request.outputFile.empty()) {
      out_ = ::open(request.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (out_ < 0) {
        started = ErrnoFailure(FailureKind::Write, request.outputFile.string(), errno);
        return;
      }
    }
    if (request.keepErrorOutput) {
      // A file without a name: nothing is left behind whatever happens to the run.
      err_ = ::memfd_create("zentrova-error-output", MFD_CLOEXEC);
      if (err_ < 0) {
        started = ErrnoFailure(FailureKind::KeepOutput, request.program, errno);
        return;
      }
    }
    devnull_ = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    posix_spawn_file_actions_init(&actions_);
    if (devnull_ >= 0) posix_spawn_file_actions_adddup2(&actions_, devnull_, 0);
    if (out_ >= 0) {
      posix_spawn_file_actions_adddup2(&actions_, out_, 1);
    } else if (devnull_ >= 0) {
      posix_spawn_file_actions_adddup2(&actions_, devnull_, 1);
    }
    if (err_ >= 0) posix_spawn_file_actions_adddup2(&actions_, err_, 2);
    cwd_ = request.workingFolder.string();
    if (!cwd_.empty()) posix_spawn_file_actions_addchdir_np(&actions_, cwd_.c_str());
    args_.push_back(exe_.string());
    args_.insert(args_.end(), request.arguments.begin(), request.arguments.end());
    for (auto& a : args_) argv_.push_back(a.data());
    argv_.push_back(nullptr);
  }
  ~LaunchPlan() {
    if (!args_.empty()) posix_spawn_file_actions_destroy(&actions_);
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
    if (devnull_ >= 0) ::close(devnull_);
  }
  LaunchPlan(const LaunchPlan&) = delete;
  LaunchPlan& operator=(const LaunchPlan&) = delete;

  // Starts the program; 0 or the error number of the failed start.
  int Launch(pid_t& pid) const { return ::posix_spawn(&pid, exe_.c_str(), &actions_, nullptr, argv_.data(), environ); }
  PlatformResult StartError(int rc) const { return ErrnoFailure(FailureKind::Start, exe_.string(), rc); }
  // The file the program's standard error goes into, now the caller's to close; -1 when none.
  int TakeErrorOutput() { return std::exchange(err_, -1); }

  PlatformResult started;  // failed when the plan cannot be made

 private:
  fs::path exe_;
  int out_ = -1;
  int err_ = -1;
  int devnull_ = -1;
  posix_spawn_file_actions_t actions_{};
  std::string cwd_;
  std::vector<std::string> args_;
  std::vector<char*> argv_;
};

struct Spawned {
  pid_t pid = -1;
  PlatformResult started;
  OwnedFd errorOutput;  // with keepErrorOutput: where the program's standard error goes
};

Spawned Spawn(const ProcessRequest& request) {
  Spawned result;
  LaunchPlan plan(request);
  if (!plan.started) {
    result.started = plan.started;
    return result;
  }
  pid_t pid = -1;
  if (int rc = plan.Launch(pid); rc != 0) {
    result.started = plan.StartError(rc);
    return result;
  }
  result.pid = pid;
  result.errorOutput = OwnedFd(plan.TakeErrorOutput());
  return result;
}

// Starts the program as the child of a short-lived child that ends at once and
// is reaped here: the program itself belongs to the system's reaper, so when it
// ends nothing of it lingers in this process. Returns the error number of the
// start (0 when it started), or -1 when no child could be made.
int LaunchOrphaned(const LaunchPlan& plan) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  pid_t middle = ::fork();
  if (middle < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return -1;
  }
  if (middle == 0) {
    pid_t pid = -1;
    int rc = plan.Launch(pid);
    [[maybe_unused]] ssize_t n = ::write(report[1], &rc, sizeof rc);
    ::_exit(0);
  }
  ::close(report[1]);
  int rc = -1;
  ssize_t got;
  do {
    got = ::read(report[0], &rc, sizeof rc);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got != static_cast<ssize_t>(sizeof rc)) rc = -1;
  while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {}
  return rc;
}

// The signal's number and its name, the same in every language ("9 (SIGKILL)").
std::string SignalWords(int signal) {
  const char* name = ::sigabbrev_np(signal);
  return std::to_string(signal) + (name ? std::string(" (SIG") + name + ")" : std::string());
}

// A failure of `kind` about `program`, in both of its forms.
void Failed(ProcessResult& result, FailureKind kind, const std::string& program, int err, std::string detail = {}) {
  result.failure = PlatformFailure{kind, program, {}, err, std::move(detail), {}, {}};
  result.error = EnglishFailureSentence(result.failure);
}

ProcessResult FromStatus(int status, const std::string& program) {
  ProcessResult r;
  if (WIFEXITED(status)) {
    r.outcome = ProcessResult::Outcome::Exited;
    r.exitCode = WEXITSTATUS(status);
    if (r.exitCode != 0) r.error = "the program ended with exit code " + std::to_string(r.exitCode);
  } else {
    r.outcome = ProcessResult::Outcome::Signalled;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    Failed(r, FailureKind::StoppedBySignal, program, 0, SignalWords(r.signal));
  }
  return r;
}

// Waits for `pid` for at most `limit`; true when it ended.
bool WaitWithLimit(pid_t pid, std::chrono::milliseconds limit, int& status) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno != EINTR) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The start of what the program wrote into `output`; empty without one.
std::string KeptErrorOutput(const OwnedFd& output) {
  std::string kept(kKeptErrorOutput, '\0');
  size_t got = 0;
  while (output && got < kept.size()) {
    ssize_t n = ::pread(output.get(), kept.data() + got, kept.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  kept.resize(got);
  return kept;
}

}  // namespace

fs::path FindExecutable(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? fs::path(program) : fs::path();
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= dirs.size()) {
    size_t next = dirs.find(':', pos);
    if (next == std::string::npos) next = dirs.size();
    std::string dir = dirs.substr(pos, next - pos);
    pos = next + 1;
    if (dir.empty()) continue;  // an empty entry would mean the current folder: not searched
    fs::path candidate = fs::path(dir) / program;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

namespace {

ProcessResult Run(const ProcessRequest& request, const std::function<bool()>& poll,
                  std::chrono::milliseconds pollInterval) {
  Spawned spawned = Spawn(request);
  if (spawned.pid < 0) {
    ProcessResult r;
    r.outcome = ProcessResult::Outcome::StartFailed;
    r.error = spawned.started.error;
    r.failure = spawned.started.failure;
    return r;
  }
  const auto step = std::min<std::chrono::milliseconds>(pollInterval, std::chrono::milliseconds(10));
  auto nextPoll = std::chrono::steady_clock::now() + pollInterval;
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(spawned.pid, &status, WNOHANG);
    if (r == spawned.pid) {
      ProcessResult ended = FromStatus(status, request.program);
      ended.errorOutput = KeptErrorOutput(spawned.errorOutput);
      return ended;
    }
    if (r < 0 && errno != EINTR) {
      const int err = errno;
      ProcessResult lost;
      lost.outcome = ProcessResult::Outcome::Signalled;
      Failed(lost, FailureKind::LostTrack, request.program, err);
      return lost;
    }
    if (std::chrono::steady_clock::now() >= nextPoll) {
      nextPoll = std::chrono::steady_clock::now() + pollInterval;
      if (poll && !poll()) {
        ::kill(spawned.pid, SIGTERM);
        if (!WaitWithLimit(spawned.pid, std::chrono::seconds(2), status)) {
          ::kill(spawned.pid, SIGKILL);
          WaitWithLimit(spawned.pid, std::chrono::seconds(10), status);
        }
        ProcessResult cancelled;
        cancelled.outcome = ProcessResult::Outcome::Cancelled;
        cancelled.error = "cancelled";
        cancelled.errorOutput = KeptErrorOutput(spawned.errorOutput);
        return cancelled;
      }
    }
    std::this_thread::sleep_for(step);
  }
}

}  // namespace

ProcessResult RunAndWait(const ProcessRequest& request, const std::function<bool()>& poll,
                         std::chrono::milliseconds pollInterval) {
  return Run(request, poll, pollInterval);
}

PlatformResult StartDetached(const ProcessRequest& request) {
  LaunchPlan plan(request);
  if (!plan.started) return plan.started;
  int rc = LaunchOrphaned(plan);
  if (rc < 0) return PlatformResult::Failure("cannot start " + request.program + ": no process could be made");
  if (rc != 0) return plan.StartError(rc);
  return PlatformResult::Success();
}

}  // namespace zentrova::platform
