#pragma once
// Where the program finds MAME, the community data files and the roms: the
// settings "DataFile1" (the MAME executable) to "DataFile17" and "RomPath", and the
// defaults proposed for them on this machine.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/mame_config.h"
#include "settings/data_file_names.h"

namespace zentrova {

class SettingsStore;

// Where the defaults are looked for: the MAME user folders and the program folder.
struct DefaultPathPlaces {
  std::filesystem::path programFolder;
  std::filesystem::path home;  // the user's home folder
  // Executables tried for slot 1, in order (the first existing one wins).
  std::vector<std::filesystem::path> mameCandidates;
  // What the installed MAME says (-showconfig); empty when it said nothing.
  MameConfigPaths mameConfig;
};

// The places of this machine: `mame` on PATH, then /usr/games/mame, and, when
// `askMame`, what the first of them that exists answers to -showconfig.
DefaultPathPlaces CurrentDefaultPathPlaces(const std::filesystem::path& programFolder, bool askMame = true);

// True when every data-file slot and "RomPath" has a stored value, so no default
// is needed (and MAME need not be asked for its configuration).
bool AllDataFilePathsStored(const SettingsStore& settings);

// `DataFilePaths` 0..17 (0 unused) with the default of every slot: the first
// candidate that exists; for slot 1 empty when none does; for 2..17 the program's
// "DataFiles" copy (under the slot's name, else its older name, as the readers
// look for it) when nothing else exists.
std::array<std::string, kDataFileSlotCount + 1> DetectDefaultPaths(const DefaultPathPlaces& places);

// The proposed rom folder, ending with "/": the first of MAME's configured rom
// folders, else MAME's built-in default, ~/mame/roms/.
std::string DefaultRomPath(const DefaultPathPlaces& places);

// The defaults overlaid by every stored setting (an empty stored value stays
// empty); also writes "RomPath" when it is missing or empty.
std::array<std::string, kDataFileSlotCount + 1> LoadDataFilePaths(SettingsStore& settings,
                                                                  const DefaultPathPlaces& places);

// Writes the seventeen "Datafile" keys and "RomPath".
void SavePaths(SettingsStore& settings, const std::array<std::string, kDataFileSlotCount + 1>& paths,
               const std::string& romPath);

}  // namespace zentrova
