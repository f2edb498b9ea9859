#pragma once
// Whether a running process has a handler of its own for a signal, as the
// kernel lists it (the SigCgt mask of /proc/<pid>/status): the sign that a
// program is ready to end the normal way on that signal, before a test sends it.
#include <sys/types.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace zentrova::testing {

inline bool CatchesSignal(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const uint64_t caught = std::stoull(line.substr(7), nullptr, 16);
    return (caught >> (signal - 1)) & 1;
  }
  return false;
}

}  // namespace zentrova::testing
