/*
 * Proposes and stores where MAME, the data files and the roms live. CurrentDefaultPathPlaces
 * gathers the home folder, the MAME executables to try and, when asked, MAME's reported
 * configuration. DetectDefaultPaths and DefaultRomPath turn those places into defaults.
 * LoadDataFilePaths lays the stored settings over them, with "-1" meaning no stored value, and
 * SavePaths writes every slot back.
 */
#include "maintenance/data_file_slots.h"

#include <cstdlib>
#include <system_error>

#include "common/file_utilities.h"
#include "platform/path_names.h"
#include "platform/process_runner.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// An existing file named `name` in `folder`, whatever the case of its name.
std::string ExistingFile(const fs::path& folder, const std::string& name) {
  fs::path candidate = platform::ResolveCaseInsensitive(folder, name);
  // The path is returned only when a file is there, so callers can chain lookups while the result
  // stays empty.
  return FileExists(candidate.string()) ? candidate.string() : std::string();
}

// The MAME user folders, as MAME on Linux keeps them.
std::vector<fs::path> MameFolders(const DefaultPathPlaces& places) {
  // Without a home folder no MAME folder is searched, and the slots fall back to DataFiles alone.
  if (places.home.empty()) return {};
  return {places.home / ".mame", places.home / "mame"};
}

}  // namespace

DefaultPathPlaces CurrentDefaultPathPlaces(const fs::path& programFolder, bool askMame) {
  DefaultPathPlaces places;
  places.programFolder = programFolder;
  const char* home = std::getenv("HOME");
  // Only an absolute HOME is kept; an unset, empty or relative one leaves home empty, so
  // DefaultRomPath uses the program folder instead.
  if (home && *home == '/') places.home = home;
  fs::path onPath = platform::FindExecutable("mame");
  if (!onPath.empty()) places.mameCandidates.push_back(onPath);
  places.mameCandidates.push_back("/usr/games/mame");
  // MAME is asked at most once, through the first candidate that exists; with askMame false the
  // loop ends at once and mameConfig stays empty.
  for (const auto& exe : places.mameCandidates) {
    if (!askMame) break;
    if (!FileExists(exe.string())) continue;
    places.mameConfig = ReadMameConfig(exe, programFolder / "mameconfig.txt", places.home.string());
    break;
  }
  return places;
}

bool AllDataFilePathsStored(const SettingsStore& settings) {
  std::string romPath = settings.ReadSetting(settings_keys::kRomPath);
  // An empty RomPath counts as missing here, while an empty slot value counts as stored; only "-1"
  // marks an unset slot.
  if (romPath.empty() || romPath == "-1") return false;
  for (int slot = 1; slot <= kDataFileSlotCount; ++slot) {
    if (settings.ReadSetting(DataFileSettingKey(slot)) == "-1") return false;
  }
  return true;
}

std::array<std::string, kDataFileSlotCount + 1> DetectDefaultPaths(const DefaultPathPlaces& places) {
  std::array<std::string, kDataFileSlotCount + 1> paths;
  for (const auto& exe : places.mameCandidates) {
    if (FileExists(exe.string())) {
      paths[kSlotMame] = exe.string();
      break;
    }
  }
  fs::path dataFiles = platform::ResolveCaseInsensitive(places.programFolder, "DataFiles");
  // Ini slots (kSlotWizsort onward) search MAME's ini folders before the user folders, each also
  // in its "folders" subfolder. The first file found is kept, because later lookups run only while
  // found is empty.
  for (int slot = 2; slot <= kDataFileSlotCount; ++slot) {
    std::vector<std::string> names{std::string(ProposedDataFileName(slot))};
    if (slot == kSlotPlayers) names.push_back(OtherDataFileName(slot));
    bool isIni = slot >= kSlotWizsort;
    std::string found;
    std::vector<fs::path> folders;
    if (isIni) folders.assign(places.mameConfig.iniFolders.begin(), places.mameConfig.iniFolders.end());
    for (const auto& folder : MameFolders(places)) folders.push_back(folder);
    for (const auto& folder : folders) {
      for (const auto& name : names) {
        if (found.empty()) found = ExistingFile(folder, name);
        if (found.empty() && isIni) found = ExistingFile(folder / "folders", name);
      }
    }
    // In DataFiles the players slot tries its other name first, then every slot tries its proposed
    // name, then its older name.
    if (found.empty() && slot == kSlotPlayers) found = ExistingFile(dataFiles, OtherDataFileName(slot));
    if (found.empty()) found = ExistingFile(dataFiles, names[0]);
    std::string_view older = OlderDataFileName(slot);
    if (found.empty() && !older.empty()) found = ExistingFile(dataFiles, std::string(older));
    // When nothing exists, the DataFiles path under the proposed name is still proposed.
    paths[slot] = found.empty() ? (dataFiles / names[0]).string() : found;
  }
  return paths;
}

std::string DefaultRomPath(const DefaultPathPlaces& places) {
  if (!places.mameConfig.romFolder.empty()) return places.mameConfig.romFolder;
  fs::path base = places.home.empty() ? places.programFolder : places.home;
  return AddPathSeparator((base / "mame" / "roms").string());
}

std::array<std::string, kDataFileSlotCount + 1> LoadDataFilePaths(SettingsStore& settings,
                                                                  const DefaultPathPlaces& places) {
  auto paths = DetectDefaultPaths(places);
  std::string romPath = settings.ReadSetting(settings_keys::kRomPath);
  // A missing or empty RomPath is written with the default as a side effect of loading.
  if (romPath.empty() || romPath == "-1") settings.WriteSetting(settings_keys::kRomPath, DefaultRomPath(places));
  for (int slot = 1; slot <= kDataFileSlotCount; ++slot) {
    std::string stored = settings.ReadSetting(DataFileSettingKey(slot));
    // Any stored value, even an empty one, replaces the detected default.
    if (stored != "-1") paths[slot] = stored;
  }
  return paths;
}

void SavePaths(SettingsStore& settings, const std::array<std::string, kDataFileSlotCount + 1>& paths,
               const std::string& romPath) {
  for (int slot = 1; slot <= kDataFileSlotCount; ++slot) {
    // This page has always written these keys as "Datafile<n>"; keys are read in any case.
    settings.WriteSetting("Datafile" + std::to_string(slot), paths[slot]);
  }
  settings.WriteSetting(settings_keys::kRomPath, romPath);
}

}  // namespace zentrova
