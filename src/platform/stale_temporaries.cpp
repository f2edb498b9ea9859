#include "platform/stale_temporaries.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/folder_names.h"
#include "platform/platform_result.h"
#include "platform/temporary_name.h"
#include "platform/trash.h"

namespace zentrova::platform {

namespace {

bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// The names in `folderFd`; none when it cannot be read.
std::vector<std::string> NamesIn(int folderFd) { return NamesInFolder(folderFd).value_or(std::vector<std::string>{}); }

// Removes `name` of `folderFd` and, for a folder, everything in it; links are
// removed, never followed.
bool RemoveTreeAt(int folderFd, const std::string& name) {
  struct stat st {};
  if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(folderFd, name.c_str(), 0) == 0 || errno == ENOENT;
  int inner = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (inner < 0) return false;
  bool all = true;
  for (const std::string& entry : NamesIn(inner)) all = RemoveTreeAt(inner, entry) && all;
  ::close(inner);
  return all && ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0;
}

// A folder set aside by a gone process: back under its name when that is free
// and known whole, else to the trash.
void PutAsideItemBack(int folderFd, const std::string& name, const ParsedTemporaryName& parsed,
                      StaleTemporaries& result) {
  if (!parsed.cut && !parsed.target.empty() &&
      ::renameat2(folderFd, name.c_str(), folderFd, parsed.target.c_str(), RENAME_NOREPLACE) == 0) {
    ++result.restored;
    return;
  }
  if (PlatformResult trashed = MoveToTrashAt(folderFd, name); trashed) {
    ++result.trashed;
  } else {
    result.failures.push_back(name + ": " + trashed.error);
  }
}

}  // namespace

StaleTemporaries ClearStaleTemporaries(int folderFd) {
  StaleTemporaries result;
  for (const std::string& name : NamesIn(folderFd)) {
    std::optional<ParsedTemporaryName> parsed = ParseTemporaryName(name);
    if (!parsed || !ProcessIsGone(parsed->pid)) continue;
    if (parsed->kind == TemporaryKind::kOld) {
      PutAsideItemBack(folderFd, name, *parsed, result);
    } else if (RemoveTreeAt(folderFd, name)) {
      ++result.removed;
    } else {
      result.failures.push_back(name + ": cannot be removed");
    }
  }
  return result;
}

void ClearStaleTemporariesOnce(int folderFd) {
  // A folder is known by its device, inode and birth time, so a new folder that
  // reuses a removed one's inode is cleared as well.
  struct statx st {};
  if (::statx(folderFd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0) return;
  auto key = std::make_tuple(st.stx_dev_major, st.stx_dev_minor, st.stx_ino, st.stx_btime.tv_sec, st.stx_btime.tv_nsec);
  static std::mutex mutex;
  static std::set<decltype(key)> cleared;
  {
    std::lock_guard lock(mutex);
    if (!cleared.insert(key).second) return;
  }
  (void)ClearStaleTemporaries(folderFd);
}

}  // namespace zentrova::platform
