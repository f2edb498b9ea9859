/*
 * Builds the dialog set that calls the desktop's own folder and file dialogs; the file dialog's
 * title argument is accepted but not passed on to ShowFileDialog.
 */
#include "frontend/ui/front_end_links.h"

#include "shell/ui/window_utilities.h"

namespace zentrova {

FrontEndDialogs FrontEndDialogs::System() {
  FrontEndDialogs dialogs;
  dialogs.browseFolder = [](QWidget* owner, std::string_view start, std::string_view title) {
    return BrowseFolder(owner, start, title, true);
  };
  dialogs.fileDialog = [](QWidget* owner, std::string_view fileName, bool save, std::string_view filter,
                          std::string_view) { return ShowFileDialog(owner, fileName, save, filter); };
  return dialogs;
}

}  // namespace zentrova
