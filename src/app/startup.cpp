#include "app/startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

#include "app/app_traces.h"
#include "app/main_window.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "export/help_page.h"
#include "frontend/ui/layouts/install_layout_windows.h"
#include "platform/desktop.h"
#include "shell/file_utilities.h"
#include "shell/shell_state.h"
#include "shell/site_addresses.h"
#include "shell/ui/language_dialog.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/options_window.h"
#include "shell/ui/path_wizard_window.h"
#include "shell/ui/picture_holder.h"
#include "shell/ui/unzip_window.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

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

int Main(int argc, char** argv, std::initializer_list<WindowInstaller> installers, WizardPlacesSource wizardPlaces) {
  std::filesystem::path appPath = platform::ExecutableFolder();
  // 1. A second instance ends before touching any file; started from a terminal,
  // the user learns why nothing opened.
  platform::SingleInstanceLock instance("/proc/self/exe");
  if (!instance.acquired()) {
    std::fputs("Zentrova is already running.\n", stderr);
    return 0;
  }
  CatchTerminationSignals();

  QApplication app(argc, argv);
  app.setApplicationName("Zentrova");
  app.setQuitOnLastWindowClosed(true);

  ShellState shell(appPath);
  TerminationWatch termination(shell);
  // 2. Every run starts with an empty log.
  RemoveFileQuiet(shell.errors.logFile().string());
  // The picture holder lives as long as the run.
  PictureHolder pictures;

  bool started = shell.errors.Guard(kTraceStartup, [&] {
    // 3. The priority level is noted, not applied.
    shell.priority = PriorityLevel::Normal;
    // 4. The user's pictures replace the built-in ones.
    pictures.Load(shell.folder.AppPath(), shell.errors);
    // 5. The settings.
    shell.settings.LoadSettings();
    // 6. First launch: the settings file does not exist yet.
    if (!FileExists(shell.settings.file().string())) {
      shell.FirstLaunch = true;
      shell.settings.WriteSetting("MDIState", 2);
      FirstLaunchLanguage(shell);
      if (!termination.Requested()) FirstLaunchPaths(shell, wizardPlaces);
    } else {
      int language = shell.settings.ReadInt("Language", kAnyIntSetting);
      shell.texts.language = language == -1 ? UiLanguage::English : LanguageFromNumber(language);
    }
    // 7. The interface texts.
    shell.texts.LoadLanguage(shell.folder.AppPath(), shell.settings, &shell.errors);
    // 8. The program folders and the help page.
    shell.folder.CreateAppFolders(HelpPageText(), shell.errors);
    // 9. The temporary folder; without one the program cannot work.
    std::string failed = shell.folder.InitTempFolder(platform::SystemTempFolder());
    if (!failed.empty()) {
      QMessageBox::critical(nullptr, QString(),
                            DisplayText(shell.texts(TextId::CantCreateLead)) + "\n" + QString::fromStdString(failed));
      return false;
    }
    // 10. The default skins.
    shell.folder.ExtractSkinFR(shell.errors);
    shell.folder.ExtractSkinEN(shell.errors);
    return true;
  });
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

  // 11. The index; a missing one leaves the database empty without a word.
  GameDatabase database;
  (void)LoadIndex(database, IndexFilePath(shell.folder), &shell.errors);  // failures went to shell.errors
  // 12. The site addresses, and their file when it is missing.
  SiteAddresses sites(shell.folder.File("Zentrova.url.inf"), shell.folder.File("maws.inf"), &shell.errors);
  sites.InitUrlFile();

  // 13. The main window; the event loop runs the program from here.
  MainWindow mainWindow(shell);
  mainWindow.setAttribute(Qt::WA_DeleteOnClose, false);
  UseUnzipWindow(shell.unzip, &mainWindow);
  mainWindow.index().MameVersionLine = [&database] { return database.MameVersionLine; };
  mainWindow.index().NotesGames = [&database, &shell] {
    // A failure went to shell.errors; the list is then empty.
    if (database.GameCount() == 0) (void)LoadIndex(database, IndexFilePath(shell.folder), &shell.errors);
    std::vector<NotesGame> games;
    games.reserve(static_cast<size_t>(database.GameCount()));
    for (int32_t i = 1; i <= database.GameCount(); ++i) {
      games.push_back({database.RomNames()[static_cast<size_t>(i)], std::string(NotesDescription(database.Record(i)))});
    }
    return games;
  };
  mainWindow.windows().Register(given_names::kOptionsWindow, [&] {
    auto* options = new OptionsWindow(shell, mainWindow.host(), sites);
    options->Load();
    return options;
  });
  InstallLayoutWindows(mainWindow.host(), shell, database, sites);
  for (WindowInstaller install : installers) install(mainWindow.host(), shell, database, sites);
  mainWindow.Load();
  mainWindow.show();
  termination.Watch(&mainWindow);
  return app.exec();
}

}  // namespace zentrova
