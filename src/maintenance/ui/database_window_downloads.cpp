// The download page of the database window: eleven data-file rows, the download
// run and the addresses kept in the site-address file.
#include <QLabel>
#include <QLineEdit>

#include "downloads/site_addresses.h"
#include "maintenance/data_file_download.h"
#include "maintenance/download_report_text.h"
#include "maintenance/maintenance_traces.h"
#include "maintenance/ui/database_window.h"
#include "platform/path_names.h"
#include "shell/shell_state.h"
#include "shell/ui/address_file_save.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/picture_controls.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// Sets the message only while a progress window is loaded; with none loaded the stage text is
// dropped.
void ShowProgressText(const std::string& text) {
  if (ProgressWindow* working = ProgressWindow::Loaded()) working->SetMessage(DisplayText(text));
}

// The report's lines end with CR LF; a message box breaks lines at LF.
QString ReportText(const std::string& report) {
  QString text = DisplayText(report);
  text.replace("\r\n", "\n");
  return text;
}

}  // namespace

// Reloads the address file on each fill, then shows row r's address from DataFileUrls[r] in box r,
// for all kDownloadRows rows.
void DatabaseWindow::FillDownloadRows() {
  links_.sites.LoadUrlFile();
  for (int row = 0; row < kDownloadRows; ++row) {
    downloadAddresses_[row]->setText(DisplayText(links_.sites.DataFileUrls[row]));
  }
}

// Gathers each row's tick and typed address, runs the downloads as one long operation counted in
// DataFileCount steps, and then reports.
void DatabaseWindow::OnDownload() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceDatabaseDownload, [&] {
    // A click while any long operation runs does nothing, so two runs never overlap.
    if (LongOperation::Running()) return;
    std::vector<DownloadRow> rows;
    for (int row = 0; row < kDownloadRows; ++row) {
      rows.push_back({downloadTicks_[row]->IsChecked(), downloadAddresses_[row]->text().toStdString()});
    }
    DownloadRunResult result;
    {
      LongOperation operation(shell, this, shell.texts(TextId::Downloading), SiteAddresses::DataFileCount);
      DownloadRunSetup setup{shell.folder.AppPath()};
      // Turns each stage and file name into the text shown in the progress window.
      auto showStage = [&texts = shell.texts](DownloadStage stage, const std::string& name) {
        ShowProgressText(DownloadStageText(texts, stage, name));
      };
      result = RunDataFileDownloads(rows, setup, shell.unzip, &shell.errors, showStage);
    }
    // A cancelled run shows no report at all.
    if (result.cancelled) return;
    std::string report = DownloadReportText(shell.texts, result);
    // When the run brought back a MameInfo self-extracting program, the user is offered its files
    // first, and a successful extraction adds its line to the report shown below.
    if (!result.mameinfoProgram.empty()) OfferSelfExtractor(result.mameinfoProgram.string(), report);
    // A run that fetched nothing is a warning, whatever the reason.
    if (result.lines.empty()) {
      MsgBox(this, ReportText(report), MsgButtons::Ok, MsgIcon::Warning);
      return;
    }
    MsgBox(this, ReportText(report), MsgButtons::Ok, MsgIcon::Information, DisplayText(shell.texts(TextId::Done)));
  });
}

// Asks first. On yes it unpacks into the application folder as a long operation. Success appends
// "<Unzipping text><name> = Ok" and CR LF to the report. A cancel is silent. Any other failure is
// logged and a warning names the DataFiles folder to unpack into.
void DatabaseWindow::OfferSelfExtractor(const std::string& program, std::string& report) {
  ShellState& shell = links_.shell;
  // Such a program is a zip archive behind a small extractor: its files are
  // taken out here, the program itself is never run.
  QString question = "The MameInfo archive holds the self-extracting program\n" + DisplayText(program) +
                     "\n\nZentrova does not run downloaded programs, but it can take the files out of this one "
                     "into the DataFiles folder.\nDo you want to extract them now?";
  if (MsgBox(this, question, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) return;
  SelfExtractResult extracted;
  // Only the file name appears in the progress caption, the report line and the log.
  std::string name = std::filesystem::path(program).filename().string();
  {
    LongOperation operation(shell, this, shell.texts(TextId::Unzipping) + name);
    extracted = UnpackSelfExtractor(shell.unzip, program, shell.folder.AppPath());
  }
  if (extracted.ok) {
    report += shell.texts(TextId::Unzipping) + name + " = Ok\r\n";
    return;
  }
  if (extracted.cancelled) return;
  shell.errors.WriteLog("Error while unzipping " + name + " : " + extracted.error);
  MsgBox(this,
         "The files of " + DisplayText(program) +
             " could not be extracted.\nPlease unpack it yourself into the folder " +
             DisplayText(platform::ResolveCaseInsensitive(shell.folder.AppPath(), "DataFiles").string()) + ".",
         MsgButtons::Ok, MsgIcon::Warning);
}

// Copies every row's box back into DataFileUrls before saving, so edits made on the page are what
// gets written.
void DatabaseWindow::KeepDownloadAddresses() {
  for (int row = 0; row < kDownloadRows; ++row) {
    links_.sites.DataFileUrls[row] = downloadAddresses_[row]->text().toStdString();
  }
  // The page closes whether or not the file took them.
  SaveAddresses(this, links_.shell.texts, links_.sites);
}

// The addresses are kept before the menu returns, so leaving the page always stores them.
void DatabaseWindow::OnCloseDownloads() {
  links_.shell.errors.GuardVoid(kTraceDatabaseCloseDownloads, [&] {
    KeepDownloadAddresses();
    ShowPage(kMenuPage);
  });
}

void DatabaseWindow::OnOpenSite(int row) {
  links_.shell.errors.GuardVoid(kTraceDatabaseOpenSite, [&] {
    // Rows outside 0..kDownloadRows-1 are ignored, so SiteUrls is never read out of range.
    if (row < 0 || row >= kDownloadRows) return;
    ShellOpen(links_.sites.SiteUrls[row]);
  });
}

}  // namespace zentrova
