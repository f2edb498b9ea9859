#pragma once
// The wiring of the tool windows: each subsystem's installer adds its windows to
// the main window of the run, before its load, opened by their given names from
// the menus, the menu panel and other windows. Everything passed must outlive the
// main window.
namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class SiteAddresses;

// Every installer below, the one call the program makes.
void InstallToolWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The options window "Form12".
void InstallShellWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The simple layouts window "Form19" (the main menu's AToMic layouts entry) and
// the expert one "Form17" (its Expert mode button).
void InstallLayoutWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The database window "Form3", the translation window "Form8", the data-update
// window "Form16", the new-version notice "Form18", and the data-update check at
// the end of the main window's load.
void InstallMaintenanceWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The search window "Form6"; it opens the game sheets itself.
void InstallSearchWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The list window "Form7".
void InstallExportWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The rom zip window "Form9", the artwork window "Form10" and the copy-tasks
// window "Form22".
void InstallFileTaskWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The category INI window "Form15", the folder-scan window "Form20" and the
// XML-to-list window "Form21".
void InstallFrontEndWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

}  // namespace zentrova
