/*
 * A fixed-size window that zips each sub-folder of a source folder, or unzips each archive in it,
 * into a destination folder, optionally sending what it worked from to the trash. The constructor
 * builds and wires the controls. Load must follow it to fill the texts from the settings and the
 * language, and to extract the zip tool, which "Zip all" needs. Both runs check the folders first,
 * run inside a LongOperation whose progress drives the step texts, log what was kept in the trash,
 * and hand their failures to ReportRunEnd. closeEvent saves the boxes, the tick and the window's
 * place, and refuses to close while a long operation runs.
 */
#include "filetasks/ui/rom_zip_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "common/file_utilities.h"
#include "filetasks/filetasks_traces.h"
#include "filetasks/rom_archive_failure_text.h"
#include "filetasks/rom_archive_unzip.h"
#include "filetasks/rom_folder_zip.h"
#include "filetasks/task_files.h"
#include "filetasks/ui/file_task_feedback.h"
#include "filetasks/ui/file_task_window_parts.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"
#include "texts/counted_names.h"

namespace zentrova {

RomZipWindow::RomZipWindow(ShellState& shell, WindowHost& host)
    : QWidget(host.parent, Qt::Window), shell_(shell), host_(host) {
  setObjectName(given_names::kRomZipWindow);
  // The window object is deleted once closed, so nothing may use it after close().
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(520, 300);
  explanationLabel_ = new QLabel(this);
  explanationLabel_->setObjectName("explanationLabel");
  explanationLabel_->setGeometry(12, 8, 496, 70);
  explanationLabel_->setWordWrap(true);
  // The rows are created in this order so the tab order runs source, destination, tick, then the
  // three buttons.
  std::tie(sourceLabel_, sourceText_, sourceBrowseCommand_) = AddFolderRow(this, "source", 86);
  std::tie(destinationLabel_, destinationText_, destinationBrowseCommand_) = AddFolderRow(this, "destination", 140);
  std::tie(deleteWhenDoneCheck_, deleteWhenDoneLabel_) = AddCheckRow(this, "deleteWhenDone", 200);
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
  // Both the check picture and its caption toggle the tick.
  connect(deleteWhenDoneCheck_, &ImageControl::clicked, this, [this] { OnToggleDelete(); });
  connect(deleteWhenDoneLabel_, &PressableLabel::clicked, this, [this] { OnToggleDelete(); });
  connect(zipAllCommand_, &QPushButton::clicked, this, [this] { OnZipAll(); });
  connect(unzipAllCommand_, &QPushButton::clicked, this, [this] { OnUnzipAll(); });
  connect(closeCommand_, &QPushButton::clicked, this, [this] { OnClose(); });
}

void RomZipWindow::Load() {
  shell_.errors.GuardVoid(kTraceRomZipLoad, [&] {
    const UiText& t = shell_.texts;
    RestorePlace(this, shell_.settings, settings_keys::kRomZipWindowPrefix);
    sourceText_->setText(DisplayText(StoredText(shell_.settings, settings_keys::kRomZipWindowSource)));
    destinationText_->setText(DisplayText(StoredText(shell_.settings, settings_keys::kRomZipWindowDestination)));
    deleteWhenDoneCheck_->SetSettingText(StoredText(shell_.settings, settings_keys::kRomZipWindowDeleteWhenDone));
    // The tool is extracted before the button's state is decided, so "Zip all" stays disabled when
    // extraction left no "Plico" file.
    shell_.folder.ExtractZipTool(shell_.errors);
    zipAllCommand_->setEnabled(FileExists(shell_.folder.File("Plico").string()));
    // The icon is borrowed from the host's parent only when there is one.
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

std::string RomZipWindow::SourceText() const { return TrimmedText(sourceText_); }
std::string RomZipWindow::DestinationText() const { return TrimmedText(destinationText_); }
bool RomZipWindow::DeleteWhenDone() const { return deleteWhenDoneCheck_->IsChecked(); }

bool RomZipWindow::FoldersGiven() {
  // The source box is checked before the destination box, so when both are empty the source box is
  // named and focused.
  const std::string missing = FirstMissingFolder(
      shell_.texts, {{sourceText_, TextId::SourcePath}, {destinationText_, TextId::DestinationPathLabel}});
  if (missing.empty()) return true;
  ShowDone(shell_, false, missing, {}, 48);
  return false;
}

void RomZipWindow::OnToggleDelete() {
  shell_.errors.GuardVoid(kTraceRomZipToggle, [&] { ToggleCheck(deleteWhenDoneCheck_, false); });
}

void RomZipWindow::OnBrowse(QLineEdit* box, int titleId) {
  shell_.errors.GuardVoid(kTraceRomZipBrowse, [&] {
    std::string chosen =
        BrowseFolder(this, box->text().toStdString(), shell_.texts(static_cast<TextId>(titleId)), true);
    // A cancelled dialog gives an empty choice, which leaves the box unchanged.
    if (!chosen.empty()) box->setText(DisplayText(chosen));
  });
}

void RomZipWindow::OnZipAll() {
  shell_.errors.GuardVoid(kTraceRomZipZipAll, [&] {
    // A click while another long operation runs is ignored before any folder check.
    if (LongOperation::Running() || !FoldersGiven()) return;
    // The tool is extracted again if it went missing after Load. If it is still missing, the run
    // ends with no message.
    if (!FileExists(shell_.folder.File("Plico").string())) {
      shell_.folder.ExtractZipTool(shell_.errors);
      if (!FileExists(shell_.folder.File("Plico").string())) return;
    }
    const UiText& t = shell_.texts;
    RomZipRequest request{UserFolder(SourceText()), UserFolder(DestinationText()), DeleteWhenDone()};
    RomZipReport report;
    {
      LongOperation operation(shell_, this, t(TextId::ZipAllRoms));
      // Step texts start as bare names. Once the deletion callback sets the prefix to DeleteLead
      // plus a space, a name such as "pacman" is shown as "<DeleteLead> pacman".
      std::string prefix;
      report = ZipRomFolders(
          request, PlicoRunner(shell_.folder.File("Plico"), operation.progress()), operation.progress(),
          [&prefix](const std::string& name) { ShowStepText(prefix + name); },
          [&] {
            ShowStepText(t(TextId::Deleting));
            prefix = t(TextId::DeleteLead) + " ";
          });
    }
    for (const std::string& kept : report.keptInTrash) {
      shell_.errors.WriteLog("Zip all: " + kept + " held other bytes; the old archive is in the trash");
    }
    for (const std::string& note : report.notes) shell_.errors.WriteLog("Zip all: " + note);
    // When nothing was refused but no sub-folder was found, this one message replaces the usual
    // report.
    if (report.refused == FolderPairRefusal::None && report.noFolders) {
      ShowDone(shell_, false, t(TextId::NoFolderBeenFound), {}, 16);
    } else {
      const std::string replaced = CountedNamesLine(t, TextId::ArchivesReplacedInTrash, report.keptInTrash);
      // Failures are rendered twice in the same order: in English for the log, and in the
      // interface language for the message. ReportFailures pairs the two by index.
      const std::vector<std::string> logged = RomArchiveFailureLines(UiLanguage::English, report.failures);
      ReportRunEnd(shell_, "Zip all",
                   FolderPairRefusalText(shell_.texts, report.refused, request.source, request.destination),
                   RomArchiveFailureLines(t.language, report.failures), !report.cancelled,
                   replaced.empty() ? std::string() : "\n" + replaced, &logged);
    }
  });
}

void RomZipWindow::OnUnzipAll() {
  shell_.errors.GuardVoid(kTraceRomZipUnzipAll, [&] {
    if (LongOperation::Running() || !FoldersGiven()) return;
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
    for (const std::string& kept : report.keptInTrash) {
      shell_.errors.WriteLog("Unzip all: " + kept + " held other bytes; the old file is in the trash");
    }
    const std::string replaced = CountedNamesLine(shell_.texts, TextId::FilesReplacedInTrash, report.keptInTrash);
    const std::vector<std::string> logged = RomArchiveFailureLines(UiLanguage::English, report.failures);
    ReportRunEnd(
        shell_, "Unzip all", FolderPairRefusalText(shell_.texts, report.refused, request.source, request.destination),
        RomArchiveFailureLines(shell_.texts.language, report.failures), request.deleteWhenDone && !report.cancelled,
        replaced.empty() ? std::string() : "\n" + replaced, &logged);
  });
}

void RomZipWindow::OnClose() {
  shell_.errors.GuardVoid(kTraceRomZipClose, [&] {
    // The menu panel is shown before this window closes.
    host_.windows.Show(given_names::kMenuPanel);
    close();
  });
}

void RomZipWindow::closeEvent(QCloseEvent* event) {
  // Closing is ignored while a long operation runs, so the window stays open until it ends.
  if (LongOperation::Running()) {
    event->ignore();
    return;
  }
  shell_.errors.GuardVoid(kTraceRomZipUnload, [&] {
    // The raw, untrimmed box texts are stored, and Load shows them again through StoredText.
    shell_.settings.WriteSetting(settings_keys::kRomZipWindowSource, sourceText_->text().toStdString());
    shell_.settings.WriteSetting(settings_keys::kRomZipWindowDestination, destinationText_->text().toStdString());
    shell_.settings.WriteSetting(settings_keys::kRomZipWindowDeleteWhenDone, deleteWhenDoneCheck_->SettingText());
    StorePlace(this, shell_.settings, settings_keys::kRomZipWindowPrefix);
  });
  event->accept();
}

}  // namespace zentrova
