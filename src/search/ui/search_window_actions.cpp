/*
 * Implements the desktop's side of the search window's requests by handing each one to a shared
 * helper: the folder browser, the file dialog, the input box with its texts converted for display
 * and back, and DownloadFile with a size cap.
 */
#include "search/ui/search_window_actions.h"

#include "downloads/download.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

std::string DesktopSearchActions::BrowseFolder(QWidget* owner, std::string_view start, std::string_view title) {
  return zentrova::BrowseFolder(owner, start, title, true);
}

std::string DesktopSearchActions::FileDialog(QWidget* owner, std::string_view fileName, bool save,
                                             std::string_view filter, std::string_view) {
  return ShowFileDialog(owner, fileName, save, filter);
}

std::optional<std::string> DesktopSearchActions::InputBox(QWidget* owner, std::string_view prompt,
                                                          std::string_view title, std::string_view answer) {
  std::optional<QString> text = zentrova::InputBox(owner, DisplayText(prompt), DisplayText(title), DisplayText(answer));
  // A cancelled box gives nullopt, which goes back unchanged, so the caller can tell cancelling
  // from an empty answer.
  if (!text) return std::nullopt;
  return text->toStdString();
}

DownloadReport DesktopSearchActions::Download(const std::string& url, const std::string& path) {
  // Every download made here is capped at kSmallDownloadCap, and DownloadFile's report is returned
  // as it is.
  return DownloadFile(url, path, true, CappedDownload(kSmallDownloadCap));
}

}  // namespace zentrova
