#pragma once
// Opening a file for reading only when it is a regular file. A path from a
// setting or a request may name a FIFO (the open would wait forever) or a device
// such as /dev/zero (a read would never end): the open does not block, and the
// type is checked before anything is read.
#include <filesystem>

namespace zentrova::platform {

// A descriptor (O_RDONLY, close-on-exec, blocking reads) of the regular file at
// `path`, links followed; -1 with errno set otherwise: the open's own errno,
// EISDIR for a folder, ENODEV for anything else that is not a regular file.
[[nodiscard]] int OpenRegularFile(const std::filesystem::path& path);

// True when the two open regular files hold the same bytes; reads both from
// where they stand to their ends.
[[nodiscard]] bool SameOpenFileBytes(int first, int second);

// True when something is at `path` (links followed) and it is not a regular file.
bool IsNonRegularFile(const std::filesystem::path& path);

// True when `path` names a regular file, or a link to one. What a lookup of a
// picture or a data file takes: a FIFO or a folder of the same name is passed over.
bool IsRegularFile(const std::filesystem::path& path);

}  // namespace zentrova::platform
