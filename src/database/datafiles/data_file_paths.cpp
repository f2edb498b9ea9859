/*
 * Finds data files: a slot's setting, unset when empty or "-1", is resolved from the program
 * folder without regard to case, and most lookups then fall back to names in the "DataFiles"
 * folder. Every lookup that finds nothing returns an empty path, which callers test.
 */
#include "database/datafiles/data_file_paths.h"

#include <string>

#include "common/file_utilities.h"
#include "platform/path_names.h"
#include "settings/data_file_names.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

bool IsUnset(std::string_view value) { return value.empty() || value == "-1"; }

// A FIFO or device counts: its reader refuses it and says so (the file is read as a regular file only).
bool IsFile(const fs::path& path) { return !path.empty() && FileExists(path.string()); }

fs::path InDataFiles(const ProgramFolder& folder, std::string_view name) {
  return folder.FileToRead("DataFiles/" + std::string(name));
}

}  // namespace

fs::path SettingPath(std::string_view value, const ProgramFolder& folder) {
  if (IsUnset(value)) return {};
  // Backslashes become '/' before the case-insensitive lookup from AppPath.
  return platform::ResolveCaseInsensitiveFile(folder.AppPath(), platform::ToForwardSlashes(value));
}

fs::path FindDataFile(const SettingsStore& settings, const ProgramFolder& folder, int slot) {
  fs::path fromSetting = SettingPath(settings.ReadSetting(DataFileSettingKey(slot)), folder);
  if (IsFile(fromSetting)) return fromSetting;
  // The proposed name is tried before the older one; a slot without one of them has an empty name,
  // which is skipped.
  for (std::string_view name : {ProposedDataFileName(slot), OlderDataFileName(slot)}) {
    if (name.empty()) continue;
    fs::path inDataFiles = InDataFiles(folder, name);
    if (IsFile(inDataFiles)) return inDataFiles;
  }
  return {};
}

fs::path FindPlayersFile(const SettingsStore& settings, const ProgramFolder& folder, std::string_view fileName) {
  std::string setting = settings.ReadSetting(DataFileSettingKey(kSlotPlayers));
  if (!IsUnset(setting)) {
    // `fileName` must be lower case. A setting 'D:\Ini\NPlayers.ini' matches "nplayers.ini", while
    // one naming catver.ini returns empty with no fallback.
    if (platform::AsciiLower(setting).find(fileName) == std::string::npos) return {};
    if (fs::path fromSetting = SettingPath(setting, folder); IsFile(fromSetting)) return fromSetting;
  }
  fs::path inDataFiles = InDataFiles(folder, fileName);
  return IsFile(inDataFiles) ? inDataFiles : fs::path();
}

fs::path FindMameInfoForVersions(const SettingsStore& settings, const ProgramFolder& folder) {
  std::string setting = settings.ReadSetting(DataFileSettingKey(kSlotMameinfo));
  // When the setting is set but its file is missing, "DataFiles" is not tried.
  fs::path path =
      IsUnset(setting) ? InDataFiles(folder, ProposedDataFileName(kSlotMameinfo)) : SettingPath(setting, folder);
  return IsFile(path) ? path : fs::path();
}

std::string VersionIniFolder(const SettingsStore& settings, const ProgramFolder& folder) {
  std::string setting = settings.ReadSetting(DataFileSettingKey(kSlotVersion));
  if (IsUnset(setting)) return AddPathSeparator(folder.File("DataFiles").string());
  std::string value = platform::ToForwardSlashes(setting);
  // 'C:\ini\version.ini' becomes 'C:/ini/'; resize keeps the last '/'.
  size_t slash = value.rfind('/');
  if (slash != std::string::npos) value.resize(slash + 1);
  return AddPathSeparator(SettingPath(value, folder).string());
}

}  // namespace zentrova
