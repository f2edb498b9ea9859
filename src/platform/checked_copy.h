#pragma once
// The copy road of the trash: how an item reaches a trash on another file
// system, and how it comes back.
#include <filesystem>

#include "platform/platform_result.h"
#include "platform/run_record.h"

namespace zentrova::platform {

// Writes a copy of the file, folder or link `source` as the new item `copy` and
// compares every byte with the source. On failure nothing is left at `copy`.
// With `record`, `copy` is a temporary of this run's record from the moment it
// exists; the caller marks it done once the copy took its name or went.
PlatformResult WriteCheckedCopy(const std::filesystem::path& source, const std::filesystem::path& copy,
                                RecordedItem* record = nullptr);

}  // namespace zentrova::platform
