#pragma once
// Which mount holds a path: the top folder of a file system as the desktop's
// trash understands it. The system's mount table tells bind mounts apart, which
// share a device number with the file system they show.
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

}  // namespace zentrova::platform
