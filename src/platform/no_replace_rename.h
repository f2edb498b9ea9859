#pragma once
// A rename that never replaces what stands at its new name, by the first way
// the file system takes: renameat2 with RENAME_NOREPLACE; on a file system that
// refuses the flag, a hard link and then the removal of the old name (a link
// never replaces either); only where links are refused too (some network or
// FUSE file systems, and always for a folder there) the name is looked up first
// and then renamed, so a file put there in that instant is replaced.
#include <functional>
#include <string>

#include "platform/run_record.h"

namespace zentrova::platform {

// Called on the link road just before the item gets its second name; what it
// returns is kept until the item has one name again. A caller records there
// what a kill between the link and the removal would leave (RecordLinked).
using BeforeLink = std::function<RecordedItem()>;

// linkat without following links: the second name `to` of `toFd` for the item
// `from` of `fromFd`; 0, or -1 with errno (or the refusal a test set, place_seam.h).
[[nodiscard]] int LinkAt(int fromFd, const std::string& from, int toFd, const std::string& to);
// True when the link error `err` says the file system makes no links at all.
[[nodiscard]] bool MakesNoLinks(int err);

// Renames `from` of `fromFd` to `to` of `toFd` without ever replacing what
// stands there: 0, or the error (EEXIST when the name is taken, EXDEV across
// mounts). On the link road, an old name that cannot be removed fails the
// rename with that error, and the new name goes again while it holds the item.
[[nodiscard]] int RenameWithoutReplacing(int fromFd, const std::string& from, int toFd, const std::string& to,
                                         const BeforeLink& beforeLink = {});

}  // namespace zentrova::platform
