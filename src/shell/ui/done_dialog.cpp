#include "shell/ui/done_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/shell_window_traces.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

DoneDialog* g_loaded = nullptr;

}  // namespace

DoneDialog::DoneDialog(ShellState& shell) : QDialog(nullptr), shell_(shell) {
  setObjectName(given_names::kDoneDialog);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Zentrova");
  setFixedSize(360, 120);
  iconPicture_ = new ImageControl(this, "Image1");
  iconPicture_->SetPicture(QPixmap::fromImage(DrawDoneIcon(64)));
  iconPicture_->move(14, 14);
  messageLabel_ = new QLabel(QString::fromUtf8("Opération terminée."), this);
  messageLabel_->setObjectName("Label1");
  messageLabel_->setGeometry(92, 14, 256, 64);
  messageLabel_->setWordWrap(true);
  // "Command1" also gives the button the flat look.
  okButton_ = new QPushButton("&Ok", this);
  okButton_->setObjectName("Command1");
  okButton_->setGeometry(140, 84, 80, 26);
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { shell_.errors.GuardVoid(kTraceDoneOk, [&] { close(); }); });
  shell_.errors.GuardVoid(kTraceDoneLoad, [&] { FlattenControls(this); });
  g_loaded = this;
}

DoneDialog::~DoneDialog() {
  if (g_loaded == this) g_loaded = nullptr;
}

DoneDialog* DoneDialog::Loaded() { return g_loaded; }

DoneDialog* DoneDialog::LoadedOrNew(ShellState& shell) { return g_loaded ? g_loaded : new DoneDialog(shell); }

void DoneDialog::SetMessage(const QString& text) { messageLabel_->setText(text); }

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
      int state = shell.settings.ReadInt("MDIState", {-1, 2, -1});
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
