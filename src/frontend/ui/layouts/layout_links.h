#pragma once
// What the layout windows are given: the shell, the window host, the two sites
// of the site-address file, the Wine prefix to look in, and the dialogs (which
// tests answer without a screen). Everything must outlive the windows.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "frontend/layout_places.h"

class QWidget;

namespace zentrova {

struct ShellState;
struct WindowHost;

struct LayoutDialogs {
  // A folder, "" when cancelled.
  std::function<std::string(QWidget* owner, std::string_view current, std::string_view title)> Folder;
  // A file name to save to, "" when cancelled.
  std::function<std::string(QWidget* owner, std::string_view name, std::string_view title, std::string_view filter)>
      SaveFile;

  static LayoutDialogs System();
};

struct LayoutLinks {
  ShellState& shell;
  WindowHost& host;
  LayoutSites sites;
  std::filesystem::path winePrefix;
  LayoutDialogs dialogs = LayoutDialogs::System();

  LayoutPlaces OpenPlaces() const;
};

}  // namespace zentrova
