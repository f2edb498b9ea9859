/*
 * Builds the fixed-size simple layouts window and runs its one-click jobs. Load sets the captions,
 * opens the layout places and restores the saved position. The install and download buttons each
 * ask for a folder, fetch the layout list, load it and hand its lines to ProcessMissingLayouts.
 * That runner reports to the log box, the activity log and the progress window through callbacks.
 * The log box and its hide button lie over the other controls and are raised only while a run is
 * shown. Each handler runs inside GuardVoid with its own trace number, and closing writes the
 * folders, addresses and position back.
 */
#include "frontend/ui/layouts/simple_layouts_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/file_utilities.h"
#include "frontend/frontend_traces.h"
#include "frontend/layout_fetch.h"
#include "frontend/layout_list.h"
#include "frontend/missing_layouts_run.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

// Controls get their object names and fixed pixel geometry here; their captions are set later, in
// Load.
SimpleLayoutsWindow::SimpleLayoutsWindow(const LayoutLinks& links)
    : QWidget(links.host.parent, Qt::Window), links_(links) {
  setObjectName(given_names::kLayoutsWindow);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(480, 300);
  // Every button made here is 30 pixels high; only its position and width vary.
  auto button = [this](const char* name, int x, int y, int w) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setGeometry(x, y, w, 30);
    return b;
  };
  explanationLabel_ = new QLabel(this);
  explanationLabel_->setObjectName("Label1");
  explanationLabel_->setGeometry(16, 12, 448, 48);
  explanationLabel_->setWordWrap(true);
  horizontalOption_ = new QRadioButton(this);
  horizontalOption_->setObjectName("Option1");
  horizontalOption_->setGeometry(40, 70, 400, 24);
  // Horizontal is the default orientation. The two radio buttons share this parent, so Qt's
  // auto-exclusivity unchecks one when the other is checked.
  horizontalOption_->setChecked(true);
  verticalOption_ = new QRadioButton(this);
  verticalOption_->setObjectName("Option2");
  verticalOption_->setGeometry(40, 98, 400, 24);
  installButton_ = button("Command1", 16, 136, 448);
  downloadButton_ = button("Command2", 16, 172, 448);
  expertButton_ = button("Command3", 16, 220, 210);
  quitButton_ = button("Command4", 254, 220, 210);
  // The running log covers the window while a run is reported.
  logBox_ = new QPlainTextEdit(this);
  logBox_->setObjectName("Text1");
  logBox_->setReadOnly(true);
  logBox_->setGeometry(8, 8, 440, 284);
  logBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A 24-pixel button at the log's right edge hides the log again.
  hideLogButton_ = button("Command5", 450, 8, 24);
  hideLogButton_->setText("X");
  // The log starts hidden so the buttons beneath it can be used.
  ShowLog(false);
  // The lambdas below capture this reference; the shell behind links_ must outlive the window.
  ErrorReporter& errors = links_.shell.errors;
  connect(installButton_, &QPushButton::clicked, this, [this] { OnInstallAllMissing(); });
  connect(downloadButton_, &QPushButton::clicked, this, [this] { OnDownloadAllMissing(); });
  connect(expertButton_, &QPushButton::clicked, this, [this] { OnExpertMode(); });
  connect(quitButton_, &QPushButton::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceSimpleQuit, [&] { close(); }); });
  connect(hideLogButton_, &QPushButton::clicked, this,
          [this, &errors] { errors.GuardVoid(kTraceSimpleHideLog, [&] { ShowLog(false); }); });
}

void SimpleLayoutsWindow::Load() {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceSimpleLoad, [&] {
    const UiText& t = shell.texts;
    logBox_->clear();
    setWindowTitle("Layouts for Atomic");
    if (links_.host.parent) setWindowIcon(links_.host.parent->windowIcon());
    explanationLabel_->setText(DisplayText(t(TextId::OptionAllowsUpdateAtomic)));
    horizontalOption_->setText(LabelText(t(TextId::HorizontalLayouts)));
    verticalOption_->setText(LabelText(t(TextId::VerticalLayouts)));
    installButton_->setText(DisplayText(t(TextId::DownloadInstallAllMissing)));
    downloadButton_->setText(DisplayText(t(TextId::DownloadAllMissingLayouts)));
    expertButton_->setText(DisplayText(t(TextId::ExpertMode)));
    quitButton_->setText(DisplayText("&" + t(TextId::Quit)));
    FlattenControls(this);
    places_ = links_.OpenPlaces();
    CenterForm(this, links_.host.parent);
    // A stored -1 or an empty value means no saved position, so the centred position stays. Each
    // coordinate is restored on its own, converted from twips by dividing by kTwipsPerPixel.
    std::string left = shell.settings.ReadSetting(settings_keys::kLayoutsWindowLeft);
    std::string top = shell.settings.ReadSetting(settings_keys::kLayoutsWindowTop);
    if (left != "-1" && !left.empty()) move(WholeNumberIn(left, kTwipsSetting) / kTwipsPerPixel, y());
    if (top != "-1" && !top.empty()) move(x(), WholeNumberIn(top, kTwipsSetting) / kTwipsPerPixel);
  });
}

void SimpleLayoutsWindow::ShowLog(bool shown) {
  logBox_->setVisible(shown);
  hideLogButton_->setVisible(shown);
  if (shown) {
    logBox_->raise();
    hideLogButton_->raise();
  }
}

void SimpleLayoutsWindow::AppendLog(const std::string& line) {
  // Moving to the end first appends the line even if the user clicked elsewhere in the box; moving
  // again afterwards scrolls to the new line.
  logBox_->moveCursor(QTextCursor::End);
  logBox_->insertPlainText(DisplayText(line) + "\n");
  logBox_->moveCursor(QTextCursor::End);
}

void SimpleLayoutsWindow::RunMissingLayouts(bool install) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceSimpleRun, [&] {
    // Only one long operation runs at a time; a click while one runs does nothing.
    if (LongOperation::Running()) return;
    const UiText& t = shell.texts;
    // A reference, so the chosen folder is written straight into places_ and is saved on close.
    std::string& folder = install ? places_.layoutsFolder : places_.downloadFolder;
    std::string chosen =
        links_.dialogs.Folder(this, folder, t(install ? TextId::FolderLayouts : TextId::FolderWhereZippedLayouts));
    // An empty or all-blank answer counts as cancelled; only the download run shows a warning icon
    // with it.
    if (chosen.find_first_not_of(" \t") == std::string::npos) {
      MsgBox(this, DisplayText(t(TextId::OperationCanceled)), MsgButtons::Ok,
             install ? MsgIcon::None : MsgIcon::Warning);
      return;
    }
    folder = AddPathSeparator(chosen);
    logBox_->clear();
    AppendLog(install ? "Layouts path: " + places_.layoutsFolder : "Zipped layouts path: " + places_.downloadFolder);
    ShowLog(true);
    // Only an install run records the layouts path in the activity log.
    if (install) shell.errors.WriteLog("AtomicLayoutPath=" + places_.layoutsFolder);
    // Without a site for the list the window fetches nothing.
    if (places_.listUrl.empty()) {
      AppendLog(t(TextId::NoLayoutsSite));
      shell.errors.WriteLog(std::string(EnglishText(TextId::NoLayoutsSite)));
      MsgBox(this, DisplayText(t(TextId::NoLayoutsSite)), MsgButtons::Ok, MsgIcon::Warning);
      return;
    }
    MissingLayoutsReport report;
    bool listMissing = false;
    {
      LongOperation operation(shell, this, "Downloading list of layouts...");
      Progress& progress = operation.progress();
      LayoutFetch fetched = FetchLayoutList(places_, &progress);
      // A failed fetch still goes on to load whatever list file is already on disk.
      if (fetched) {
        shell.errors.WriteLog("The list has been downloaded & is updated.");
        AppendLog(t(TextId::ListLayoutsDownloadedUpdated));
      } else {
        shell.errors.WriteLog("Can't download list of layouts : list not updated !! (" + fetched.error + ")");
        AppendLog(t(TextId::ErrorCantDownloadList));
        // A local reason is added only when LayoutFetchLocalReason returns a non-empty one.
        if (std::string why = LayoutFetchLocalReason(t.language, fetched); !why.empty()) AppendLog(why);
      }
      if (ProgressWindow* window = ProgressWindow::Loaded()) window->SetMessage("Loading list of layouts...");
      progress.YieldNow();
      std::optional<LayoutListLoad> load = LoadLayoutListFile(places_.ListFile(), LayoutListKind::Simple);
      if (!load) {
        AppendLog(t(TextId::ErrorCantLoadList));
        AppendLog(places_.ListFile().string());
        shell.errors.WriteLog("File does not exist : " + places_.ListFile().string());
        listMissing = true;
      } else {
        shell.errors.WriteLog("List of layouts loaded - " + std::to_string(load->lines.size()) + " layouts.");
        for (const std::string& note : LayoutListLoadNotes(*load)) shell.errors.WriteLog(note);
        // A list that was cut also gets a note in the window's log.
        if (load->cut) AppendLog(LayoutListCutNote(shell.texts.language, *load));
        if (ProgressWindow* window = ProgressWindow::Loaded()) window->SetMessage("Downloading layouts...");
        LayoutRunOutput out;
        // The runner's output goes through three callbacks: show to the log box, log to the
        // activity log, and status to the progress window when one is loaded.
        out.show = [this](const std::string& line) { AppendLog(line); };
        out.log = [&shell](const std::string& line) { shell.errors.WriteLog(line); };
        out.status = [](const std::string& text) {
          if (ProgressWindow* window = ProgressWindow::Loaded()) window->SetMessage(DisplayText(text));
        };
        // The request takes install first, then whether horizontal is checked; vertical is simply
        // its negation.
        MissingLayoutsRequest request{install, horizontalOption_->isChecked()};
        report = ProcessMissingLayouts(load->lines, places_, request, shell.unzip, progress, t, out);
      }
    }
    // Without a list, an install run also hides its log again, while a download run leaves its log
    // up.
    if (listMissing) {
      MsgBox(this, DisplayText(t(TextId::ListLayoutsCantFound)), MsgButtons::Ok, MsgIcon::Critical);
      if (install) ShowLog(false);
      return;
    }
    // A cancelled run says so; "Done" only for a run that ended well.
    if (report.error) {
      // An error outranks a cancel: a run that reports both shows the error message.
      MsgBox(this, DisplayText(t.Multiline(TextId::ThereWasLeastOne)), MsgButtons::Ok, MsgIcon::Warning);
    } else if (report.cancelled) {
      MsgBox(this, DisplayText(t(TextId::OperationCanceled)), MsgButtons::Ok, MsgIcon::Warning);
    } else {
      MsgBox(this, DisplayText(t(TextId::Done)), MsgButtons::Ok, MsgIcon::Information);
    }
  });
}

void SimpleLayoutsWindow::OnExpertMode() {
  links_.shell.errors.GuardVoid(kTraceSimpleExpert, [&] {
    if (LongOperation::Running()) return;
    // Closing stores the folders chosen here, which the expert window reads as it opens.
    WindowHost& host = links_.host;
    // close() returns false when the close is refused, and then the expert window is not shown.
    if (close()) host.windows.Show(given_names::kExpertLayoutsWindow);
  });
}

void SimpleLayoutsWindow::closeEvent(QCloseEvent* event) {
  ShellState& shell = links_.shell;
  shell.errors.GuardVoid(kTraceSimpleClose, [&] {
    SaveLayoutPathsAtClose(shell.folder.AppPath(), places_.downloadFolder, places_.layoutsFolder,
                           shell.layoutPathsFault, shell.errors);
    SaveLayoutUrls(places_, shell.settings);
    // The position is stored in twips, the same unit Load divides back into pixels.
    shell.settings.WriteSetting(settings_keys::kLayoutsWindowLeft, x() * kTwipsPerPixel);
    shell.settings.WriteSetting(settings_keys::kLayoutsWindowTop, y() * kTwipsPerPixel);
  });
  // The close is accepted even if saving inside the guard failed.
  event->accept();
}

}  // namespace zentrova
