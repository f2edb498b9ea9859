/*
 * Builds the data-update window with controls at fixed positions; Load then fills in the window
 * icon, the texts and the stored kDataUpdateCheck value. The picture box and its caption both
 * toggle it through ToggleAutoCheck, under different trace ids. The button runs the interactive
 * update check with this window as its owner. Closing writes the box's setting text back. Each
 * handler runs inside the shell's error reporter guard.
 */
#include "maintenance/ui/data_update_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "maintenance/maintenance_traces.h"
#include "maintenance/ui/data_update_run.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

DataUpdateWindow::DataUpdateWindow(const MaintenanceLinks& links)
    : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kDataUpdateWindow);
  // Closing deletes the window, so every showing needs a newly built one.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Update Data");
  setFixedSize(430, 190);
  autoCheckBox_ = new ImageControl(this, "Chk");
  autoCheckBox_->move(15, 22);
  autoCheckCaption_ = new PressableLabel(this, "Label1");
  autoCheckCaption_->setGeometry(36, 10, 380, 42);
  autoCheckCaption_->setWordWrap(true);
  explanation_ = new QLabel(this);
  explanation_->setObjectName("Label2");
  explanation_->setGeometry(15, 60, 400, 64);
  explanation_->setWordWrap(true);
  explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  checkNowButton_ = new QPushButton("&Check update", this);
  checkNowButton_->setObjectName("Command1");
  checkNowButton_->setGeometry(150, 140, 130, 30);

  ErrorReporter& errors = links_.shell.errors;
  connect(autoCheckBox_, &ImageControl::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceDataUpdateTick, [&] { ToggleAutoCheck(); }); });
  connect(autoCheckCaption_, &PressableLabel::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceDataUpdateTickCaption, [&] { ToggleAutoCheck(); }); });
  connect(checkNowButton_, &QPushButton::clicked, this, [this] { OnCheckNow(); });
}

void DataUpdateWindow::Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceDataUpdateLoad, [&] {
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    CenterForm(this, links_.host.parent);
    std::string stored = shell.settings.ReadSetting(settings_keys::kDataUpdateCheck);
    // A stored value that reads as a number below 1, such as "0" or text with no leading number,
    // shows as an empty setting text; "1" is kept as it stands.
    autoCheckBox_->SetSettingText(LeadingNumber(stored) < 1 ? std::string() : stored);
    SetCheckPicture(autoCheckBox_, false);
    autoCheckCaption_->setText(DisplayText(shell.texts(TextId::AutomaticalyCheckThereDatabase)));
    explanation_->setText(DisplayText(shell.texts(TextId::DontWantUpdateDatabase)));
    FlattenControls(this);
  });
}

void DataUpdateWindow::ToggleAutoCheck() {
  links_.shell.errors.GuardVoid(kTraceDataUpdateToggle, [&] {
    autoCheckBox_->SetCheck(autoCheckBox_->IsChecked() ? PictureCheck::Unchecked : PictureCheck::Checked);
    // The picture is redrawn after each change of check state.
    SetCheckPicture(autoCheckBox_, false);
  });
}

void DataUpdateWindow::OnCheckNow() {
  links_.shell.errors.GuardVoid(kTraceDataUpdateCheckButton, [&] {
    // While another long operation runs, the press is ignored without a message.
    if (LongOperation::Running()) return;
    // The check tells the user what came of it.
    (void)RunUpdateCheck(false, links_, this);
  });
}

void DataUpdateWindow::closeEvent(QCloseEvent* event) {
  links_.shell.errors.GuardVoid(kTraceDataUpdateClose, [&] {
    // The setting is written on every close, even when the box was not touched.
    links_.shell.settings.WriteSetting(settings_keys::kDataUpdateCheck, autoCheckBox_->SettingText());
  });
  // The close is accepted outside the guard, so the window closes even when writing the setting
  // fails.
  event->accept();
}

}  // namespace zentrova
