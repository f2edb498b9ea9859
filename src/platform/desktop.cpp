/*
 * Finds the running program's folder, holds a non-blocking exclusive flock on the program file so
 * a second instance learns one runs, picks a temporary folder and makes a private one, and hands
 * checked targets to xdg-open. OpenWithDesktop runs CheckDesktopTarget first and starts the opener
 * detached only when it passes.
 */
#include "desktop.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

#include "path_names.h"
#include "process_runner.h"
#include "program_file.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

fs::path ExecutableFolder() {
  const fs::path program = RunningProgramFile();
  return program.empty() ? fs::path() : program.parent_path();
}

SingleInstanceLock::SingleInstanceLock(const fs::path& programFile) {
  int fd = ::open(programFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; any other error leaves heldByAnother_
  // false.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    heldByAnother_ = errno == EWOULDBLOCK;
    ::close(fd);
    return;
  }
  fd_ = fd;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

fs::path SystemTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::error_code ec;
  if (tmp && *tmp && fs::is_directory(tmp, ec)) return fs::path(tmp);
  return fs::path("/tmp");
}

fs::path MakePrivateFolder(const fs::path& parent, const std::string& prefix) {
  // mkdtemp fills the six X's in place, so "/tmp/zXXXXXX" becomes "/tmp/z" plus six characters.
  std::string pattern = (parent / (prefix + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  ::chmod(pattern.c_str(), 0700);
  return fs::path(pattern);
}

PlatformResult CheckDesktopTarget(std::string_view target, std::string& opened) {
  std::string text(target);
  std::string lower = AsciiLower(text);
  bool isWeb = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!isWeb) {
    if (lower.rfind("file://", 0) == 0) text = text.substr(7);
    std::error_code ec;
    if (text.empty() || text[0] != '/' || !fs::exists(text, ec)) {
      return PlatformResult::Failure("only http and https addresses and existing files can be opened: " +
                                     std::string(target));
    }
  } else if (text.find_first_of(" \t\r\n") != std::string::npos) {
    return PlatformResult::Failure("not a valid address: " + text);
  }
  opened = text;
  return PlatformResult::Success();
}

PlatformResult OpenWithDesktop(std::string_view target) {
  std::string text;
  if (PlatformResult checked = CheckDesktopTarget(target, text); !checked) return checked;
  ProcessRequest request;
  request.program = "xdg-open";
  request.arguments = {text};
  return StartDetached(request);
}

}  // namespace zentrova::platform
