#include "app/install_windows.h"

#include "shell/ui/options_window.h"
#include "shell/ui/window_host.h"
#include "shell/window_names.h"

namespace zentrova {

void InstallShellWindows(WindowHost& host, ShellState& shell, GameDatabase&, SiteAddresses& sites) {
  host.windows.Register(given_names::kOptionsWindow, [&host, &shell, &sites] {
    auto* options = new OptionsWindow(shell, host, sites);
    options->Load();
    return options;
  });
}

}  // namespace zentrova
