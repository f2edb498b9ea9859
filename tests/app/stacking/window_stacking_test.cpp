// What only a window manager shows: after a click on the main window's workspace
// and after a closed message box, the menu panel and a tool window are still in
// view, the windows owned by the main window stay above it, and a tool window at
// work stays in front of the panel. Runs the real main window on a private X
// display under openbox, at 1280x800.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <sstream>

#include "app/main_window.h"
#include "frontend/ui/layouts/simple_layouts_window.h"
#include "platform/process_runner.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/hosted_window.h"
#include "shell/ui/unzip_window.h"
#include "support/http_test_server.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "support/x_session.h"
#include "zip/crafted_zip.h"

// fontconfig and the desktop bus library that the X platform loads keep their
// caches until the process ends; the leak checker of the sanitizer build is told so.
extern "C" __attribute__((weak, used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libdbus-1\n";
}

namespace zentrova {
namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

class WindowStacking : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    session_ = new testing::XSession(kScreenWidth, kScreenHeight);
    if (!session_->Running()) return;
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    static int argc = 1;
    static char name[] = "window_stacking_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
    delete session_;
    session_ = nullptr;
  }

  void SetUp() override {
    if (!session_->Running()) GTEST_SKIP() << session_->why;
    dir.Write("Zentrova.inf",
              testing::SettingsText({{settings_keys::kLanguage, "1"}, {settings_keys::kMainWindowState, "2"}}));
    shell = std::make_unique<ShellState>(dir.path(), [](const std::filesystem::path&) {});
    shell->settings.LoadSettings();
    shell->texts.language = UiLanguage::English;
    shell->texts.LoadLanguage(dir.path(), shell->settings, &shell->errors);
    main = std::make_unique<MainWindow>(*shell);
    main->Load();
    main->show();
  }
  void TearDown() override {
    if (!main) return;
    main->close();
    main.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  // Turns the event loop until `holds`, a sign of the state the test needs (the
  // window manager answers in its own time), or the sign limit passes.
  template <class Sign>
  static bool TurnUntil(Sign holds) {
    return testing::WaitUntil([&] {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      return holds();
    });
  }

  // True when the screen shows the widget as it draws itself: nothing covers it.
  static bool OnScreen(QWidget* widget) {
    if (!widget || !widget->isVisible()) return false;
    const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect place(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    if (screen.size() != drawn.size() || drawn.isNull()) return false;
    qint64 same = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) same += drawn.pixel(x, y) == screen.pixel(x, y);
    return same * 10 >= qint64{drawn.width()} * drawn.height() * 9;
  }
  // Waits until the widget is on the screen: false when it stays covered.
  static bool Shown(QWidget* widget) {
    return TurnUntil([&] { return OnScreen(widget); });
  }

  // The window manager's stacking order, bottom first.
  static std::vector<unsigned long> Stacking() {
    std::string text = testing::XSession::RootProperty("_NET_CLIENT_LIST_STACKING");
    std::vector<unsigned long> ids;
    size_t at = text.find('#');
    while (at != std::string::npos && (at = text.find("0x", at)) != std::string::npos) {
      ids.push_back(std::stoul(text.substr(at), nullptr, 16));
      at += 2;
    }
    return ids;
  }
  // True while the window manager lists the window `id`.
  static bool Listed(WId id) {
    const auto ids = Stacking();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  // True when `upper` is stacked above `lower` by the window manager.
  static bool Above(QWidget* upper, QWidget* lower) {
    const auto ids = Stacking();
    auto find = [&](QWidget* w) { return std::find(ids.begin(), ids.end(), w->winId()) - ids.begin(); };
    const auto up = find(upper), low = find(lower);
    return up < static_cast<long>(ids.size()) && low < static_cast<long>(ids.size()) && up > low;
  }

  // A click on a free spot of the workspace, through the X server when xdotool is
  // there; otherwise the frame is raised and activated as a click does.
  void ClickWorkspace() {
    QMdiArea* area = main->area();
    const QPoint spot = area->mapToGlobal(area->contentsRect().bottomRight() - QPoint(30, 30));
    for (QMdiSubWindow* sub : area->subWindowList()) {
      ASSERT_FALSE(sub->isVisible() && sub->frameGeometry().contains(area->viewport()->mapFromGlobal(spot)))
          << "the spot is free";
    }
    const auto xdotool = platform::FindExecutable("xdotool");
    if (!xdotool.empty()) {
      // The window manager acts on a click before it hands it on: once the
      // program has the press, the window manager has done its part.
      PressWatch press;
      auto r = platform::RunAndWait({xdotool.string(),
                                     {"mousemove", std::to_string(spot.x()), std::to_string(spot.y()), "click", "1"},
                                     {},
                                     {}});
      ASSERT_TRUE(r.Succeeded()) << r.error;
      ASSERT_TRUE(TurnUntil([&] { return press.seen; })) << "the click never reached the program";
    } else {
      main->raise();
      main->activateWindow();
      ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == main.get(); }));
    }
  }

  // Notes a mouse button press that the X server hands the program, as it comes:
  // also one for a window that a running operation blocks, which the toolkit
  // then drops.
  struct PressWatch : QAbstractNativeEventFilter {
    PressWatch() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~PressWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
      if (type != "xcb_generic_event_t") return false;
      // A core ButtonPress (code 4), or the input extension's XI_ButtonPress (4)
      // in a generic event (code 35, its type at byte 8) as the toolkit selects
      // them; the top bit of the code marks a sent event.
      const auto* bytes = static_cast<const unsigned char*>(message);
      const unsigned code = bytes[0] & 0x7fu;
      const unsigned extensionType = bytes[8] | (bytes[9] << 8);
      seen = seen || code == 4 || (code == 35 && extensionType == 4);
      return false;
    }
    bool seen = false;
  };

  // While a modal window runs: once the window `find` gives is drawn on the
  // screen, `act` runs on it and must close it. One that is never drawn is
  // closed unseen when the sign limit passes. `id` names it for the window manager.
  class OnScreenWatch {
   public:
    OnScreenWatch(std::function<QWidget*()> find, std::function<void(QWidget*)> act)
        : end_(std::chrono::steady_clock::now() + testing::kSignLimit) {
      timer_.setInterval(10);
      QObject::connect(&timer_, &QTimer::timeout, [this, find = std::move(find), act = std::move(act)] {
        QWidget* window = find();
        if (!window || !window->isVisible()) return;
        drawn = OnScreen(window);
        if (!drawn && std::chrono::steady_clock::now() < end_) return;
        timer_.stop();
        id = window->winId();
        if (drawn) {
          act(window);
        } else {
          window->close();
        }
      });
      timer_.start();
    }
    bool drawn = false;
    WId id = 0;

   private:
    std::chrono::steady_clock::time_point end_;
    QTimer timer_;
  };

  // Shows a message box from `asker`; once it is on the screen `whileShown`
  // looks at it and it is closed. Returns once the window manager has let it go.
  void AskAndClose(QWidget* asker, const std::function<void(QWidget* box)>& whileShown) {
    OnScreenWatch watch([] { return QApplication::activeModalWidget(); },
                        [&](QWidget* box) {
                          whileShown(box);
                          box->close();
                        });
    MsgBox(asker, "Do you want to download the pack ?", MsgButtons::YesNo, MsgIcon::Question);
    EXPECT_TRUE(watch.drawn) << "the message box never showed on the screen";
    EXPECT_TRUE(TurnUntil([&] { return !Listed(watch.id); }));
  }

  testing::TempDir dir;
  std::unique_ptr<ShellState> shell;
  std::unique_ptr<MainWindow> main;

  static inline testing::XSession* session_ = nullptr;
  static inline QApplication* app_ = nullptr;
};

TEST_F(WindowStacking, ThePanelAndAToolWindowStayInViewAfterAClickOnTheFrameAndAClosedMessageBox) {
  QWidget* panel = main->windows().Loaded(given_names::kMenuPanel);
  ASSERT_NE(panel, nullptr);
  main->findChild<QAction*>("MnuPriority")->trigger();
  QWidget* tool = main->windows().Loaded(given_names::kPriorityWindow);
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(Shown(panel)) << "the panel is drawn on the screen";
  ASSERT_TRUE(Shown(tool));
  EXPECT_TRUE(main->isMaximized());

  ClickWorkspace();
  EXPECT_TRUE(Shown(panel)) << "a click on the workspace buried the panel";
  EXPECT_TRUE(Shown(tool)) << "a click on the workspace buried the tool window";

  bool boxAbove = false;
  AskAndClose(tool, [&](QWidget* box) { boxAbove = Above(box, main.get()); });
  EXPECT_TRUE(boxAbove) << "the message box shows above the frame";
  EXPECT_TRUE(Shown(panel)) << "a closed message box buried the panel";
  EXPECT_TRUE(Shown(tool)) << "a closed message box buried the tool window";
}

TEST_F(WindowStacking, TheProgressWindowStaysAboveTheFrameAndAQuestionComesAboveIt) {
  main->findChild<QAction*>("MnuPriority")->trigger();
  QWidget* tool = main->windows().Loaded(given_names::kPriorityWindow);
  ASSERT_NE(tool, nullptr);
  LongOperation operation(*shell, tool, "Downloading...");
  QWidget* progress = ProgressWindow::Loaded();
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(Shown(progress));

  ClickWorkspace();
  EXPECT_TRUE(Above(progress, main.get())) << "a click on the frame buried the progress window";
  EXPECT_TRUE(Shown(progress));

  bool boxAboveProgress = false;
  AskAndClose(tool, [&](QWidget* box) { boxAboveProgress = Above(box, progress) && OnScreen(box); });
  EXPECT_TRUE(boxAboveProgress) << "the question shows above the progress window";
}

TEST_F(WindowStacking, AToolWindowStaysInFrontAfterItsOperationAndItsDoneMessage) {
  // A large window behind, next in the keyboard's order; then the window the
  // user works in, its focus in a box as when a button starts the operation.
  auto plainWindow = [this](const char* name, QRect place) {
    main->windows().Register(name, [this, place] {
      auto* window = new QWidget(main.get(), Qt::Window);
      window->setAttribute(Qt::WA_DeleteOnClose);
      window->setGeometry(place);
      (new QLineEdit(window))->setObjectName("Text1");
      return window;
    });
    return main->windows().Show(name);
  };
  plainWindow(given_names::kSearchWindow, {0, 0, 900, 600});
  QWidget* working = plainWindow(given_names::kRomZipWindow, {60, 60, 320, 200});
  ASSERT_TRUE(Shown(working));
  QLineEdit* box = working->findChild<QLineEdit*>("Text1");
  box->setFocus();
  ASSERT_TRUE(TurnUntil([&] { return box->hasFocus(); }));
  {
    LongOperation operation(*shell, working, "Zip all");
    ASSERT_TRUE(Shown(ProgressWindow::Loaded()));
  }
  OnScreenWatch done([] { return static_cast<QWidget*>(DoneDialog::Loaded()); },
                     [](QWidget* dialog) { dialog->findChild<QPushButton*>("Command1")->click(); });
  ShowDone(*shell, false, "No folder has been found.", {}, 16);
  ASSERT_TRUE(done.drawn) << "the done message never showed on the screen";
  ASSERT_TRUE(TurnUntil([&] { return !Listed(done.id); }));
  EXPECT_TRUE(TurnUntil([&] { return main->area()->activeSubWindow() == WindowFrame(working); }))
      << "another window became the active one";
  EXPECT_TRUE(Shown(working)) << "the window of the operation went behind another";
}

// An install unzips while its operation's progress window shows: both open
// centred on the frame on a first run, yet the unzip window opens beside the
// progress window, and the screen shows each of them whole.
TEST_F(WindowStacking, TheUnzipWindowOpensBesideTheProgressWindow) {
  shell->FirstLaunch = true;
  main->findChild<QAction*>("MnuPriority")->trigger();
  QWidget* tool = main->windows().Loaded(given_names::kPriorityWindow);
  ASSERT_NE(tool, nullptr);
  LongOperation operation(*shell, tool, "Downloading...");
  QWidget* progress = ProgressWindow::Loaded();
  ASSERT_TRUE(Shown(progress));

  testing::CraftedZip zip;
  zip.entries.push_back({.name = "pacman/pacman.lay", .data = "<mamelayout/>"});
  const std::string archive = dir.Write("pacman.zip", zip.Build()).string();
  Progress unzipProgress;
  UnzipService service(dir.path(), unzipProgress, nullptr);
  UseUnzipWindow(service, main.get());
  bool seen = false;
  unzipProgress.SetYieldHook(
      [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
          auto* unzip = qobject_cast<UnzipWindow*>(window);
          if (seen || !unzip || !unzip->isVisible()) continue;
          seen = true;
          const QRect screen(0, 0, kScreenWidth, kScreenHeight);
          EXPECT_TRUE(Shown(unzip)) << "the unzip window is covered";
          EXPECT_TRUE(Shown(progress)) << "the unzip window covers the progress window";
          EXPECT_FALSE(unzip->frameGeometry().intersects(progress->frameGeometry()))
              << "unzip window " << unzip->frameGeometry().y() << " to " << unzip->frameGeometry().bottom()
              << ", progress window " << progress->frameGeometry().y() << " to " << progress->frameGeometry().bottom();
          EXPECT_TRUE(screen.contains(unzip->frameGeometry()));
          EXPECT_TRUE(screen.contains(progress->frameGeometry()));
        }
      },
      std::chrono::milliseconds(0));
  EXPECT_TRUE(service.UnzipArchive(archive, (dir / "layouts").string(), false).ok);
  EXPECT_TRUE(seen) << "the unzip window never showed";
}

TEST_F(WindowStacking, EveryWindowOpensWhollyOnTheScreen) {
  shell->settings.WriteSetting(settings_keys::kMenuPanelTop, -300 * 15);
  shell->settings.WriteSetting(settings_keys::kProgressWindowTop, (kScreenHeight + 100) * 15);
  main->windows().Unload(given_names::kMenuPanel);
  ASSERT_TRUE(TurnUntil([&] {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return main->windows().Loaded(given_names::kMenuPanel) == nullptr;
  })) << "the panel is gone, to open anew from its settings";
  QWidget* panel = main->windows().Show(given_names::kMenuPanel);
  ASSERT_NE(panel, nullptr);
  LongOperation operation(*shell, nullptr, "work");
  ASSERT_TRUE(Shown(panel));
  ASSERT_TRUE(Shown(ProgressWindow::Loaded()));
  const QRect screen(0, 0, kScreenWidth, kScreenHeight);
  EXPECT_TRUE(main->area()->rect().contains(WindowFrame(panel)->geometry()));
  EXPECT_TRUE(screen.contains(QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size())));
  EXPECT_TRUE(screen.contains(ProgressWindow::Loaded()->frameGeometry()))
      << "with its title bar: " << ProgressWindow::Loaded()->frameGeometry().y();
}

// The simple layouts window, opened from the menu bar with the panel still
// shown, installs every missing layout: from the folder's question to the end of
// the run, with the unzip window coming and going, the window at work stays in
// front of the panel and its running log in view.
TEST_F(WindowStacking, TheSimpleLayoutsWindowStaysInFrontOfThePanelWhileItInstalls) {
  testing::HttpTestServer server;
  std::atomic<bool> listed{false};
  server.Route("/atomic/layouts.txt", [&](int s) {
    // The list comes once the test has looked at the windows during the run.
    testing::WaitUntil([&] { return listed.load(); });
    const std::string body = "pacman;Pac-Man;Alice;12/03/05;;" + server.Url("/zips/") + ";;;;mame\r\n";
    testing::HttpTestServer::SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                            "\r\nConnection: close\r\n\r\n" + body);
  });
  testing::CraftedZip zip;
  zip.entries.push_back({.name = "pacman/pacman.lay", .data = "<mamelayout/>"});
  server.Respond("/zips/pacman.zip", 200, zip.Build());
  UseUnzipWindow(shell->unzip, main.get());
  const std::filesystem::path layouts = dir / "front" / "layouts";
  std::filesystem::create_directories(layouts);
  // The folder is asked in a window of its own that the user answers.
  LayoutDialogs dialogs;
  dialogs.Folder = [&](QWidget* owner, std::string_view, std::string_view) {
    QDialog question(owner);
    OnScreenWatch answer([&] { return static_cast<QWidget*>(&question); }, [](QWidget* d) { d->close(); });
    question.exec();
    return layouts.string();
  };
  main->windows().Register(given_names::kLayoutsWindow, [&] {
    auto* window = new SimpleLayoutsWindow(
        LayoutLinks{*shell, main->host(), LayoutSitesFrom(server.Url(""), server.Url("")), dir / "nowine", dialogs});
    window->Load();
    return window;
  });
  QWidget* panel = main->windows().Loaded(given_names::kMenuPanel);
  ASSERT_NE(panel, nullptr);
  main->findChild<QAction*>("MnuAtomicLayouts")->trigger();
  auto* simple = qobject_cast<SimpleLayoutsWindow*>(main->windows().Loaded(given_names::kLayoutsWindow));
  ASSERT_NE(simple, nullptr);
  ASSERT_TRUE(Shown(simple));
  ASSERT_TRUE(WindowFrame(simple)->geometry().intersects(WindowFrame(panel)->geometry()))
      << "the panel and the window overlap, so one of them is covered";

  // While the run goes: where the two lie in the workspace (sub-windows of the
  // frame, so the workspace's order, not the window manager's), and once the
  // progress window shows, whether the log is on the screen.
  QWidget* log = simple->findChild<QPlainTextEdit*>("Text1");
  int looks = 0, panelInFront = 0;
  bool logLooked = false, logInView = false;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (!LongOperation::Running()) return;
    ++looks;
    const QList<QMdiSubWindow*> order = main->area()->subWindowList(QMdiArea::StackingOrder);
    panelInFront += order.indexOf(qobject_cast<QMdiSubWindow*>(WindowFrame(panel))) >
                    order.indexOf(qobject_cast<QMdiSubWindow*>(WindowFrame(simple)));
    QWidget* progress = ProgressWindow::Loaded();
    if (logLooked || !progress || !OnScreen(progress)) return;
    logLooked = true;
    logInView = OnScreen(log);
    listed = true;
  });
  look.start();
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  simple->findChild<QPushButton*>("Command1")->click();
  listed = true;
  look.stop();
  EXPECT_TRUE(std::filesystem::is_regular_file(layouts / "pacman" / "pacman.lay")) << "the run installed";
  EXPECT_TRUE(logLooked) << "the run never showed its progress window";
  EXPECT_EQ(panelInFront, 0) << "the panel came in front of the window at work, " << panelInFront << " of " << looks;
  EXPECT_TRUE(logInView) << "the running log is covered";
  EXPECT_TRUE(Shown(log)) << "the running log is covered once the run is over";
}

}  // namespace
}  // namespace zentrova
