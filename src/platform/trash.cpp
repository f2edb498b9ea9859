#include "platform/trash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

dev_t DeviceOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_dev : static_cast<dev_t>(-1);
}

fs::path HomeTrash() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome == '/') return fs::path(dataHome) / "Trash";
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') return {};
  return fs::path(home) / ".local/share/Trash";
}

// The mount point holding `p`: the highest ancestor on the same device.
fs::path TopFolderOf(const fs::path& p) {
  dev_t dev = DeviceOf(p);
  fs::path current = fs::absolute(p).parent_path();
  while (current.has_parent_path() && current != current.parent_path()) {
    if (DeviceOf(current.parent_path()) != dev) break;
    current = current.parent_path();
  }
  return current;
}

std::string PercentEncodePath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool EnsurePrivateFolder(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

fs::path TrashFolderFor(const fs::path& item) {
  fs::path home = HomeTrash();
  if (!home.empty()) {
    fs::path existing = home;
    while (!existing.empty() && DeviceOf(existing) == static_cast<dev_t>(-1)) existing = existing.parent_path();
    if (!existing.empty() && DeviceOf(existing) == DeviceOf(item)) return home;
  }
  return TopFolderOf(item) / (".Trash-" + std::to_string(::getuid()));
}

namespace {

// Moves `name` of `folderFd` (AT_FDCWD for a path) to the trash; `absolute` is
// where it stands, for the restore record and the choice of trash.
PlatformResult TrashItem(int folderFd, const std::string& name, const fs::path& absolute, const std::string& shown) {
  fs::path trash = TrashFolderFor(absolute);
  if (!EnsurePrivateFolder(trash / "files") || !EnsurePrivateFolder(trash / "info")) {
    return PlatformResult::Failure("cannot delete " + shown + ": no trash folder can be used (" + trash.string() +
                                   ")");
  }
  std::string base = absolute.filename().string();
  for (int attempt = 0; attempt < 10000; ++attempt) {
    std::string trashName = attempt == 0 ? base : base + "." + std::to_string(attempt);
    fs::path info = trash / "info" / (trashName + ".trashinfo");
    int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return ErrnoFailure("cannot delete " + shown, errno);
    }
    char when[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
    std::string record = "[Trash Info]\nPath=" + PercentEncodePath(absolute.string()) + "\nDeletionDate=" + when + "\n";
    bool written = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    ::close(fd);
    fs::path target = trash / "files" / trashName;
    if (!written || ::renameat(folderFd, name.c_str(), AT_FDCWD, target.c_str()) != 0) {
      int err = errno;
      ::unlink(info.c_str());
      return ErrnoFailure("cannot move " + shown + " to the trash", written ? err : EIO);
    }
    return PlatformResult::Success();
  }
  return PlatformResult::Failure("cannot delete " + shown + ": the trash holds too many items of that name");
}

}  // namespace

PlatformResult MoveToTrash(const fs::path& item) {
  struct stat st {};
  if (::lstat(item.c_str(), &st) != 0) return ErrnoFailure("cannot delete " + item.string(), errno);
  fs::path absolute = fs::absolute(item);
  return TrashItem(AT_FDCWD, absolute.string(), absolute, item.string());
}

PlatformResult MoveToTrashAt(int folderFd, const std::string& name) {
  struct stat st {};
  if (::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return ErrnoFailure("cannot delete " + name, errno);
  }
  // Where the open folder stands now, as the kernel knows it.
  char folder[4096];
  ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(folderFd)).c_str(), folder, sizeof folder - 1);
  if (n <= 0 || folder[0] != '/') return PlatformResult::Failure("cannot delete " + name + ": its folder has no path");
  fs::path absolute = fs::path(std::string(folder, static_cast<size_t>(n))) / name;
  return TrashItem(folderFd, name, absolute, absolute.string());
}

}  // namespace zentrova::platform
