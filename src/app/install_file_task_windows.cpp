#include "app/install_windows.h"

#include "filetasks/ui/artwork_window.h"
#include "filetasks/ui/copy_task_window.h"
#include "filetasks/ui/rom_zip_window.h"
#include "shell/ui/window_host.h"
#include "shell/window_names.h"

namespace zentrova {

void InstallFileTaskWindows(WindowHost& host, ShellState& shell, GameDatabase& database, SiteAddresses&) {
  WindowHost* where = &host;
  ShellState* state = &shell;
  GameDatabase* games = &database;
  host.windows.Register(given_names::kRomZipWindow, [where, state] {
    auto* form = new RomZipWindow(*state, *where);
    form->Load();
    return form;
  });
  host.windows.Register(given_names::kArtworkWindow, [where, state, games] {
    auto* form = new ArtworkWindow(*state, *where, *games);
    form->Load();
    return form;
  });
  host.windows.Register(given_names::kCopyTaskWindow, [where, state] {
    auto* form = new CopyTaskWindow(*state, *where);
    form->Load();
    return form;
  });
}

}  // namespace zentrova
