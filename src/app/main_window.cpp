/*
 * Builds the program's main window: a multiple-document area, and two menus whose actions show
 * tool windows by given name through host_.windows, each inside a shell_.errors guard. The
 * constructor registers three factories and points program-wide holders at this window and its
 * texts; the destructor clears them only while they still point here. Load restores the saved
 * place and state, sets captions and title, and shows the menu panel before the optional start-up
 * data check. Closing is refused while a long operation runs. Otherwise the search window closes
 * for good, every tool window closes, and Unload saves the settings once and removes the temporary
 * folder.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <iterator>

#include "app/app_traces.h"
#include "app/menu_panel.h"
#include "common/file_utilities.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/window_names.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/priority_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_utilities.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"

namespace zentrova {

namespace {

// Set by the constructor and cleared by the destructor of the same window, so Instance returns
// null before and after the main window's life.
MainWindow* g_instance = nullptr;

QString Caption(const ShellState& shell, TextId id) { return DisplayText(shell.texts(id)); }

}  // namespace

MainWindow::MainWindow(ShellState& shell, QWidget* parent) : QMainWindow(parent), shell_(shell) {
  setObjectName(given_names::kMainWindow);
  setWindowIcon(ProgramIcon());
  area_ = new QMdiArea(this);
  area_->setObjectName("MDIArea");
  setCentralWidget(area_);
  host_.windows.HostIn(area_);
  BuildMenus();
  // The panel is built over host_, so it reaches the same tool windows and index links as the
  // menus do.
  host_.windows.Register(given_names::kMenuPanel, [this] {
    auto* panel = new MenuPanel(shell_, host_);
    panel->Load();
    return panel;
  });
  host_.windows.Register(given_names::kPriorityWindow, [this] {
    auto* window = new PriorityWindow(shell_, this);
    window->Load();
    return window;
  });
  host_.windows.Register(given_names::kAboutDialog, [this] {
    auto* window = new AboutDialog(shell_, this);
    window->Load();
    return window;
  });
  resize(1024, 720);
  // Published only once the area, the menus and these factories exist.
  g_instance = this;
  host_.parent = this;
  // The version line reaches the panel only while it is loaded; a panel opened later reads it from
  // the index in its own Load.
  host_.DatabaseChanged = [this](const std::string& versionLine) {
    if (auto* panel = qobject_cast<MenuPanel*>(host_.windows.Loaded(given_names::kMenuPanel)))
      panel->ShowDatabaseLine(versionLine);
  };
  // A language change re-applies only the captions ApplyMenuTexts sets; entries given fixed
  // English text keep it.
  host_.LanguageChanged = [this] { ApplyMenuTexts(); };
  // From here on the program-wide holders point at this window and its texts; the destructor
  // undoes this.
  SetProgramMainWindow(this);
  SetShellOpenTexts(&shell_.texts);
  SetMessageBoxTexts(&shell_.texts);
}

MainWindow::~MainWindow() {
  if (g_instance == this) g_instance = nullptr;
  // Cleared only while they still name this window, so a window set as main window later keeps its
  // own registration.
  if (ProgramMainWindow() == this) {
    SetProgramMainWindow(nullptr);
    SetShellOpenTexts(nullptr);
    SetMessageBoxTexts(nullptr);
  }
}

MainWindow* MainWindow::Instance() { return g_instance; }

void MainWindow::BuildMenus() {
  // The given names stay as the object names, by which the tests reach the entries.
  auto named = [](QAction* action, const char* name) {
    action->setObjectName(name);
    return action;
  };
  // Entries created with an empty caption get their text from ApplyMenuTexts in the current
  // language; the others keep the text given here.
  mainMenu_ = menuBar()->addMenu(QString());
  mainMenu_->setObjectName("MnuMenu");
  showMenuAction_ = named(mainMenu_->addAction(QString()), "MnuAfficherMenu");
  findAction_ = named(mainMenu_->addAction(QString()), "MnuRecherche");
  findAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  mainMenu_->addSeparator();
  updateDataAction_ = named(mainMenu_->addAction("&Update data"), "MnuUpdateData");
  mainMenu_->addSeparator();
  priorityAction_ = named(mainMenu_->addAction(QString()), "MnuPriority");
  mainMenu_->addSeparator();
  layoutsAction_ = named(mainMenu_->addAction("AToMic &Layouts"), "MnuAtomicLayouts");
  xmlToListAction_ = named(mainMenu_->addAction("XML to List"), "MnuXML2List");
  copyTasksAction_ = named(mainMenu_->addAction("Copy tasks"), "MnuCopyTasks");
  mainMenu_->addSeparator();
  quitAction_ = named(mainMenu_->addAction(QString()), "MnuQuitter");
  quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // The shortcuts work from every window of the program, the menu panel included.
  findAction_->setShortcutContext(Qt::ApplicationShortcut);
  quitAction_->setShortcutContext(Qt::ApplicationShortcut);

  aboutMenu_ = menuBar()->addMenu("&?");
  aboutMenu_->setObjectName("MnuAbout");
  aboutAction_ = named(aboutMenu_->addAction(QString()), "MnuAPropos");
  helpAction_ = named(aboutMenu_->addAction("Help"), "MnuHelp");
  aboutMenu_->addSeparator();
  // A heading only: no handler is connected to this entry.
  named(aboutMenu_->addAction("Thank you to :"), "MnuThx");
  // Sites of MAME, of the data files and of the front end, shown and opened as they stand.
  struct ThanksSite {
    const char* name;
    const char* address;
    int trace;
  };
  // The game database entry is the second of the search window's default sites.
  constexpr ThanksSite kThanksSites[] = {
      {"MnuTx3", "www.mamedev.org", kTraceThanksMameSite},
      {"MnuTx1", "www.arcade-history.com", kTraceThanksHistorySite},
      {"MnuTx2", "www.mameworld.info", kTraceThanksCommunitySite},
      {"MnuTx4", "nplayers.arcadebelgium.be", kTraceThanksPlayersSite},
      {"MnuTx5", "www.mamecheat.co.uk", kTraceThanksCheatSite},
      {"MnuTx6", "www.progettosnaps.net/command/", kTraceThanksCommandSite},
      {"MnuTx7", "controls.arcadecontrols.com", kTraceThanksControlsSite},
      {"MnuTx8", "www.datobase.net", kTraceThanksSearchSite},
      {"MnuTxt8", "www.atomicfe.com", kTraceThanksFrontEndSite},
  };
  // Ties the table's length to thanksSiteActions_, so adding a site without growing the array, or
  // the reverse, fails to compile.
  static_assert(std::size(kThanksSites) == std::tuple_size_v<decltype(thanksSiteActions_)>);
  for (size_t i = 0; i < thanksSiteActions_.size(); ++i) {
    thanksSiteActions_[i] = named(aboutMenu_->addAction(kThanksSites[i].address), kThanksSites[i].name);
    // Copied out of the table so each lambda holds its own address and trace.
    std::string site = kThanksSites[i].address;
    int trace = kThanksSites[i].trace;
    connect(thanksSiteActions_[i], &QAction::triggered, this,
            [this, site, trace] { shell_.errors.GuardVoid(trace, [&] { OpenSite(site); }); });
  }

  connect(showMenuAction_, &QAction::triggered, this,
          [this] { ShowWindow(kTraceMainShowMenu, given_names::kMenuPanel); });
  connect(findAction_, &QAction::triggered, this, [this] { ShowWindow(kTraceMainFind, given_names::kSearchWindow); });
  connect(updateDataAction_, &QAction::triggered, this,
          [this] { ShowWindow(kTraceMainUpdateData, given_names::kDataUpdateWindow); });
  connect(priorityAction_, &QAction::triggered, this,
          [this] { ShowWindow(kTraceMainPriority, given_names::kPriorityWindow); });
  connect(layoutsAction_, &QAction::triggered, this,
          [this] { ShowWindow(kTraceMainLayouts, given_names::kLayoutsWindow); });
  connect(xmlToListAction_, &QAction::triggered, this,
          [this] { ShowWindow(kTraceMainXmlToList, given_names::kXmlToListWindow); });
  connect(copyTasksAction_, &QAction::triggered, this,
          [this] { ShowWindow(kTraceMainCopyTasks, given_names::kCopyTaskWindow); });
  connect(aboutAction_, &QAction::triggered, this, [this] { ShowWindow(kTraceMainAbout, given_names::kAboutDialog); });
  connect(quitAction_, &QAction::triggered, this,
          [this] { shell_.errors.GuardVoid(kTraceMainQuit, [&] { close(); }); });
  connect(helpAction_, &QAction::triggered, this, &MainWindow::OpenHelp);
}

void MainWindow::OpenHelp() {
  shell_.errors.GuardVoid(kTraceMainHelp, [&] {
    auto help = shell_.folder.File("HTML/help.htm");
    // With no help page in the program folder nothing happens, and no message is shown.
    if (FileExists(help.string())) ShellOpen(help.string());
  });
}

void MainWindow::ShowWindow(int trace, const char* name) {
  // Showing runs inside the guard, so a window that fails while being shown is handled under the
  // menu entry's own trace.
  shell_.errors.GuardVoid(trace, [&] { host_.windows.Show(name); });
}

void MainWindow::OpenSite(std::string_view address) {
  shell_.errors.GuardVoid(kTraceMainOpenSite, [&] { ShellOpen("http://" + std::string(address)); });
}

void MainWindow::Load() {
  shell_.errors.GuardVoid(kTraceMainLoad, [&] {
    // A saved position below zero keeps the current one. Saved positions are in twips and are
    // divided back into pixels, mirroring the multiplication in Unload.
    int left = shell_.settings.ReadInt(settings_keys::kMainWindowLeft, kTwipsSetting);
    int top = shell_.settings.ReadInt(settings_keys::kMainWindowTop, kTwipsSetting);
    QPoint place = pos();
    if (left > -1) place.setX(left / kTwipsPerPixel);
    if (top > -1) place.setY(top / kTwipsPerPixel);
    move(place);
    // 1 means minimized and 2 maximized, the values Unload writes; any other value leaves the
    // window state untouched.
    int state = shell_.settings.ReadInt(settings_keys::kMainWindowState, {-1, 2, -1});
    if (state == 1) setWindowState(Qt::WindowMinimized);
    if (state == 2) setWindowState(Qt::WindowMaximized);

    ApplyMenuTexts();

    // Stored in shell_ first, so the title and any window shown afterwards read the same version.
    shell_.ProgramVersion = ZentrovaVersion();
    setWindowTitle(QString::fromStdString("Zentrova " + shell_.ProgramVersion));
    host_.windows.Show(given_names::kMenuPanel);
    // Lets the panel be drawn before the start-up data check runs.
    QApplication::processEvents();
    // The check is optional: only a host that was given one runs it.
    if (host_.CheckDataUpdateAtStart) host_.CheckDataUpdateAtStart();
  });
}

// Sets only the entries created with an empty caption; a language change calls this again through
// host_.LanguageChanged.
void MainWindow::ApplyMenuTexts() {
  mainMenu_->setTitle(Caption(shell_, TextId::Menu));
  showMenuAction_->setText(Caption(shell_, TextId::ShowMenu));
  findAction_->setText(Caption(shell_, TextId::FindKey));
  priorityAction_->setText(Caption(shell_, TextId::Priority));
  quitAction_->setText(Caption(shell_, TextId::QuitKey));
  aboutAction_->setText(Caption(shell_, TextId::AboutZentrova));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The running operation lives in a handler of one of these windows.
  if (LongOperation::Running()) {
    // The program keeps running; a later close, once the operation has ended, goes through.
    event->ignore();
    return;
  }
  shell_.errors.GuardVoid(kTraceMainCloseRequest, [&] {
    CloseSearchWindowForGood(shell_, host_);
    shell_.SearchWindowClosesForGood = true;  // quitting: whatever closes from now on closes for good
  });
  // The other windows save their own settings as they close.
  host_.windows.CloseAll();
  // Closes whatever subwindows are still in the area after the tool windows have closed.
  area_->closeAllSubWindows();
  // The main window's own settings are saved after every other window has closed.
  Unload();
  event->accept();
}

void MainWindow::Unload() {
  // The flag makes the saving and the temporary folder's removal run at most once, however many
  // close events arrive.
  if (unloaded_) return;
  unloaded_ = true;
  shell_.errors.GuardVoid(kTraceMainUnload, [&] {
    // While maximized or minimized the normal geometry is saved, so the next Load places the
    // window at its ordinary frame, not its maximized one.
    QRect frame = isMaximized() || isMinimized() ? normalGeometry() : frameGeometry();
    // 0 is normal, 1 minimized, 2 maximized: the values Load reads back.
    int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    SettingsStore& settings = shell_.settings;
    // The log that would keep a failure lies beside the settings, often on the
    // same full disk: the user is told, once, with the first failure's reason.
    platform::PlatformFailure failure;
    // Keeps only the first failed write's reason; later failures do not replace it, so one message
    // covers all four settings.
    auto note = [&](bool written) {
      if (!written && failure.IsEmpty()) failure = settings.WriteFailure();
    };
    note(settings.WriteSetting(settings_keys::kLanguage, LanguageNumber(shell_.texts.language)));
    // Pixels are stored as twips: a frame at x = 100 is written as 100 * kTwipsPerPixel and
    // divided back in Load.
    note(settings.WriteSetting(settings_keys::kMainWindowLeft, frame.x() * kTwipsPerPixel));
    note(settings.WriteSetting(settings_keys::kMainWindowTop, frame.y() * kTwipsPerPixel));
    note(settings.WriteSetting(settings_keys::kMainWindowState, state));
    if (!failure.IsEmpty()) {
      const UiText& t = shell_.texts;
      MsgBox(this,
             DisplayText(FailureText(t(TextId::SettingsNotSaved), settings.file().string(),
                                     PlatformFailureText(t.language, failure))),
             MsgButtons::Ok, MsgIcon::Warning);
    }
  });
  // The temporary folder is removed last, after the guarded save and after every window has
  // closed.
  shell_.folder.DeleteTempFolder(shell_.errors);
}

}  // namespace zentrova
