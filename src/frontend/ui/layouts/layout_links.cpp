/*
 * Supplies the screen dialogs behind LayoutDialogs and opens the layout places from the shell's
 * application path, settings and error log, with the links' sites and Wine prefix.
 */
#include "frontend/ui/layouts/layout_links.h"

#include <QFileDialog>

#include "shell/shell_state.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

LayoutDialogs LayoutDialogs::System() {
  LayoutDialogs dialogs;
  dialogs.Folder = [](QWidget* owner, std::string_view current, std::string_view title) {
    return BrowseFolder(owner, current, title, true);
  };
  dialogs.SaveFile = [](QWidget* owner, std::string_view name, std::string_view title, std::string_view filter) {
    // Cancelling the dialog gives an empty QString, which becomes the "" the header promises.
    QString chosen = QFileDialog::getSaveFileName(owner, DisplayText(title), DisplayText(name), ToQtFilter(filter));
    return chosen.toStdString();
  };
  return dialogs;
}

LayoutPlaces LayoutLinks::OpenPlaces() const {
  return OpenLayoutPlaces(shell.folder.AppPath(), sites, shell.settings, winePrefix, &shell.errors);
}

}  // namespace zentrova
