#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>

#include "app/menu_panel.h"
#include "shell/file_utilities.h"
#include "shell/settings_store.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/drawn_pictures.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/priority_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_names.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

constexpr int kTraceLoad = 513;
constexpr int kTraceCloseRequest = 514;
constexpr int kTraceUnload = 515;
constexpr int kTraceShowMenu = 516;
constexpr int kTraceAbout = 517;
constexpr int kTraceAtomicLayouts = 518;
constexpr int kTraceCopyTasks = 519;
constexpr int kTraceHelp = 520;
constexpr int kTracePriority = 521;
constexpr int kTraceQuit = 522;
constexpr int kTraceFind = 523;
constexpr int kTraceOpenSite = 528;
constexpr int kTraceUpdateData = 535;
constexpr int kTraceXml2List = 536;

MainWindow* g_instance = nullptr;

QString Caption(const ShellState& shell, TextId id) { return DisplayText(shell.texts(id)); }

}  // namespace

MainWindow::MainWindow(ShellState& shell, QWidget* parent) : QMainWindow(parent), shell_(shell) {
  setObjectName(given_names::kMainWindow);
  setWindowIcon(ProgramIcon());
  area_ = new QMdiArea(this);
  area_->setObjectName("MDIArea");
  setCentralWidget(area_);
  BuildMenus();
  host_.windows.Register(given_names::kMenuPanel, [this] {
    auto* panel = new MenuPanel(shell_, *this);
    panel->Load();
    return panel;
  });
  host_.windows.Register(given_names::kPriorityWindow, [this] {
    auto* window = new PriorityWindow(shell_, this);
    window->Form_Load();
    return window;
  });
  host_.windows.Register(given_names::kAboutDialog, [this] {
    auto* window = new AboutDialog(shell_, this);
    window->Form_Load();
    return window;
  });
  resize(1024, 720);
  g_instance = this;
  host_.parent = this;
  host_.DatabaseChanged = [this](const std::string& versionLine) {
    if (auto* panel = qobject_cast<MenuPanel*>(host_.windows.Loaded(given_names::kMenuPanel)))
      panel->ShowDatabaseLine(versionLine);
  };
  SetProgramMainWindow(this);
}

MainWindow::~MainWindow() {
  if (g_instance == this) g_instance = nullptr;
  if (ProgramMainWindow() == this) SetProgramMainWindow(nullptr);
}

MainWindow* MainWindow::Instance() { return g_instance; }

void MainWindow::BuildMenus() {
  MnuMenu = menuBar()->addMenu(QString());
  MnuMenu->setObjectName("MnuMenu");
  MnuAfficherMenu = MnuMenu->addAction(QString());
  MnuRecherche = MnuMenu->addAction(QString());
  MnuRecherche->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  MnuT1 = MnuMenu->addSeparator();
  MnuUpdateData = MnuMenu->addAction("&Update data");
  Mnut2 = MnuMenu->addSeparator();
  MnuPriority = MnuMenu->addAction(QString());
  MnuTrait = MnuMenu->addSeparator();
  MnuAtomicLayouts = MnuMenu->addAction("AToMic &Layouts");
  MnuXML2List = MnuMenu->addAction("XML to List");
  MnuCopyTasks = MnuMenu->addAction("Copy tasks");
  MnuT3 = MnuMenu->addSeparator();
  MnuQuitter = MnuMenu->addAction(QString());
  MnuQuitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // The shortcuts work from every window of the program, the menu panel included.
  MnuRecherche->setShortcutContext(Qt::ApplicationShortcut);
  MnuQuitter->setShortcutContext(Qt::ApplicationShortcut);

  MnuAbout = menuBar()->addMenu("&?");
  MnuAbout->setObjectName("MnuAbout");
  MnuAPropos = MnuAbout->addAction(QString());
  MnuHelp = MnuAbout->addAction("Help");
  MnuTrait2 = MnuAbout->addSeparator();
  MnuThx = MnuAbout->addAction("Thank you to :");
  // Sites of MAME, of the data files and of the front end, shown and opened as they stand.
  const std::pair<QAction**, const char*> thanks[] = {
      {&MnuTx3, "www.mamedev.org"},
      {&MnuTx1, "www.arcade-history.com"},
      {&MnuTx2, "www.mameworld.info"},
      {&MnuTx4, "nplayers.arcadebelgium.be"},
      {&MnuTx5, "www.mamecheat.co.uk"},
      {&MnuTx6, "www.progettosnaps.net/command/"},
      {&MnuTx7, "controls.arcadecontrols.com"},
      {&MnuTx8, "www.arcade-museum.com"},
      {&MnuTxt8, "www.atomicfe.com"},
  };
  for (const auto& [action, address] : thanks) {
    *action = MnuAbout->addAction(address);
    std::string site = address;
    connect(*action, &QAction::triggered, this, [this, site] { OpenSite(site); });
  }

  const std::pair<QAction*, const char*> names[] = {
      {MnuAfficherMenu, "MnuAfficherMenu"},
      {MnuRecherche, "MnuRecherche"},
      {MnuUpdateData, "MnuUpdateData"},
      {MnuPriority, "MnuPriority"},
      {MnuAtomicLayouts, "MnuAtomicLayouts"},
      {MnuXML2List, "MnuXML2List"},
      {MnuCopyTasks, "MnuCopyTasks"},
      {MnuQuitter, "MnuQuitter"},
      {MnuAPropos, "MnuAPropos"},
      {MnuHelp, "MnuHelp"},
      {MnuThx, "MnuThx"},
      {MnuTx1, "MnuTx1"},
      {MnuTx2, "MnuTx2"},
      {MnuTx3, "MnuTx3"},
      {MnuTx4, "MnuTx4"},
      {MnuTx5, "MnuTx5"},
      {MnuTx6, "MnuTx6"},
      {MnuTx7, "MnuTx7"},
      {MnuTx8, "MnuTx8"},
      {MnuTxt8, "MnuTxt8"},
  };
  for (const auto& [action, name] : names) action->setObjectName(name);

  connect(MnuAfficherMenu, &QAction::triggered, this, [this] { ShowWindow(kTraceShowMenu, given_names::kMenuPanel); });
  connect(MnuRecherche, &QAction::triggered, this, [this] { ShowWindow(kTraceFind, given_names::kSearchWindow); });
  connect(MnuUpdateData, &QAction::triggered, this,
          [this] { ShowWindow(kTraceUpdateData, given_names::kDataUpdateWindow); });
  connect(MnuPriority, &QAction::triggered, this, [this] { ShowWindow(kTracePriority, given_names::kPriorityWindow); });
  connect(MnuAtomicLayouts, &QAction::triggered, this,
          [this] { ShowWindow(kTraceAtomicLayouts, given_names::kLayoutsWindow); });
  connect(MnuXML2List, &QAction::triggered, this,
          [this] { ShowWindow(kTraceXml2List, given_names::kXmlToListWindow); });
  connect(MnuCopyTasks, &QAction::triggered, this,
          [this] { ShowWindow(kTraceCopyTasks, given_names::kCopyTaskWindow); });
  connect(MnuAPropos, &QAction::triggered, this, [this] { ShowWindow(kTraceAbout, given_names::kAboutDialog); });
  connect(MnuQuitter, &QAction::triggered, this, [this] { shell_.errors.GuardVoid(kTraceQuit, [&] { close(); }); });
  connect(MnuHelp, &QAction::triggered, this, [this] {
    shell_.errors.GuardVoid(kTraceHelp, [&] {
      auto help = shell_.folder.File("HTML/help.htm");
      if (FileExists(help.string())) ShellOpen(help.string());
    });
  });
}

void MainWindow::ShowWindow(int trace, const char* name) {
  shell_.errors.GuardVoid(trace, [&] { host_.windows.Show(name); });
}

void MainWindow::OpenSite(std::string_view address) {
  shell_.errors.GuardVoid(kTraceOpenSite, [&] { ShellOpen("http://" + std::string(address)); });
}

void MainWindow::Load() {
  shell_.errors.GuardVoid(kTraceLoad, [&] {
    int left = static_cast<int>(shell_.settings.ReadNumber("MDILeft"));
    int top = static_cast<int>(shell_.settings.ReadNumber("MDITop"));
    QPoint place = pos();
    if (left > -1) place.setX(left / kTwipsPerPixel);
    if (top > -1) place.setY(top / kTwipsPerPixel);
    move(place);
    int state = static_cast<int>(shell_.settings.ReadNumber("MDIState"));
    if (state == 1) setWindowState(Qt::WindowMinimized);
    if (state == 2) setWindowState(Qt::WindowMaximized);

    MnuMenu->setTitle(Caption(shell_, TextId::Menu));
    MnuAfficherMenu->setText(Caption(shell_, TextId::ShowMenu));
    MnuRecherche->setText(Caption(shell_, TextId::FindKey));
    MnuPriority->setText(Caption(shell_, TextId::Priority));
    MnuQuitter->setText(Caption(shell_, TextId::QuitKey));
    MnuAPropos->setText(Caption(shell_, TextId::AboutZentrova));

    shell_.ProgramVersion = ZentrovaVersion();
    setWindowTitle(QString::fromStdString("Zentrova " + shell_.ProgramVersion));
    host_.windows.Show(given_names::kMenuPanel);
    QApplication::processEvents();
    if (host_.CheckDataUpdateAtStart) host_.CheckDataUpdateAtStart();
  });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The running operation lives in a handler of one of these windows.
  if (LongOperation::Running()) {
    event->ignore();
    return;
  }
  shell_.errors.GuardVoid(kTraceCloseRequest, [&] { CloseSearchWindowForGood(shell_, host_); });
  // The other windows save their own settings as they close.
  host_.windows.CloseAll();
  area_->closeAllSubWindows();
  Unload();
  event->accept();
}

void MainWindow::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  shell_.errors.GuardVoid(kTraceUnload, [&] {
    QRect frame = isMaximized() || isMinimized() ? normalGeometry() : frameGeometry();
    int state = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    shell_.settings.WriteSetting("Language", LanguageNumber(shell_.texts.language));
    shell_.settings.WriteSetting("MDILeft", frame.x() * kTwipsPerPixel);
    shell_.settings.WriteSetting("MDITop", frame.y() * kTwipsPerPixel);
    shell_.settings.WriteSetting("MDIState", state);
  });
  shell_.folder.DeleteTempFolder(shell_.errors);
}

}  // namespace zentrova
