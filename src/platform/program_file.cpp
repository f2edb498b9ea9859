#include "platform/program_file.h"

#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrova::platform {

namespace fs = std::filesystem;

fs::path CheckedProgramFile(const fs::path& candidate) {
  if (candidate.empty()) return {};
  std::error_code ec;
  fs::path resolved = fs::canonical(candidate, ec);
  struct stat st {};
  if (ec || ::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(resolved.c_str(), X_OK) != 0) {
    return {};
  }
  return resolved;
}

fs::path RunningProgramFile() {
  std::error_code ec;
  // A program file replaced since the start reads "<path> (deleted)" here: the
  // path the kernel ran then names the file that stands there now.
  if (fs::path exe = CheckedProgramFile(fs::read_symlink("/proc/self/exe", ec)); !exe.empty()) return exe;
  const auto* ran = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  return ran == nullptr ? fs::path() : CheckedProgramFile(ran);
}

}  // namespace zentrova::platform
