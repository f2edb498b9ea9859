#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/file_identity.h"
#include "platform/owned_fd.h"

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

namespace {

// Deeper than any real folder.
constexpr int kMaxDepth = 4096;

// The name of the entry of the open folder `parentFd` that is the folder `child`;
// none when no entry is. A listing's inode numbers are tried first; a mount
// point lists the inode of the folder it covers, so the folders are then looked
// at one by one.
std::optional<std::string> NameOfChild(int parentFd, const struct stat& child) {
  int fd = ::openat(parentFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
  if (dir == nullptr) {
    if (fd >= 0) ::close(fd);
    return std::nullopt;
  }
  std::vector<std::string> folders;
  std::optional<std::string> found;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)) continue;
    struct stat st {};
    if (entry->d_ino == child.st_ino && ::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameItem(st, child)) {
      found = name;
      break;
    }
    folders.push_back(name);
  }
  ::closedir(dir);
  for (size_t i = 0; !found && i < folders.size(); ++i) {
    struct stat st {};
    if (::fstatat(parentFd, folders[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && SameItem(st, child)) {
      found = folders[i];
    }
  }
  return found;
}

// The path of the open folder found by climbing "..", without /proc.
std::filesystem::path ClimbedPath(int folderFd) {
  std::vector<std::string> names;  // from the folder up
  OwnedFd folder(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (int depth = 0; folder && depth < kMaxDepth; ++depth) {
    struct stat here {};
    struct stat up {};
    OwnedFd parent(::openat(folder.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent || ::fstat(folder.get(), &here) != 0 || ::fstat(parent.get(), &up) != 0) return {};
    if (SameItem(here, up)) {  // the root
      std::filesystem::path path("/");
      for (auto name = names.rbegin(); name != names.rend(); ++name) path /= *name;
      return path;
    }
    std::optional<std::string> name = NameOfChild(parent.get(), here);
    if (!name) return {};
    names.push_back(std::move(*name));
    folder = std::move(parent);
  }
  return {};
}

}  // namespace

std::filesystem::path PathOfOpenFolder(int folderFd) {
  char buffer[PATH_MAX];
  ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(folderFd)).c_str(), buffer, sizeof buffer - 1);
  if (n < 0 && errno == ENOENT) return ClimbedPath(folderFd);  // no /proc, or no such descriptor
  if (n <= 0 || buffer[0] != '/') return {};
  return std::filesystem::path(std::string(buffer, static_cast<size_t>(n)));
}

}  // namespace zentrova::platform
