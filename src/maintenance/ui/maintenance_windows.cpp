/*
 * Registers the maintenance windows with the main window's window registry under their given
 * names, and hooks the start-up data update check into the main window. Each factory builds its
 * window from one shared set of links and loads it before handing it back.
 */
#include "maintenance/ui/maintenance_windows.h"

#include "maintenance/ui/Form16.h"
#include "maintenance/ui/Form18.h"
#include "maintenance/ui/Form3.h"
#include "maintenance/ui/Form8.h"
#include "maintenance/ui/data_update_window.h"
#include "shell/ui/MDIForm1.h"

namespace zentrova {

void InstallMaintenanceWindows(MDIForm1& main, ShellState& shell, GameDatabase& database, SiteAddresses& sites) {
  // The main window binds as the window host. The links hold only references, so every lambda's
  // copy points at the same shell, window, database and sites.
  MaintenanceLinks links{shell, main, database, sites};
  main.windows().Register("Form3", [links] {
    auto* window = new Form3(links);
    window->Form_Load();
    return window;
  });
  main.windows().Register("Form8", [links] {
    auto* window = new Form8(links);
    window->Form_Load();
    return window;
  });
  main.windows().Register("Form16", [links] {
    auto* window = new Form16(links);
    window->Form_Load();
    return window;
  });
  main.windows().Register("Form18", [links] {
    auto* window = new Form18(links, &links.main);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    return window;
  });
  main.CheckDataUpdateAtStart = [links] { RunStartupUpdateCheck(links); };
}

}  // namespace zentrova
