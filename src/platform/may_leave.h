#pragma once
// Whether an item may leave its folder, asked before anything is done for its
// removal: a copy of it is written into the home trash only for an item that
// can then go from its disk. The answer follows the kernel's own rule for
// removing a name: the disk is not read-only; this user may write and search
// the folder that holds it, which is not append-only; in a folder with the
// sticky bit, the user owns the item or the folder, or may override that
// (CAP_FOWNER); the item is neither immutable nor append-only; and for a
// folder item, each folder of its tree that holds anything passes the same
// for each of its entries. Links are looked at as links, never followed. A
// check that cannot answer (an access call a system call filter refuses, or
// one the kernel does not know) refuses nothing: the removal itself tells, and
// a copy whose item could not go at all leaves the trash again.
#include <filesystem>
#include <string>

#include "platform/platform_result.h"

namespace zentrova::platform {

// Success when `name` inside the open folder `folderFd` (which stands at
// `folder`) may be removed with all it holds; else a failure that names the
// item as `shown` and says why: DeleteFromReadOnlyDisk, FolderNotChangeable
// (with the folder, `folder` or one inside the item), ItemLocked (with the
// entry), or the read that failed.
// An entry gone meanwhile is no reason.
[[nodiscard]] PlatformResult MayLeaveItsFolder(int folderFd, const std::string& name,
                                               const std::filesystem::path& folder, const std::filesystem::path& shown);

}  // namespace zentrova::platform
