#pragma once
// MAME's own idea of where its files are, from `mame -showconfig`: the first
// rom folder, the snapshot folder, the first artwork folder and the ini folders.
// Entries are expanded ($HOME, ~) and kept only when absolute: a relative entry
// is relative to wherever MAME happens to be started, no place to propose.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

struct MameConfigPaths {
  std::string romFolder;                // first rompath entry, ending with "/"
  std::string snapFolder;               // snapshot_directory, ending with "/"
  std::string artFolder;                // first artpath entry, ending with "/"
  std::vector<std::string> iniFolders;  // inipath entries, in order, ending with "/"
  bool Empty() const { return romFolder.empty() && snapFolder.empty() && artFolder.empty() && iniFolders.empty(); }
};

// Reads the text MAME prints for -showconfig ("key   value" lines, "#" comments).
// Malformed or foreign lines are skipped; nothing usable gives an empty result.
MameConfigPaths ParseMameShowConfig(std::string_view text, const std::string& home);

// Runs `executable -showconfig` (argument list, no shell; stopped after ten
// seconds) with its output in `outputFile`, removed afterwards. A missing
// executable, a failed run or no output gives an empty result.
MameConfigPaths ReadMameConfig(const std::filesystem::path& executable, const std::filesystem::path& outputFile,
                               const std::string& home);

}  // namespace zentrova
