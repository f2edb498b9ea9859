#pragma once
// What an item was when it was looked at, to tell later that a name still holds
// that very item, unchanged: how a removal is held back when something changed
// after a comparison or a copy.
#include <sys/stat.h>

#include <string>

namespace zentrova::platform {

struct FileIdentity {
  mode_t kind = 0;  // st_mode & S_IFMT
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified {};
};

[[nodiscard]] FileIdentity IdentityOf(const struct stat& st);

// True when `now` is the item `was` describes: the same kind, device and inode,
// and but for a folder (whose time changes as its entries go) the same size and
// modification time too.
[[nodiscard]] bool Unchanged(const FileIdentity& was, const struct stat& now);

// True when both describe one item: the same device and inode.
[[nodiscard]] bool SameItem(const struct stat& a, const struct stat& b);

// True while `name` inside `folderFd` (a link not followed) holds the item `st`
// describes, whatever became of its bytes: how a failure path knows the item its
// run made before it removes it.
[[nodiscard]] bool HoldsItemAt(int folderFd, const std::string& name, const struct stat& st);

// True when `name` inside `folderFd` (a link not followed) still holds the item
// `was` describes, unchanged.
[[nodiscard]] bool UnchangedAt(int folderFd, const std::string& name, const FileIdentity& was);

}  // namespace zentrova::platform
