#include "app/startup.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

#include "app/app_traces.h"
#include "app/install_windows.h"
#include "app/leftover_log_lines.h"
#include "app/main_window.h"
#include "common/file_utilities.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "downloads/site_addresses.h"
#include "export/help_page.h"
#include "platform/desktop.h"
#include "platform/file_operations.h"
#include "platform/program_file.h"
#include "platform/run_record_sweep.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/language_dialog.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/path_wizard_window.h"
#include "shell/ui/picture_holder.h"
#include "shell/ui/unzip_window.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

// How often the main window looks whether the start-up clearing has ended.
constexpr int kLeftoverPollMs = 500;

int g_signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// A logout or `kill` closes the main window the normal way, so settings are saved
// and the temporary folder is removed. The signals are caught from the start; a
// request that came during start-up closes the window as soon as it runs.
void CatchTerminationSignals() {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

// What a termination request does depends on the moment: a modal window (the
// first launch's language window or wizard, a question) is closed; a long
// operation is cancelled and the main window closed once it has ended, at its
// next yield; otherwise the main window closes at once. Start-up notes the
// request and ends the normal way as soon as it can.
class TerminationWatch {
 public:
  explicit TerminationWatch(ShellState& shell) : shell_(shell) {
    if (g_signalPipe[0] < 0) return;
    notifier_ = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { OnSignal(); });
    closer_.setInterval(50);
    QObject::connect(&closer_, &QTimer::timeout, [this] { CloseWhenFree(); });
  }
  ~TerminationWatch() { delete notifier_; }
  bool Requested() const { return requested_; }
  // From now on the main window is what a request closes.
  void Watch(QWidget* mainWindow) {
    mainWindow_ = mainWindow;
    if (requested_) closer_.start();
  }

 private:
  void OnSignal() {
    char buffer[16];
    while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {}
    requested_ = true;
    if (LongOperation::Running()) shell_.progress.CancelRequested = true;
    closer_.start();
    CloseWhenFree();
  }
  void CloseWhenFree() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
      return;
    }
    if (LongOperation::Running()) {
      shell_.progress.CancelRequested = true;
      return;
    }
    if (!mainWindow_ || !mainWindow_->isVisible()) return;
    closer_.stop();
    mainWindow_->close();
  }

  ShellState& shell_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer closer_;
  QPointer<QWidget> mainWindow_;
  bool requested_ = false;
};

// A second instance ends before touching any file; started from a terminal, the
// user learns why nothing opened. A lock that cannot be had for another reason
// (a file system without locks) does not keep the program from starting.
[[nodiscard]] bool IsOnlyInstance(const platform::SingleInstanceLock& instance) {
  if (!instance.heldByAnother()) return true;
  std::fputs("Zentrova is already running.\n", stderr);
  return false;
}

// The program file, whose folder holds the program's files. Without it the
// program ends before touching any file, and says why: the current folder is
// never taken for it.
[[nodiscard]] std::filesystem::path FindProgramFile() {
  std::filesystem::path program = platform::RunningProgramFile();
  if (program.empty()) {
    std::fprintf(stderr, "Zentrova: %.*s.\n", static_cast<int>(platform::kProgramFolderNotFound.size()),
                 platform::kProgramFolderNotFound.data());
  }
  return program;
}

// Every run starts with an empty log: the program's own file, removed alone.
// Once the start-up clearing has ended, names in the log each item of an ended
// run that it left where it is, not proven what that run made: the user may
// look at it and remove it. Its record keeps it for a later start. So does an
// item whose folder does not answer (a stick that is away) or answers on
// another disk, and one the clearing failed to remove or put back, each named
// as well (leftover_log_lines.h).
void NameUnprovenLeftovers(platform::FinishedRunsClearing& clearing, ShellState& shell, QObject* owner) {
  auto* poll = new QTimer(owner);
  QObject::connect(poll, &QTimer::timeout, owner, [poll, &clearing, &shell] {
    if (!clearing.Ended()) return;
    poll->stop();
    poll->deleteLater();
    for (const std::string& line : LeftoverLogLines(clearing.Wait())) shell.errors.WriteLog(line);
  });
  poll->start(kLeftoverPollMs);
}

void StartWithEmptyLog(ShellState& shell) {
  (void)platform::DeletePermanently(shell.errors.logFile());  // a log that stays is appended to, no worse
}

// The first launch (no settings file yet) asks for the language, then for the
// paths unless asked to end meanwhile; a later one speaks the language saved.
void FirstLaunchOrSavedLanguage(ShellState& shell, const TerminationWatch& termination,
                                WizardPlacesSource wizardPlaces) {
  if (!FileExists(shell.settings.file().string())) {
    shell.FirstLaunch = true;
    shell.settings.WriteSetting(settings_keys::kMainWindowState, 2);
    FirstLaunchLanguage(shell);
    if (!termination.Requested()) FirstLaunchPaths(shell, wizardPlaces);
    return;
  }
  int language = shell.settings.ReadInt(settings_keys::kLanguage, kAnyIntSetting);
  shell.texts.language = language == -1 ? UiLanguage::English : LanguageFromNumber(language);
}

// Without a temporary folder the program cannot work: the user is told why it
// ends.
[[nodiscard]] bool CreateTempFolder(ShellState& shell) {
  std::string failed = shell.folder.InitTempFolder(platform::SystemTempFolder());
  if (failed.empty()) return true;
  MsgBox(nullptr, DisplayText(shell.texts(TextId::CantCreateLead)) + "\n" + QString::fromStdString(failed),
         MsgButtons::Ok, MsgIcon::Critical);
  return false;
}

void ExtractDefaultSkins(ShellState& shell) {
  shell.folder.ExtractSkinFR(shell.errors);
  shell.folder.ExtractSkinEN(shell.errors);
}

// Everything the main window needs, in its order: the priority level (noted, not
// applied), the user's pictures in place of the built-in ones, the settings, the
// language, the interface texts, the program folders with the help page, the
// temporary folder, the default skins. False when the program cannot go on.
[[nodiscard]] bool PrepareProgram(ShellState& shell, PictureHolder& pictures, const TerminationWatch& termination,
                                  WizardPlacesSource wizardPlaces) {
  shell.priority = PriorityLevel::Normal;
  pictures.Load(shell.folder.AppPath(), shell.errors);
  shell.settings.LoadSettings();
  FirstLaunchOrSavedLanguage(shell, termination, wizardPlaces);
  shell.texts.LoadLanguage(shell.folder.AppPath(), shell.settings, &shell.errors);
  shell.folder.CreateAppFolders(HelpPageText(), shell.errors);
  if (!CreateTempFolder(shell)) return false;
  ExtractDefaultSkins(shell);
  return true;
}

// A missing index leaves the database empty without a word.
void LoadGameIndex(GameDatabase& database, ShellState& shell) {
  (void)LoadIndex(database, IndexFilePath(shell.folder), &shell.errors);  // failures went to shell.errors
}

// What the main window asks of the game index: the MAME version line, and the
// games of the notes file, loading the index first when it is still empty.
void LinkIndex(IndexLink& index, GameDatabase& database, ShellState& shell) {
  index.MameVersionLine = [&database] { return database.MameVersionLine; };
  index.NotesGames = [&database, &shell] {
    if (database.GameCount() == 0) LoadGameIndex(database, shell);
    std::vector<NotesGame> games;
    games.reserve(static_cast<size_t>(database.GameCount()));
    for (int32_t i = 1; i <= database.GameCount(); ++i) {
      games.push_back({database.RomNames()[static_cast<size_t>(i)], std::string(NotesDescription(database.Record(i)))});
    }
    return games;
  };
}

}  // namespace

void FirstLaunchLanguage(ShellState& shell) {
  shell.texts.language = UiLanguage::French;  // before any choice the program speaks French
  LanguageDialog language(shell);
  language.Load(SystemIsFrench());
  language.exec();
  shell.texts.LoadLanguage(shell.folder.AppPath(), shell.settings, &shell.errors);
}

void FirstLaunchPaths(ShellState& shell, WizardPlacesSource wizardPlaces) {
  PathWizardWindow wizard(shell, wizardPlaces ? wizardPlaces(shell.folder.AppPath()) : WizardPlaces{});
  wizard.Load();
  wizard.exec();
}

int Main(int argc, char** argv, WizardPlacesSource wizardPlaces) {
  const std::filesystem::path programFile = FindProgramFile();
  if (programFile.empty()) return 1;
  const std::filesystem::path appPath = programFile.parent_path();
  platform::SingleInstanceLock instance(programFile);
  if (!IsOnlyInstance(instance)) return 0;
  // What killed runs left goes meanwhile, off the interface's thread.
  platform::FinishedRunsClearing clearing;
  CatchTerminationSignals();

  QApplication app(argc, argv);
  app.setApplicationName("Zentrova");
  app.setQuitOnLastWindowClosed(true);

  ShellState shell(appPath);
  // From the first question on, the standard buttons speak the interface language.
  SetMessageBoxTexts(&shell.texts);
  TerminationWatch termination(shell);
  StartWithEmptyLog(shell);
  // The picture holder lives as long as the run.
  PictureHolder pictures;

  bool started =
      shell.errors.Guard(kTraceStartup, [&] { return PrepareProgram(shell, pictures, termination, wizardPlaces); });
  if (!started) {
    // A start that failed half-way must not leave a process without a window.
    shell.folder.DeleteTempFolder(shell.errors);
    return 1;
  }
  if (termination.Requested()) {
    // Asked to end during the first launch's windows: the choices made so far
    // are in the settings file already.
    shell.folder.DeleteTempFolder(shell.errors);
    return 0;
  }

  GameDatabase database;
  LoadGameIndex(database, shell);
  SiteAddresses sites(shell.folder.File("Zentrova.url.inf"), shell.folder.File("maws.inf"), &shell.errors);
  sites.InitUrlFile();  // writes the file when it is missing

  // The event loop runs the program from here.
  MainWindow mainWindow(shell);
  mainWindow.setAttribute(Qt::WA_DeleteOnClose, false);
  UseUnzipWindow(shell.unzip, &mainWindow);
  LinkIndex(mainWindow.index(), database, shell);
  InstallToolWindows(mainWindow.host(), shell, database, sites);
  mainWindow.Load();
  mainWindow.show();
  NameUnprovenLeftovers(clearing, shell, &mainWindow);
  termination.Watch(&mainWindow);
  return app.exec();
}

}  // namespace zentrova
