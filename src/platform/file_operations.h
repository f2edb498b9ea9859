#pragma once
// The one set of file primitives every task uses to remove, replace, copy and
// move. Their contract: nothing a user has is lost.
// - A path names one item; no function here expands "*" or "?" (a pattern is
//   listed by ListMatching in wildcard.h).
// - A file that takes the place of another is first written complete: a copied
//   file with no name in its target's folder (nameless_file.h) where the file
//   system can and /proc is mounted, so a kill leaves nothing; else under a
//   temporary name beside its target (TemporaryName; a user's file of that name
//   is passed over), in the run's record (run_record.h) so that a later run
//   clears it after a kill. Then it takes the target's name by the one
//   put-in-place (put_in_place_at.h), never replacing what stands there: a
//   different old file, or one put there meanwhile, goes to the trash first; an
//   old file with the same bytes is left as it is. A folder
//   that takes the place of another: the old folder goes to the trash first,
//   then the new one is renamed in; if that fails, the old one is put back.
// - A user's item never carries a name of the program's: a move renames it
//   straight to its target. Killed at any moment, the moved item is at its place
//   or at its target, and what stood at the target is there or in the trash.
// - A link is moved and copied as a link, never as what it points to.
// - Nothing here syncs: a copy, and a file put in place of one now in the trash,
//   is left to the system's writeback as cp leaves it, since what it replaces
//   or came from keeps its bytes in place or in the trash. Only a removal for
//   good syncs first (the checked copy, checked_copy.h), and the program's own
//   files replaced in place (atomic_file.h).
// - A move across file systems copies and compares every file; its source then
//   goes to the trash, where its bytes stay whatever becomes of the copy.
// - A folder, and a file moved across file systems, is copied by the one tree
//   copier (checked_copy.h), which keeps permissions and modification times as
//   mv keeps them.
// - A trash that fails stops the operation: nothing is replaced, and the result
//   says why.
#include <filesystem>
#include <string>

#include "platform/platform_result.h"
#include "platform/put_in_place_at.h"
#include "platform/trash.h"

namespace zentrova::platform {

// Removes the one item for good (a folder with everything in it). Only for the
// program's own files and scratch folders. Refuses an empty path and the root
// folder; a missing item is not an error.
PlatformResult DeletePermanently(const std::filesystem::path& item);

// Gives the finished file, link or folder `finished` the name `target` (both on
// one file system), by PutItemInPlaceAt through the two open folders. A different
// old item at `target` goes to the trash first and the result's keptOld says so;
// a file with the same bytes stays and `finished` is removed. On failure
// `target` is as it was and `finished` is removed.
PlatformResult PutInPlace(const std::filesystem::path& finished, const std::filesystem::path& target);

// Gives the finished file `finished` the name `target` by rename (one file
// system), replacing for good a file that stands there. Only for the program's
// own files, which it can make again (its game list, its index); a user's file
// takes PutInPlace. A folder at `target` is not replaced. On failure both stay.
// A file that must stay in step with another (the game list and its index file)
// takes OwnFileReplacement (own_file_replacement.h), which can be taken back.
PlatformResult ReplaceOwnFile(const std::filesystem::path& finished, const std::filesystem::path& target);

// Copies the file or folder `source` to the path `target` (never "into" a folder
// that stands there), following the rule above. A folder copied onto a folder
// that exists is merged into it, file by file with the same rule. Links inside a
// copied folder are not followed. A target that is the source itself, under any
// spelling that reaches it (one_item.h), is refused.
PlatformResult CopyItem(const std::filesystem::path& source, const std::filesystem::path& target);

// Copies the regular file `source` (a link to one followed) to `target`, a name
// inside an open folder whose `shown` is its whole path, by the rule above: for
// a task that copies many files into one folder, which opens it once. Unlike
// CopyItem it does not look for the target first: a target that is the source
// itself holds the same bytes, so it stays as it is. Anything but a regular
// file fails ("No such device" for a pipe or a device). `placed`, when given,
// learns what a success did: the copy that took the name, and what it sent to
// the trash.
PlatformResult CopyFileInto(const std::filesystem::path& source, const NameInFolder& target,
                            Placement* placed = nullptr);

// Moves the file, link or folder `source` to the path `target`: renamed straight
// to it where one rename can (MoveIntoPlaceAt), else (across file systems or bind
// mounts) by MoveItemByCopy. Nothing at the target goes to the trash before the
// source is known to rename. What stands at the target goes to the trash first
// (a folder whole), then the source takes the name; if that fails, the old item
// is put back. A file with the same bytes at the target stays, and the source's
// name goes. A target that is the source itself, under any spelling that reaches
// it (one_item.h), is refused and nothing changes.
PlatformResult MoveItem(const std::filesystem::path& source, const std::filesystem::path& target);

// What MoveItem does when the source and the target lie on different file
// systems: copy, compare every file's bytes, put in place, then send the source
// to the trash (no sync: its bytes stay there). A link is made anew at the target
// with the same text, then the source link goes to the trash. Killed midway, the
// source stands in place or in the trash. A source that cannot go to the trash
// fails the move with the copy in place. Callable on one file system, so that
// path is testable. A target that is the source itself is refused, as by MoveItem.
PlatformResult MoveItemByCopy(const std::filesystem::path& source, const std::filesystem::path& target);

// Moves the program's own item `own` (scratch it made, such as pictures unpacked
// from a pack) to the user's path `target`: a rename where one file system holds
// both and `target` is free, else a copy by CopyItem's rule, after which `own` is
// removed for good (the program can make it again). `own` never goes to the trash.
PlatformResult MoveOwnScratch(const std::filesystem::path& own, const std::filesystem::path& target);

// True when `inner` is the folder `folder` or lies inside it: `inner` or one of
// the folders above it is that folder, told as SameFolder tells it, so another
// spelling of it on a disk that ignores case is that folder too.
[[nodiscard]] bool LiesInsideFolder(const std::filesystem::path& inner, const std::filesystem::path& folder);

// True when both files exist and hold the same bytes: how a copy is checked.
bool SameFileBytes(const std::filesystem::path& a, const std::filesystem::path& b);

// True when both paths name the same existing folder: links and spelling aside,
// and on a disk that ignores case whatever inode number each spelling shows
// (one_item.h).
[[nodiscard]] bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace zentrova::platform
