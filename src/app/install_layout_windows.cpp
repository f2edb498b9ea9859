/*
 * Registers the simple and expert layout windows; each factory builds a fresh window from newly
 * made LayoutLinks every time it runs.
 */
#include "app/install_windows.h"

#include "downloads/site_addresses.h"
#include "frontend/ui/layouts/expert_layouts_window.h"
#include "frontend/ui/layouts/simple_layouts_window.h"
#include "settings/window_names.h"
#include "shell/ui/window_host.h"

namespace zentrova {

void InstallLayoutWindows(WindowHost& host, ShellState& shell, GameDatabase&, SiteAddresses& sites) {
  // The sites are read when a window opens, so a changed address file counts.
  auto links = [&host, &shell, &sites] {
    // CurrentWinePrefix is also read at each open, not once at registration.
    return LayoutLinks{shell, host, LayoutSitesFrom(sites.LayoutsSite, sites.AtomicSite), CurrentWinePrefix()};
  };
  host.windows.Register(given_names::kLayoutsWindow, [links] {
    auto* window = new SimpleLayoutsWindow(links());
    window->Load();
    return window;
  });
  host.windows.Register(given_names::kExpertLayoutsWindow, [links] {
    auto* window = new ExpertLayoutsWindow(links());
    // The expert window is shown before its load, while the simple one is only loaded here.
    window->show();
    window->Load();
    return window;
  });
}

}  // namespace zentrova
