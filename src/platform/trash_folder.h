#pragma once
// Which trash folder takes an item, by the freedesktop.org trash layout:
// the home trash for the home's file system, else a trash at the top folder of
// the item's file system that belongs to this user alone. Every folder on the way
// is opened without following a link, so another user cannot steer the trash
// into a folder of theirs.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/owned_fd.h"
#include "platform/platform_result.h"

namespace zentrova::platform {

// The folders of a trash that its opening made, each as it was made, so that
// they go again, while empty, when no item went in after all.
struct MadeTrashFolders {
  OwnedFd parent;  // holds the trash folder `name`, when that was made
  std::string name;
  OwnedFd folder;  // the trash folder, which holds files/ and info/
  std::optional<struct stat> self, files, info;
};

struct TrashFolder {
  std::filesystem::path path;  // the folder that holds files/ and info/, for messages
  OwnedFd files;
  OwnedFd info;
  MadeTrashFolders made;
};

// Where the home trash stands ($XDG_DATA_HOME/Trash, else ~/.local/share/Trash);
// empty when neither variable gives an absolute path.
std::filesystem::path HomeTrashPath();

// Opens the home trash, making its folders (mode 0700) as needed. False, with the
// reason in `why`, when it cannot be made or one of its folders is a link or not
// a folder; a folder made here and then not used is removed again while empty.
bool OpenHomeTrash(TrashFolder& trash, PlatformFailure& why);

// Opens the trash of this user at the top folder `topdir` of a file system:
// "$topdir/.Trash/$uid" when "$topdir/.Trash" is a folder (not a link) with the
// sticky bit, else "$topdir/.Trash-$uid". Each folder is made 0700 as needed and
// used only when it is a folder, not a link, owned by this user and writable by
// no one else; on a disk that keeps no modes (asked to be 0700, a folder still
// shows others' bits, as on ntfs-3g and exfat-fuse) owned by this user is
// enough. A folder made here and then not used is removed again while empty.
// False, with the reason in `why`, when neither can be used.
bool OpenTopTrash(const std::filesystem::path& topdir, TrashFolder& trash, PlatformFailure& why);

// Closes `trash`, which no item went into after all, and removes again each of
// its folders that its opening made, while it is empty and its name still
// holds it: whatever failed after the trash was opened, a trash folder made
// for nothing does not stay. One that holds anything stays.
void LetGoUnused(TrashFolder& trash);

}  // namespace zentrova::platform
