#pragma once
// The one put-in-place: how every finished file, link or folder takes its
// target's name in a user's folder, by descriptor (the folders open, names
// inside them), never replacing what stands there.
// - The name is taken by renameat2 with RENAME_NOREPLACE; on a file system that
//   refuses the flag, by linkat and then removing the finished name (a link never
//   replaces either). Only where both are refused (some network or FUSE file
//   systems) is the name looked up first and then renamed: there, a file put at
//   the target in between by another program is replaced.
// - Where the name is taken: a regular file with the same bytes stays and the
//   finished one is dropped; anything else of the same kind (a file, a link or a
//   pipe where a file goes, a folder where a folder goes) goes to the trash first,
//   recorded under its own path, and the name is tried again. A name taken again
//   meanwhile is trashed again, a bounded number of times. The result's keptOld
//   says that something went to the trash. A folder where a file goes, or a file
//   where a folder goes, refuses. An item whose own name reaches the target's
//   entry (two spellings of one entry on a disk that ignores case, one_item.h)
//   stands there already: refused, nothing dropped or trashed.
// - Killed at any moment: the finished item is at its place or at the target,
//   and what stood at the target is there or in the trash.
// - A failure after something went to the trash puts the last such item back,
//   under the spelling the trash recorded, when its name is free; the result
//   says where it is otherwise, and its keptOld says whether anything stays in
//   the trash. A trash that fails refuses the replacement and leaves everything
//   as it was.
// - A name the file system refuses (EACCES, EPERM, EROFS) is reported with the
//   folder that refused: the item's own, which it leaves, or the target's.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/owned_fd.h"
#include "platform/platform_result.h"
#include "platform/trash.h"

namespace zentrova::platform {

// A name inside an open folder; `shown` is its path in messages (the name itself
// when empty).
struct NameInFolder {
  int folderFd = -1;
  std::string name;
  std::filesystem::path shown;
};

// What a put-in-place that succeeded did, for a caller that may have to take it
// back later: whether the finished item took the name (else a file with its
// bytes stood there and stays) and what it is, and the item that stood at the
// name when it was taken, if that went to the trash.
struct Placement {
  bool named = false;
  struct stat item {};  // the item that took the name, when `named`
  bool oldTrashed = false;
  TrashedItem old;  // when `oldTrashed`
};

// Gives the program's finished file, link or folder `finished` the name
// `target`, on one file system. On failure `target` is as it was and `finished`
// stays where it is, for the caller to remove. `placed`, when given, learns
// what a success did.
PlatformResult PutItemInPlaceAt(const NameInFolder& finished, const NameInFolder& target, Placement* placed = nullptr);

// Moves the user's item `item` to `target` on one file system, straight under
// its new name: never parked under a name of the program's. Where a regular file
// with the same bytes stands at the target, the item's own name goes, once both
// files are seen unchanged since their comparison. On failure the item stays
// where it was. Across mounts (bind mounts included) `crossDevice` is set and
// nothing is changed.
PlatformResult MoveIntoPlaceAt(const NameInFolder& item, const NameInFolder& target, bool& crossDevice);

// Gives the nameless file `file` (nameless_file.h, in the target's folder) the
// name `target`, by linkat: no temporary name at any moment; then closes it. A
// close that reports a late write error fails the put-in-place: the file leaves
// the name while it holds it, and what went to the trash for it comes back.
// `placed`, when given, learns what a success did.
PlatformResult PutNamelessFileInPlaceAt(OwnedFd file, const NameInFolder& target, Placement* placed = nullptr);

// Makes the link `target` with the text `text` (symlinkat never replaces). A
// link of that text that stands there already stays.
PlatformResult PutNewLinkInPlaceAt(const std::string& text, const NameInFolder& target);

}  // namespace zentrova::platform
