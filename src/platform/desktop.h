#pragma once
// The program's place on this machine: its folder, its one instance, its private
// temporary folder, and the desktop's opener for pages and files.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform_result.h"

namespace zentrova::platform {

// The folder that holds the running executable (RunningProgramFile in
// program_file.h); empty when it cannot be found, never the current folder.
[[nodiscard]] std::filesystem::path ExecutableFolder();

// Holds the lock that marks the running instance of one program file; a second
// holder of the same file fails until the first ends. Nothing is written.
class SingleInstanceLock {
 public:
  explicit SingleInstanceLock(const std::filesystem::path& programFile);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  // True when this process holds the lock (no other instance runs).
  bool acquired() const { return fd_ >= 0; }
  // True only when another process holds the lock: another instance runs. A
  // lock that cannot be had for another reason (no such file, a file system
  // without locks) is not held, and tells of no other instance.
  bool heldByAnother() const { return heldByAnother_; }

 private:
  int fd_ = -1;
  bool heldByAnother_ = false;
};

// The system's temporary folder: $TMPDIR when it names a folder, else /tmp.
std::filesystem::path SystemTempFolder();

// Creates a new folder "<parent>/<prefix>XXXXXX" that only this user can enter.
// Empty path when it cannot be made.
[[nodiscard]] std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent, const std::string& prefix);

// Checks what the desktop's opener may be given: an http or https address, or an
// existing local file or folder ("file://" dropped, into `opened`). A failure
// says why not.
PlatformResult CheckDesktopTarget(std::string_view target, std::string& opened);

// Opens an http or https address, or an existing local file or folder, with the
// desktop's opener. Anything else is refused. Succeeds once the opener started.
PlatformResult OpenWithDesktop(std::string_view target);

}  // namespace zentrova::platform
