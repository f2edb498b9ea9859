#include "platform/trash_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/file_identity.h"

namespace zentrova::platform {

namespace fs = std::filesystem;

namespace {

enum class Owner { Anyone, ThisUserAlone };

// A trash folder opened, and whether this call made it.
struct TrashPart {
  OwnedFd fd;
  bool made = false;
  struct stat st {};  // what was opened: a folder made for nothing goes only while its name still holds it
};

// Closes `part`, the folder `name` inside `parentFd`, and removes it while it
// is empty when this call made it: a trash folder made and not used does not stay.
void LetGo(int parentFd, const std::string& name, TrashPart& part) {
  part.fd = OwnedFd();
  if (part.made) (void)RemoveOwnEmptyFolderAt(parentFd, name, part.st);
}

// True when the disk of the open folder `fd` (seen as `st`) keeps no modes, as
// ntfs-3g and exfat-fuse show every folder 0777 whatever it was made with:
// asked to shut others out, the folder still shows their bits, or the disk
// refuses the mode outright (vfat without "quiet"). Asked through the open
// folder, the answer is about the very folder whose owner was checked, with no
// name looked up in between. Where the disk keeps modes the folder gets its
// own mode back at once (for that moment it was only more private) and stays
// refused.
bool KeepsNoModes(int fd, const struct stat& st) {
  const mode_t own = st.st_mode & 07777;
  if (::fchmod(fd, own & ~077) != 0) return errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP;
  struct stat now {};
  if (::fstat(fd, &now) == 0 && (now.st_mode & 022) != 0) return true;
  (void)::fchmod(fd, own);
  return false;
}

// The folder `name` inside `parentFd`, made 0700 when missing, opened without
// following a link; an invalid `fd`, with the reason in `why`, when it is not a
// folder of the kind `owner` asks for (one this call made then goes again).
TrashPart OpenTrashPart(int parentFd, const fs::path& parentPath, const std::string& name, Owner owner,
                        PlatformFailure& why) {
  const fs::path shown = parentPath / name;
  TrashPart part;
  if (::mkdirat(parentFd, name.c_str(), 0700) == 0) {
    part.made = true;
  } else if (errno != EEXIST) {
    why = {FailureKind::Create, shown.string(), {}, errno, {}, {}, {}};
    return {};
  }
  part.fd = OwnedFd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!part.fd) {
    const int err = errno;
    why = err == ELOOP || err == ENOTDIR ? PlatformFailure{FailureKind::NotAFolder, shown.string(), {}, 0, {}, {}, {}}
                                         : PlatformFailure{FailureKind::Open, shown.string(), {}, err, {}, {}, {}};
    return {};
  }
  if (::fstat(part.fd.get(), &part.st) != 0) {
    why = {FailureKind::Read, shown.string(), {}, errno, {}, {}, {}};
    return {};
  }
  if (owner == Owner::ThisUserAlone && part.st.st_uid != ::getuid()) {
    why = {FailureKind::OthersFolder, shown.string(), {}, 0, {}, {}, {}};
    LetGo(parentFd, name, part);
  } else if (owner == Owner::ThisUserAlone && (part.st.st_mode & 022) != 0 && !KeepsNoModes(part.fd.get(), part.st)) {
    why = {FailureKind::WritableByOthers, shown.string(), {}, 0, {}, {}, {}};
    LetGo(parentFd, name, part);
  }
  return part;
}

// files/ and info/ inside the trash folder `folder`, opened as `folderFd`; one
// this call made goes again when the other cannot be used.
bool OpenFilesAndInfo(int folderFd, const fs::path& path, Owner owner, TrashFolder& trash, PlatformFailure& why) {
  TrashPart files = OpenTrashPart(folderFd, path, "files", owner, why);
  if (!files.fd) return false;
  TrashPart info = OpenTrashPart(folderFd, path, "info", owner, why);
  if (!info.fd) {
    LetGo(folderFd, "files", files);
    return false;
  }
  trash.path = path;
  trash.files = std::move(files.fd);
  trash.info = std::move(info.fd);
  if (files.made) trash.made.files = files.st;
  if (info.made) trash.made.info = info.st;
  return true;
}

// The trash folder `name` inside `parentFd` with its files/ and info/; the
// folder goes again, while empty, when this call made it and it cannot be used.
bool OpenTrashFolder(int parentFd, const fs::path& parentPath, const std::string& name, Owner owner,
                     TrashFolder& trash, PlatformFailure& why) {
  TrashPart folder = OpenTrashPart(parentFd, parentPath, name, owner, why);
  if (!folder.fd) return false;
  if (!OpenFilesAndInfo(folder.fd.get(), parentPath / name, owner, trash, why)) {
    LetGo(parentFd, name, folder);
    return false;
  }
  if (folder.made) {
    trash.made.parent = OwnedFd(::fcntl(parentFd, F_DUPFD_CLOEXEC, 0));
    trash.made.name = name;
    trash.made.self = folder.st;
  }
  trash.made.folder = std::move(folder.fd);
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
  return OpenTrashFolder(dataHome.get(), path.parent_path(), path.filename().string(), Owner::Anyone, trash, why);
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
      if (OpenTrashFolder(sharedFd.get(), sharedPath, uid, Owner::ThisUserAlone, trash, sharedWhy)) return true;
    }
  }
  const std::string name = ".Trash-" + uid;
  return OpenTrashFolder(top.get(), topdir, name, Owner::ThisUserAlone, trash, why);
}

void LetGoUnused(TrashFolder& trash) {
  MadeTrashFolders made = std::move(trash.made);
  trash = TrashFolder();
  if (made.folder && made.files) (void)RemoveOwnEmptyFolderAt(made.folder.get(), "files", *made.files);
  if (made.folder && made.info) (void)RemoveOwnEmptyFolderAt(made.folder.get(), "info", *made.info);
  made.folder = OwnedFd();
  if (made.parent && made.self) (void)RemoveOwnEmptyFolderAt(made.parent.get(), made.name, *made.self);
}

}  // namespace zentrova::platform
