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
  // st_ctim, which no user tool sets back: bytes rewritten in place with the
  // size and the modification time put back still show.
  struct timespec changed {};
};

[[nodiscard]] FileIdentity IdentityOf(const struct stat& st);

// True when `now` is the item `was` describes: the same kind, device and inode,
// and but for a folder (whose times change as its entries go) the same size,
// modification time and change time too. A rename or a link made or removed
// moves the change time: an identity to check later is taken after them.
[[nodiscard]] bool Unchanged(const FileIdentity& was, const struct stat& now);

// The same, the change time aside: for the entries of a tree that go one by
// one, where removing one name of a file with several moves its change time.
[[nodiscard]] bool UnchangedSizeAndTime(const FileIdentity& was, const struct stat& now);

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
