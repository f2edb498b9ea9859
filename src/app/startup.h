#pragma once
// The program's start: the steps from the process's start to the main window's
// event loop, and the first launch's two modal windows that the steps run.
#include <filesystem>

#include "shell/path_wizard.h"

namespace zentrova {

struct ShellState;

// Where the first-run path wizard looks for MAME on this machine.
using WizardPlacesSource = WizardPlaces (*)(const std::filesystem::path& programFolder);

// The main program from its start to its end: one instance, a fresh log, the
// settings, the interface texts, the program folders, the temporary folder, the
// default skins, then the main window and the event loop. Returns the exit code.
[[nodiscard]] int Main(int argc, char** argv, WizardPlacesSource wizardPlaces = nullptr);

// The first launch's language window, modal, then the texts of the choice. Closed
// without a choice it leaves the first language, French.
void FirstLaunchLanguage(ShellState& shell);

// The first launch's path wizard, modal.
void FirstLaunchPaths(ShellState& shell, WizardPlacesSource wizardPlaces);

}  // namespace zentrova
