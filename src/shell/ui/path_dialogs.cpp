/*
 * Wires the on-screen dialogs into PathDialogs, each wrapped in a std::function so that windows
 * can be given other answers.
 */
#include "shell/ui/path_dialogs.h"

#include <QFileDialog>

#include "shell/ui/dialog_places.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// The explicit length means the view need not end with a null.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

PathDialogs PathDialogs::System() {
  PathDialogs dialogs;
  dialogs.InputBox = [](QWidget* owner, std::string_view prompt, std::string_view title) {
    // A cancelled input box gives no value, which becomes an empty string.
    return zentrova::InputBox(owner, Q(prompt), Q(title)).value_or(QString()).toStdString();
  };
  dialogs.Folder = [](QWidget* owner, std::string_view current, std::string_view title, bool emptyOnCancel) {
    return BrowseFolder(owner, current, title, emptyOnCancel);
  };
  dialogs.OpenFile = [](QWidget* owner, std::string_view fileName, std::string_view title, std::string_view filter) {
    // A cancelled file dialog returns an empty QString, so the answer is "". The choice goes to
    // RememberDialogAnswer either way.
    QString chosen = QFileDialog::getOpenFileName(owner, Q(title), DialogStart(fileName), ToQtFilter(filter));
    RememberDialogAnswer(chosen);
    return chosen.toStdString();
  };
  return dialogs;
}

}  // namespace zentrova
