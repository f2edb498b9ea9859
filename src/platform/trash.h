#pragma once
// The desktop's trash (the freedesktop.org Trash specification): where a user's
// file goes instead of being removed, with the ".trashinfo" record the desktop
// needs to list it and restore it where it stood.
#include <filesystem>
#include <string>

#include "platform/platform_result.h"

namespace zentrova::platform {

// Moves the item to the freedesktop.org trash of its file system (the home trash,
// or the top folder's ".Trash-<uid>"), with the ".trashinfo" record the desktop
// needs to restore it.
PlatformResult MoveToTrash(const std::filesystem::path& item);

// Moves `name` inside `folderFd` (a link itself, never what it points to) to the
// trash of its file system, with the record the desktop needs to restore it.
PlatformResult MoveToTrashAt(int folderFd, const std::string& name);

// The trash folder that MoveToTrash would use for `item`, for tests and messages.
std::filesystem::path TrashFolderFor(const std::filesystem::path& item);

}  // namespace zentrova::platform
