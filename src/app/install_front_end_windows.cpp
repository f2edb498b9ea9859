/*
 * Registers the category INI, folder-scan and XML-to-list windows under their given names, each
 * from the same FrontEndLinks of shell, host and database built here; the site addresses go
 * unused.
 */
#include "app/install_windows.h"

#include "app/loaded_window.h"
#include "frontend/ui/category_ini_window.h"
#include "frontend/ui/folder_scan_window.h"
#include "frontend/ui/xml_to_list_window.h"
#include "settings/window_names.h"
#include "shell/ui/window_host.h"

namespace zentrova {

void InstallFrontEndWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses&) {
  FrontEndLinks links{shell, host, database};
  host.windows.Register(given_names::kCategoryIniWindow, LoadedWindow<CategoryIniWindow>(links));
  host.windows.Register(given_names::kFolderScanWindow, LoadedWindow<FolderScanWindow>(links));
  host.windows.Register(given_names::kXmlToListWindow, LoadedWindow<XmlToListWindow>(links));
}

}  // namespace zentrova
