#include "shell/ui/progress_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceCancel = 509;
constexpr int kTraceLoad = 510;
constexpr int kTraceUnload = 511;
constexpr int kTraceTimer = 512;
constexpr int kTimerInterval = 1500;
constexpr const char* kSpinner[] = {"", "-", "\\", "|", "/"};

ProgressWindow* g_loaded = nullptr;

}  // namespace

ProgressWindow::ProgressWindow(ShellState& shell)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      shell_(shell) {
  setObjectName(given_names::kProgressWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(330, 118);
  Image1 = new ImageControl(this, "Image1");
  Image1->SetPicture(QPixmap::fromImage(DrawWorkingIcon(32)));
  Image1->move(12, 12);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(56, 12, 262, 34);
  Label1->setWordWrap(true);
  Image2 = new ImageControl(this, "Image2");
  Image2->move(44, 54);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(125, 82, 80, 26);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTimerInterval);
  connect(Timer1, &QTimer::timeout, this, &ProgressWindow::Timer1_Timer);
  connect(Command1, &QPushButton::clicked, this, &ProgressWindow::Command1_Click);
  g_loaded = this;
}

ProgressWindow::~ProgressWindow() {
  if (g_loaded == this) g_loaded = nullptr;
}

ProgressWindow* ProgressWindow::Loaded() { return g_loaded; }

ProgressWindow* ProgressWindow::Show(ShellState& shell, std::string_view text) {
  ProgressWindow* form = g_loaded;
  if (!form) {
    form = new ProgressWindow(shell);
    form->Form_Load();
  }
  form->Label1->setText(DisplayText(text));
  form->show();
  form->raise();
  return form;
}

void ProgressWindow::Unload() {
  if (!g_loaded) return;
  ProgressWindow* form = g_loaded;
  g_loaded = nullptr;
  form->Form_Unload();
  form->unloading_ = true;
  form->close();
}

void ProgressWindow::Form_Load() {
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    if (QWidget* main = ProgramMainWindow()) setWindowIcon(main->windowIcon());
    setWindowTitle(DisplayText(shell_.texts(TextId::Working)));
    Command1->setText(DisplayText(shell_.texts(TextId::Cancel)));
    int top = static_cast<int>(shell_.settings.ReadNumber("FrmWorkTop"));
    int left = static_cast<int>(shell_.settings.ReadNumber("FrmWorkLeft"));
    QPoint place = pos();
    if (top > -1) place.setY(top / kTwipsPerPixel);
    if (left > -1) place.setX(left / kTwipsPerPixel);
    move(place);
    if (shell_.FirstLaunch) CenterForm(this, ProgramMainWindow());
    QScreen* shown = screen();
    int screenWidth = shown ? shown->geometry().width() : 0;
    if (shown && x() + width() > screenWidth) move(screenWidth - width(), y());
    setCursor(Qt::WaitCursor);
    SetProgressPicture(Image2, 0);
    tick_ = 0;
    Timer1->start();
  });
}

void ProgressWindow::Form_Unload() {
  shell_.errors.GuardVoid(kTraceUnload, [&] {
    Timer1->stop();
    shell_.settings.WriteSetting("FrmWorkTop", y() * kTwipsPerPixel);
    shell_.settings.WriteSetting("FrmWorkLeft", x() * kTwipsPerPixel);
  });
}

void ProgressWindow::Timer1_Timer() {
  shell_.errors.GuardVoid(kTraceTimer, [&] {
    ++tick_;
    const Progress& progress = shell_.progress;
    SetProgressPicture(Image2, Progress::Percent(progress.ProgressValue, progress.ProgressMax));
    setWindowTitle(QString::fromLatin1(kSpinner[tick_]) + DisplayText(shell_.texts(TextId::Working)));
    if (tick_ >= 4) tick_ = 0;
  });
}

void ProgressWindow::Command1_Click() {
  shell_.errors.GuardVoid(kTraceCancel, [&] {
    MsgAnswer answer = MsgBox(this, DisplayText(shell_.texts(TextId::ConfirmCanceling)), MsgButtons::YesNo,
                              MsgIcon::Question, DisplayText(shell_.texts(TextId::Canceling)));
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
  Command1_Click();
}

}  // namespace zentrova
