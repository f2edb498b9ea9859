/*
 * Registers the options window under its given name; std::ref passes shell, host and sites as
 * references rather than copies, and the game database goes unused.
 */
#include "app/install_windows.h"

#include <functional>

#include "app/loaded_window.h"
#include "settings/window_names.h"
#include "shell/ui/options_window.h"
#include "shell/ui/window_host.h"

namespace zentrova {

void InstallShellWindows(WindowHost& host, ShellState& shell, GameDatabase&, SiteAddresses& sites) {
  host.windows.Register(given_names::kOptionsWindow,
                        LoadedWindow<OptionsWindow>(std::ref(shell), std::ref(host), std::ref(sites)));
}

}  // namespace zentrova
