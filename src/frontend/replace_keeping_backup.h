#pragma once
// Replaces a file whole while keeping the one it replaces under a backup name,
// as every front-end list and INI file is written: the new bytes go to a
// temporary file first; only when they are all written is the old file copied to
// `backup` (an older backup is replaced) and the new one renamed into place. Any
// failure leaves the old file where it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova {

// Empty text on success, else what went wrong, naming the file. With an empty
// `backup`, or when the target does not exist yet, no backup is made.
[[nodiscard]] std::string ReplaceKeepingBackup(const std::filesystem::path& target, const std::filesystem::path& backup,
                                               std::string_view bytes);

}  // namespace zentrova
