#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

namespace zentrova::platform {

std::optional<std::vector<std::string>> NamesInFolder(int folderFd) {
  int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    int err = errno;
    ::close(fd);
    errno = err;
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (entry == nullptr) break;
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  const int err = errno;
  ::closedir(dir);
  if (err != 0) {
    errno = err;
    return std::nullopt;
  }
  return names;
}

std::filesystem::path PathOfOpenFolder(int folderFd) {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(folderFd)).c_str(), buffer, sizeof buffer - 1);
  if (n <= 0 || buffer[0] != '/') return {};
  return std::filesystem::path(std::string(buffer, static_cast<size_t>(n)));
}

}  // namespace zentrova::platform
