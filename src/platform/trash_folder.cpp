#include "platform/trash_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

enum class Owner { Anyone, ThisUserAlone };

// The folder `name` inside `parentFd`, made 0700 when missing, opened without
// following a link; an invalid descriptor, with the reason in `why`, when it is
// not a folder of the kind `owner` asks for.
OwnedFd OpenTrashPart(int parentFd, const fs::path& parentPath, const std::string& name, Owner owner,
                      PlatformFailure& why) {
  const fs::path shown = parentPath / name;
  if (::mkdirat(parentFd, name.c_str(), 0700) != 0 && errno != EEXIST) {
    why = {FailureKind::Create, shown.string(), {}, errno, {}, {}, {}};
    return {};
  }
  OwnedFd fd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) {
    const int err = errno;
    why = err == ELOOP || err == ENOTDIR ? PlatformFailure{FailureKind::NotAFolder, shown.string(), {}, 0, {}, {}, {}}
                                         : PlatformFailure{FailureKind::Open, shown.string(), {}, err, {}, {}, {}};
    return {};
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    why = {FailureKind::Read, shown.string(), {}, errno, {}, {}, {}};
    return {};
  }
  if (owner == Owner::ThisUserAlone && st.st_uid != ::getuid()) {
    why = {FailureKind::OthersFolder, shown.string(), {}, 0, {}, {}, {}};
    return {};
  }
  if (owner == Owner::ThisUserAlone && (st.st_mode & 022) != 0) {
    why = {FailureKind::WritableByOthers, shown.string(), {}, 0, {}, {}, {}};
    return {};
  }
  return fd;
}

// files/ and info/ inside the open trash folder `folder`.
bool OpenFilesAndInfo(OwnedFd folder, const fs::path& path, Owner owner, TrashFolder& trash, PlatformFailure& why) {
  OwnedFd files = OpenTrashPart(folder.get(), path, "files", owner, why);
  if (!files) return false;
  OwnedFd info = OpenTrashPart(folder.get(), path, "info", owner, why);
  if (!info) return false;
  trash.path = path;
  trash.files = std::move(files);
  trash.info = std::move(info);
  return true;
}

}  // namespace

fs::path HomeTrashPath() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome == '/') return fs::path(dataHome) / "Trash";
  const char* home = std::getenv("HOME");
  if (!home || *home != '/') return {};
  return fs::path(home) / ".local/share/Trash";
}

bool OpenHomeTrash(TrashFolder& trash, PlatformFailure& why) {
  const fs::path path = HomeTrashPath();
  if (path.empty()) {
    why = {FailureKind::NoHomeTrash, {}, {}, 0, {}, {}, {}};
    return false;
  }
  // The data folder is the user's own; only the trash's folders are checked.
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  OwnedFd dataHome(::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dataHome) {
    why = {FailureKind::Open, path.parent_path().string(), {}, errno, {}, {}, {}};
    return false;
  }
  OwnedFd folder = OpenTrashPart(dataHome.get(), path.parent_path(), path.filename().string(), Owner::Anyone, why);
  return folder && OpenFilesAndInfo(std::move(folder), path, Owner::Anyone, trash, why);
}

bool OpenTopTrash(const fs::path& topdir, TrashFolder& trash, PlatformFailure& why) {
  OwnedFd top(::open(topdir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!top) {
    why = {FailureKind::Open, topdir.string(), {}, errno, {}, {}, {}};
    return false;
  }
  const std::string uid = std::to_string(::getuid());
  struct stat shared {};
  if (::fstatat(top.get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode) &&
      (shared.st_mode & S_ISVTX) != 0) {
    OwnedFd sharedFd(::openat(top.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sharedFd) {
      const fs::path sharedPath = topdir / ".Trash";
      PlatformFailure sharedWhy;
      OwnedFd own = OpenTrashPart(sharedFd.get(), sharedPath, uid, Owner::ThisUserAlone, sharedWhy);
      if (own && OpenFilesAndInfo(std::move(own), sharedPath / uid, Owner::ThisUserAlone, trash, sharedWhy)) {
        return true;
      }
    }
  }
  const std::string name = ".Trash-" + uid;
  OwnedFd own = OpenTrashPart(top.get(), topdir, name, Owner::ThisUserAlone, why);
  return own && OpenFilesAndInfo(std::move(own), topdir / name, Owner::ThisUserAlone, trash, why);
}

}  // namespace zentrova::platform
