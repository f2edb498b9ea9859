#pragma once
// The search window joins the tool windows that the main window and the menu
// panel open by name ("Form6"); it opens the game sheets itself.

namespace zentrova {

struct ShellState;
class MDIForm1;
class GameDatabase;
class SiteAddresses;

void InstallSearchWindows(MDIForm1& main, ShellState& shell, GameDatabase& database, SiteAddresses& sites);

}  // namespace zentrova
