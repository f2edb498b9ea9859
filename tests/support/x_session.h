#pragma once
// A private X display with a window manager, for the tests of what only a window
// manager shows (stacking, focus). Xvfb picks a free display itself; openbox runs
// on it; both end with the session, or with the test process should it die
// first. Without Xvfb or openbox nothing starts and `why` says what is missing,
// so the test can skip.
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/process_runner.h"
#include "support/wait_until.h"

namespace zentrova::testing {

class XSession {
 public:
  XSession(int width, int height) {
    const auto xvfb = platform::FindExecutable("Xvfb");
    const auto openbox = platform::FindExecutable("openbox");
    if (xvfb.empty() || openbox.empty()) {
      why = "Xvfb or openbox is not installed";
      return;
    }
    if (platform::FindExecutable("xprop").empty()) {
      why = "xprop is not installed";
      return;
    }
    // A display another test's server is leaving can be handed out again
    // before that server is gone; openbox then meets the old one and ends at
    // once. Another display is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
      why.clear();
      if (Start(xvfb.string(), openbox.string(), width, height)) return;
      Stop(manager_);
      Stop(server_);
      manager_ = server_ = -1;
    }
  }
  ~XSession() {
    Stop(manager_);
    Stop(server_);
  }
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool Running() const { return why.empty(); }

  // The text xprop gives for a property of the root window; empty without xprop.
  static std::string RootProperty(const std::string& name) {
    const auto xprop = platform::FindExecutable("xprop");
    if (xprop.empty()) return {};
    const auto out = std::filesystem::temp_directory_path() / ("zentrova-xprop-" + std::to_string(::getpid()));
    auto r = platform::RunAndWait({xprop.string(), {"-root", name}, out, {}});
    std::string text;
    if (r.Succeeded()) text = platform::ReadFileBytes(out).value_or(std::string());
    std::error_code ec;
    std::filesystem::remove(out, ec);
    return text;
  }

  std::string display;
  std::string why;

 private:
  static pid_t Spawn(std::vector<std::string> args, int closeInChild) {
    const pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    // A test that crashes must not leave the display or its manager behind.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) ::_exit(127);
    if (closeInChild >= 0) ::close(closeInChild);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  static void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  // Xvfb on a display it picks, then openbox on it; true once the manager is up.
  bool Start(const std::string& xvfb, const std::string& openbox, int width, int height) {
    int ready[2];
    if (::pipe(ready) != 0) {
      why = "no pipe";
      return false;
    }
    const std::string fd = std::to_string(ready[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    server_ = Spawn({xvfb, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"}, ready[0]);
    ::close(ready[1]);
    std::string number;
    char c;
    while (::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (number.empty()) {
      why = "Xvfb did not start";
      return false;
    }
    display = ":" + number;
    ::setenv("DISPLAY", display.c_str(), 1);
    manager_ = Spawn({openbox, "--sm-disable"}, -1);
    if (WaitForManager()) return true;
    why = "openbox did not start on " + display;
    return false;
  }
  // The window manager is up once it has named itself on the root window;
  // false when it ends first or does not come.
  bool WaitForManager() {
    bool ended = false;
    const bool named = WaitUntil([&] {
      int status = 0;
      ended = ::waitpid(manager_, &status, WNOHANG) == manager_;
      if (ended) manager_ = -1;
      return ended || RootProperty("_NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
    });
    return named && !ended;
  }

  pid_t server_ = -1;
  pid_t manager_ = -1;
};

}  // namespace zentrova::testing
