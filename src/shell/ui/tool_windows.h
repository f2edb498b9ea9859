#pragma once
// The tool windows that the main window and the menu panel open, by their given
// names ("Form6", "Form12", ...). Each subsystem registers how its window is made;
// a name nobody registered yet opens nothing. Every window is modeless and exists
// at most once: showing it again brings the same window to the front.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

namespace zentrova {

struct ShellState;
class GameDatabase;
class SiteAddresses;
class MDIForm1;

class ToolWindows {
 public:
  // Makes the window (not shown yet); it should delete itself when it closes for good.
  using Factory = std::function<QWidget*()>;

  void Register(const std::string& name, Factory make);
  bool Has(const std::string& name) const;

  // Shows the window, made when it is not loaded, raised when it is. Null when
  // the name has no window yet.
  QWidget* Show(const std::string& name);
  // The loaded window (shown or hidden), or null.
  QWidget* Loaded(const std::string& name) const;
  // Closes the window when it is loaded.
  void Unload(const std::string& name);
  // Closes every loaded window, each saving its own settings as it closes; from
  // then on nothing opens (a closing tool window cannot bring the panel back).
  void CloseAll();

 private:
  std::map<std::string, Factory> factories_;
  std::map<std::string, QPointer<QWidget>> loaded_;
  bool closed_ = false;
};

// What the run owns and the windows of every subsystem may use; all of it lives
// until the main window is gone.
struct RunServices {
  ShellState& shell;
  GameDatabase& database;
  SiteAddresses& sites;
  MDIForm1& main;
};

// A window library registers its windows through a provider that it adds from a
// static initialiser (the library is linked whole for that); start-up runs the
// providers once the main window exists.
using WindowProvider = void (*)(ToolWindows& windows, const RunServices& services);
bool AddWindowProvider(WindowProvider provider);
void ProvideWindows(ToolWindows& windows, const RunServices& services);

}  // namespace zentrova
