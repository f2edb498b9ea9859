// What only a window manager shows: after a click on the main window's workspace
// and after a closed message box, the menu panel and a tool window are still in
// view, and the windows owned by the main window stay above it. Runs the real
// main window on a private X display under openbox, at 1280x800.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <sstream>
#include <thread>

#include "app/main_window.h"
#include "platform/process_runner.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/hosted_window.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"
#include "support/x_session.h"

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
    Run(100ms);
  }

  // Turns the event loop for a while, so the window manager and the windows settle.
  static void Run(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      std::this_thread::sleep_for(10ms);
    }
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
  // Waits until the widget is on the screen, or the time is up.
  static bool ShownWithin(QWidget* widget, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (OnScreen(widget)) return true;
      Run(50ms);
    }
    return OnScreen(widget);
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
      auto r = platform::RunAndWait({xdotool.string(),
                                     {"mousemove", std::to_string(spot.x()), std::to_string(spot.y()), "click", "1"},
                                     {},
                                     {}});
      ASSERT_TRUE(r.Succeeded()) << r.error;
    } else {
      main->raise();
      main->activateWindow();
    }
    Run(400ms);
  }

  // Shows a message box from `asker` and closes it after `whileShown` looked at it.
  void AskAndClose(QWidget* asker, const std::function<void(QWidget* box)>& whileShown) {
    QTimer::singleShot(400, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (box) whileShown(box);
      if (box) box->close();
    });
    MsgBox(asker, "Do you want to download the pack ?", MsgButtons::YesNo, MsgIcon::Question);
    Run(400ms);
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
  ASSERT_TRUE(ShownWithin(panel)) << "the panel is drawn on the screen";
  ASSERT_TRUE(ShownWithin(tool));
  EXPECT_TRUE(main->isMaximized());

  ClickWorkspace();
  EXPECT_TRUE(ShownWithin(panel, 1s)) << "a click on the workspace buried the panel";
  EXPECT_TRUE(ShownWithin(tool, 1s)) << "a click on the workspace buried the tool window";

  bool boxAbove = false;
  AskAndClose(tool, [&](QWidget* box) { boxAbove = Above(box, main.get()); });
  EXPECT_TRUE(boxAbove) << "the message box shows above the frame";
  EXPECT_TRUE(ShownWithin(panel, 1s)) << "a closed message box buried the panel";
  EXPECT_TRUE(ShownWithin(tool, 1s)) << "a closed message box buried the tool window";
}

TEST_F(WindowStacking, TheProgressWindowStaysAboveTheFrameAndAQuestionComesAboveIt) {
  main->findChild<QAction*>("MnuPriority")->trigger();
  QWidget* tool = main->windows().Loaded(given_names::kPriorityWindow);
  ASSERT_NE(tool, nullptr);
  LongOperation operation(*shell, tool, "Downloading...");
  QWidget* progress = ProgressWindow::Loaded();
  ASSERT_NE(progress, nullptr);
  ASSERT_TRUE(ShownWithin(progress));

  ClickWorkspace();
  EXPECT_TRUE(Above(progress, main.get())) << "a click on the frame buried the progress window";
  EXPECT_TRUE(ShownWithin(progress, 1s));

  bool boxAboveProgress = false;
  AskAndClose(tool, [&](QWidget* box) {
    Run(200ms);
    boxAboveProgress = Above(box, progress) && OnScreen(box);
  });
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
  ASSERT_TRUE(ShownWithin(working));
  working->findChild<QLineEdit*>("Text1")->setFocus();
  Run(200ms);
  {
    LongOperation operation(*shell, working, "Zip all");
    Run(300ms);
  }
  QTimer::singleShot(400, [] { DoneDialog::Loaded()->findChild<QPushButton*>("Command1")->click(); });
  ShowDone(*shell, false, "No folder has been found.", {}, 16);
  Run(400ms);
  EXPECT_EQ(main->area()->activeSubWindow(), WindowFrame(working));
  EXPECT_TRUE(ShownWithin(working, 1s)) << "the window of the operation went behind another";
}

TEST_F(WindowStacking, EveryWindowOpensWhollyOnTheScreen) {
  shell->settings.WriteSetting(settings_keys::kMenuPanelTop, -300 * 15);
  shell->settings.WriteSetting(settings_keys::kProgressWindowTop, (kScreenHeight + 100) * 15);
  main->windows().Unload(given_names::kMenuPanel);
  Run(100ms);
  QWidget* panel = main->windows().Show(given_names::kMenuPanel);
  ASSERT_NE(panel, nullptr);
  LongOperation operation(*shell, nullptr, "work");
  ASSERT_TRUE(ShownWithin(panel));
  ASSERT_TRUE(ShownWithin(ProgressWindow::Loaded()));
  const QRect screen(0, 0, kScreenWidth, kScreenHeight);
  EXPECT_TRUE(main->area()->rect().contains(WindowFrame(panel)->geometry()));
  EXPECT_TRUE(screen.contains(QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size())));
  EXPECT_TRUE(screen.contains(ProgressWindow::Loaded()->frameGeometry()))
      << "with its title bar: " << ProgressWindow::Loaded()->frameGeometry().y();
}

}  // namespace
}  // namespace zentrova
