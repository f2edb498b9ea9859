#pragma once
// The one reader of the system's mount table (/proc/self/mountinfo): which
// mount holds a path, the top folder of a file system as the desktop's trash
// understands it, and whether a folder is a mount point. The table tells bind
// mounts apart, which share a device number with the file system they show,
// and escapes blanks and other bytes of its paths as "\ooo", decoded here.
#include <filesystem>
#include <string_view>

namespace zentrova::platform {

// The mount point in `mountinfo` (the text of /proc/self/mountinfo) that holds
// the resolved absolute path `resolved`: the longest one that is `resolved` or
// one of its folders, the last listed when several mounts stand on one point.
// Malformed lines are passed over; empty when no line holds it.
std::filesystem::path MountPointIn(std::string_view mountinfo, const std::filesystem::path& resolved);

// The mount point that holds the resolved absolute path `resolved`, from this
// process's mount table; when the table cannot be read, the highest folder above
// it on the same device.
std::filesystem::path MountPointOf(const std::filesystem::path& resolved);

// True when `mountinfo` lists the absolute path `path` as a mount point; a
// trailing separator of `path` is ignored. Malformed lines are passed over.
bool IsMountPointIn(std::string_view mountinfo, const std::filesystem::path& path);

// The same from this process's mount table; false when it cannot be read.
bool IsMountPoint(const std::filesystem::path& path);

}  // namespace zentrova::platform
