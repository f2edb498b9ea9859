#pragma once
// The main window: a multiple-document frame that holds every tool window.
#include <QMainWindow>

class QMdiArea;
class QMenu;
class QAction;

namespace zentrova {

struct ShellState;

class MDIForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit MDIForm1(ShellState& shell, QWidget* parent = nullptr);

  // Restores the place and state, sets the captions and the title, shows the menu panel.
  void Load();
  QMdiArea* area() const { return area_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Unload();

  ShellState& shell_;
  QMdiArea* area_;
  QMenu* mnuMenu_;
  QAction* mnuShowMenu_;
  QAction* mnuFind_;
  QAction* mnuPriority_;
  QAction* mnuQuit_;
  QAction* mnuAbout_;
  bool unloaded_ = false;
};

}  // namespace zentrova
