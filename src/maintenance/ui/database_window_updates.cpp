// The update page (creation, update from downloaded data, rom scan) and the
// selective page of the database window. The work is the engine's; the window
// asks, shows progress and a notice, and tells the result. The index file is
// saved before "Done." is said, and a failed save is said instead.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/file_utilities.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "maintenance/database_creation.h"
#include "maintenance/database_update.h"
#include "maintenance/maintenance_traces.h"
#include "maintenance/rom_scan.h"
#include "maintenance/ui/database_window.h"
#include "maintenance/ui/rom_scan_report.h"
#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// As in the download page, the text is dropped when no progress window is loaded.
void SetProgressText(std::string_view text) {
  if (ProgressWindow* working = ProgressWindow::Loaded()) working->SetMessage(DisplayText(text));
}

// Report lines end with CR LF; the label shows LF breaks.
QString Lines(const std::string& text) {
  QString shown = DisplayText(text);
  shown.replace("\r\n", "\n");
  return shown;
}

// Only the existence of the index file at its folder path is tested, not whether it loads.
bool HasIndexFile(const ShellState& shell) { return FileExists(IndexFilePath(shell.folder).string()); }

}  // namespace

// The notice shown in place of the update buttons while an operation runs.
class DatabaseWindow::UpdateNotice {
 public:
  // The constructor hides the update buttons and shows the notice. The destructor reverses both,
  // so the buttons come back on any exit from the notice's scope.
  UpdateNotice(DatabaseWindow& window, const std::string& text) : window_(window) {
    window_.ShowUpdateButtons(false);
    window_.updateNotice_->setText(DisplayText(text));
    window_.updateNotice_->show();
  }
  ~UpdateNotice() {
    window_.updateNotice_->hide();
    window_.ShowUpdateButtons(true);
  }
  void Say(const std::string& text) { window_.updateNotice_->setText(DisplayText(text)); }

 private:
  DatabaseWindow& window_;
};

// The index file written from the store while the operation still runs (the
// window is disabled then, so what went wrong is told once it is over).
struct DatabaseWindow::IndexSave {
  // Tells "never tried" apart from "tried and failed", so a skipped save is not reported as an
  // error.
  bool tried = false;
  IndexSaveResult result;

  void Run(ShellState& shell, GameDatabase& db) {
    tried = true;
    result = SaveIndex(db, IndexFilePath(shell.folder), shell.progress, &shell.errors);
  }
  bool Saved() const { return tried && result.ok; }
  // True when there is nothing to tell.
  bool SayFailure(QWidget* owner, const ShellState& shell) const {
    // An untried or successful save returns true. Callers show "Done." only when this is true, so
    // a failed save's error replaces it.
    if (!tried || result.ok) return true;
    MsgBox(owner,
           DisplayText(shell.texts(TextId::Error)) + ": " +
               DisplayText(IndexSaveFailureText(shell.texts, result, IndexFilePath(shell.folder))),
           MsgButtons::Ok, MsgIcon::Critical);
    return false;
  }
};

// Rewords the notice and the progress text and yields once before scanning the folder read from
// the kRomPath setting at call time.
RomScanResult DatabaseWindow::ScanRomsUnderNotice(UpdateNotice& notice) {
  ShellState& shell = links_.shell;
  notice.Say(shell.texts(TextId::ZentrovaExploresRomsFolder));
  SetProgressText(shell.texts(TextId::SearchingRoms));
  shell.progress.YieldNow();
  SetProgressText(shell.texts(TextId::RomsScanning));
  return ScanRoms(links_.database, shell.settings.ReadSetting(settings_keys::kRomPath), shell.progress);
}

// Wraps each update-page action in the error guard and drops it while any long operation runs.
void DatabaseWindow::GuardUpdateButton(const std::function<void()>& action) {
  links_.shell.errors.GuardVoid(kTraceDatabaseUpdateButton, [&] {
    if (LongOperation::Running()) return;
    action();
  });
}

// The order matters. Confirmation comes first. Then the search window is unloaded, even if the
// MAME check then fails. Then the run, with the report only after its notice and operation are
// gone.
void DatabaseWindow::OnCompleteCreation() {
  GuardUpdateButton([this] {
    if (!ConfirmCreation(HasIndexFile(links_.shell))) return;
    UnloadSearchWindow();
    if (!MameIsSet()) return;
    RomScanResult scan;
    IndexSave save;
    CreationResult created = RunCreation(scan, save);
    ReportCreation(created, scan, save);
  });
}

// Without an index file nothing is asked and the creation goes ahead.
bool DatabaseWindow::ConfirmCreation(bool hasIndexFile) {
  const UiText& t = links_.shell.texts;
  return !hasIndexFile || MsgBox(this, MessageText(t(TextId::NotNecessaryExceptChanged)), MsgButtons::YesNo,
                                 MsgIcon::Question, DisplayText(t(TextId::BuildingDatabase))) == MsgAnswer::Yes;
}

// MAME counts as set only when the file named by the MAME slot's setting exists.
bool DatabaseWindow::MameIsSet() {
  if (FileExists(links_.shell.settings.ReadSetting(DataFileSettingKey(kSlotMame)))) return true;
  WarnNoMame();
  return false;
}

// After the warning the first paths page opens, where the MAME path box is.
void DatabaseWindow::WarnNoMame() {
  const UiText& t = links_.shell.texts;
  MsgBox(this, MessageText(t(TextId::CantFindMAMEMame32)), MsgButtons::Ok, MsgIcon::Warning,
         DisplayText(t(TextId::CantContinue)));
  ShowPage(kFirstPathsPage);
}

// The creation, then the rom scan and the index file when it built a database.
CreationResult DatabaseWindow::RunCreation(RomScanResult& scan, IndexSave& save) {
  ShellState& shell = links_.shell;
  GameDatabase& db = links_.database;
  const UiText& t = shell.texts;
  // The notice is built before the operation, so the operation ends first and the notice is hidden
  // last.
  UpdateNotice notice(*this, t(TextId::BuildingDatabaseMayTake));
  LongOperation operation(shell, this, t(TextId::BuildingDatabase));
  CreationResult created = CreateDatabase(db, shell.settings, shell.folder, shell.progress, shell.errors,
                                          [&t](TextId text) { SetProgressText(t(text)); });
  // Only a built database goes on to the rom scan and the index save.
  if (created.outcome == CreationResult::Outcome::Built) {
    scan = ScanRomsUnderNotice(notice);
    // The built database is kept whatever the scan found, unless the user cancelled.
    if (scan.outcome != RomScanResult::Outcome::Cancelled && !shell.progress.CancelRequested) save.Run(shell, db);
  }
  return created;
}

void DatabaseWindow::ReportCreation(const CreationResult& created, const RomScanResult& scan, const IndexSave& save) {
  ShellState& shell = links_.shell;
  const UiText& t = shell.texts;
  using Outcome = CreationResult::Outcome;
  // Each outcome other than Built reports its own case and returns.
  switch (created.outcome) {
    case Outcome::Cancelled:
      return;
    case Outcome::NoMame:
      WarnNoMame();
      return;
    // The engine's message goes to the log; the user sees the text about the MAME list commands.
    case Outcome::NoList:
    case Outcome::NoGames:
      shell.errors.WriteLog(created.message);
      ShowDone(shell, false, t(TextId::MAMECommandsListxmlListinfo));
      return;
    case Outcome::SaveFailed: {
      const std::string why = SaveFailureText(t, created, IndexFilePath(shell.folder));
      MsgBox(this, DisplayText(t(TextId::Error)) + ": " + DisplayText(why), MsgButtons::Ok, MsgIcon::Critical);
      return;
    }
    case Outcome::Built:
      break;
  }
  // No report follows a cancelled scan, or a save that was skipped because a cancel was requested.
  if (scan.outcome == RomScanResult::Outcome::Cancelled || !save.tried) return;
  // An unreadable rom folder is told, but the database was built and saved, so the report goes on.
  if (scan.outcome == RomScanResult::Outcome::Unreadable) (void)SayRomScanFailure(this, shell, scan);
  // "Done." speaks for the database; a scan that marked nothing says so above it.
  std::string report = RomScanReportLine(t, scan);
  // With an empty scan line, "Done." stands alone; otherwise the line sits above it.
  if (!report.empty()) report += "\n";
  if (save.SayFailure(this, shell)) ShowDone(shell, false, report + t(TextId::Done) + ".");
  // These buttons are enabled once a database was built and its save was tried, whether or not the
  // save succeeded.
  for (int button : {kUpdateFromDownloadsButton, kScanRomsButton, kSelectiveButton}) {
    updateButtons_[button]->setEnabled(true);
  }
}

void DatabaseWindow::OnUpdateFromDownloads() {
  GuardUpdateButton([this] {
    // Whether the index file exists is read before the question, and that value is used for the
    // load.
    const bool hasIndexFile = HasIndexFile(links_.shell);
    if (!ConfirmUpdateFromDownloads() || !LoadDatabaseForUpdate(hasIndexFile)) return;
    IndexSave save;
    DataUpdateResult updated = RunUpdateFromDownloads(save);
    ReportUpdateFromDownloads(updated, save);
  });
}

bool DatabaseWindow::ConfirmUpdateFromDownloads() {
  const UiText& t = links_.shell.texts;
  return MsgBox(this, MessageText(t(TextId::DatabaseUpdatedFilesPreviously)), MsgButtons::YesNo, MsgIcon::Question,
                DisplayText(t(TextId::UpdatingDatabase))) == MsgAnswer::Yes;
}

// The update works on the database in memory: it is loaded from the index file first.
bool DatabaseWindow::LoadDatabaseForUpdate(bool hasIndexFile) {
  ShellState& shell = links_.shell;
  GameDatabase& db = links_.database;
  const UiText& t = shell.texts;
  // A store that already holds games is updated as it is, without reloading the index file.
  if (db.GameCount() != 0) return true;
  if (!hasIndexFile) {
    ShowDone(shell, false, t(TextId::DatabaseDoesntExist) + "\r\n" + IndexFilePath(shell.folder).string(),
             t(TextId::Error), 16);
    return false;
  }
  if (!LoadIndex(db, IndexFilePath(shell.folder), &shell.errors).ok) {
    ShowDone(shell, false, t(TextId::CantLoadDatabase), t(TextId::Error), 16);
    return false;
  }
  return true;
}

// The search window is unloaded inside the operation. The index is saved only when the update
// finished and the store still holds games.
DataUpdateResult DatabaseWindow::RunUpdateFromDownloads(IndexSave& save) {
  ShellState& shell = links_.shell;
  GameDatabase& db = links_.database;
  const UiText& t = shell.texts;
  UpdateNotice notice(*this, t(TextId::DatabaseUpdatedDownloadedFiles));
  LongOperation operation(shell, this, t(TextId::UpdatingDatabase));
  UnloadSearchWindow();
  DataUpdateResult updated = UpdateFromDownloads({db, shell.settings, shell.folder, shell.progress, shell.errors});
  if (updated.done && db.GameCount() > 0) save.Run(shell, db);
  return updated;
}

void DatabaseWindow::ReportUpdateFromDownloads(const DataUpdateResult& updated, const IndexSave& save) {
  const ShellState& shell = links_.shell;
  // "Done." appears only when the save has nothing to tell and the update finished.
  if (save.SayFailure(this, shell) && updated.done)
    MsgBox(this, DisplayText(shell.texts(TextId::Done)) + ".", MsgButtons::Ok, MsgIcon::Information, "Zentrova");
}

void DatabaseWindow::OnScanRoms() {
  GuardUpdateButton([this] {
    ShellState& shell = links_.shell;
    const UiText& t = shell.texts;
    RomScanResult scan;
    IndexSave save;
    {
      UpdateNotice notice(*this, t(TextId::ZentrovaExploresRomsFolder));
      LongOperation operation(shell, this, t(TextId::SearchingRoms), 1000);
      UnloadSearchWindow();
      scan = ScanRomsUnderNotice(notice);
      // The index is rewritten only after a scan that succeeded.
      if (scan.ok()) save.Run(shell, links_.database);
    }
    (void)SayRomScanFailure(this, shell, scan);
    // "Done." requires a save that actually succeeded, not merely one with no failure to tell.
    if (save.SayFailure(this, shell) && save.Saved()) ShowDone(shell, false, t(TextId::Done) + ".");
  });
}

void DatabaseWindow::OnOpenSelectiveUpdate() {
  // Guarded, so the page cannot change while an operation runs.
  GuardUpdateButton([this] { ShowPage(kSelectivePage); });
}

void DatabaseWindow::OnBackToMenu() {
  GuardUpdateButton([this] { ShowPage(kMenuPage); });
}

// The report is cleared so the next visit starts empty. Unlike the update buttons, this is not
// guarded.
void DatabaseWindow::OnLeaveSelectiveUpdate() {
  selectiveReport_->clear();
  ShowPage(kUpdatePage);
}

void DatabaseWindow::OnRunSelectiveUpdate() {
  ShellState& shell = links_.shell;
  GameDatabase& db = links_.database;
  shell.errors.GuardVoid(kTraceSelectiveUpdate, [&] {
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    // An empty store is told just below, whatever the load said.
    if (db.GameCount() == 0) (void)LoadIndex(db, IndexFilePath(shell.folder), &shell.errors);
    if (db.GameCount() == 0) {
      ShowDone(shell, false, t(TextId::DatabaseCantLoaded), {}, 16);
      return;
    }
    // Rows past the list's count stay false, and list rows past kSelectiveSourceCount are ignored.
    std::array<bool, kSelectiveSourceCount> selected{};
    for (int row = 0; row < kSelectiveSourceCount && row < selectiveSources_->count(); ++row) {
      selected[static_cast<size_t>(row)] = selectiveSources_->item(row)->isSelected();
    }
    SelectiveUpdateResult result;
    IndexSave save;
    {
      LongOperation operation(shell, this, t(TextId::Update));
      selectiveReport_->clear();
      UnloadSearchWindow();
      result = RunSelectiveUpdate({db, shell.settings, shell.folder, shell.progress, shell.errors}, selected,
                                  shell.settings.ReadSetting(settings_keys::kRomPath));
      // The report is shown even when the run was cancelled.
      selectiveReport_->setText(Lines(result.report));
      // The index is saved only when the update changed something and was not cancelled.
      if (!result.cancelled && result.changed) save.Run(shell, db);
    }
    if (result.cancelled) return;
    // A rom scan that marked nothing is told instead of "Update done.".
    const bool scanned = !result.romScanRan || SayRomScanFailure(this, shell, result.romScan);
    if (save.SayFailure(this, shell) && scanned) ShowDone(shell, false, t(TextId::UpdateDone), t(TextId::Done), 64);
  });
}

}  // namespace zentrova
