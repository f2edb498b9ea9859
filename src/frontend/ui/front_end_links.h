#pragma once
// What the front-end windows use of the run: the shell, the program's top (its
// tool windows), the game store in memory; and the desktop dialogs they ask the
// user through, which tests replace with their own answers. Everything referred
// to outlives the windows.
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace zentrova {

struct ShellState;
struct WindowHost;
class GameDatabase;

struct FrontEndDialogs {
  // A folder; empty when cancelled.
  std::function<std::string(QWidget* owner, std::string_view start, std::string_view title)> browseFolder;
  // An open or save dialog with a filter written "Name|*.a|Other|*.*|"; empty when cancelled.
  std::function<std::string(QWidget* owner, std::string_view fileName, bool save, std::string_view filter,
                            std::string_view title)>
      fileDialog;

  // The desktop's own dialogs.
  static FrontEndDialogs System();
};

struct FrontEndLinks {
  ShellState& shell;
  WindowHost& host;
  GameDatabase& database;
  FrontEndDialogs dialogs = FrontEndDialogs::System();
};

}  // namespace zentrova
