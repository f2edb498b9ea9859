#include "shell/ui/window_host.h"

#include <QPointer>

namespace zentrova {

namespace {
QPointer<QWidget> g_mainWindow;
}

QWidget* ProgramMainWindow() { return g_mainWindow.data(); }
void SetProgramMainWindow(QWidget* window) { g_mainWindow = window; }

}  // namespace zentrova
