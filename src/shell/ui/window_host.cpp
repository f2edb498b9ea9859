#include "shell/ui/window_host.h"

#include <QPointer>

#include "settings/window_names.h"
#include "shell/shell_state.h"

namespace zentrova {

namespace {

QPointer<QWidget> g_mainWindow;

}  // namespace

void CloseSearchWindowForGood(ShellState& shell, WindowHost& host) {
  // The permission is for this unload only: left set with no window to take it,
  // the next search window would close for good and the menu panel stay away.
  if (!host.windows.Loaded(given_names::kSearchWindow)) return;
  shell.SearchWindowClosesForGood = true;
  host.windows.Unload(given_names::kSearchWindow);
}

QWidget* ProgramMainWindow() { return g_mainWindow.data(); }
void SetProgramMainWindow(QWidget* window) { g_mainWindow = window; }

}  // namespace zentrova
