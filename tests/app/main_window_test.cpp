/*
 * Builds the main window on a test shell and checks its menus in each language, its shortcuts, how
 * its entries open windows or the browser, and what a close does. Windows are reached by name
 * through main.windows(): Register gives the factory a name is built by, Show builds or raises it,
 * and Loaded hands back the window of that name when there is one. ShellOpenCapture and the box
 * answerers take the place of the browser and the user, so each test reads what would have been
 * opened or shown. Most tests end with CloseAll and Settle before the window goes out of scope.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <cerrno>

#include "downloads/site_addresses.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/done_closer.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/options_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/ui_test_support.h"
#include "support/full_disk.h"
#include "support/own_mounts.h"
#include "texts/platform_failure_text.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// findChild looks the object up by its object name and gives null when there is none, which the
// ASSERT_NE checks below rely on.
QMenu* Menu(const MainWindow& main, const char* name) { return main.findChild<QMenu*>(name); }
QAction* Action(const MainWindow& main, const char* name) { return main.findChild<QAction*>(name); }

// A separator is listed as "-", so the expected lists below give the menu's full shape, separators
// and all, in one comparison.
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  for (QAction* action : menu.actions()) captions << (action->isSeparator() ? "-" : action->text());
  return captions;
}

// Each language is loaded before its own main window is built, so the captions come from that
// language's texts.
TEST(MainWindow, MenusInTheirOrderWithTheTextsOfTheLanguage) {
  ShellFixture f;
  struct Case {
    UiLanguage language;
    QStringList first;
  } cases[] = {
      {UiLanguage::English,
       {"&Show menu", "&Find", "-", "&Update data", "-", "&Priority", "-", "AToMic &Layouts", "XML to List",
        "Copy tasks", "-", "&Quit"}},
      {UiLanguage::French,
       {"&Afficher menu", "&Recherche", "-", "&Update data", "-", "&Priorité", "-", "AToMic &Layouts", "XML to List",
        "Copy tasks", "-", "&Quitter"}},
  };
  // The window is closed and settled at the end of each pass, so the second language starts from a
  // fresh window.
  for (const auto& c : cases) {
    f.LoadTexts(c.language);
    MainWindow main(*f.shell);
    main.Load();
    EXPECT_EQ(Menu(main, "MnuMenu")->title(), "&Menu");
    EXPECT_EQ(Captions(*Menu(main, "MnuMenu")), c.first);
    EXPECT_EQ(Menu(main, "MnuAbout")->title(), "&?");
    QStringList second = Captions(*Menu(main, "MnuAbout"));
    // The second menu has 13 entries, and only the first four are compared; the first is the only
    // one that differs by language.
    ASSERT_EQ(second.size(), 13);
    EXPECT_EQ(second[0], c.language == UiLanguage::English ? "About Zentrova..." : "A propos de Zentrova...");
    EXPECT_EQ(second.mid(1, 3), (QStringList{"Help", "-", "Thank you to :"}));
    EXPECT_EQ(main.windowTitle(), "Zentrova 2.20");
    EXPECT_EQ(Action(main, "MnuRecherche")->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(Action(main, "MnuQuitter")->shortcut(), QKeySequence("Ctrl+Q"));
    // An application-wide context lets Ctrl+Q quit from any window the program shows, not only
    // when the main window has focus.
    EXPECT_EQ(Action(main, "MnuQuitter")->shortcutContext(), Qt::ApplicationShortcut);
    main.windows().CloseAll();
    ShellFixture::Settle();
  }
}

TEST(MainWindow, TheMenuBarFollowsALanguageChangeAtOnce) {
  ShellFixture f;
  SiteAddresses sites(f.dir / "Zentrova.url.inf", f.dir / "maws.inf", &f.shell->errors);
  MainWindow main(*f.shell);
  // The options window is registered here by hand, because it needs the site addresses this test
  // builds.
  main.windows().Register(given_names::kOptionsWindow, [&] {
    auto* options = new OptionsWindow(*f.shell, main.host(), sites);
    options->Load();
    return options;
  });
  main.Load();
  EXPECT_EQ(Action(main, "MnuRecherche")->text(), "&Find");
  auto* options = qobject_cast<OptionsWindow*>(main.windows().Show(given_names::kOptionsWindow));
  ASSERT_NE(options, nullptr);
  // Choosing Français and saving must reach the main window's menus at once, with no restart and
  // no new window.
  options->findChild<QComboBox*>("Combo1")->setCurrentText("Français");
  options->SaveOptions();
  EXPECT_EQ(Action(main, "MnuRecherche")->text(), "&Recherche");
  EXPECT_EQ(Action(main, "MnuQuitter")->text(), "&Quitter");
  main.windows().CloseAll();
  ShellFixture::Settle();
}

// Escape closes a tool window, but never the menu panel: the panel is the way
// to every window, and only a menu entry would bring it back.
TEST(MainWindow, EscapeClosesAToolWindowButNotTheMenuPanel) {
  ShellFixture f;
  MainWindow main(*f.shell);
  main.Load();
  main.show();
  struct Case {
    const char* name;
    bool closes;
  } cases[] = {{given_names::kMenuPanel, false}, {given_names::kPriorityWindow, true}};
  for (const Case& c : cases) {
    QWidget* window = main.windows().Show(c.name);
    ASSERT_NE(window, nullptr) << c.name;
    ASSERT_TRUE(window->isVisible()) << c.name;
    // A key press goes to the focused control, as Qt would send it, or to the window itself when
    // nothing in it has focus.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &escape);
    ShellFixture::Settle();
    // Once a tool window has closed, Loaded may give null, so the && stops isVisible from being
    // called on it.
    const bool shown = main.windows().Loaded(c.name) && main.windows().Loaded(c.name)->isVisible();
    EXPECT_EQ(shown, !c.closes) << c.name;
  }
  EXPECT_TRUE(main.isVisible()) << "Escape never closes the main window";
  main.windows().CloseAll();
  ShellFixture::Settle();
}

TEST(MainWindow, EntriesShowOneWindowEachAndEmptyOnesDoNothing) {
  ShellFixture f;
  MainWindow main(*f.shell);
  main.show();  // the tool windows live in its workspace
  int made = 0;
  // The counter shows how often the factory runs: a second trigger on an open window must not
  // build it again.
  main.windows().Register(given_names::kDataUpdateWindow, [&] {
    ++made;
    auto* window = new QWidget(&main, Qt::Window);
    // With delete-on-close the closed window is destroyed, so the next trigger has to call the
    // factory again and made becomes 2.
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
  });
  main.Load();
  QWidget* panel = main.windows().Loaded(given_names::kMenuPanel);
  ASSERT_NE(panel, nullptr);
  Action(main, "MnuAfficherMenu")->trigger();
  EXPECT_EQ(main.windows().Loaded(given_names::kMenuPanel), panel) << "never a second panel";
  Action(main, "MnuUpdateData")->trigger();
  Action(main, "MnuUpdateData")->trigger();
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(main.windows().Loaded(given_names::kDataUpdateWindow)->isVisible());
  main.windows().Loaded(given_names::kDataUpdateWindow)->close();
  ShellFixture::Settle();
  Action(main, "MnuUpdateData")->trigger();
  EXPECT_EQ(made, 2) << "a closed window is made anew";

  ShellOpenCapture opened;
  // Only the data update window is registered in this test, so these entries have no window to
  // show; they must open nothing and log no error.
  for (const char* empty :
       {"MnuRecherche", "MnuPriority", "MnuAtomicLayouts", "MnuXML2List", "MnuCopyTasks", "MnuAPropos", "MnuThx"}) {
    ASSERT_NE(Action(main, empty), nullptr) << empty;
    Action(main, empty)->trigger();
  }
  EXPECT_TRUE(opened.opened().empty());
  EXPECT_EQ(f.shell->errors.ErrorCount(), 0);
  main.windows().CloseAll();
  ShellFixture::Settle();
}

// Load is not called here, so the help and thanks entries work on a window that was only
// constructed.
TEST(MainWindow, HelpAndThanksOpenInTheBrowser) {
  ShellFixture f;
  MainWindow main(*f.shell);
  ShellOpenCapture opened;
  // Before html/Help.htm exists the help entry opens nothing; once the file is written it opens
  // that path.
  Action(main, "MnuHelp")->trigger();
  EXPECT_TRUE(opened.opened().empty()) << "no help page, nothing happens";
  f.dir.Write("html/Help.htm", "<html></html>");
  Action(main, "MnuHelp")->trigger();
  Action(main, "MnuTx3")->trigger();
  Action(main, "MnuTx6")->trigger();
  ASSERT_EQ(opened.opened().size(), 3u);
  EXPECT_EQ(opened.opened()[0], (f.dir / "html/Help.htm").string());
  EXPECT_EQ(opened.opened()[1], "http://" + Action(main, "MnuTx3")->text().toStdString());
  EXPECT_EQ(opened.opened()[2], "http://" + Action(main, "MnuTx6")->text().toStdString());
  for (const char* name : {"MnuTx1", "MnuTx2", "MnuTx3", "MnuTx4", "MnuTx5", "MnuTx6", "MnuTx7", "MnuTx8", "MnuTxt8"}) {
    QAction* thanks = Action(main, name);
    ASSERT_NE(thanks, nullptr) << name;
    EXPECT_FALSE(thanks->text().contains("://")) << thanks->text().toStdString();
    EXPECT_FALSE(thanks->text().isEmpty());
  }
}

TEST(MainWindow, TheGameDatabaseEntryOpensTheSecondDefaultSearchSite) {
  ShellFixture f;
  SiteAddresses sites(f.dir / "Zentrova.url.inf", f.dir / "maws.inf", &f.shell->errors);
  // InitUrlFile fills SearchSites with the defaults; at least three are needed so that index 2
  // exists.
  sites.InitUrlFile();
  ASSERT_GE(sites.SearchSites.size(), 3u);
  MainWindow main(*f.shell);
  main.Load();
  ShellOpenCapture opened;
  Action(main, "MnuTx8")->trigger();
  ASSERT_EQ(opened.opened().size(), 1u);
  const std::string host = opened.opened()[0].substr(std::string("http://").size());
  EXPECT_NE(sites.SearchSites[2].find("://" + host + "/"), std::string::npos)
      << host << " is not the host of " << sites.SearchSites[2];
  main.windows().CloseAll();
  ShellFixture::Settle();
}

TEST(MainWindow, RefusesToCloseWhileAnOperationRunsThenSavesItsPlace) {
  ShellFixture f;
  MainWindow main(*f.shell);
  main.Load();
  main.show();
  {
    // While the operation object lives, close is refused; the language setting still reads -1, so
    // the refused close wrote nothing.
    LongOperation operation(*f.shell, nullptr, "work");
    EXPECT_FALSE(main.close());
    EXPECT_EQ(f.Setting(settings_keys::kLanguage), "-1");
  }
  ShellFixture::Settle();
  // The QPointer turns null when the panel is deleted, which shows whether the panel closed along
  // with the main window.
  QPointer<QWidget> panel = main.windows().Loaded(given_names::kMenuPanel);
  // The language is changed just before the close, so the "0" read back afterwards proves that the
  // close saved the current language.
  f.shell->texts.language = UiLanguage::French;
  EXPECT_TRUE(main.close());
  ShellFixture::Settle();
  EXPECT_TRUE(panel.isNull()) << "the panel closed with the main window";
  EXPECT_EQ(f.Setting(settings_keys::kLanguage), "0");
  EXPECT_NE(f.Setting(settings_keys::kMainWindowState), "-1");
  EXPECT_NE(f.Setting(settings_keys::kMenuPanelTop), "-1") << "the panel saved its place as it closed";
  EXPECT_TRUE(f.shell->SearchWindowClosesForGood);
}

// The log that would keep it lies on the same full disk as the settings: the
// user hears of settings lost at exit in a box on the main window, which names
// the file and the system's reason in the interface's language.
TEST(MainWindow, SettingsTheDiskCannotTakeAtExitAreToldWithTheReason) {
  ShellFixture f;
  const std::string file = (f.dir / "Zentrova.inf").string();
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    // The program folder is put on a 64 KiB disk of its own; the settings file is written first
    // and the disk filled afterwards, so the save at exit fails for lack of room.
    ASSERT_TRUE(mounts.NewDisk(f.dir.path(), "size=64k,mode=0755"));
    f.dir.Write("Zentrova.inf", "Language=1\r\n");
    ASSERT_TRUE(testing::FillDisk(f.dir.path()));
    struct Case {
      UiLanguage language;
      std::string shown;
    } const cases[] = {
        {UiLanguage::English, "The settings could not be saved: " + file + "\ncannot write " + file + ": " +
                                  SystemErrorWords(UiLanguage::English, ENOSPC)},
        {UiLanguage::French, "Les réglages n'ont pas pu être enregistrés : " + file + "\nimpossible d'écrire " + file +
                                 " : " + SystemErrorWords(UiLanguage::French, ENOSPC)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.shown);
      f.LoadTexts(c.language);
      MainWindow main(*f.shell);
      main.Load();
      main.show();
      struct Seen {
        std::string text;
        QMessageBox::Icon icon;
        QWidget* parent;
      };
      std::vector<Seen> boxes;
      // The closer answers each modal box as it appears and keeps its text, icon and parent, so
      // the test can show there was one box, a warning, over the main window.
      testing::DoneCloser closer([&](std::vector<std::string>&) {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          boxes.push_back({box->text().toStdString(), box->icon(), box->parentWidget()});
          box->done(QMessageBox::Ok);
        }
      });
      EXPECT_TRUE(main.close());
      ShellFixture::Settle();
      ASSERT_EQ(boxes.size(), 1u) << "one box for all the settings of the exit";
      EXPECT_EQ(boxes[0].text, c.shown);
      EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
      EXPECT_EQ(boxes[0].parent, &main);
      // The failed save left the file exactly as it was written before the disk was filled.
      EXPECT_EQ(f.dir.Read("Zentrova.inf"), "Language=1\r\n") << "the settings file is as it was";
    }
  });
}

}  // namespace
}  // namespace zentrova
