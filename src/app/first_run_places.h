#pragma once
// Where the first launch's path wizard looks for MAME and its folders on this
// machine: what the data-file slots default to.
#include <filesystem>

#include "shell/path_wizard.h"

namespace zentrova {

// MAME on PATH or in /usr/games, the folders it names itself (-showconfig), its
// other files in the user's MAME folder.
WizardPlaces FirstRunPlaces(const std::filesystem::path& programFolder);

}  // namespace zentrova
