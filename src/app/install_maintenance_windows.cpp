/*
 * Registers the database, translation and data-update windows and the new-version notice under
 * their given names, and sets the host's start-of-run data-update check. Every factory and the
 * check keep their own copy of one MaintenanceLinks.
 */
#include "app/install_windows.h"

#include "app/loaded_window.h"
#include "maintenance/ui/data_update_run.h"
#include "maintenance/ui/data_update_window.h"
#include "maintenance/ui/database_window.h"
#include "maintenance/ui/new_version_notice.h"
#include "maintenance/ui/translation_window.h"
#include "settings/window_names.h"
#include "shell/ui/window_host.h"

namespace zentrova {

void InstallMaintenanceWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites) {
  MaintenanceLinks links{shell, host, database, sites};
  host.windows.Register(given_names::kDatabaseWindow, LoadedWindow<DatabaseWindow>(links));
  host.windows.Register(given_names::kTranslationWindow, LoadedWindow<TranslationWindow>(links));
  host.windows.Register(given_names::kDataUpdateWindow, LoadedWindow<DataUpdateWindow>(links));
  host.windows.Register(given_names::kNewVersionNotice, [links] {
    auto* window = new NewVersionNotice(links, links.host.parent);
    // With Qt::WA_DeleteOnClose set, Qt deletes the notice once it closes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Load();
    return window;
  });
  // Assigning the check starts nothing; it runs only when the host calls it.
  host.CheckDataUpdateAtStart = [links] { RunStartupUpdateCheck(links); };
}

}  // namespace zentrova
