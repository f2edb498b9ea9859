/*
 * Builds a fixed-size window that turns one folder's sub-folders or matching files into a list
 * INI, saved where a save dialog says. Load sets the texts and defaults, then LoadScanSettings
 * lets stored values replace them. Request reads the controls into a FolderScanRequest. OnScan
 * checks that request, passes it to ScanFolderToList with the chosen destination and reports the
 * result by its outcome. The window deletes itself on close, and closeEvent first writes every
 * control back to the settings; OnBrowse, OnScan, Load and the save each run inside
 * shell.errors.GuardVoid under their own trace id.
 */
#include "frontend/ui/folder_scan_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/file_utilities.h"
#include "frontend/frontend_traces.h"
#include "frontend/ini_entry_name.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"

namespace zentrova {

namespace {

// The folder without one trailing separator.
std::string WithoutTrailingSeparator(std::string folder) {
  // Only a single trailing '/' or '\' is dropped, and a one-character folder is left alone so a
  // bare root stays a root: "C:\Games\" becomes "C:\Games", "/" stays "/", "a//" becomes "a/".
  if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

}  // namespace

FolderScanWindow::FolderScanWindow(const FrontEndLinks& links) : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kFolderScanWindow);
  // With WA_DeleteOnClose the window is destroyed after it closes, so closeEvent is the last point
  // at which the control values can be saved.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(460, 330);
  introLabel_ = new QLabel(this);
  introLabel_->setObjectName("LabelIntro");
  introLabel_->setGeometry(12, 8, 436, 40);
  introLabel_->setWordWrap(true);
  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName("LabelFolder");
  folderLabel_->setGeometry(12, 52, 436, 20);
  folderEdit_ = new QLineEdit(this);
  folderEdit_->setObjectName("TextFolder");
  folderEdit_->setGeometry(12, 74, 390, 24);
  browseButton_ = new QPushButton("...", this);
  browseButton_->setObjectName("CommandBrowse");
  browseButton_->setGeometry(408, 74, 40, 24);
  searchLabel_ = new QLabel(this);
  searchLabel_->setObjectName("LabelSearch");
  searchLabel_->setGeometry(12, 108, 80, 20);
  subfoldersRadio_ = new QRadioButton(this);
  subfoldersRadio_->setObjectName("subfoldersRadio");
  subfoldersRadio_->setGeometry(100, 106, 140, 24);
  filesRadio_ = new QRadioButton(this);
  filesRadio_->setObjectName("filesRadio");
  filesRadio_->setGeometry(100, 132, 100, 24);
  extensionEdit_ = new QLineEdit(this);
  extensionEdit_->setObjectName("TextExtension");
  extensionEdit_->setGeometry(206, 132, 80, 24);
  removeExtensionBox_ = new QCheckBox(this);
  removeExtensionBox_->setObjectName("removeExtensionBox");
  removeExtensionBox_->setGeometry(12, 166, 300, 24);
  addAfterBox_ = new QCheckBox(this);
  addAfterBox_->setObjectName("addAfterBox");
  addAfterBox_->setGeometry(12, 196, 290, 24);
  afterEdit_ = new QLineEdit(this);
  afterEdit_->setObjectName("TextAfter");
  afterEdit_->setGeometry(308, 196, 140, 24);
  addBeforeBox_ = new QCheckBox(this);
  addBeforeBox_->setObjectName("addBeforeBox");
  addBeforeBox_->setGeometry(12, 226, 290, 24);
  beforeEdit_ = new QLineEdit(this);
  beforeEdit_->setObjectName("TextBefore");
  beforeEdit_->setGeometry(308, 226, 140, 24);
  scanButton_ = new QPushButton(this);
  scanButton_->setObjectName("CommandScan");
  scanButton_->setGeometry(330, 280, 118, 32);
  // Both handlers wrap their own bodies in the error guard, so the connections call them directly.
  connect(browseButton_, &QPushButton::clicked, this, [this] { OnBrowse(); });
  connect(scanButton_, &QPushButton::clicked, this, [this] { OnScan(); });
}

void FolderScanWindow::Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceFolderScanLoad, [&] {
    const UiText& t = shell.texts;
    setWindowTitle("Scan dir to make list");
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    CenterForm(this, links_.host.parent);
    FlattenControls(this);
    introLabel_->setText(LabelText(t(TextId::CanScanFolderSubfolders)));
    folderLabel_->setText(LabelText(t(TextId::FolderScan)));
    searchLabel_->setText(LabelText(t(TextId::SearchLabel)));
    subfoldersRadio_->setText(DisplayText(t(TextId::Subfolders)));
    filesRadio_->setText(DisplayText(t(TextId::Files)));
    removeExtensionBox_->setText(DisplayText(t(TextId::RemoveExtension)));
    addAfterBox_->setText(DisplayText(t(TextId::AddStringAfterNames)));
    addBeforeBox_->setText(DisplayText(t(TextId::AddStringBeforeNames)));
    scanButton_->setText("&Scan");
    // The folder box gets shell.folder.AppPath() and the add-text boxes are emptied before
    // LoadScanSettings runs, so any stored non-empty value replaces these defaults.
    folderEdit_->setText(DisplayText(shell.folder.AppPath().string()));
    afterEdit_->clear();
    beforeEdit_->clear();
    LoadScanSettings();
  });
}

void FolderScanWindow::LoadScanSettings() {
  const SettingsStore& settings = links_.shell.settings;
  auto text = [&](std::string_view key, QLineEdit* box) {
    std::string value = settings.ReadSetting(key);
    // A stored value of "-1" or an empty one counts as unset and leaves the box as Load prepared
    // it.
    if (value != "-1" && !value.empty()) box->setText(DisplayText(value));
  };
  auto tick = [&](std::string_view key, QCheckBox* box) {
    std::string value = settings.ReadSetting(key);
    // A tick is set only when the value's leading number is 1; "0" or any other number clears it,
    // and an unset value leaves the box untouched.
    if (value != "-1" && !value.empty()) box->setChecked(LeadingNumber(value) == 1);
  };
  text(settings_keys::kFolderScanWindowFolder, folderEdit_);
  text(settings_keys::kFolderScanWindowExtension, extensionEdit_);
  text(settings_keys::kFolderScanWindowAfterText, afterEdit_);
  text(settings_keys::kFolderScanWindowBeforeText, beforeEdit_);
  (settings.ReadSetting(settings_keys::kFolderScanWindowSubfolders) == "1" ? subfoldersRadio_ : filesRadio_)
      ->setChecked(true);
  // The radio choice just above needs the stored value to be exactly "1" for sub-folders; an unset
  // value, "-1" or anything else selects files, so one of the two radios is always checked after
  // loading.
  tick(settings_keys::kFolderScanWindowRemoveExtension, removeExtensionBox_);
  tick(settings_keys::kFolderScanWindowAddAfter, addAfterBox_);
  tick(settings_keys::kFolderScanWindowAddBefore, addBeforeBox_);
}

// Every control is written on each close, empty boxes included, so a cleared box is stored as
// empty and then treated as unset by LoadScanSettings on the next open.
void FolderScanWindow::SaveScanSettings() {
  SettingsStore& settings = links_.shell.settings;
  settings.WriteSetting(settings_keys::kFolderScanWindowFolder, folderEdit_->text().toStdString());
  settings.WriteSetting(settings_keys::kFolderScanWindowSubfolders, subfoldersRadio_->isChecked() ? "1" : "0");
  settings.WriteSetting(settings_keys::kFolderScanWindowExtension, extensionEdit_->text().toStdString());
  settings.WriteSetting(settings_keys::kFolderScanWindowRemoveExtension, removeExtensionBox_->isChecked() ? "1" : "0");
  settings.WriteSetting(settings_keys::kFolderScanWindowAddAfter, addAfterBox_->isChecked() ? "1" : "0");
  settings.WriteSetting(settings_keys::kFolderScanWindowAfterText, afterEdit_->text().toStdString());
  settings.WriteSetting(settings_keys::kFolderScanWindowAddBefore, addBeforeBox_->isChecked() ? "1" : "0");
  settings.WriteSetting(settings_keys::kFolderScanWindowBeforeText, beforeEdit_->text().toStdString());
}

FolderScanRequest FolderScanWindow::Request() const {
  FolderScanRequest request;
  // The folder loses a trailing separator here, so the existence check in OnScan and the scan
  // itself see the same form that OnBrowse puts in the box.
  request.folder = WithoutTrailingSeparator(folderEdit_->text().toStdString());
  request.subfolders = subfoldersRadio_->isChecked();
  request.extension = extensionEdit_->text().toStdString();
  request.removeExtension = removeExtensionBox_->isChecked();
  request.addAfter = addAfterBox_->isChecked();
  request.afterText = afterEdit_->text().toStdString();
  request.addBefore = addBeforeBox_->isChecked();
  request.beforeText = beforeEdit_->text().toStdString();
  return request;
}

void FolderScanWindow::OnBrowse() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceFolderScanBrowse, [&] {
    std::string chosen =
        links_.dialogs.browseFolder(this, folderEdit_->text().toStdString(), shell.texts(TextId::FolderScanTitle));
    chosen = WithoutTrailingSeparator(chosen);
    // A cancelled dialog returns empty and a path that is not an existing folder is ignored, so in
    // both cases the box keeps its previous text.
    if (!chosen.empty() && FolderExists(chosen)) folderEdit_->setText(DisplayText(chosen));
  });
}

void FolderScanWindow::OnScan() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceFolderScanRun, [&] {
    // A scan is not started while any long operation is already running.
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    FolderScanRequest request = Request();
    // An empty or missing folder is caught before the save dialog opens, and focus goes back to
    // the box so it can be corrected.
    if (request.folder.empty() || !FolderExists(request.folder.string())) {
      MsgBox(this, MessageText(t(TextId::FolderDoesNotExist)), MsgButtons::Ok, MsgIcon::Information);
      folderEdit_->setFocus();
      return;
    }
    // The filter follows the Name|pattern| pairs form that FrontEndDialogs::fileDialog takes,
    // offering INI files first and then all files.
    std::string filter = t(TextId::IniFiles) + " (*.ini)|*.ini|" + t(TextId::AllFiles) + " |*.*|";
    std::string destination = links_.dialogs.fileDialog(this, "List.ini", true, filter, t(TextId::BuildingListTitle));
    // An empty destination means the save dialog was cancelled, and nothing is scanned.
    if (destination.empty()) return;
    FolderScanResult result;
    {
      // The operation lives only in this block, so its progress display is gone before any message
      // box below is shown.
      LongOperation operation(shell, this, "Working...");
      result = ScanFolderToList(request, destination, operation.progress());
    }
    // The note about skipped entries is built in the user's language for the message and again in
    // English for the log; an empty note means nothing was skipped and the plain Done message is
    // used.
    const std::string leftOut = IniLeftOutNote(t.language, result.skipped);
    if (!leftOut.empty()) shell.errors.WriteLog(" Folder scan: " + IniLeftOutNote(UiLanguage::English, result.skipped));
    switch (result.outcome) {
      case FolderScanOutcome::Written:
        if (leftOut.empty()) {
          MsgBox(this, MessageText(t(TextId::Done)), MsgButtons::Ok, MsgIcon::Information);
        } else {
          MsgBox(this, DisplayText(t(TextId::Done) + "\n" + leftOut), MsgButtons::Ok, MsgIcon::Warning);
        }
        break;
      case FolderScanOutcome::Cancelled:
        MsgBox(this, MessageText(t(TextId::OperationCanceled)), MsgButtons::Ok, MsgIcon::Information);
        break;
      // The scan reports on the folder itself as well, and a missing folder found there gets the
      // same message as the early check.
      case FolderScanOutcome::FolderMissing:
        MsgBox(this, MessageText(t(TextId::FolderDoesNotExist)), MsgButtons::Ok, MsgIcon::Information);
        break;
      // An unreadable folder and a failed write both name the path involved, the source folder or
      // the destination file, together with the platform's failure text in the user's language.
      case FolderScanOutcome::FolderUnreadable:
        MsgBox(this,
               DisplayText(FailureText(t(TextId::FolderUnreadable), request.folder.string(),
                                       PlatformFailureText(t.language, result.failure))),
               MsgButtons::Ok, MsgIcon::Warning);
        break;
      case FolderScanOutcome::Failed:
        MsgBox(this,
               DisplayText(FailureText(t(TextId::ListNotWritten), destination,
                                       PlatformFailureText(t.language, result.failure))),
               MsgButtons::Ok, MsgIcon::Warning);
        break;
    }
  });
}

void FolderScanWindow::closeEvent(QCloseEvent* event) {
  // The close is accepted after the guarded save, with no condition on what happened inside it.
  links_.shell.errors.GuardVoid(kTraceFolderScanUnload, [&] { SaveScanSettings(); });
  event->accept();
}

}  // namespace zentrova
