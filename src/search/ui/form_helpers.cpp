/*
 * Stores a window's top-left corner in the settings in twips and restores it in pixels, and builds
 * the artwork download hooks that report through the progress window and the activity log.
 */
#include "search/ui/form_helpers.h"

#include <QLabel>
#include <QWidget>
#include <string>

#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "shell/shell_state.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

void MoveToSavedPlace(QWidget* form, const SettingsStore& settings, std::string_view name) {
  int top = settings.ReadInt(settings_keys::KeyOf(name, settings_keys::kTop), kTwipsSetting);
  int left = settings.ReadInt(settings_keys::KeyOf(name, settings_keys::kLeft), kTwipsSetting);
  QPoint place = form->pos();
  // Integer division: a place written by SavePlace is a whole multiple of kTwipsPerPixel, so it
  // reads back as the same pixel.
  if (top > -1) place.setY(top / kTwipsPerPixel);
  if (left > -1) place.setX(left / kTwipsPerPixel);
  form->move(place);
}

void SavePlace(const QWidget* form, SettingsStore& settings, std::string_view name) {
  settings.WriteSetting(settings_keys::KeyOf(name, settings_keys::kTop), form->y() * kTwipsPerPixel);
  settings.WriteSetting(settings_keys::KeyOf(name, settings_keys::kLeft), form->x() * kTwipsPerPixel);
}

ArtworkDownloadHooks ProgressWindowDownloadHooks(
    ShellState& shell, std::function<DownloadReport(const std::string&, const std::string&)> download) {
  if (ProgressWindow* working = ProgressWindow::Loaded()) working->setWindowTitle("Downloading");
  ArtworkDownloadHooks hooks;
  hooks.download = std::move(download);
  // The progress window is looked up at each message, so a status sent while no window is loaded
  // is dropped.
  hooks.status = [](const std::string& text) {
    if (ProgressWindow* working = ProgressWindow::Loaded()) working->SetMessage(DisplayText(text));
  };
  // The log hook keeps a reference to shell, so the hooks must not outlive it.
  hooks.log = [&shell](const std::string& text) { shell.errors.WriteLog(text); };
  return hooks;
}

}  // namespace zentrova
