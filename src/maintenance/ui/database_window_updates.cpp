// The update page (creation, update from downloaded data, rom scan) and the
// selective page of the database window. The work is the engine's; the window
// asks, shows progress and a notice, and tells the result. The index file is
// saved before "Done." is said, and a failed save is said instead.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "database/game_database.h"
#include "database/index_file.h"
#include "maintenance/database_creation.h"
#include "maintenance/database_update.h"
#include "maintenance/rom_scan.h"
#include "maintenance/ui/database_window.h"
#include "shell/file_utilities.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceUpdateButton = 326;
constexpr int kTraceSelective = 338;

void SetProgressText(std::string_view text) {
  if (ProgressWindow* working = ProgressWindow::Loaded()) working->SetMessage(DisplayText(text));
}

QString Lines(const std::string& text) {
  QString shown = DisplayText(text);
  shown.replace("\r\n", "\n");
  return shown;
}

// The notice shown in place of the update buttons while an operation runs.
class UpdateNotice {
 public:
  UpdateNotice(DatabaseWindow& form, const std::string& text) : form_(form) {
    form_.ShowUpdateButtons(false);
    form_.Label3->setText(DisplayText(text));
    form_.Label3->show();
  }
  ~UpdateNotice() {
    form_.Label3->hide();
    form_.ShowUpdateButtons(true);
  }
  void Say(const std::string& text) { form_.Label3->setText(DisplayText(text)); }

 private:
  DatabaseWindow& form_;
};

// The index file written from the store while the operation still runs (the
// window is disabled then, so what went wrong is told once it is over).
struct StoreSave {
  bool tried = false;
  IndexSaveResult result;

  void Run(ShellState& shell, GameDatabase& db) {
    tried = true;
    result = SaveIndex(db, IndexFilePath(shell.folder), shell.progress, &shell.errors);
  }
  bool Saved() const { return tried && result.ok; }
  // True when there is nothing to tell.
  bool SayFailure(QWidget* owner, const ShellState& shell) const {
    if (!tried || result.ok) return true;
    MsgBox(owner, DisplayText(shell.texts(TextId::Error)) + ": " + DisplayText(result.message), MsgButtons::Ok,
           MsgIcon::Critical);
    return false;
  }
};

// What a rom scan that did not run to its end tells the user.
void SayScanFailure(QWidget* owner, ShellState& shell, const RomScanResult& scan) {
  using Outcome = RomScanResult::Outcome;
  if (scan.outcome == Outcome::NoGames) ShowDone(shell, false, shell.texts(TextId::ThereNoRomDatabase));
  if (scan.outcome == Outcome::NoRomFolder) ShowDone(shell, false, shell.texts(TextId::UdefiniedPathRoms));
  if (scan.outcome == Outcome::Unreadable) MsgBox(owner, DisplayText(scan.error), MsgButtons::Ok, MsgIcon::Critical);
}

RomScanResult RunRomScan(GameDatabase& db, ShellState& shell, UpdateNotice& notice) {
  notice.Say(shell.texts(TextId::ZentrovaExploresRomsFolder));
  SetProgressText(shell.texts(TextId::SearchingRoms));
  shell.progress.YieldNow();
  SetProgressText(shell.texts(TextId::RomsScanning));
  return ScanRoms(db, shell.settings.ReadSetting("RomPath"), shell.progress);
}

}  // namespace

void DatabaseWindow::Command11_Click(int index) {
  ShellState& shell = links_.shell;
  GameDatabase& db = links_.database;
  shell.errors.GuardVoid(kTraceUpdateButton, [&] {
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    const bool hasIndexFile = FileExists(IndexFilePath(shell.folder).string());
    switch (index) {
      case 0: {
        if (hasIndexFile && MsgBox(this, MessageText(t(TextId::NotNecessaryExceptChanged)), MsgButtons::YesNo,
                                   MsgIcon::Question, DisplayText(t(TextId::BuildingDatabase))) != MsgAnswer::Yes) {
          return;
        }
        UnloadSearchWindow();
        if (!FileExists(shell.settings.ReadSetting("DataFile1"))) {
          MsgBox(this, MessageText(t(TextId::CantFindMAMEMame32)), MsgButtons::Ok, MsgIcon::Warning,
                 DisplayText(t(TextId::CantContinue)));
          ShowPage(3);
          return;
        }
        CreationResult created;
        RomScanResult scan;
        StoreSave save;
        {
          UpdateNotice notice(*this, t(TextId::BuildingDatabaseMayTake));
          LongOperation operation(shell, this, t(TextId::BuildingDatabase));
          created = CreateDatabase(db, shell.settings, shell.folder, shell.progress, shell.errors,
                                   [&t](TextId text) { SetProgressText(t(text)); });
          if (created.outcome == CreationResult::Outcome::Built) {
            scan = RunRomScan(db, shell, notice);
            if (scan.ok()) save.Run(shell, db);
          }
        }
        using Outcome = CreationResult::Outcome;
        switch (created.outcome) {
          case Outcome::Cancelled:
            return;
          case Outcome::NoMame:
            MsgBox(this, MessageText(t(TextId::CantFindMAMEMame32)), MsgButtons::Ok, MsgIcon::Warning,
                   DisplayText(t(TextId::CantContinue)));
            ShowPage(3);
            return;
          case Outcome::NoList:
          case Outcome::NoGames:
            shell.errors.WriteLog(created.message);
            ShowDone(shell, false, t(TextId::MAMECommandsListxmlListinfo));
            return;
          case Outcome::SaveFailed:
            MsgBox(this, DisplayText(t(TextId::Error)) + ": " + DisplayText(created.message), MsgButtons::Ok,
                   MsgIcon::Critical);
            return;
          case Outcome::Built:
            break;
        }
        if (scan.outcome == RomScanResult::Outcome::Cancelled) return;
        SayScanFailure(this, shell, scan);
        if (save.SayFailure(this, shell)) ShowDone(shell, false, t(TextId::Done) + ".");
        for (int button = 1; button <= 3; ++button) Command11[button]->setEnabled(true);
        return;
      }
      case 1: {
        if (MsgBox(this, MessageText(t(TextId::DatabaseUpdatedFilesPreviously)), MsgButtons::YesNo, MsgIcon::Question,
                   DisplayText(t(TextId::UpdatingDatabase))) != MsgAnswer::Yes) {
          return;
        }
        if (db.GameCount() == 0) {
          if (!hasIndexFile) {
            ShowDone(shell, false, t(TextId::DatabaseDoesntExist) + "\r\n" + IndexFilePath(shell.folder).string(),
                     t(TextId::Error), 16);
            return;
          }
          if (!LoadIndex(db, IndexFilePath(shell.folder), &shell.errors).ok) {
            ShowDone(shell, false, t(TextId::CantLoadDatabase), t(TextId::Error), 16);
            return;
          }
        }
        DataUpdateResult updated;
        StoreSave save;
        {
          UpdateNotice notice(*this, t(TextId::DatabaseUpdatedDownloadedFiles));
          LongOperation operation(shell, this, t(TextId::UpdatingDatabase));
          UnloadSearchWindow();
          updated = UpdateFromDownloads({db, shell.settings, shell.folder, shell.progress, shell.errors});
          if (updated.done && db.GameCount() > 0) save.Run(shell, db);
        }
        if (save.SayFailure(this, shell) && updated.done)
          MsgBox(this, DisplayText(t(TextId::Done)) + ".", MsgButtons::Ok, MsgIcon::Information, "Zentrova");
        return;
      }
      case 2: {
        RomScanResult scan;
        StoreSave save;
        {
          UpdateNotice notice(*this, t(TextId::ZentrovaExploresRomsFolder));
          LongOperation operation(shell, this, t(TextId::SearchingRoms), 1000);
          UnloadSearchWindow();
          scan = RunRomScan(db, shell, notice);
          if (scan.ok()) save.Run(shell, db);
        }
        SayScanFailure(this, shell, scan);
        if (save.SayFailure(this, shell) && save.Saved()) ShowDone(shell, false, t(TextId::Done) + ".");
        return;
      }
      case 3:
        ShowPage(5);
        return;
      case 4:
        ShowPage(0);
        return;
      default:
        return;
    }
  });
}

void DatabaseWindow::Command9_Click() {
  ShellState& shell = links_.shell;
  GameDatabase& db = links_.database;
  shell.errors.GuardVoid(kTraceSelective, [&] {
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    if (db.GameCount() == 0) LoadIndex(db, IndexFilePath(shell.folder), &shell.errors);
    if (db.GameCount() == 0) {
      ShowDone(shell, false, t(TextId::DatabaseCantLoaded), {}, 16);
      return;
    }
    std::array<bool, kSelectiveSourceCount> selected{};
    for (int row = 0; row < kSelectiveSourceCount && row < List1->count(); ++row) {
      selected[static_cast<size_t>(row)] = List1->item(row)->isSelected();
    }
    SelectiveUpdateResult result;
    StoreSave save;
    {
      LongOperation operation(shell, this, t(TextId::Update));
      Label5->clear();
      UnloadSearchWindow();
      result = RunSelectiveUpdate({db, shell.settings, shell.folder, shell.progress, shell.errors}, selected,
                                  shell.settings.ReadSetting("RomPath"));
      Label5->setText(Lines(result.report));
      if (!result.cancelled && result.changed) save.Run(shell, db);
    }
    if (result.cancelled) return;
    if (result.romFolderMissing) ShowDone(shell, false, t(TextId::UdefiniedPathRoms));
    if (save.SayFailure(this, shell)) ShowDone(shell, false, t(TextId::UpdateDone), t(TextId::Done), 64);
  });
}

}  // namespace zentrova
