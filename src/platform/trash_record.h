#pragma once
// The names and the ".trashinfo" record of an item in the desktop's trash, as
// the freedesktop.org trash layout has them: what the desktop's own tools
// read to list an item and to restore it where it stood.
#include <ctime>
#include <string>
#include <string_view>

namespace zentrova::platform {

// The path percent-encoded byte by byte: letters, digits, "/", "-", "_", "." and
// "~" stay, every other byte becomes "%XX". The same whatever the locale.
std::string PercentEncodePath(std::string_view path);

// The record of an item that stood at the absolute path `original`, trashed at
// `when` (local time).
std::string TrashInfoRecord(std::string_view original, std::time_t when);

// The name an item called `name` takes in the trash on the `attempt`th try (0:
// its own name, then "<name>.1", "<name>.2", ...), shortened between UTF-8
// characters where needed so that "<trash name>.trashinfo" fits in a file name.
std::string TrashName(std::string_view name, int attempt);

}  // namespace zentrova::platform
