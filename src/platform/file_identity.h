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

// Removes the program's own file `name` inside `folderFd` for good, only while
// that name still holds the file `made` describes (its device and inode): how a
// failure path undoes what its run made. False when it stays.
bool RemoveOwnFileAt(int folderFd, const std::string& name, const struct stat& made);

// The same for a folder the run made (`made`), and only while it is empty: a
// folder made for nothing goes, one that holds anything stays. False when it stays.
bool RemoveOwnEmptyFolderAt(int folderFd, const std::string& name, const struct stat& made);

}  // namespace zentrova::platform
