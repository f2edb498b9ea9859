#pragma once
// The rule for the permissions of a file written under a temporary name and
// renamed over another: a regular file that is replaced passes its own
// permissions on (a file the user made private stays private); a new file gets
// `mode` less the umask, as an ordinary create would. A disk that keeps no
// permissions (FAT, some FUSE or network file systems) gives every file its own,
// and that is no failure of the write.
#include <string>

namespace zentrova::platform {

// The mode for `name` inside the open folder `folderFd`, links not followed.
unsigned ModeForReplacingAt(int folderFd, const std::string& name, unsigned mode = 0666);

// True when `err`, from fchmod of a file this run made, says the file system
// keeps no permissions (ENOSYS, EPERM, EOPNOTSUPP) rather than that the write failed.
[[nodiscard]] bool PermissionsNotKeptByDisk(int err);

}  // namespace zentrova::platform
