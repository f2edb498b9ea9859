/*
 * Builds the controls that the file-task windows share and keeps their texts and place in the
 * settings. The row builders create children at fixed pixel positions and name them from the
 * prefix they are given, so callers can also find them by object name. FirstMissingFolder checks
 * its boxes in the order given and stops at the first bad one. RestorePlace and StorePlace convert
 * between the window's pixels and the twips stored under the window's key prefix.
 */
#include "filetasks/ui/file_task_window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/file_utilities.h"
#include "filetasks/file_task_texts.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "shell/ui/image_control.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

std::tuple<QLabel*, QLineEdit*, QPushButton*> AddFolderRow(QWidget* parent, const char* name, int top) {
  // One after the other, so the tab order runs caption, box, button.
  auto* label = new QLabel(parent);
  label->setGeometry(12, top, 300, 20);
  auto* text = new QLineEdit(parent);
  text->setObjectName(QString(name) + "Text");
  // The box and its button share the row below the caption. The button starts at x 468, just right
  // of the box, which ends at 12 + 450 = 462.
  text->setGeometry(12, top + 22, 450, 24);
  auto* browse = new QPushButton("...", parent);
  browse->setObjectName(QString(name) + "BrowseCommand");
  browse->setGeometry(468, top + 22, 40, 24);
  return {label, text, browse};
}

std::tuple<ImageControl*, PressableLabel*> AddCheckRow(QWidget* parent, const char* name, int top) {
  auto* check = new ImageControl(parent, QString(name) + "Check");
  check->move(12, top);
  auto* label = new PressableLabel(parent, QString(name) + "Label");
  // The caption sits 4 pixels above the check picture's top, at x 34 beside it.
  label->setGeometry(34, top - 4, 400, 24);
  return {check, label};
}

std::string TrimmedText(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

std::string FirstMissingFolder(const UiText& texts, const std::vector<std::pair<QLineEdit*, TextId>>& boxes) {
  for (const auto& [box, caption] : boxes) {
    const std::string folder = TrimmedText(box);
    // An empty box counts as missing, the same as a folder that does not exist. The message is
    // built from the caption and the trimmed text.
    if (!folder.empty() && FolderExists(folder)) continue;
    box->setFocus();
    return MissingFolderText(texts, caption, folder);
  }
  return {};
}

std::string StoredText(const SettingsStore& settings, std::string_view key) {
  std::string value = settings.ReadSetting(key);
  // "-1" marks a setting never written, which the window shows as an empty box.
  return value == "-1" ? std::string() : value;
}

void RestorePlace(QWidget* window, const SettingsStore& settings, const std::string& prefix) {
  int top = settings.ReadInt(settings_keys::KeyOf(prefix, settings_keys::kTop), kTwipsSetting);
  int left = settings.ReadInt(settings_keys::KeyOf(prefix, settings_keys::kLeft), kTwipsSetting);
  // Each coordinate is checked on its own, so a stored top with no stored left moves the window
  // only up or down. The integer division drops any part of a pixel.
  if (top > -1) window->move(window->x(), top / kTwipsPerPixel);
  if (left > -1) window->move(left / kTwipsPerPixel, window->y());
}

void StorePlace(const QWidget* window, SettingsStore& settings, const std::string& prefix) {
  // Stores pixels times kTwipsPerPixel, the reverse of RestorePlace's division.
  settings.WriteSetting(settings_keys::KeyOf(prefix, settings_keys::kTop), window->y() * kTwipsPerPixel);
  settings.WriteSetting(settings_keys::KeyOf(prefix, settings_keys::kLeft), window->x() * kTwipsPerPixel);
}

}  // namespace zentrova
