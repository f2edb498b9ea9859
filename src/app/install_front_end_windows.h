#pragma once
// Adds the front-end windows to the main window of the run, opened by their given
// names: the category INI window "Form15", the folder-scan window "Form20" and
// the XML-to-list window "Form21". Everything passed must outlive the main window.
namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class SiteAddresses;

void InstallFrontEndWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

}  // namespace zentrova
