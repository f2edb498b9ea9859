#include "search/ui/rom_file_actions.h"

#include "search/rom_archives.h"
#include "search/ui/search_window_actions.h"
#include "shell/shell_state.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_utilities.h"
#include "texts/counted_names.h"

namespace zentrova {

namespace {

// What a run could not do or did besides: why it was refused, or the games that
// failed with why, and then each group of the roms asked for (the first few
// named): done (when not all were), copied with their source kept, without an
// archive, not reached before a cancel; and the destination's archives a copy
// sent to the trash. A run that did every rom shows nothing more.
void ShowRomFileReport(ShellState& shell, QWidget* owner, const RomFilesReport& report, TextId donePlural) {
  if (report.refused != CopyTargetRefusal::None) {
    MsgBox(owner, DisplayText(CopyTargetRefusalText(shell.texts, report.refused)), MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  QString text;
  for (const RomFileFailure& failure : report.failures)
    text += DisplayText(RomFileFailureText(shell.texts, failure)) + "\n";
  // The count, its message and the first few names, on a line of its own.
  auto countLine = [&](const std::vector<std::string>& names, TextId plural) {
    if (!names.empty()) text += DisplayText(CountedNamesLine(shell.texts, plural, names)) + "\n";
  };
  const bool allDone = !report.cancelled && report.failures.empty() && report.missing.empty() &&
                       report.sourcesKept.empty() && report.untouched.empty();
  if (!allDone) countLine(report.done, donePlural);
  countLine(report.sourcesKept,
            report.cancelled ? TextId::ArchivesCopiedBeforeCancel : TextId::ArchivesCopiedSourcesNotTrashed);
  countLine(report.missing, TextId::RomsWithoutArchive);
  countLine(report.untouched, TextId::RomsNotReachedBeforeCancel);
  countLine(report.replaced, TextId::ArchivesReplacedInTrash);
  if (text.isEmpty()) return;
  const MsgIcon icon = !report.failures.empty()  ? MsgIcon::Critical
                       : !report.missing.empty() ? MsgIcon::Warning
                                                 : MsgIcon::Information;
  MsgBox(owner, text.trimmed(), MsgButtons::Ok, icon);
}

}  // namespace

void DeleteFoundRoms(ShellState& shell, QWidget* owner, bool selectionOnly, const std::vector<std::string>& roms) {
  TextId question = selectionOnly ? TextId::AllSelectedRomsDeleted : TextId::AllListedRomsDeleted;
  if (MsgBox(owner, MessageText(shell.texts(question)), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) {
    return;
  }
  RomFilesReport report;
  {
    LongOperation deleting(shell, owner, shell.texts(TextId::DeletingRoms), static_cast<int64_t>(roms.size()));
    report = DeleteRomArchives(RomFolder(shell.settings, shell.folder), roms, deleting.progress());
  }
  ShowRomFileReport(shell, owner, report, TextId::RomsWereDeleted);
}

void CopyOrMoveFoundRoms(ShellState& shell, SearchWindowActions& actions, QWidget* owner,
                         const std::vector<std::string>& roms, bool move) {
  shell.progress.CancelRequested = false;
  const std::string folder = RomFolder(shell.settings, shell.folder);
  std::string destination = actions.BrowseFolder(owner, folder, shell.texts(TextId::FolderWhereRomsCopied));
  if (destination.empty()) {
    shell.progress.CancelRequested = true;
    return;
  }
  RomFilesReport report;
  {
    LongOperation copying(shell, owner, shell.texts(TextId::CopyingRoms), static_cast<int64_t>(roms.size()));
    if (move) {
      report = MoveRomArchives(folder, destination, roms, copying.progress(), [&shell] {
        if (ProgressWindow* working = ProgressWindow::Loaded()) {
          working->SetMessage(DisplayText(shell.texts(TextId::DeletingRoms)));
        }
      });
    } else {
      report = CopyRomArchives(folder, destination, roms, copying.progress());
    }
  }
  ShowRomFileReport(shell, owner, report, move ? TextId::RomsWereMoved : TextId::RomsWereCopied);
}

}  // namespace zentrova
