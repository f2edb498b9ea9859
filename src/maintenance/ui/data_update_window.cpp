#include "maintenance/ui/data_update_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "maintenance/ui/data_update_run.h"
#include "shell/settings_store.h"
#include "shell/shell_state.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceChkClick = 237;
constexpr int kTraceToggle = 238;
constexpr int kTraceCheck = 239;
constexpr int kTraceLoad = 240;
constexpr int kTraceUnload = 241;
constexpr int kTraceLabel1Click = 242;

}  // namespace

DataUpdateWindow::DataUpdateWindow(const MaintenanceLinks& links)
    : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kDataUpdateWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Update Data");
  setFixedSize(430, 190);
  Chk = new ImageControl(this, "Chk");
  Chk->move(15, 22);
  Label1 = new PressableLabel(this, "Label1");
  Label1->setGeometry(36, 14, 380, 32);
  Label1->setWordWrap(true);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(15, 60, 400, 64);
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Command1 = new QPushButton("&Check update", this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(150, 140, 130, 30);

  ErrorReporter& errors = links_.shell.errors;
  connect(Chk, &ImageControl::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceChkClick, [&] { ToggleAutoCheck(); }); });
  connect(Label1, &PressableLabel::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceLabel1Click, [&] { ToggleAutoCheck(); }); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void DataUpdateWindow::Form_Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceLoad, [&] {
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    CenterForm(this, links_.host.parent);
    std::string stored = shell.settings.ReadSetting("ChckDataUpdate");
    Chk->SetSettingText(LeadingNumber(stored) < 1 ? std::string() : stored);
    SetCheckPicture(Chk, false);
    Label1->setText(DisplayText(shell.texts(TextId::AutomaticalyCheckThereDatabase)));
    Label2->setText(DisplayText(shell.texts(TextId::DontWantUpdateDatabase)));
    FlattenControls(this);
  });
}

void DataUpdateWindow::ToggleAutoCheck() {
  links_.shell.errors.GuardVoid(kTraceToggle, [&] {
    Chk->SetCheck(Chk->IsChecked() ? PictureCheck::Unchecked : PictureCheck::Checked);
    SetCheckPicture(Chk, false);
  });
}

void DataUpdateWindow::Command1_Click() {
  links_.shell.errors.GuardVoid(kTraceCheck, [&] {
    if (LongOperation::Running()) return;
    RunUpdateCheck(false, links_, this);
  });
}

void DataUpdateWindow::closeEvent(QCloseEvent* event) {
  links_.shell.errors.GuardVoid(kTraceUnload,
                                [&] { links_.shell.settings.WriteSetting("ChckDataUpdate", Chk->SettingText()); });
  event->accept();
}

}  // namespace zentrova
