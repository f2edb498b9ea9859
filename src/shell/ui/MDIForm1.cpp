/*
 * Builds and runs the main Qt window, which holds the MDI area and the menu. The constructor
 * creates the menu entries with empty captions. Load then places the window from the stored twip
 * position and state, fills the captions from the shell texts and sets the program version.
 * Closing first closes every sub-window, then Unload saves the position and state and deletes the
 * temporary folder.
 */
#include "shell/ui/MDIForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>

#include "shell/settings_store.h"
#include "shell/shell_state.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// Trace numbers for this window's three guarded handlers.
constexpr int kTraceLoad = 513;
constexpr int kTraceCloseRequest = 514;
constexpr int kTraceUnload = 515;

QString Caption(const ShellState& shell, int index) { return DisplayText(shell.texts(index)); }

}  // namespace

MDIForm1::MDIForm1(ShellState& shell, QWidget* parent) : QMainWindow(parent), shell_(shell) {
  setObjectName("MDIForm1");
  area_ = new QMdiArea(this);
  area_->setObjectName("MDIArea");
  setCentralWidget(area_);
  // Entries start without text; Load gives them their captions.
  mnuMenu_ = menuBar()->addMenu(QString());
  mnuShowMenu_ = mnuMenu_->addAction(QString());
  mnuFind_ = mnuMenu_->addAction(QString());
  mnuPriority_ = mnuMenu_->addAction(QString());
  mnuMenu_->addSeparator();
  mnuQuit_ = mnuMenu_->addAction(QString());
  mnuAbout_ = menuBar()->addAction(QString());
  connect(mnuQuit_, &QAction::triggered, this, &QWidget::close);
  resize(1024, 720);
}

void MDIForm1::Load() {
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    int left = static_cast<int>(shell_.settings.ReadNumber("MDILeft"));
    int top = static_cast<int>(shell_.settings.ReadNumber("MDITop"));
    QPoint place = pos();
    // Positions are stored in twips and divided by kTwipsPerPixel with integer division; a stored
    // value below 0 keeps the current coordinate.
    if (left > -1) place.setX(left / kTwipsPerPixel);
    if (top > -1) place.setY(top / kTwipsPerPixel);
    move(place);
    int state = static_cast<int>(shell_.settings.ReadNumber("MDIState"));
    // 1 means minimized and 2 maximized, matching the numbers Unload writes; any other value
    // leaves the state as it is.
    if (state == 1) setWindowState(Qt::WindowMinimized);
    if (state == 2) setWindowState(Qt::WindowMaximized);

    mnuMenu_->setTitle(Caption(shell_, 22));
    mnuShowMenu_->setText(Caption(shell_, 23));
    mnuFind_->setText(Caption(shell_, 372));
    mnuPriority_->setText(Caption(shell_, 354));
    mnuQuit_->setText(Caption(shell_, 24));
    mnuAbout_->setText(Caption(shell_, 25));

    shell_.ProgramVersion = ComposeProgramVersion(2, 2, 0);
    setWindowTitle(QString::fromStdString("Zentrova " + shell_.ProgramVersion));
    // Lets pending events run before Load returns.
    QApplication::processEvents();
  });
}

void MDIForm1::closeEvent(QCloseEvent* event) {
  shell_.errors.GuardVoid(kTraceCloseRequest, [&] { shell_.AllowForm6Unload = true; });
  // The other windows save their own settings as they close.
  area_->closeAllSubWindows();
  Unload();
  event->accept();
}

void MDIForm1::Unload() {
  // Guards against a second call, so the settings are written and the temporary folder deleted
  // only once.
  if (unloaded_) return;
  unloaded_ = true;
  shell_.errors.GuardVoid(kTraceUnload, [&] {
    // A maximized or minimized window saves its normal geometry, so the restored position is kept
    // rather than the maximized frame.
    QRect frame = isMaximized() || isMinimized() ? normalGeometry() : frameGeometry();
    int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    shell_.settings.WriteSetting("Language", shell_.texts.UiLanguage);
    shell_.settings.WriteSetting("MDILeft", frame.x() * kTwipsPerPixel);
    shell_.settings.WriteSetting("MDITop", frame.y() * kTwipsPerPixel);
    shell_.settings.WriteSetting("MDIState", state);
  });
  // Runs after the guarded block, outside its guard.
  shell_.folder.DeleteTempFolder(shell_.errors);
}

}  // namespace zentrova
