#pragma once
// File and folder operations that report their real result. Deleting for the
// user goes to the desktop trash and never falls back to a permanent delete.
#include <filesystem>
#include <string>

#include "platform/platform_result.h"

namespace zentrova::platform {

// Each works on files and folders and says why it failed.

// Moves the item to the freedesktop.org trash of its file system (the home trash,
// or the top folder's ".Trash-<uid>"), with the ".trashinfo" record the desktop
// needs to restore it.
PlatformResult MoveToTrash(const std::filesystem::path& item);

// Removes the item for good (a folder with everything in it). Refuses an empty
// path and the root folder.
PlatformResult DeletePermanently(const std::filesystem::path& item);

// Copies a file over `destination` (a file path, or an existing folder to copy
// into), or a whole folder into `destination`. The copy of a file is written under
// a temporary name first, so a failed copy never leaves a truncated file.
PlatformResult CopyItem(const std::filesystem::path& source, const std::filesystem::path& destination);

// Renames when possible; across file systems copies, checks the copy's size and
// only then deletes the source.
PlatformResult MoveItem(const std::filesystem::path& source, const std::filesystem::path& destination);

// True when both files exist and hold the same bytes: how a copy is checked.
bool SameFileBytes(const std::filesystem::path& a, const std::filesystem::path& b);

// True when both paths name the same existing folder (links and spelling aside).
[[nodiscard]] bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b);

// The trash folder that MoveToTrash would use for `item`, for tests and messages.
std::filesystem::path TrashFolderFor(const std::filesystem::path& item);

}  // namespace zentrova::platform
