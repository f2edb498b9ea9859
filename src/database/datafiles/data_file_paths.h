#pragma once
// Where the data-file readers find their files: the data-file slots of the
// settings ("DataFile2" to "DataFile17"), each naming a file, else the file's
// default place in the program's "DataFiles" folder. Paths from settings may use
// "\" or "/"; every name is found without regard to case; a relative path is taken
// from the program folder. An empty result means that no file was found.
#include <filesystem>
#include <string_view>

#include "settings/program_folder.h"
#include "settings/settings_store.h"

namespace zentrova {

// The path a setting's value names on this system; empty for "" and for "-1"
// (the answer for a missing setting).
std::filesystem::path SettingPath(std::string_view value, const ProgramFolder& folder);

// The file of a data-file slot: its setting's file when that exists, else the
// file in the program's "DataFiles" folder under the name the paths page
// proposes, else under the slot's older name (data_file_names.h); empty when none
// exists.
std::filesystem::path FindDataFile(const SettingsStore& settings, const ProgramFolder& folder, int slot);

// The players file called `fileName` ("nplayers.ini" or "multiplayer.ini", lower
// case). When "DataFile8" is set, only a setting that names such a file (its
// lower-case form contains `fileName`) gives one: that file, else the one of that
// name in "DataFiles". Unset, the file of that name in "DataFiles".
std::filesystem::path FindPlayersFile(const SettingsStore& settings, const ProgramFolder& folder,
                                      std::string_view fileName);

// The mameinfo.dat read for version data: "DataFile3", or the one in "DataFiles"
// only when that setting is empty or missing; empty when no file exists there.
std::filesystem::path FindMameInfoForVersions(const SettingsStore& settings, const ProgramFolder& folder);

// The folder searched for version*.ini files: that of "DataFile17" (up to its last
// separator, or the whole value when it has none), else the program folder's
// "DataFiles". The text ends with a separator.
std::string VersionIniFolder(const SettingsStore& settings, const ProgramFolder& folder);

}  // namespace zentrova
