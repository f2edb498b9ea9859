#pragma once
// The list window joins the tool windows that the main window and the menu panel
// open by name ("Form7").

namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class SiteAddresses;

void InstallExportWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

}  // namespace zentrova
