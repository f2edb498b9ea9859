#include "process_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

std::vector<pid_t>& DetachedChildren() {
  static std::vector<pid_t> children;
  return children;
}

void ReapDetachedChildren() {
  auto& children = DetachedChildren();
  for (size_t i = 0; i < children.size();) {
    int status = 0;
    pid_t r = ::waitpid(children[i], &status, WNOHANG);
    if (r == children[i] || (r < 0 && errno == ECHILD)) {
      children[i] = children.back();
      children.pop_back();
    } else {
      ++i;
    }
  }
}

bool IsExecutableFile(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

struct Spawned {
  pid_t pid = -1;
  std::string error;
};

Spawned Spawn(const ProcessRequest& request) {
  Spawned result;
  fs::path exe = FindExecutable(request.program);
  if (exe.empty()) {
    result.error = "cannot start " + request.program + ": no such executable program";
    return result;
  }
  int out = -1;
  if (!request.outputFile.empty()) {
    out = ::open(request.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
      result.error = "cannot write " + request.outputFile.string() + ": " + std::strerror(errno);
      return result;
    }
  }
  int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (devnull >= 0) posix_spawn_file_actions_adddup2(&actions, devnull, 0);
  if (out >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out, 1);
  } else if (devnull >= 0) {
    posix_spawn_file_actions_adddup2(&actions, devnull, 1);
  }
  std::string cwd = request.workingFolder.string();
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());

  std::vector<std::string> argStrings;
  argStrings.push_back(exe.string());
  argStrings.insert(argStrings.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  int rc = ::posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (out >= 0) ::close(out);
  if (devnull >= 0) ::close(devnull);
  if (rc != 0) {
    result.error = "cannot start " + exe.string() + ": " + std::strerror(rc);
    return result;
  }
  result.pid = pid;
  return result;
}

ProcessResult FromStatus(int status) {
  ProcessResult r;
  if (WIFEXITED(status)) {
    r.outcome = ProcessResult::Outcome::Exited;
    r.exitCode = WEXITSTATUS(status);
    if (r.exitCode != 0) r.error = "the program ended with exit code " + std::to_string(r.exitCode);
  } else {
    r.outcome = ProcessResult::Outcome::Signalled;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    r.error =
        std::string("the program was stopped by signal ") + std::to_string(r.signal) + " (" + strsignal(r.signal) + ")";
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

ProcessResult RunAndWait(const ProcessRequest& request, const std::function<bool()>& poll,
                         std::chrono::milliseconds pollInterval) {
  ReapDetachedChildren();
  Spawned spawned = Spawn(request);
  if (spawned.pid < 0) {
    ProcessResult r;
    r.outcome = ProcessResult::Outcome::StartFailed;
    r.error = spawned.error;
    return r;
  }
  const auto step = std::min<std::chrono::milliseconds>(pollInterval, std::chrono::milliseconds(10));
  auto nextPoll = std::chrono::steady_clock::now() + pollInterval;
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(spawned.pid, &status, WNOHANG);
    if (r == spawned.pid) return FromStatus(status);
    if (r < 0 && errno != EINTR) {
      ProcessResult lost;
      lost.outcome = ProcessResult::Outcome::Signalled;
      lost.error = std::string("lost track of the program: ") + std::strerror(errno);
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
        return cancelled;
      }
    }
    std::this_thread::sleep_for(step);
  }
}

PlatformResult StartDetached(const ProcessRequest& request) {
  ReapDetachedChildren();
  Spawned spawned = Spawn(request);
  if (spawned.pid < 0) return PlatformResult::Failure(spawned.error);
  DetachedChildren().push_back(spawned.pid);
  return PlatformResult::Success();
}

}  // namespace zentrova::platform
