#include "app/install_windows.h"

#include "export/ui/html_sheet_opener.h"
#include "search/ui/search_window.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "viewer/ui/viewer_start.h"

namespace zentrova {

void InstallSearchWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses& sites) {
  SearchWindowLinks links{shell, database, sites, host};
  host.windows.Register(given_names::kSearchWindow, [links] {
    auto* form = new SearchWindow(links);
    form->startViewer = [&shell = links.shell](const std::string& rom) { viewer::StartViewerOn(shell, rom); };
    form->showHtmlSheet = MakeHtmlSheetOpener(links.shell, links.database, links.sites, form);
    form->Load();
    return form;
  });
}

}  // namespace zentrova
