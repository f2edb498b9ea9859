#pragma once
// Small pieces that the search window and the game sheet share.
#include <string_view>

#include "search/artwork_download.h"

class QWidget;

namespace zentrova {

class SettingsStore;
struct ShellState;

// Counts the handler that is running, so its window refuses to close meanwhile.
class BusyScope {
 public:
  explicit BusyScope(int& counter) : counter_(counter) { ++counter_; }
  ~BusyScope() { --counter_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& counter_;
};

// Moves `form` to the top and left kept (in twips) under `name` + "Top" and
// `name` + "Left"; a value that is not above -1 leaves that side as it is.
void MoveToSavedPlace(QWidget* form, const SettingsStore& settings, std::string_view name);
// Keeps the form's top and left under the same keys.
void SavePlace(const QWidget* form, SettingsStore& settings, std::string_view name);

// Titles the progress window "Downloading" and gives the hooks of an artwork
// download that shows its texts there and logs to the activity log; call it
// once the download's long operation has shown the progress window.
ArtworkDownloadHooks ProgressWindowDownloadHooks(
    ShellState& shell, std::function<DownloadReport(const std::string&, const std::string&)> download);

}  // namespace zentrova
