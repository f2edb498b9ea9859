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

// The options window.
void InstallShellWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The simple layouts window (the main menu's AToMic layouts entry) and
// the expert one (its Expert mode button).
void InstallLayoutWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The database window, the translation window, the data-update
// window, the new-version notice, and the data-update check at
// the end of the main window's load.
void InstallMaintenanceWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The search window; it opens the game sheets itself.
void InstallSearchWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The list window.
void InstallExportWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The rom zip window, the artwork window and the copy-tasks
// window.
void InstallFileTaskWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

// The category INI window, the folder-scan window and the
// XML-to-list window.
void InstallFrontEndWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

}  // namespace zentrova
