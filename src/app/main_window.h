#pragma once
// The main window: a multiple-document frame whose two menus open the tool
// windows, show the menu panel, open the help page, quit, and link to the sites
// the program thanks. It refuses to close while a long operation runs.
#include <QMainWindow>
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

  QMenu* MnuMenu;
  QAction* MnuAfficherMenu;
  QAction* MnuRecherche;
  QAction* MnuT1;
  QAction* MnuUpdateData;
  QAction* Mnut2;
  QAction* MnuPriority;
  QAction* MnuTrait;
  QAction* MnuAtomicLayouts;
  QAction* MnuXML2List;
  QAction* MnuCopyTasks;
  QAction* MnuT3;
  QAction* MnuQuitter;
  QMenu* MnuAbout;
  QAction* MnuAPropos;
  QAction* MnuHelp;
  QAction* MnuTrait2;
  QAction* MnuThx;
  QAction* MnuTx3;
  QAction* MnuTx1;
  QAction* MnuTx2;
  QAction* MnuTx4;
  QAction* MnuTx5;
  QAction* MnuTx6;
  QAction* MnuTx7;
  QAction* MnuTx8;
  QAction* MnuTxt8;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void ShowWindow(int trace, const char* name);
  void Unload();

  ShellState& shell_;
  QMdiArea* area_;
  WindowHost host_;
  bool unloaded_ = false;
};

}  // namespace zentrova
