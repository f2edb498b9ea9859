#pragma once
// What the trash tests share: file systems of their own, and the desktop's own
// trash tools (trash-cli) as the outside reader of what the trash holds.
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/process_runner.h"

namespace zentrova::testing {

// Mounts made in a private mount namespace of this test process: nothing of them
// shows outside it, and each goes at the end. Needs the right to mount (root in
// CI); Ready() says whether it was granted.
class PrivateMounts {
 public:
  PrivateMounts() {
    ready_ = ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  }
  ~PrivateMounts() {
    for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  }
  PrivateMounts(const PrivateMounts&) = delete;
  PrivateMounts& operator=(const PrivateMounts&) = delete;

  bool Ready() const { return ready_; }

  // A new small file system (tmpfs) at `where`, made as needed.
  bool NewDisk(const std::filesystem::path& where) {
    std::filesystem::create_directories(where);
    return Track(where, ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=16m,mode=0755") == 0);
  }
  // The folder `folder` shown again at `where` (a bind mount: one device number).
  bool Bind(const std::filesystem::path& folder, const std::filesystem::path& where) {
    std::filesystem::create_directories(where);
    return Track(where, ::mount(folder.c_str(), where.c_str(), nullptr, MS_BIND, nullptr) == 0);
  }

 private:
  bool Track(const std::filesystem::path& where, bool done) {
    if (done) mounted_.push_back(where);
    return done;
  }
  std::vector<std::filesystem::path> mounted_;
  bool ready_ = false;
};

constexpr const char* kNoMounts = "this test needs the right to mount in a private mount namespace (root)";

// The desktop's trash tools, run with `scratch` (a folder of the test) for
// their input and output files.
class TrashTools {
 public:
  explicit TrashTools(std::filesystem::path scratch) : scratch_(std::move(scratch)) {
    std::filesystem::create_directories(scratch_);
  }

  // What trash-list prints: one "<date> <time> <original path>" line per item.
  std::string List() const {
    platform::ProcessRequest request{"trash-list", {}, scratch_ / "list.txt", {}};
    platform::ProcessResult run = platform::RunAndWait(request);
    if (!run.Succeeded()) return "trash-list failed: " + run.error;
    return platform::ReadFileBytes(scratch_ / "list.txt").value_or("");
  }

  // True when trash-list names an item trashed from `original`.
  bool Lists(const std::filesystem::path& original) const {
    std::string listed = List();
    const std::string tail = " " + original.string() + "\n";
    for (size_t at = listed.find(tail); at != std::string::npos; at = listed.find(tail, at + 1)) {
      bool lineStart = at == 19 || (at > 19 && listed[at - 20] == '\n');
      if (lineStart && listed[at - 3] == ':' && listed[at - 6] == ':') return true;
    }
    return false;
  }

  // Asks trash-restore to put back the one item trashed from `original`; what
  // went wrong, empty on success.
  std::string Restore(const std::filesystem::path& original) const {
    if (!platform::WriteFileAtomically(scratch_ / "answer.txt", "0\n")) return "cannot write the answer";
    platform::ProcessRequest request{"trash-restore", {original.string()}, scratch_ / "restore.txt", {}};
    platform::ProcessResult run = platform::RunAndWaitReading(request, scratch_ / "answer.txt");
    std::string said = platform::ReadFileBytes(scratch_ / "restore.txt").value_or("");
    if (!run.Succeeded()) return "trash-restore failed: " + run.error + ": " + said;
    if (said.find("No files trashed") != std::string::npos) return said;
    return {};
  }

 private:
  std::filesystem::path scratch_;
};

}  // namespace zentrova::testing
