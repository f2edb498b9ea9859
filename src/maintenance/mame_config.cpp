/*
 * Asks MAME where its files are by running it with -showconfig, its output sent to a scratch file.
 * The file is read with a size bound and then deleted. Each line is split at its first blank into
 * a key and a value. The value's ';'-separated entries are unquoted and expanded, and kept only
 * when absolute, with a trailing '/'.
 */
#include "maintenance/mame_config.h"

#include <chrono>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/process_runner.h"
#include "platform/regular_file.h"
#include "platform/text_trim.h"

namespace zentrova {

namespace {

// "$HOME/x", "${HOME}/x" and "~/x" become the home folder's; other variables are
// left alone, so the entry is dropped as not absolute.
std::string Expand(std::string_view entry, const std::string& home) {
  // Trims the entry, then strips one pair of surrounding quotes if present.
  entry = platform::TrimChars(entry, platform::kBlanksAndLineBreaks);
  if (entry.size() >= 2 && entry[0] == '"' && entry.back() == '"') entry = entry.substr(1, entry.size() - 2);
  for (std::string_view prefix : {"$HOME", "${HOME}", "~"}) {
    // The prefix must be followed by the end or '/', so "$HOMEDIR/x" and "~user/x" are left
    // unexpanded and later dropped. Example: "~/roms" with home "/home/a" gives "/home/a/roms".
    if (entry.substr(0, prefix.size()) == prefix && (entry.size() == prefix.size() || entry[prefix.size()] == '/')) {
      if (home.empty()) return {};
      return home + std::string(entry.substr(prefix.size()));
    }
  }
  return std::string(entry);
}

std::string AsFolder(std::string path) {
  // Relative and empty entries give "", which Folders drops. Example: "/a/roms" becomes
  // "/a/roms/".
  if (path.empty() || path[0] != '/') return {};
  if (path.back() != '/') path += '/';
  return path;
}

std::vector<std::string> Folders(std::string_view value, const std::string& home) {
  std::vector<std::string> folders;
  while (!value.empty()) {
    size_t cut = value.find(';');
    std::string folder = AsFolder(Expand(value.substr(0, cut), home));
    if (!folder.empty()) folders.push_back(folder);
    // A trailing ';' leaves an empty value, which ends the loop. An empty piece between ";;"
    // expands to "" and is dropped.
    if (cut == std::string_view::npos) break;
    value.remove_prefix(cut + 1);
  }
  return folders;
}

}  // namespace

MameConfigPaths ParseMameShowConfig(std::string_view text, const std::string& home) {
  MameConfigPaths paths;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = platform::TrimChars(text.substr(0, end), platform::kBlanksAndLineBreaks);
    // The text advances before the filters below, so lines that are skipped are still consumed.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line[0] == '#') continue;
    size_t gap = line.find_first_of(" \t");
    if (gap == std::string_view::npos) continue;
    std::string_view key = line.substr(0, gap);
    // The value starts at the gap; Expand trims the leading blanks.
    std::vector<std::string> folders = Folders(line.substr(gap), home);
    if (folders.empty()) continue;
    // A later line with the same key replaces an earlier one. Only inipath keeps every folder; the
    // other keys keep the first.
    if (key == "rompath") paths.romFolder = folders.front();
    if (key == "snapshot_directory") paths.snapFolder = folders.front();
    if (key == "artpath") paths.artFolder = folders.front();
    if (key == "inipath") paths.iniFolders = folders;
  }
  return paths;
}

MameConfigPaths ReadMameConfig(const std::filesystem::path& executable, const std::filesystem::path& outputFile,
                               const std::string& home) {
  if (executable.empty() || platform::FindExecutable(executable.string()).empty()) return {};
  // The callback tells RunAndWait to go on while it returns true, which holds until ten seconds
  // after the start.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  platform::ProcessResult run =
      platform::RunAndWait({executable.string(), {"-showconfig"}, outputFile, {}},
                           [deadline] { return std::chrono::steady_clock::now() < deadline; });
  // The output is read and deleted before success is checked, so the scratch file is removed on
  // every path after the run.
  auto text = platform::ReadBoundedFile(outputFile, platform::FileKind::kProgramOutput).bytes;
  (void)platform::DeletePermanently(outputFile);  // its own scratch output; a leftover is harmless
  if (!run.Succeeded() || !text) return {};
  return ParseMameShowConfig(*text, home);
}

}  // namespace zentrova
