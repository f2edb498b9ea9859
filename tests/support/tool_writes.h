#pragma once
// How far a program this test started has written into a folder, read through
// /proc: the files it holds open there, named or nameless (O_TMPFILE), and their
// sizes. What a test waits for before it stops the program at a chosen point.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zentrova::testing {

// The processes whose parent is this one.
inline std::vector<pid_t> ChildProcesses() {
  std::vector<pid_t> children;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return children;
  const std::string self = std::to_string(::getpid());
  while (dirent* entry = ::readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat("/proc/" + name + "/stat");
    std::string line;
    std::getline(stat, line);
    // "pid (command) state ppid ...": the command may hold blanks, so read after its ")".
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::string state, parent;
    std::istringstream rest(line.substr(close + 1));
    rest >> state >> parent;
    if (parent == self) children.push_back(static_cast<pid_t>(std::stoi(name)));
  }
  ::closedir(proc);
  return children;
}

// The bytes in the regular files that `pid` holds open inside `folder`
// (canonical), named or not; -1 when it holds none there.
inline int64_t BytesWrittenInto(pid_t pid, const std::filesystem::path& folder) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  const std::string inside = folder.string() + "/";
  int64_t bytes = -1;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string target = std::filesystem::read_symlink(it->path(), ec).string();
    struct stat st {};
    if (ec || target.rfind(inside, 0) != 0 || ::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      ec.clear();
      continue;
    }
    bytes = (bytes < 0 ? 0 : bytes) + static_cast<int64_t>(st.st_size);
  }
  return bytes;
}

// The same for every process this one started.
inline int64_t BytesChildrenWroteInto(const std::filesystem::path& folder) {
  int64_t bytes = -1;
  for (pid_t child : ChildProcesses()) {
    const int64_t written = BytesWrittenInto(child, folder);
    if (written >= 0) bytes = (bytes < 0 ? 0 : bytes) + written;
  }
  return bytes;
}

}  // namespace zentrova::testing
