#pragma once
// The search window joins the tool windows that the main window and the menu
// panel open by name ("Form6"); it opens the game sheets itself.

namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;
class SiteAddresses;

void InstallSearchWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

}  // namespace zentrova
