#include "shell/ui/done_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <algorithm>

#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/shell_window_traces.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_room.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

DoneDialog* g_loaded = nullptr;

}  // namespace

DoneDialog::DoneDialog(ShellState& shell) : QDialog(nullptr), shell_(shell) {
  setObjectName(given_names::kDoneDialog);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Zentrova");
  iconPicture_ = new ImageControl(this, "Image1");
  iconPicture_->SetPicture(QPixmap::fromImage(DrawDoneIcon(64)));
  iconPicture_->move(14, 14);
  // The message scrolls only when even the screen's height is not enough for it.
  messageArea_ = new QScrollArea(this);
  messageArea_->setObjectName("messageArea");
  messageArea_->setFrameShape(QFrame::NoFrame);
  messageArea_->setWidgetResizable(true);
  messageArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  messageLabel_ = new QLabel(QString::fromUtf8("Opération terminée."));
  messageLabel_->setObjectName("Label1");
  messageLabel_->setWordWrap(true);
  messageArea_->setWidget(messageLabel_);
  // "Command1" also gives the button the flat look.
  okButton_ = new QPushButton("&Ok", this);
  okButton_->setObjectName("Command1");
  okButton_->setGeometry(140, 84, 80, 26);
  okButton_->setDefault(true);
  FitMessage();
  connect(okButton_, &QPushButton::clicked, this, [this] { shell_.errors.GuardVoid(kTraceDoneOk, [&] { close(); }); });
  shell_.errors.GuardVoid(kTraceDoneLoad, [&] { FlattenControls(this); });
  g_loaded = this;
}

DoneDialog::~DoneDialog() {
  if (g_loaded == this) g_loaded = nullptr;
}

DoneDialog* DoneDialog::Loaded() { return g_loaded; }

DoneDialog* DoneDialog::LoadedOrNew(ShellState& shell) { return g_loaded ? g_loaded : new DoneDialog(shell); }

void DoneDialog::SetMessage(const QString& text) {
  messageLabel_->setText(text);
  FitMessage();
}

// The window grows from its designed 360x120 to the message: as wide as its
// longest word (a path does not wrap), as tall as its lines, within the screen.
void DoneDialog::FitMessage() {
  constexpr int kLeft = 92;
  constexpr int kTop = 14;
  constexpr int kRight = 12;
  constexpr int kGap = 6;
  constexpr int kBottom = 10;
  constexpr int kLeastWidth = 256;
  constexpr int kLeastHeight = 64;
  const QSize room = ToolWindowRoom(*this);
  int width = kLeastWidth;
  static const QRegularExpression kSpaces("\\s+");
  for (const QString& word : messageLabel_->text().split(kSpaces, Qt::SkipEmptyParts)) {
    width = std::max(width, messageLabel_->fontMetrics().horizontalAdvance(word) + 4);
  }
  width = std::min(width, room.width() - kLeft - kRight);
  const int most = room.height() - kTop - kGap - okButton_->height() - kBottom;
  const int height = std::clamp(messageLabel_->heightForWidth(width), kLeastHeight, std::max(kLeastHeight, most));
  messageArea_->setGeometry(kLeft, kTop, width, height);
  const int formWidth = kLeft + width + kRight;
  okButton_->move((formWidth - okButton_->width()) / 2, kTop + height + kGap);
  setFixedSize(formWidth, kTop + height + kGap + okButton_->height() + kBottom);
}

void ShowDone(ShellState& shell, bool modeless, std::string_view text, std::string_view title, int icon) {
  shell.errors.GuardVoid(kTraceShowDone, [&] {
    DoneDialog* form = DoneDialog::LoadedOrNew(shell);
    form->SetMessage(DisplayText(shell.texts(TextId::Done)) + ".");
    form->setWindowTitle("Zentrova");
    if (!text.empty()) form->SetMessage(DisplayText(text));
    if (!title.empty()) form->setWindowTitle(DisplayText(title));
    if (icon == 0) icon = 64;
    QWidget* main = ProgramMainWindow();
    if (main && main->isMinimized()) {
      int state = static_cast<int>(shell.settings.ReadNumber("MDIState"));
      main->setWindowState(state == 0 ? Qt::WindowNoState : Qt::WindowMaximized);
    }
    if (modeless) {
      form->show();
      form->raise();
      PlayBeep(icon);
    } else {
      PlayBeep(icon);
      form->exec();
    }
  });
}

}  // namespace zentrova
