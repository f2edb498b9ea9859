#pragma once
// Where the data-file readers find their files: the data-file slots of the
// settings ("DataFile2" to "DataFile17"), each naming a file, else the file's
// default place in the program folder. Paths from settings may use "\" or "/";
// every name is found without regard to case; a relative path is taken from the
// program folder. An empty result means that no file was found.
#include <filesystem>
#include <string_view>

#include "shell/program_folder.h"
#include "shell/settings_store.h"

namespace zentrova {

// The path a setting's value names on this system; empty for "" and for "-1"
// (the answer for a missing setting).
std::filesystem::path SettingPath(std::string_view value, const ProgramFolder& folder);

// The setting's file when it exists, else the default (relative to the program
// folder) when that exists, else empty.
std::filesystem::path FindDataFile(const SettingsStore& settings, const ProgramFolder& folder,
                                   std::string_view settingKey, std::string_view defaultRelative);

// Whether "DataFile8" names a players file called `fileName` (lower case): its
// lower-case form contains it. The players readers give up at once otherwise.
bool NamesPlayersFile(const SettingsStore& settings, std::string_view fileName);

// A players file: only when NamesPlayersFile, then as FindDataFile with the
// default "datafiles/" & fileName.
std::filesystem::path FindPlayersFile(const SettingsStore& settings, const ProgramFolder& folder,
                                      std::string_view fileName);

// The mameinfo.dat read for version data: "DataFile3", or the default only when
// that setting is empty or missing; empty when no file exists there.
std::filesystem::path FindMameInfoForVersions(const SettingsStore& settings, const ProgramFolder& folder);

// The folder searched for version*.ini files: that of "DataFile17" (up to its last
// separator, or the whole value when it has none), else the program folder's
// "DataFiles". The text ends with a separator.
std::string VersionIniFolder(const SettingsStore& settings, const ProgramFolder& folder);

}  // namespace zentrova
