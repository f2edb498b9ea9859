#include "platform/process_priority.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zentrova::platform {

namespace {

pid_t ThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// getpriority may rightly return -1, so errno tells a failure apart.
int NiceOf(pid_t task) {
  errno = 0;
  int value = ::getpriority(PRIO_PROCESS, static_cast<id_t>(task));
  if (value == -1 && errno != 0) throw std::system_error(errno, std::generic_category(), "getpriority");
  return value;
}

PlatformResult SetNiceOf(pid_t task, int nice) {
  if (::setpriority(PRIO_PROCESS, static_cast<id_t>(task), nice) != 0) {
    return KindFailure(FailureKind::Said, {}, errno);  // the system's words alone
  }
  return PlatformResult::Success();
}

}  // namespace

int CurrentThreadNice() { return NiceOf(ThreadId()); }

int CurrentProcessNice() { return NiceOf(::getpid()); }

PlatformResult SetProcessNice(int nice) {
  const pid_t self = ThreadId();
  if (PlatformResult applied = SetNiceOf(self, nice); !applied) return applied;
  // Linux keeps a nice value per thread: the others follow the calling one.
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    char* rest = nullptr;
    long task = std::strtol(name.c_str(), &rest, 10);
    if (rest == name.c_str() || *rest != '\0' || task == self) continue;
    (void)SetNiceOf(static_cast<pid_t>(task), nice);  // a thread that ended meanwhile is no failure
  }
  return PlatformResult::Success();
}

}  // namespace zentrova::platform
