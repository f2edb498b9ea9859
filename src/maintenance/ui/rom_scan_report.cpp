/*
 * Turns a rom scan result into what the user is told. RomScanReportLine builds one line of text
 * from the UI texts for each outcome. SayRomScanFailure shows a failure: an unreadable folder as a
 * critical box, and any other failure through the "Done." window with the same line. Done and
 * Cancelled produce no text and count as success.
 */
#include "maintenance/ui/rom_scan_report.h"

#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_utilities.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

namespace {

// The system's number and words for why the folder cannot be listed, the words in `language`.
std::string SystemWords(UiLanguage language, const RomScanResult& scan) {
  // The number comes first and the system's words for it follow. For example, errorNumber 5 yields
  // "5 " followed by SystemErrorWords' text for 5.
  return std::to_string(scan.errorNumber) + " " + SystemErrorWords(language, scan.errorNumber);
}

std::string UnreadableText(UiLanguage language, const RomScanResult& scan) {
  // The folder and the reason are joined by CRLF, and SayRomScanFailure turns that into "\n"
  // before showing the box.
  return scan.folder + "\r\n" + SystemWords(language, scan);
}

}  // namespace

std::string RomScanReportLine(const UiText& texts, const RomScanResult& scan) {
  using Outcome = RomScanResult::Outcome;
  switch (scan.outcome) {
    case Outcome::Done:
    case Outcome::Cancelled:
      // A finished or cancelled scan has nothing to report, so its line is empty.
      return {};
    case Outcome::NoGames:
      return texts(TextId::ThereNoRomDatabase);
    case Outcome::NoRomFolder:
      return texts(TextId::UdefiniedPathRoms);
    case Outcome::MissingRomFolder:
      return texts(TextId::RomsFolder) + " \"" + scan.folder + "\": " + texts(TextId::FolderDoesNotExist) + " " +
             texts(TextId::NoRomAvailable);
    case Outcome::Unreadable:
      // An unreadable folder is quoted like a missing one, but it is followed by the error number
      // and reason instead of the fixed texts.
      return texts(TextId::RomsFolder) + " \"" + scan.folder + "\": " + SystemWords(texts.language, scan);
  }
  // Reached only when outcome holds a value outside the listed enumerators.
  return {};
}

bool SayRomScanFailure(QWidget* owner, ShellState& shell, const RomScanResult& scan) {
  using Outcome = RomScanResult::Outcome;
  // Nothing is shown in these two cases; cancelling is not treated as a failure.
  if (scan.outcome == Outcome::Done || scan.outcome == Outcome::Cancelled) return true;
  if (scan.outcome == Outcome::Unreadable) {
    MsgBox(owner, DisplayText(UnreadableText(shell.texts.language, scan)).replace("\r\n", "\n"), MsgButtons::Ok,
           MsgIcon::Critical);
  } else {
    ShowDone(shell, false, RomScanReportLine(shell.texts, scan), {},
             scan.outcome == Outcome::MissingRomFolder ? 48 : 0);
  }
  return false;
}

}  // namespace zentrova
