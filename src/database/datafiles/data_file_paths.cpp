#include "database/datafiles/data_file_paths.h"

#include <string>

#include "platform/path_names.h"
#include "shell/file_utilities.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

bool IsUnset(std::string_view value) { return value.empty() || value == "-1"; }

bool IsFile(const fs::path& path) { return !path.empty() && FileExists(path.string()); }

}  // namespace

fs::path SettingPath(std::string_view value, const ProgramFolder& folder) {
  if (IsUnset(value)) return {};
  return platform::ResolveCaseInsensitive(folder.AppPath(), platform::ToForwardSlashes(value));
}

fs::path FindDataFile(const SettingsStore& settings, const ProgramFolder& folder, std::string_view settingKey,
                      std::string_view defaultRelative) {
  fs::path fromSetting = SettingPath(settings.ReadSetting(settingKey), folder);
  if (IsFile(fromSetting)) return fromSetting;
  fs::path fallback = folder.File(defaultRelative);
  return IsFile(fallback) ? fallback : fs::path();
}

bool NamesPlayersFile(const SettingsStore& settings, std::string_view fileName) {
  return platform::AsciiLower(settings.ReadSetting("DataFile8")).find(fileName) != std::string::npos;
}

fs::path FindPlayersFile(const SettingsStore& settings, const ProgramFolder& folder, std::string_view fileName) {
  if (!NamesPlayersFile(settings, fileName)) return {};
  return FindDataFile(settings, folder, "DataFile8", "datafiles/" + std::string(fileName));
}

fs::path FindMameInfoForVersions(const SettingsStore& settings, const ProgramFolder& folder) {
  std::string setting = settings.ReadSetting("DataFile3");
  fs::path path = IsUnset(setting) ? folder.File("datafiles/mameinfo.dat") : SettingPath(setting, folder);
  return IsFile(path) ? path : fs::path();
}

std::string VersionIniFolder(const SettingsStore& settings, const ProgramFolder& folder) {
  std::string setting = settings.ReadSetting("DataFile17");
  if (IsUnset(setting)) return AddPathSeparator(folder.File("DataFiles").string());
  std::string value = platform::ToForwardSlashes(setting);
  size_t slash = value.rfind('/');
  if (slash != std::string::npos) value.resize(slash + 1);
  return AddPathSeparator(SettingPath(value, folder).string());
}

}  // namespace zentrova
