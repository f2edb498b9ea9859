// Every window of both programs shown headless, in each interface language and in
// the states that show or hide controls: no two visible controls cover each other,
// no control runs past its parent, every caption fits its control, and every
// window fits the room a 1280x800 desktop leaves.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "app/install_windows.h"
#include "app/main_window.h"
#include "database/game_database.h"
#include "downloads/site_addresses.h"
#include "export/ui/list_window.h"
#include "filetasks/ui/artwork_window.h"
#include "maintenance/ui/database_window.h"
#include "search/search_fixture.h"
#include "search/ui/game_sheet_window.h"
#include "search/ui/search_window.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/about_dialog.h"
#include "shell/ui/done_closer.h"
#include "shell/ui/done_dialog.h"
#include "shell/ui/language_dialog.h"
#include "shell/ui/path_wizard_window.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/ui_test_support.h"
#include "shell/ui/unzip_window.h"
#include "shell/ui/window_utilities.h"
#include "ui/layout_faults.h"
#include "viewer/ui/sheet_window.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_run.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// The headless screen is the desktop the windows must fit: 1280x800. Set before
// the application starts, so every test of this program sees it.
class DesktopScreen : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen") != "offscreen") return;
    config_.Write("screen.json", R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280, "height": 800,)"
                                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + (config_ / "screen.json").c_str());
  }

 private:
  testing::TempDir config_;
};
[[maybe_unused]] ::testing::Environment* const kDesktopScreen = ::testing::AddGlobalTestEnvironment(new DesktopScreen);

// Zentrova as it runs, on the search fixture's program folder, with every window
// registered as the program registers them.
class Program {
 public:
  explicit Program(UiLanguage language)
      : fixture(language), sites(fixture.dir / "Zentrova.url.inf", fixture.dir / "maws.inf", nullptr) {
    testing::WriteSearchProgramFolder(fixture.dir);
    sites.LoadUrlFile();
    main = std::make_unique<MainWindow>(*fixture.shell);
    InstallToolWindows(main->host(), *fixture.shell, database, sites);
    main->host().CheckDataUpdateAtStart = nullptr;
    main->Load();
    main->show();
  }
  ~Program() {
    fixture.shell->SearchWindowClosesForGood = true;
    main->windows().CloseAll();
    ShellFixture::Settle();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  template <class T = QWidget>
  T* Show(const char* name) {
    auto* window = qobject_cast<T*>(main->windows().Show(name));
    ShellFixture::Settle();
    return window;
  }
  ShellState& shell() { return *fixture.shell; }

  ShellFixture fixture;
  GameDatabase database;
  SiteAddresses sites;
  std::unique_ptr<MainWindow> main;
};

// Answers every message box as it opens (a window may say that its list could not
// be loaded), so the walk goes on; the window stays as it is then.
class MessageBoxCloser {
 public:
  MessageBoxCloser() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

// A path as long as real ones get.
constexpr char kLongPath[] =
    "/home/someone/games/arcade/emulators/mame/configuration/artwork/flyers/collection/galforce.png";

// Records the faults of a window in one of its states.
using Check = std::function<void(const QWidget& window, const QString& state)>;

struct WindowCase {
  const char* window;
  std::function<void(Program& program, const Check& check)> walk;
};

// A registered window shown as it opens.
WindowCase Opened(const char* name) {
  return {name, [name](Program& program, const Check& check) {
            QWidget* window = program.Show(name);
            ASSERT_NE(window, nullptr) << name;
            check(*window, "as it opens");
          }};
}

// Each page of a window with pages, shown by `show`.
template <class W>
void CheckPages(W& window, int pages, void (W::*show)(int), const Check& check) {
  for (int page = 0; page < pages; ++page) {
    (window.*show)(page);
    check(window, QString("page %1").arg(page));
  }
}

// Where each shown control of a window is, in the window's coordinates.
std::map<const QWidget*, QRect> Places(const QWidget& window) {
  std::map<const QWidget*, QRect> places;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    if (control->isVisible()) places[control] = QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
  }
  return places;
}

// A change that hides some controls leaves the others where they were, each
// caption beside its box.
void ExpectUnmoved(const std::map<const QWidget*, QRect>& before, const QWidget& window, const char* change) {
  for (const auto& [control, place] : Places(window)) {
    auto was = before.find(control);
    if (was == before.end()) continue;
    auto text = [](QRect r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    EXPECT_EQ(text(place), text(was->second)) << control->objectName().toStdString() << " moved on " << change;
  }
}

const WindowCase kWindowCases[] = {
    Opened(given_names::kMenuPanel),
    Opened(given_names::kOptionsWindow),
    Opened(given_names::kPriorityWindow),
    Opened(given_names::kAboutDialog),
    Opened(given_names::kTranslationWindow),
    Opened(given_names::kDataUpdateWindow),
    Opened(given_names::kNewVersionNotice),
    Opened(given_names::kRomZipWindow),
    Opened(given_names::kCopyTaskWindow),
    Opened(given_names::kCategoryIniWindow),
    Opened(given_names::kFolderScanWindow),
    Opened(given_names::kXmlToListWindow),
    Opened(given_names::kLayoutsWindow),
    Opened(given_names::kExpertLayoutsWindow),
    {"expert layouts window kept from a larger screen",
     [](Program& program, const Check& check) {
       program.shell().settings.WriteSetting(settings_keys::kExpertLayoutsWindowWidth, 1600 * kTwipsPerPixel);
       program.shell().settings.WriteSetting(settings_keys::kExpertLayoutsWindowHeight, 1000 * kTwipsPerPixel);
       QWidget* window = program.Show(given_names::kExpertLayoutsWindow);
       ASSERT_NE(window, nullptr);
       check(*window, "at the size kept");
     }},
    {"database window",
     [](Program& program, const Check& check) {
       auto* window = program.Show<DatabaseWindow>(given_names::kDatabaseWindow);
       ASSERT_NE(window, nullptr);
       CheckPages(*window, DatabaseWindow::kPageCount, &DatabaseWindow::ShowPage, check);
     }},
    {"search window",
     [](Program& program, const Check& check) {
       auto* window = program.Show<SearchWindow>(given_names::kSearchWindow);
       ASSERT_NE(window, nullptr);
       check(*window, "as it opens");
       std::map<const QWidget*, QRect> before = Places(*window);
       window->OnHtmlCheck();
       check(*window, "HTML unticked");
       ExpectUnmoved(before, *window, "unticking HTML");
       window->OnSwitchPicker();
       check(*window, "title picker");
     }},
    {"game sheet",
     [](Program& program, const Check& check) {
       // The program's own sheet, not the HTML page that a box never saved asks for.
       program.shell().settings.WriteSetting(settings_keys::kSearchWindowHtml, "");
       auto* search = program.Show<SearchWindow>(given_names::kSearchWindow);
       ASSERT_NE(search, nullptr);
       search->findChild<QComboBox*>("Combo14")->setEditText("galforce - ");
       search->ShowRomPicked();
       ASSERT_FALSE(search->OpenSheets().empty());
       auto* sheet = qobject_cast<GameSheetWindow*>(search->OpenSheets().back());
       ASSERT_NE(sheet, nullptr);
       CheckPages(*sheet, 3, &GameSheetWindow::ShowSheetPage, check);
     }},
    {"list window",
     [](Program& program, const Check& check) {
       auto* window = program.Show<ListWindow>(given_names::kListWindow);
       ASSERT_NE(window, nullptr);
       CheckPages(*window, 3, &ListWindow::ShowListPage, check);
       window->UpdateImageOptions();
       check(*window, "copying the artwork");
     }},
    {"artwork window",
     [](Program& program, const Check& check) {
       auto* window = program.Show<ArtworkWindow>(given_names::kArtworkWindow);
       ASSERT_NE(window, nullptr);
       check(*window, "choices");
       testing::DoneCloser closer;
       for (int task = 0; task < 2; ++task) {
         window->OnPrepareTask(task);
         check(*window, QString("task %1").arg(task));
         window->OnBack();
       }
     }},
    {"path wizard",
     [](Program& program, const Check& check) {
       PathDialogs dialogs;
       dialogs.Folder = [](QWidget*, std::string_view current, std::string_view, bool) { return std::string(current); };
       PathWizardWindow wizard(program.shell(), WizardPlaces{{"/nowhere/mame"}, "/home/u/mame/", "/home/u", {}, {}},
                               dialogs);
       wizard.Load();
       wizard.show();
       for (int step = 0; step <= 8; ++step) {
         check(wizard, QString("step %1").arg(step));
         wizard.OnContinue();
       }
     }},
    {"language dialog",
     [](Program& program, const Check& check) {
       LanguageDialog dialog(program.shell());
       dialog.Load(false);
       dialog.show();
       check(dialog, "as it opens");
     }},
    {"system summary",
     [](Program& program, const Check& check) {
       auto* about = program.Show<AboutDialog>(given_names::kAboutDialog);
       ASSERT_NE(about, nullptr);
       about->ShowSystemSummary();
       ASSERT_NE(about->SummaryBox(), nullptr);
       check(*about->SummaryBox(), "as it opens");
     }},
    {"done dialog",
     [](Program& program, const Check& check) {
       // What the windows tell there: the word of the table, a missing file's
       // path, a list of failures.
       const std::string path = kLongPath;
       std::string failures;
       for (int i = 0; i < 12; ++i) failures += "Cannot move /roms/game" + std::to_string(i) + ".zip: no room left\n";
       for (const std::string& text :
            {std::string(), program.shell().texts(TextId::DatabaseDoesntExist) + "\r\n" + path, failures}) {
         ShowDone(program.shell(), true, text);
         ASSERT_NE(DoneDialog::Loaded(), nullptr);
         check(*DoneDialog::Loaded(), QString::fromStdString(text.substr(0, 30)));
         auto* message = DoneDialog::Loaded()->findChild<QScrollArea*>();
         ASSERT_NE(message, nullptr);
         EXPECT_FALSE(message->verticalScrollBar()->isVisible()) << "a message the screen has room for never scrolls";
       }
       DoneDialog::Loaded()->close();
     }},
    {"progress window",
     [](Program& program, const Check& check) {
       ProgressWindow* window =
           ProgressWindow::Show(program.shell(), program.shell().texts(TextId::CreateNotesTxtFile));
       ASSERT_NE(window, nullptr);
       check(*window, "as it opens");
       // The steps of a long run name their files and addresses.
       for (const QString& step : {QString(kLongPath), "Copying " + QString(kLongPath) + " to " + QString(kLongPath)}) {
         window->SetMessage(step);
         check(*window, step.left(30));
         EXPECT_EQ(window->findChild<QLabel*>("Label1")->toolTip().toStdString(), step.toStdString())
             << "the whole step stays at hand";
         QString shown = window->findChild<QLabel*>("Label1")->text();
         EXPECT_TRUE(shown.startsWith(step.left(8)) &&
                     (shown.endsWith("galforce.png") || shown.endsWith(QChar(0x2026))))
             << shown.toStdString() << ": a path keeps its two ends";
       }
       ProgressWindow::Unload();
     }},
    {"unzip window",
     [](Program&, const Check& check) {
       UnzipWindow window;
       window.show();
       for (const char* status : {"roms/galforce.zip", kLongPath}) {
         window.ShowStatus(status);
         check(window, status);
       }
     }},
};

// The application's font for a test's lifetime, `scale` times the usual one.
class ScaledFont {
 public:
  explicit ScaledFont(double scale) : usual_((testing::App(), QApplication::font())) {
    QFont scaled = usual_;
    scaled.setPointSizeF(usual_.pointSizeF() * scale);
    QApplication::setFont(scaled);
  }
  ~ScaledFont() { QApplication::setFont(usual_); }
  ScaledFont(const ScaledFont&) = delete;
  ScaledFont& operator=(const ScaledFont&) = delete;

 private:
  QFont usual_;
};

// In each language, at the usual font and at one a fifth larger, as desktops set it.
TEST(WindowLayout, NoControlOverlapsOrCutsAndEveryWindowFitsTheDesktop) {
  for (double fontScale : {1.0, 1.2}) {
    ScaledFont font(fontScale);
    for (UiLanguage language : {UiLanguage::French, UiLanguage::English}) {
      const char* languageName = language == UiLanguage::French ? "French" : "English";
      for (const WindowCase& window : kWindowCases) {
        SCOPED_TRACE(std::string(window.window) + " in " + languageName + " at a font of " +
                     std::to_string(QApplication::font().pointSizeF()) + " points");
        Program program(language);
        MessageBoxCloser closer;
        window.walk(program, [](const QWidget& shown, const QString& state) {
          ShellFixture::Settle();
          QStringList faults = testing::LayoutFaults(shown);
          EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
        });
      }
    }
  }
}

// The main window holds the others: it has the whole screen but its title bar.
TEST(WindowLayout, TheMainWindowFitsTheScreen) {
  Program program(UiLanguage::English);
  QStringList faults = testing::LayoutFaults(*program.main, QSize(1280, 800 - 32));
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// The viewer's window: at the size its settings ask for, at a size kept from a
// larger screen, and on its own, when the desktop maximises it.
TEST(WindowLayout, TheViewerWindowFitsTheScreen) {
  testing::App();
  QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  ASSERT_EQ(screen, QSize(1280, 800));
  QSize room(screen.width(), screen.height() - 32);
  struct Case {
    std::vector<std::string> arguments;  // none: the usage text
    const char* settings;
  } cases[] = {
      {{"pacman"}, ""},
      {{"pacman"}, "Width=700\r\nHeight=500\r\n"},
      {{"pacman"}, "Width=1600\r\nHeight=1000\r\n"},
      {{}, "Width=1600\r\nHeight=1000\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arguments.empty() ? "usage " : "pacman ") + c.settings);
    testing::TempDir dir;
    viewer::testing::CopyViewerFixture(dir.path());
    dir.Write("Zvette.inf", c.settings);
    viewer::ViewerLog log(dir / "Zvette.Log.txt");
    viewer::StartOutcome start = viewer::StartViewerRun(c.arguments, dir.path(), log);
    ASSERT_TRUE(start.showWindow) << dir.Read("Zvette.Log.txt");
    viewer::SheetWindow window(std::move(start.run), log);
    window.show();
    ShellFixture::Settle();
    QStringList faults = testing::LayoutFaults(window, window.isMaximized() ? screen : room);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  }
}

}  // namespace
}  // namespace zentrova
