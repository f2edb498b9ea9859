#pragma once
// Adds the maintenance windows to the main window of the run: the database
// window "Form3", the translation window "Form8", the data-update window "Form16" and the new-version notice
// "Form18", opened by name; and the data-update check at the end of its load.
// Everything passed must outlive the main window.
namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class SiteAddresses;

void InstallMaintenanceWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

}  // namespace zentrova
