#pragma once
// What the tool windows use of the program's top: the widget they sit in, the
// registry that opens windows by their given names, what they read of the index,
// and the hooks the top runs. The main window owns one and outlives every tool
// window; tool windows never see the main window itself. How they sit in its
// workspace: hosted_window.h.
#include <QWidget>
#include <functional>
#include <string>

#include "shell/ui/index_link.h"
#include "shell/ui/tool_windows.h"

namespace zentrova {

struct ShellState;

struct WindowHost {
  // The parent of every tool window (the main window); null in tests without one.
  QWidget* parent = nullptr;
  ToolWindows windows;
  IndexLink index;
  // Run at the end of the main window's load; the data-update check sets it.
  std::function<void()> CheckDataUpdateAtStart;
  // Called after the database in memory was replaced, with its version line, so
  // the menu panel shows it.
  std::function<void(const std::string& versionLine)> DatabaseChanged;
  // Called after the user chose another interface language, so the menu bar
  // takes the new texts at once.
  std::function<void()> LanguageChanged;
};

// Closes the search window for good (it only hides when the user closes it): it is
// built anew, with the database and texts of the moment, when it next opens.
void CloseSearchWindowForGood(ShellState& shell, WindowHost& host);

// The program's main window while it exists (for the icon, centring, restoring a
// minimised program); null before it is made and after it is gone.
QWidget* ProgramMainWindow();
void SetProgramMainWindow(QWidget* window);

}  // namespace zentrova
