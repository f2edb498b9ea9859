#pragma once
// The main window: a multiple-document frame whose two menus open the tool
// windows, show the menu panel, open the help page, quit, and link to the sites
// the program thanks. It refuses to close while a long operation runs.
#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "shell/shell_state.h"
#include "shell/ui/window_host.h"
#include "shell/version.h"

class QMdiArea;
class QMenu;
class QAction;

namespace zentrova {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(ShellState& shell, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Restores the place and state, sets the captions and the title, shows the menu panel.
  void Load();
  // The main window of the run, or null.
  static MainWindow* Instance();

  QMdiArea* area() const { return area_; }
  WindowHost& host() { return host_; }
  ToolWindows& windows() { return host_.windows; }
  IndexLink& index() { return host_.index; }

  // Opens "http://" and the address in the browser.
  void OpenSite(std::string_view address);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void ShowWindow(int trace, const char* name);
  // Opens the help page of the program folder, when there is one.
  void OpenHelp();
  // The menu bar's texts in the language of the moment.
  void ApplyMenuTexts();
  void Unload();

  ShellState& shell_;
  QMdiArea* area_;
  WindowHost host_;
  bool unloaded_ = false;

  // The first menu: the panel, the tool windows, priority, quit.
  QMenu* mainMenu_;
  QAction* showMenuAction_;
  QAction* findAction_;
  QAction* updateDataAction_;
  QAction* priorityAction_;
  QAction* layoutsAction_;
  QAction* xmlToListAction_;
  QAction* copyTasksAction_;
  QAction* quitAction_;
  // The "?" menu: about, help, and under a heading the sites the program thanks.
  QMenu* aboutMenu_;
  QAction* aboutAction_;
  QAction* helpAction_;
  std::array<QAction*, 9> thanksSiteActions_;
};

}  // namespace zentrova
