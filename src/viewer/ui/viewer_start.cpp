/*
 * Starts the Zvette viewer on one rom. It composes one-launch settings from the shell's settings
 * and the primary screen's size, launches the viewer, and logs a failed start.
 */
#include "viewer/ui/viewer_start.h"

#include <QGuiApplication>
#include <QScreen>

#include "shell/shell_state.h"
#include "viewer/viewer_launch.h"

namespace zentrova::viewer {

bool StartViewerOn(ShellState& shell, const std::string& rom) {
  if (rom.empty()) return false;
  QScreen* screen = QGuiApplication::primaryScreen();
  QSize size = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
  std::string settings = ComposeLaunchSettings(shell.settings, size.width(), size.height());
  LaunchResult result = LaunchViewer(shell.folder.AppPath(), shell.folder.TempFolder(), settings, rom);
  // A failure without error text is not logged, which covers a missing viewer program.
  if (!result.started && !result.error.empty()) shell.errors.WriteLog(" Zvette : " + result.error);
  return result.started;
}

}  // namespace zentrova::viewer
