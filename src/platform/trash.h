#pragma once
// The desktop's trash (the freedesktop.org trash layout): where a user's
// item goes instead of being removed, with the ".trashinfo" record the desktop's
// own tools need to list it and restore it where it stood.
//
// The trash is the home trash for items on the home's file system, else this
// user's own trash at the top folder of the item's file system (after links in
// its path are resolved): a rename, so the item is at its place or in the trash
// whatever happens, and nothing needs a sync. When that disk has no trash this
// user can use, the item goes to the home trash by a checked copy (checked_copy.h:
// copied, compared byte by byte, synced with its trash name and record, and only
// then removed from its disk entry by entry) and the result's note says so. An
// entry added to the item or changed in it during that copy stays where it is,
// and the result fails saying the item is not trashed whole (the trash holds it
// as it was copied). Killed midway, the item is whole at its place until its
// copy and record are on the disk. An earlier item in the trash is never
// replaced. The copy on its way is in the run's record (run_record.h), so what
// a killed copy leaves in the trash is cleared by a later run.
#include <filesystem>
#include <string>

#include "platform/platform_result.h"

namespace zentrova::platform {

// Where a trashed item went: its place in the trash and its record, and the
// path that record holds (where it stood, spelled as its folder listed it).
struct TrashedItem {
  std::filesystem::path file;
  std::filesystem::path record;
  std::filesystem::path recorded = {};
};

// Moves the item (a link itself, never what it points to) to the trash, recorded
// under its own path, its name spelled as its folder lists it (on a file system
// that ignores case, "dkong.zip" may reach the entry "DKONG.ZIP"). `went`, when
// given, learns where it went.
PlatformResult MoveToTrash(const std::filesystem::path& item, TrashedItem* went = nullptr);

// Moves the item standing at `standing` to the trash, recorded as `recorded`:
// for an item set aside under a name of ours before it goes, so that a restore
// puts it back where the user had it.
PlatformResult MoveToTrashAs(const std::filesystem::path& standing, const std::filesystem::path& recorded,
                             TrashedItem* went = nullptr);

// Moves `name` inside `folderFd` (a link itself, never what it points to) to the
// trash, recorded under the open folder's present path and the spelling the
// folder lists the entry under.
PlatformResult MoveToTrashAt(int folderFd, const std::string& name, TrashedItem* went = nullptr);

// Puts a trashed item back at `target`, which must be free, and drops its record:
// how a replacement that failed after the old item went to the trash undoes that.
// From a trash on another file system it comes back by a checked copy, synced
// with its new name before the trash's copy goes; what the trash still holds of
// it then keeps its record, and the result's note says so.
PlatformResult PutBackFromTrash(const TrashedItem& item, const std::filesystem::path& target);

// The same for the free name `name` inside the open folder `folderFd`.
PlatformResult PutBackFromTrashAt(const TrashedItem& item, int folderFd, const std::string& name);

}  // namespace zentrova::platform
