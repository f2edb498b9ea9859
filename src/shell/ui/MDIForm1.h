#pragma once
// The main window: a multiple-document frame whose two menus open the tool
// windows, show the menu panel, open the help page, quit, and link to the sites
// the program thanks. It refuses to close while a long operation runs.
#include <QMainWindow>
#include <functional>
#include <string>
#include <string_view>

#include "shell/shell_state.h"
#include "shell/ui/index_link.h"
#include "shell/ui/tool_windows.h"

class QMdiArea;
class QMenu;
class QAction;

namespace zentrova {

inline constexpr int kVersionMajor = 2;
inline constexpr int kVersionMinor = 2;
inline constexpr int kVersionRevision = 0;

// The program's version text ("2.20"): major, ".", minor and revision.
inline std::string ZentrovaVersion() { return ComposeProgramVersion(kVersionMajor, kVersionMinor, kVersionRevision); }

class MDIForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit MDIForm1(ShellState& shell, QWidget* parent = nullptr);
  ~MDIForm1() override;

  // Restores the place and state, sets the captions and the title, shows the menu panel.
  void Load();
  // The main window of the run, or null.
  static MDIForm1* Instance();

  QMdiArea* area() const { return area_; }
  ToolWindows& windows() { return windows_; }
  IndexLink& index() { return index_; }

  // Opens "http://" and the address in the browser.
  void OpenSite(std::string_view address);

  // The data-update check, run at the end of the load once it is installed.
  std::function<void()> CheckDataUpdateAtStart;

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
  ToolWindows windows_;
  IndexLink index_;
  bool unloaded_ = false;
};

}  // namespace zentrova
