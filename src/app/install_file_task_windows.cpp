/*
 * Registers the rom zip, artwork and copy-task windows under their given names; std::ref hands
 * LoadedWindow references to the shared objects rather than copies, and the site addresses go
 * unused.
 */
#include "app/install_windows.h"

#include <functional>

#include "app/loaded_window.h"
#include "filetasks/ui/artwork_window.h"
#include "filetasks/ui/copy_task_window.h"
#include "filetasks/ui/rom_zip_window.h"
#include "settings/window_names.h"
#include "shell/ui/window_host.h"

namespace zentrova {

void InstallFileTaskWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses&) {
  host.windows.Register(given_names::kRomZipWindow, LoadedWindow<RomZipWindow>(std::ref(shell), std::ref(host)));
  // Only the artwork window also takes the game database.
  host.windows.Register(given_names::kArtworkWindow,
                        LoadedWindow<ArtworkWindow>(std::ref(shell), std::ref(host), std::ref(database)));
  host.windows.Register(given_names::kCopyTaskWindow, LoadedWindow<CopyTaskWindow>(std::ref(shell), std::ref(host)));
}

}  // namespace zentrova
