#pragma once
// What the search window asks of the rest of the program: the desktop's dialogs,
// downloads, and the two ways of showing a game that live outside the search
// (the HTML sheet and the viewer). The window is given one of these when it is
// made; the one given outlives the window. `owner` is the window, for the dialogs
// and message boxes to sit on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "downloads/download.h"

class QWidget;

namespace zentrova {

class SearchWindowActions {
 public:
  virtual ~SearchWindowActions() = default;

  // A folder chosen from `start`; empty when cancelled.
  [[nodiscard]] virtual std::string BrowseFolder(QWidget* owner, std::string_view start, std::string_view title) = 0;
  // A file to save or open; `filter` in the "label|pattern|" form. Empty when cancelled.
  [[nodiscard]] virtual std::string FileDialog(QWidget* owner, std::string_view fileName, bool save,
                                               std::string_view filter, std::string_view title) = 0;
  // A line of text typed by the user, `answer` offered; nullopt when cancelled.
  [[nodiscard]] virtual std::optional<std::string> InputBox(QWidget* owner, std::string_view prompt,
                                                            std::string_view title, std::string_view answer) = 0;
  // Fetches one address into one file: DownloadFile's report (status 0 when done).
  [[nodiscard]] virtual DownloadReport Download(const std::string& url, const std::string& path) = 0;

  // Whether HTML sheets can be shown; without them the window keeps the HTML
  // choices but cannot change them, and shows the game sheet instead.
  [[nodiscard]] virtual bool ShowsHtmlSheets() const = 0;
  virtual void ShowHtmlSheet(QWidget* owner, const std::string& rom, const std::string& skin, bool imagesOnline) = 0;
  // Whether the viewer can be started; without it the viewer button is disabled.
  [[nodiscard]] virtual bool StartsViewer() const = 0;
  virtual void StartViewer(const std::string& rom) = 0;
};

// The desktop's dialogs and the real download; no HTML sheet and no viewer.
class DesktopSearchActions : public SearchWindowActions {
 public:
  [[nodiscard]] std::string BrowseFolder(QWidget* owner, std::string_view start, std::string_view title) override;
  [[nodiscard]] std::string FileDialog(QWidget* owner, std::string_view fileName, bool save, std::string_view filter,
                                       std::string_view title) override;
  [[nodiscard]] std::optional<std::string> InputBox(QWidget* owner, std::string_view prompt, std::string_view title,
                                                    std::string_view answer) override;
  [[nodiscard]] DownloadReport Download(const std::string& url, const std::string& path) override;
  [[nodiscard]] bool ShowsHtmlSheets() const override { return false; }
  void ShowHtmlSheet(QWidget*, const std::string&, const std::string&, bool) override {}
  [[nodiscard]] bool StartsViewer() const override { return false; }
  void StartViewer(const std::string&) override {}
};

}  // namespace zentrova
