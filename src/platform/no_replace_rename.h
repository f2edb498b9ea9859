#pragma once
// A rename that never replaces what stands at its new name, by the first way
// the file system takes: renameat2 with RENAME_NOREPLACE; on a file system that
// refuses the flag, a hard link and then the removal of the old name (a link
// never replaces either); only where links are refused too (some network or
// FUSE file systems, and always for a folder there) the name is looked up first
// and then renamed, so a file put there in that instant is replaced.
#include <string>

namespace zentrova::platform {

// Renames `from` of `fromFd` to `to` of `toFd` without ever replacing what
// stands there: 0, or the error (EEXIST when the name is taken, EXDEV across
// mounts).
[[nodiscard]] int RenameWithoutReplacing(int fromFd, const std::string& from, int toFd, const std::string& to);

}  // namespace zentrova::platform
