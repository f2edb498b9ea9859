#pragma once
// Which mount an open file or folder is on: the kernel's mount id, the number
// /proc/self/mountinfo lists first. A bind mount shares its device number with
// the file system it shows but never its mount id, so a walk that must stay on
// its own mount compares these. The id is asked of statx (STATX_MNT_ID), else of
// name_to_handle_at, else of /proc/self/fdinfo, all for the descriptor itself,
// so no path is looked up again; each gives the same number.
#include <cstdint>
#include <optional>

namespace zentrova::platform {

// The mount id of the open file or folder `fd`; nullopt when no way can tell
// (an old kernel, a file system without handles, and no /proc).
[[nodiscard]] std::optional<uint64_t> MountIdOf(int fd);

namespace test_seam {
// For tests only: the ways above that count as missing, as an older kernel or
// another file system leaves them: bit 0 for statx, 1 for name_to_handle_at, 2
// for /proc.
extern unsigned mountIdWaysMissing;
}  // namespace test_seam

}  // namespace zentrova::platform
