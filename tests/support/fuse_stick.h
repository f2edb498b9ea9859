#pragma once
// A stick of the test's own: an image file made by its tools and mounted through
// FUSE inside the namespaces of WithOwnMounts (own_mounts.h). Unmounted when it
// goes; where FUSE or a tool is missing, nothing is mounted and Why() says so.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/process_runner.h"
#include "support/own_mounts.h"

namespace zentrova::testing {

// True while a process runs with `where` as one of its arguments: the program
// that serves the stick mounted there.
inline bool ProgramRunsFor(const std::filesystem::path& where) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    std::ifstream in(it->path() / "cmdline", std::ios::binary);
    for (std::string argument; std::getline(in, argument, '\0');) {
      if (argument == where.string()) return true;
    }
  }
  return false;
}

// A program and its arguments.
struct StickStep {
  std::string program;
  std::vector<std::string> arguments;
};

class FuseStick {
 public:
  // Runs `steps` in turn, the last of which mounts the stick at `where`, once
  // each program of `tools` (with the package it comes in) is found.
  FuseStick(const std::filesystem::path& where, const std::vector<std::pair<std::string, std::string>>& tools,
            const std::vector<StickStep>& steps)
      : where_(where) {
    if (CanRun(tools)) MountBy(steps);
  }
  // Unmounted, and its program waited for: a stick mounted again from the same
  // image never meets a program that still writes into it.
  ~FuseStick() {
    if (!mounted_) return;
    if (::umount2(where_.c_str(), 0) != 0) ::umount2(where_.c_str(), MNT_DETACH);
    for (int wait = 0; wait < 500 && ProgramRunsFor(where_); ++wait) ::usleep(10'000);
  }
  FuseStick(const FuseStick&) = delete;
  FuseStick& operator=(const FuseStick&) = delete;

  bool Mounted() const { return mounted_; }
  // This user's trash at the top of the stick, where items of the stick go.
  std::filesystem::path UsersTrash() const { return where_ / (".Trash-" + std::to_string(::getuid())); }
  const std::string& Why() const { return why_; }

 protected:
  // For a stick that needs more than programs on the way: nothing done yet.
  explicit FuseStick(const std::filesystem::path& where) : where_(where) {}

  // True when FUSE can be used here and each program of `tools` is found;
  // otherwise Why() says what is missing.
  bool CanRun(const std::vector<std::pair<std::string, std::string>>& tools) {
    if (int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC); fuse < 0) {
      why_ = "/dev/fuse cannot be opened here";
      return false;
    } else {
      ::close(fuse);
    }
    for (const auto& [tool, package] : tools) {
      if (platform::FindExecutable(tool).empty()) {
        why_ = tool + " is not installed (the package " + package + ")";
        return false;
      }
    }
    return true;
  }
  // Runs `steps` in turn, the last of which mounts the stick.
  void MountBy(const std::vector<StickStep>& steps) {
    std::filesystem::create_directories(where_);
    struct stat before {};
    ::stat(where_.c_str(), &before);
    for (const StickStep& step : steps) {
      if (!Run(step)) return;
    }
    struct stat after {};
    if (::stat(where_.c_str(), &after) != 0 || after.st_dev == before.st_dev) {
      why_ = steps.back().program + " did not mount the stick at " + where_.string();
      return;
    }
    mounted_ = true;
  }
  bool Run(const StickStep& step) {
    platform::ProcessResult run = platform::RunAndWait({step.program, step.arguments, {}, {}, true});
    if (!run.Succeeded()) why_ = step.program + " failed: " + run.error + " " + run.errorOutput;
    return run.Succeeded();
  }
  void CannotMount(std::string why) { why_ = std::move(why); }

 private:
  std::filesystem::path where_;
  bool mounted_ = false;
  std::string why_;
};

// Mounts a stick, whose earlier mount at `where` showed the device number
// `was` and is gone, again by `step` (its mount program), so that it shows
// another number, as a stick plugged in again after other disks were mounted
// does. While it gets `was` back, it goes again and a disk of the test's own
// takes the lowest number free. Null when no other number came; else the
// stick, Mounted() or not.
inline std::unique_ptr<FuseStick> MountAgainUnderAnotherNumber(OwnMounts& mounts, const std::filesystem::path& where,
                                                               dev_t was, const std::pair<std::string, std::string>& tool,
                                                               const StickStep& step) {
  for (int attempt = 0; attempt < 32; ++attempt) {
    auto again = std::make_unique<FuseStick>(where, std::vector{tool}, std::vector{step});
    struct stat st {};
    if (!again->Mounted() || (::stat(where.c_str(), &st) == 0 && st.st_dev != was)) return again;
    again.reset();
    (void)mounts.NewDisk(where.parent_path() / (".taken-" + std::to_string(attempt)));
  }
  return nullptr;
}

// Runs `body` inside WithOwnMounts with a `Stick` (a FuseStick made from an
// image path and a mount point) made as `image` and mounted at `where`; skips
// the test, naming the stick's `kind`, where none can be mounted.
template <typename Stick>
void WithStickOf(const char* kind, const std::filesystem::path& image, const std::filesystem::path& where,
                 const std::function<void(const Stick&)>& body) {
  WithOwnMounts([&](OwnMounts&) {
    Stick stick(image, where);
    if (!stick.Mounted()) GTEST_SKIP() << "no " << kind << " stick through FUSE here: " << stick.Why();
    body(stick);
  });
}

}  // namespace zentrova::testing
