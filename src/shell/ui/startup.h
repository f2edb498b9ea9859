#pragma once

namespace zentrova {

// The main program from its start to its end: one instance, a fresh log, the
// settings, the interface texts, the program folders, the temporary folder, the
// default skins, then the main window and the event loop. Returns the exit code.
int Main(int argc, char** argv);

struct ShellState;
// The first launch's language window, modal, then the texts of the choice. Closed
// without a choice it leaves the first language, French.
void FirstLaunchLanguage(ShellState& shell);

}  // namespace zentrova
