#pragma once
// Reading a symbolic link as it is written, never resolved: how a link is
// copied or moved as a link.
#include <optional>
#include <string>

namespace zentrova::platform {

// The text of the link `name` inside `folderFd` (or a path, with AT_FDCWD), as
// written, never resolved; none (errno set) when it cannot be read.
[[nodiscard]] std::optional<std::string> LinkTextAt(int folderFd, const std::string& name);

}  // namespace zentrova::platform
