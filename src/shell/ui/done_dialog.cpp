#include "shell/ui/done_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "shell/shell_state.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/image_control.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceClick = 187;
constexpr int kTraceLoad = 188;
constexpr int kTraceShowDone = 28;

DoneDialog* g_loaded = nullptr;

}  // namespace

DoneDialog::DoneDialog(ShellState& shell) : QDialog(nullptr), shell_(shell) {
  setObjectName(given_names::kDoneDialog);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Zentrova");
  setFixedSize(360, 120);
  Image1 = new ImageControl(this, "Image1");
  Image1->SetPicture(QPixmap::fromImage(DrawDoneIcon(64)));
  Image1->move(14, 14);
  Label1 = new QLabel(QString::fromUtf8("Opération terminée."), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(92, 14, 256, 64);
  Label1->setWordWrap(true);
  Command1 = new QPushButton("&Ok", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(140, 84, 80, 26);
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { shell_.errors.GuardVoid(kTraceClick, [&] { close(); }); });
  shell_.errors.GuardVoid(kTraceLoad, [&] { FlattenControls(this); });
  g_loaded = this;
}

DoneDialog::~DoneDialog() {
  if (g_loaded == this) g_loaded = nullptr;
}

DoneDialog* DoneDialog::Loaded() { return g_loaded; }

DoneDialog* DoneDialog::LoadForm(ShellState& shell) { return g_loaded ? g_loaded : new DoneDialog(shell); }

void ShowDone(ShellState& shell, bool modeless, std::string_view text, std::string_view title, int icon) {
  shell.errors.GuardVoid(kTraceShowDone, [&] {
    DoneDialog* form = DoneDialog::LoadForm(shell);
    form->Label1->setText(DisplayText(shell.texts(TextId::Done)) + ".");
    form->setWindowTitle("Zentrova");
    if (!text.empty()) form->Label1->setText(DisplayText(text));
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
