#pragma once
// Replaces a file whole while keeping the one it replaces under a backup name,
// as every front-end list and INI file is written: the new bytes go to a
// temporary file first; only when they are all written is the old file copied to
// `backup` (an older backup with other bytes goes to the trash) and the new one
// renamed into place. Any failure leaves the old file where it was.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform_result.h"

namespace zentrova {

// A failure names the file. With an empty `backup` no backup is made, and an
// old file with other bytes goes to the trash.
platform::PlatformResult ReplaceKeepingBackup(const std::filesystem::path& target, const std::filesystem::path& backup,
                                              std::string_view bytes);

}  // namespace zentrova
