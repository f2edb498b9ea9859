#include "filetasks/ui/rom_zip_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "filetasks/rom_archive_unzip.h"
#include "filetasks/rom_folder_zip.h"
#include "filetasks/ui/file_task_feedback.h"
#include "shell/file_utilities.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceLoad = 901;
constexpr int kTraceUnload = 902;
constexpr int kTraceZipAll = 903;
constexpr int kTraceUnzipAll = 904;
constexpr int kTraceBrowse = 905;
constexpr int kTraceToggle = 906;
constexpr int kTraceClose = 907;

std::string Trimmed(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

}  // namespace

RomZipWindow::RomZipWindow(ShellState& shell, WindowHost& host)
    : QWidget(host.parent, Qt::Window), shell_(shell), host_(host) {
  setObjectName(given_names::kRomZipWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(520, 300);
  explanationLabel_ = new QLabel(this);
  explanationLabel_->setObjectName("explanationLabel");
  explanationLabel_->setGeometry(12, 8, 496, 70);
  explanationLabel_->setWordWrap(true);
  sourceLabel_ = new QLabel(this);
  sourceLabel_->setGeometry(12, 86, 300, 20);
  sourceText_ = new QLineEdit(this);
  sourceText_->setObjectName("sourceText");
  sourceText_->setGeometry(12, 108, 450, 24);
  sourceBrowseCommand_ = new QPushButton("...", this);
  sourceBrowseCommand_->setObjectName("sourceBrowseCommand");
  sourceBrowseCommand_->setGeometry(468, 108, 40, 24);
  destinationLabel_ = new QLabel(this);
  destinationLabel_->setGeometry(12, 140, 300, 20);
  destinationText_ = new QLineEdit(this);
  destinationText_->setObjectName("destinationText");
  destinationText_->setGeometry(12, 162, 450, 24);
  destinationBrowseCommand_ = new QPushButton("...", this);
  destinationBrowseCommand_->setObjectName("destinationBrowseCommand");
  destinationBrowseCommand_->setGeometry(468, 162, 40, 24);
  deleteWhenDoneCheck_ = new ImageControl(this, "deleteWhenDoneCheck");
  deleteWhenDoneCheck_->move(12, 200);
  deleteWhenDoneLabel_ = new PressableLabel(this, "deleteWhenDoneLabel");
  deleteWhenDoneLabel_->setGeometry(34, 196, 400, 24);
  zipAllCommand_ = new QPushButton(this);
  zipAllCommand_->setObjectName("zipAllCommand");
  zipAllCommand_->setGeometry(12, 250, 150, 32);
  unzipAllCommand_ = new QPushButton(this);
  unzipAllCommand_->setObjectName("unzipAllCommand");
  unzipAllCommand_->setGeometry(185, 250, 150, 32);
  closeCommand_ = new QPushButton(this);
  closeCommand_->setObjectName("closeCommand");
  closeCommand_->setGeometry(358, 250, 150, 32);

  connect(sourceBrowseCommand_, &QPushButton::clicked, this,
          [this] { OnBrowse(sourceText_, static_cast<int>(TextId::SourcePathRoms)); });
  connect(destinationBrowseCommand_, &QPushButton::clicked, this,
          [this] { OnBrowse(destinationText_, static_cast<int>(TextId::DestinationPathRoms)); });
  connect(deleteWhenDoneCheck_, &ImageControl::clicked, this, [this] { OnToggleDelete(); });
  connect(deleteWhenDoneLabel_, &PressableLabel::clicked, this, [this] { OnToggleDelete(); });
  connect(zipAllCommand_, &QPushButton::clicked, this, [this] { OnZipAll(); });
  connect(unzipAllCommand_, &QPushButton::clicked, this, [this] { OnUnzipAll(); });
  connect(closeCommand_, &QPushButton::clicked, this, [this] { OnClose(); });
}

void RomZipWindow::Form_Load() {
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    const UiText& t = shell_.texts;
    int top = static_cast<int>(shell_.settings.ReadNumber("Frm9Top"));
    int left = static_cast<int>(shell_.settings.ReadNumber("Frm9Left"));
    if (top > -1) move(x(), top / kTwipsPerPixel);
    if (left > -1) move(left / kTwipsPerPixel, y());
    auto stored = [&](const char* key) {
      std::string value = shell_.settings.ReadSetting(key);
      return value == "-1" ? std::string() : value;
    };
    sourceText_->setText(DisplayText(stored("Frm9Source")));
    destinationText_->setText(DisplayText(stored("Frm9Destination")));
    deleteWhenDoneCheck_->SetSettingText(stored("Frm9Effacer"));
    shell_.folder.ExtractZipTool(shell_.errors);
    zipAllCommand_->setEnabled(FileExists(shell_.folder.File("Plico").string()));
    if (host_.parent) setWindowIcon(host_.parent->windowIcon());
    setWindowTitle("Zip & Unzip");
    explanationLabel_->setText(LabelText(t(TextId::OptionAllowsZipEvery)));
    sourceLabel_->setText(DisplayText(t(TextId::SourcePath)));
    destinationLabel_->setText(DisplayText(t(TextId::DestinationPathLabel)));
    deleteWhenDoneLabel_->setText(DisplayText(t(TextId::DeleteWhenDone)));
    closeCommand_->setText(DisplayText(t(TextId::Close)));
    zipAllCommand_->setText(DisplayText(t(TextId::ZipAll)));
    unzipAllCommand_->setText(DisplayText(t(TextId::UnzipAll)));
    SetCheckPicture(deleteWhenDoneCheck_, false);
    FlattenControls(this);
  });
}

std::string RomZipWindow::SourceText() const { return Trimmed(sourceText_); }
std::string RomZipWindow::DestinationText() const { return Trimmed(destinationText_); }
bool RomZipWindow::DeleteWhenDone() const { return deleteWhenDoneCheck_->IsChecked(); }

void RomZipWindow::OnToggleDelete() {
  shell_.errors.GuardVoid(kTraceToggle, [&] { ToggleCheck(deleteWhenDoneCheck_, false); });
}

void RomZipWindow::OnBrowse(QLineEdit* box, int titleId) {
  shell_.errors.GuardVoid(kTraceBrowse, [&] {
    std::string chosen =
        BrowseFolder(this, box->text().toStdString(), shell_.texts(static_cast<TextId>(titleId)), true);
    if (!chosen.empty()) box->setText(DisplayText(chosen));
  });
}

void RomZipWindow::OnZipAll() {
  shell_.errors.GuardVoid(kTraceZipAll, [&] {
    if (SourceText().empty() || DestinationText().empty() || LongOperation::Running()) return;
    if (!FileExists(shell_.folder.File("Plico").string())) {
      shell_.folder.ExtractZipTool(shell_.errors);
      if (!FileExists(shell_.folder.File("Plico").string())) return;
    }
    const UiText& t = shell_.texts;
    RomZipRequest request{UserFolder(SourceText()), UserFolder(DestinationText()), DeleteWhenDone()};
    RomZipReport report;
    {
      LongOperation operation(shell_, this, t(TextId::ZipAllRoms));
      std::string prefix;
      report = ZipRomFolders(
          request, PlicoRunner(shell_.folder.File("Plico"), operation.progress()), operation.progress(),
          [&prefix](const std::string& name) { ShowStepText(prefix + name); },
          [&] {
            ShowStepText(t(TextId::Deleting));
            prefix = t(TextId::DeleteLead) + " ";
          });
    }
    if (!report.refused.empty()) {
      ShowDone(shell_, false, report.refused, {}, 48);
    } else if (report.noFolders) {
      ShowDone(shell_, false, t(TextId::NoFolderBeenFound), {}, 16);
    } else if (!ReportFailures(shell_, "Zip all", report.failures) && !report.cancelled) {
      ShowDone(shell_, false);
    }
  });
}

void RomZipWindow::OnUnzipAll() {
  shell_.errors.GuardVoid(kTraceUnzipAll, [&] {
    if (SourceText().empty() || DestinationText().empty() || LongOperation::Running()) return;
    RomUnzipRequest request{UserFolder(SourceText()), UserFolder(DestinationText()), DeleteWhenDone()};
    RomUnzipReport report;
    {
      LongOperation operation(shell_, this, "Unzipping");
      std::string prefix;
      report = UnzipRomArchives(
          request, shell_.unzip, operation.progress(),
          [&prefix](const std::string& name) { ShowStepText(prefix + name); },
          [&] { prefix = shell_.texts(TextId::DeleteLead) + " "; });
    }
    if (!report.refused.empty()) {
      ShowDone(shell_, false, report.refused, {}, 48);
    } else if (!ReportFailures(shell_, "Unzip all", report.failures) && request.deleteWhenDone && !report.cancelled) {
      ShowDone(shell_, false);
    }
  });
}

void RomZipWindow::OnClose() {
  shell_.errors.GuardVoid(kTraceClose, [&] {
    host_.windows.Show(given_names::kMenuPanel);
    close();
  });
}

void RomZipWindow::closeEvent(QCloseEvent* event) {
  if (LongOperation::Running()) {
    event->ignore();
    return;
  }
  shell_.errors.GuardVoid(kTraceUnload, [&] {
    shell_.settings.WriteSetting("Frm9Source", sourceText_->text().toStdString());
    shell_.settings.WriteSetting("Frm9Destination", destinationText_->text().toStdString());
    shell_.settings.WriteSetting("Frm9Effacer", deleteWhenDoneCheck_->SettingText());
    shell_.settings.WriteSetting("Frm9Top", y() * kTwipsPerPixel);
    shell_.settings.WriteSetting("Frm9Left", x() * kTwipsPerPixel);
  });
  event->accept();
}

}  // namespace zentrova
