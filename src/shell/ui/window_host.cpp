#include "shell/ui/window_host.h"

#include <QPointer>

#include "shell/shell_state.h"
#include "shell/ui/window_names.h"

namespace zentrova {

namespace {
QPointer<QWidget> g_mainWindow;
}

void CloseSearchWindowForGood(ShellState& shell, WindowHost& host) {
  // The permission is for this unload only: left set with no window to take it,
  // the next search window would close for good and the menu panel stay away.
  if (!host.windows.Loaded(given_names::kSearchWindow)) return;
  shell.AllowForm6Unload = true;
  host.windows.Unload(given_names::kSearchWindow);
}

QWidget* ProgramMainWindow() { return g_mainWindow.data(); }
void SetProgramMainWindow(QWidget* window) { g_mainWindow = window; }

}  // namespace zentrova
