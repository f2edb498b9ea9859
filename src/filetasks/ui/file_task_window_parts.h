#pragma once
// The parts the file-task windows build alike: a folder row (caption, text box,
// "..." button), a check box with its caption, and the window's place and texts
// kept in the settings under the window's key prefix (kRomZipWindowPrefix, ...).
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "texts/text_id.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zentrova {

class ImageControl;
class PressableLabel;
class SettingsStore;
class UiText;

// A folder row at `top`: its caption, then below it the text box `name`Text and
// the button `name`BrowseCommand, both reached by those object names.
std::tuple<QLabel*, QLineEdit*, QPushButton*> AddFolderRow(QWidget* parent, const char* name, int top);

// A check box at `top` and its caption beside it, `name`Check and `name`Label.
std::tuple<ImageControl*, PressableLabel*> AddCheckRow(QWidget* parent, const char* name, int top);

// The box's text without the spaces around it.
std::string TrimmedText(const QLineEdit* box);

// The message for the first of `boxes` that names no existing folder, each box
// paired with its caption's text id (MissingFolderText); the focus goes to that
// box. "" when every box names a folder.
[[nodiscard]] std::string FirstMissingFolder(const UiText& texts,
                                             const std::vector<std::pair<QLineEdit*, TextId>>& boxes);

// A setting as the window shows it: empty where it was never written ("-1").
std::string StoredText(const SettingsStore& settings, std::string_view key);

// The window moved to `prefix` + kTop and `prefix` + kLeft (twips); a coordinate that
// was never written stays as it is.
void RestorePlace(QWidget* window, const SettingsStore& settings, const std::string& prefix);
void StorePlace(const QWidget* window, SettingsStore& settings, const std::string& prefix);

}  // namespace zentrova
