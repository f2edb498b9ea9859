#pragma once
// The front end's list INI file: five header lines ("[FOLDER_SETTINGS]", the two
// folder icons, an empty line, "[ROOT_FOLDER]"), then one name per line, every
// line ending with CR LF. Names are written as given: no quotes, no key, no "=".
// The folder scan, the XML-to-list tool and the layouts window's list saving all
// write this format.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_result.h"

namespace zentrova {

// The whole file's text for `names`.
std::string FrontEndListIniText(const std::vector<std::string>& names);

// The name the replaced list is kept under: the path followed by ".bak"
// (List.ini gives List.ini.bak).
std::filesystem::path FrontEndListBackupPath(const std::filesystem::path& path);

// Writes the list whole. When `path` exists, it is kept as path + ".bak" (an
// older backup is lost); a failed write leaves the old file in place.
platform::PlatformResult WriteFrontEndListIni(const std::filesystem::path& path, const std::vector<std::string>& names);

}  // namespace zentrova
