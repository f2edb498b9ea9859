#include "maintenance/ui/rom_scan_report.h"

#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_utilities.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

std::string UnreadableText(const RomScanResult& scan) {
  return scan.folder + "\r\n" + std::to_string(scan.errorNumber) + " " + scan.error;
}

}  // namespace

std::string RomScanReportLine(const UiText& texts, const RomScanResult& scan) {
  using Outcome = RomScanResult::Outcome;
  switch (scan.outcome) {
    case Outcome::Done:
    case Outcome::Cancelled:
      return {};
    case Outcome::NoGames:
      return texts(TextId::ThereNoRomDatabase);
    case Outcome::NoRomFolder:
      return texts(TextId::UdefiniedPathRoms);
    case Outcome::MissingRomFolder:
      return texts(TextId::RomsFolder) + " \"" + scan.folder + "\": " + texts(TextId::FolderDoesNotExist) + " " +
             texts(TextId::NoRomAvailable);
    case Outcome::Unreadable:
      return texts(TextId::RomsFolder) + " \"" + scan.folder + "\": " + std::to_string(scan.errorNumber) + " " +
             scan.error;
  }
  return {};
}

bool SayRomScanFailure(QWidget* owner, ShellState& shell, const RomScanResult& scan) {
  using Outcome = RomScanResult::Outcome;
  if (scan.outcome == Outcome::Done || scan.outcome == Outcome::Cancelled) return true;
  if (scan.outcome == Outcome::Unreadable) {
    MsgBox(owner, DisplayText(UnreadableText(scan)).replace("\r\n", "\n"), MsgButtons::Ok, MsgIcon::Critical);
  } else {
    ShowDone(shell, false, RomScanReportLine(shell.texts, scan), {},
             scan.outcome == Outcome::MissingRomFolder ? 48 : 0);
  }
  return false;
}

}  // namespace zentrova
