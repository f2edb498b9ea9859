#pragma once
// The copy road of the trash: how an item reaches a trash on another file
// system, and how it comes back.
#include <filesystem>

#include "platform/platform_result.h"

namespace zentrova::platform {

// Writes a copy of the file, folder or link `source` as the new item `copy` and
// compares every byte with the source. On failure nothing is left at `copy`.
PlatformResult WriteCheckedCopy(const std::filesystem::path& source, const std::filesystem::path& copy);

}  // namespace zentrova::platform
