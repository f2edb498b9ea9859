/*
 * Shows one shared progress window for the long operation in hand and lets the user ask to cancel
 * it. Show makes and loads the window on its first call and only renews the message after that;
 * the constructor records it in g_loaded, which Loaded returns and Unload clears. Load places the
 * window from the saved twips and starts the timer, whose OnTick redraws the progress picture and
 * the title from shell_.progress. StopAndSavePlace stops the timer and writes the place back. Both
 * Cancel and the close box reach OnCancel, which sets CancelRequested only after a Yes.
 */
#include "shell/ui/progress_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/shell_traces.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_placement.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTimerInterval = 1500;
constexpr const char* kSpinner[] = {"", "-", "\\", "|", "/"};

// The one window: set in the constructor and cleared by Unload or the destructor, so a second Show
// reuses it.
ProgressWindow* g_loaded = nullptr;

}  // namespace

// Owned by the main window: the window manager keeps it above the frame and its
// tool windows, and a question asked while it is shown comes above it.
ProgressWindow::ProgressWindow(ShellState& shell)
    : QWidget(ProgramMainWindow(),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      shell_(shell) {
  setObjectName(given_names::kProgressWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(330, 118);
  iconPicture_ = new ImageControl(this, "Image1");
  iconPicture_->SetPicture(QPixmap::fromImage(DrawWorkingIcon(32)));
  iconPicture_->move(12, 12);
  messageLabel_ = new QLabel(this);
  messageLabel_->setObjectName("Label1");
  messageLabel_->setGeometry(56, 12, 262, 34);
  messageLabel_->setWordWrap(true);
  progressPicture_ = new ImageControl(this, "Image2");
  progressPicture_->move(44, 54);
  cancelButton_ = new QPushButton(this);
  cancelButton_->setObjectName("Command1");
  cancelButton_->setGeometry(125, 82, 80, 26);
  tickTimer_ = new QTimer(this);
  tickTimer_->setObjectName("Timer1");
  tickTimer_->setInterval(kTimerInterval);
  connect(tickTimer_, &QTimer::timeout, this, &ProgressWindow::OnTick);
  connect(cancelButton_, &QPushButton::clicked, this, &ProgressWindow::OnCancel);
  g_loaded = this;
}

ProgressWindow::~ProgressWindow() {
  if (g_loaded == this) g_loaded = nullptr;
}

ProgressWindow* ProgressWindow::Loaded() { return g_loaded; }

void ProgressWindow::SetMessage(const QString& text) {
  // A long step (a path) is shortened to the window, whole in its tooltip.
  messageLabel_->setText(FitToLabel(*messageLabel_, text));
  messageLabel_->setToolTip(text);
}

void ProgressWindow::SetCancelEnabled(bool enabled) { cancelButton_->setEnabled(enabled); }

ProgressWindow* ProgressWindow::Show(ShellState& shell, std::string_view text) {
  ProgressWindow* form = g_loaded;
  if (!form) {
    form = new ProgressWindow(shell);
    form->Load();
  }
  form->SetMessage(DisplayText(text));
  form->show();
  form->raise();
  return form;
}

void ProgressWindow::Unload() {
  if (!g_loaded) return;
  ProgressWindow* form = g_loaded;
  // It is cleared before closing, so Loaded and Show no longer reach the window while it goes, and
  // the destructor's check then finds nothing to clear.
  g_loaded = nullptr;
  form->StopAndSavePlace();
  // Without this flag closeEvent would ignore the close and ask to cancel instead; with
  // WA_DeleteOnClose, the accepted close deletes the window.
  form->unloading_ = true;
  form->close();
}

void ProgressWindow::Load() {
  shell_.errors.GuardVoid(kTraceProgressLoad, [&] {
    if (QWidget* main = ProgramMainWindow()) setWindowIcon(main->windowIcon());
    setWindowTitle(DisplayText(shell_.texts(TextId::Working)));
    cancelButton_->setText(DisplayText(shell_.texts(TextId::Cancel)));
    int top = shell_.settings.ReadInt(settings_keys::kProgressWindowTop, kTwipsSetting);
    int left = shell_.settings.ReadInt(settings_keys::kProgressWindowLeft, kTwipsSetting);
    QPoint place = pos();
    // A negative stored coordinate keeps the one Qt gave; a stored twip value becomes pixels by
    // dividing by kTwipsPerPixel.
    if (top > -1) place.setY(top / kTwipsPerPixel);
    if (left > -1) place.setX(left / kTwipsPerPixel);
    move(place);
    if (shell_.FirstLaunch) CenterForm(this, ProgramMainWindow());
    // askedPlace_ holds the place before KeepOnScreen corrects it, and placedPlace_ holds the
    // corrected one, for StopAndSavePlace to compare.
    askedPlace_ = pos();
    KeepOnScreen(this);
    placedPlace_ = pos();
    setCursor(Qt::WaitCursor);
    SetProgressPicture(progressPicture_, 0);
    tick_ = 0;
    tickTimer_->start();
  });
}

void ProgressWindow::StopAndSavePlace() {
  shell_.errors.GuardVoid(kTraceProgressUnload, [&] {
    tickTimer_->stop();
    // Left where it opened, the window keeps the place the settings asked for.
    const QPoint place = pos() == placedPlace_ ? askedPlace_ : pos();
    // Pixels are written back as twips, the unit Load divides.
    shell_.settings.WriteSetting(settings_keys::kProgressWindowTop, place.y() * kTwipsPerPixel);
    shell_.settings.WriteSetting(settings_keys::kProgressWindowLeft, place.x() * kTwipsPerPixel);
  });
}

void ProgressWindow::OnTick() {
  shell_.errors.GuardVoid(kTraceProgressTick, [&] {
    ++tick_;
    const Progress& progress = shell_.progress;
    SetProgressPicture(progressPicture_, Progress::Percent(progress.ProgressValue, progress.ProgressMax));
    setWindowTitle(QString::fromLatin1(kSpinner[tick_]) + DisplayText(shell_.texts(TextId::Working)));
    // tick_ runs from 1 to 4 at each title, so the title leads with a dash, backslash, bar and
    // slash in turn, one every 1.5 s.
    if (tick_ >= 4) tick_ = 0;
  });
}

void ProgressWindow::OnCancel() {
  shell_.errors.GuardVoid(kTraceProgressCancel, [&] {
    MsgAnswer answer = MsgBox(this, DisplayText(shell_.texts(TextId::ConfirmCanceling)), MsgButtons::YesNo,
                              MsgIcon::Question, DisplayText(shell_.texts(TextId::Canceling)));
    // A No leaves the flag alone; either way the window stays until the operation unloads it.
    if (answer == MsgAnswer::Yes) shell_.progress.CancelRequested = true;
  });
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  if (unloading_) {
    event->accept();
    return;
  }
  // The operation unloads the window; the close box only offers to cancel it.
  event->ignore();
  OnCancel();
}

}  // namespace zentrova
