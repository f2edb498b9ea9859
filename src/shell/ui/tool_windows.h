#pragma once
// The tool windows that the main window and the menu panel open, by their given
// names ("Form6", "Form12", ...). Each subsystem registers how its window is made;
// a name nobody registered yet opens nothing. Every window is modeless and exists
// at most once: showing it again brings the same window to the front. With a
// workspace, plain windows open inside it; dialogs stay on the desktop, owned by
// their parent. Either way a window opens wholly in view.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QMdiArea;

namespace zentrova {

class ToolWindows {
 public:
  // Makes the window (not shown yet); it should delete itself when it closes for good.
  using Factory = std::function<QWidget*()>;

  void Register(const std::string& name, Factory make);
  // The workspace the windows opened from now on live in; null: on the desktop.
  void HostIn(QMdiArea* workspace);
  bool Has(const std::string& name) const;

  // Shows the window, made when it is not loaded, raised when it is. Null when
  // the name has no window yet.
  QWidget* Show(const std::string& name);
  // Shows a window made outside the registry (a game sheet, of which several may
  // be open) the way the registry shows its own. Returns the window.
  QWidget* ShowOther(QWidget* window);
  // The loaded window (shown or hidden), or null.
  QWidget* Loaded(const std::string& name) const;
  // Closes the window when it is loaded.
  void Unload(const std::string& name);
  // Closes every loaded window, each saving its own settings as it closes; from
  // then on nothing opens (a closing tool window cannot bring the panel back).
  void CloseAll();

 private:
  // Into the workspace, or on the desktop wholly in view.
  void Place(QWidget* window);

  std::map<std::string, Factory> factories_;
  std::map<std::string, QPointer<QWidget>> loaded_;
  QPointer<QMdiArea> workspace_;
  bool closed_ = false;
};

}  // namespace zentrova
