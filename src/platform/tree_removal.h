#pragma once
// The removal of one of the program's own folders with everything in it, for
// the clearing of what finished runs left (run_record_sweep.h). It works
// through descriptors: a link is removed, never followed; and it stays on the
// mount the folder is on. A folder on another mount (another file system, or a
// bind mount that shows a user's folder here with the same device number) is
// never entered, told by mount ids (mount_id.h). Where no mount id can be had,
// a bind mount cannot be told from a folder of the tree: no folder below the
// top is entered then, and only the top's other items go. Whatever it keeps
// keeps the folders above it too.
#include <atomic>
#include <cstdint>
#include <string>

namespace zentrova::platform {

enum class TreeRemoval {
  kGone,     // the folder and everything in it are gone
  kStopped,  // the stop was set: what was not yet removed stands
  kKept,     // something in it cannot go, or lies on another mount or one that cannot be told
};

// Removes the folder `name` of the open folder `parentFd`, when it is still the
// one with `device` and `inode` and on the mount of `parentFd`, and everything in
// it. Once `stop` (when given) is set, it ends before its next item.
TreeRemoval RemoveTreeAt(int parentFd, const std::string& name, uint64_t device, uint64_t inode,
                         const std::atomic<bool>* stop = nullptr);

namespace test_seam {
// For tests only: called after each item the removal removed, with the stop it
// watches, so that a test may set or await the stop in the middle of a tree.
extern void (*afterTreeItemRemoved)(const std::atomic<bool>* stop);
}  // namespace test_seam

}  // namespace zentrova::platform
