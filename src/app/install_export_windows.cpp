/*
 * Registers the list window under its given name, with one ListWindowLinks of all four shared
 * objects built here and handed to LoadedWindow.
 */
#include "app/install_windows.h"

#include "app/loaded_window.h"
#include "export/ui/list_window.h"
#include "settings/window_names.h"
#include "shell/ui/window_host.h"

namespace zentrova {

void InstallExportWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites) {
  ListWindowLinks links{shell, host, database, sites};
  host.windows.Register(given_names::kListWindow, LoadedWindow<ListWindow>(links));
}

}  // namespace zentrova
