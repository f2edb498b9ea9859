#pragma once
// MAME's numbered snapshots: a folder per rom holding "0000.png", "0001.jpg" and
// so on. The game sheet, the viewer and the web pages show a game's first one
// when the kind's folder has no picture of the rom's own name.
#include <filesystem>
#include <string>

namespace zentrova {

// The path of the first "NNNN.png" or "NNNN.jpg" (four digits, any case) of
// `folder` that is a regular file (or a link to one): the lowest number, PNG
// before JPEG at the same number; empty when the folder is missing or holds none.
[[nodiscard]] std::string FirstNumberedSnapshot(const std::filesystem::path& folder);

}  // namespace zentrova
