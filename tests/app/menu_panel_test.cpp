/*
 * Checks the menu panel, a column of nine buttons that the main window loads into its workspace:
 * captions, tips and shadows from the texts, the keyboard highlight, pressing, its saved place,
 * and the notes file button. Caption i (0 to 8) has a shadow at i+9 with the same text one pixel
 * right of and below it, and Image2 i is button i's picture, compared by key with the stock
 * pictures. The fixture's Open builds the main window, registers plain widgets for the names a
 * test needs, loads and shows it, then takes the panel from the loaded windows. RunMenuItem(3)
 * makes or opens NOTES.TXT from the games index.
 */
#include "app/menu_panel.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>

#include "app/main_window.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/hosted_window.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/ui_test_support.h"
#include "support/full_disk.h"
#include "support/own_mounts.h"
#include "texts/platform_failure_text.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::ShellFixture;

// Indices 0 to 8 are the captions and 9 to 17 their shadows, so Caption(panel, i + 9) is the
// shadow of caption i.
PressableLabel* Caption(const MenuPanel& panel, int index) { return Child<PressableLabel>(panel, "Label2", index); }
ImageControl* ButtonPicture(const MenuPanel& panel, int button) { return Child<ImageControl>(panel, "Image2", button); }
// A picture is compared by its key against the hidden stock control of that name, not pixel by
// pixel.
qint64 StockPicture(const MenuPanel& panel, const char* name) { return Child<ImageControl>(panel, name)->PictureKey(); }
QString DatabaseLine(const MenuPanel& panel) { return Child<QLabel>(panel, "Label1")->text(); }

class MenuPanelTest : public ::testing::Test {
 protected:
  // The main window with its panel; tool windows named in `registered` are plain widgets.
  void Open(std::initializer_list<const char*> registered = {}) {
    main = std::make_unique<MainWindow>(*f.shell);
    for (const char* name : registered) {
      // Each registered name gets a plain window carrying that name, destroyed on close, so a test
      // can see which name was opened and that it went away.
      main->windows().Register(name, [this, name] {
        auto* window = new QWidget(main.get(), Qt::Window);
        window->setObjectName(name);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
      });
    }
    main->Load();
    main->show();  // the panel and the tool windows live in its workspace
    panel = qobject_cast<MenuPanel*>(main->windows().Loaded(given_names::kMenuPanel));
    ASSERT_NE(panel, nullptr);
  }
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
  }
  // A caption counts as highlighted when its text is drawn in the panel's highlight colour.
  bool Highlighted(int index) const {
    return Caption(*panel, index)->palette().color(QPalette::WindowText) == panel->palette().color(QPalette::Highlight);
  }
  void TearDown() override {
    if (main) main->windows().CloseAll();
    ShellFixture::Settle();
  }

  // f is declared before main, so main is destroyed first; the window holds on to *f.shell and
  // must not outlive it.
  ShellFixture f;
  std::unique_ptr<MainWindow> main;
  // Set by Open and not tracked after that; tests that expect the panel to close watch it through
  // a QPointer instead.
  MenuPanel* panel = nullptr;
};

TEST_F(MenuPanelTest, CaptionsTipsAndShadowsFromTheTexts) {
  struct Case {
    UiLanguage language;
    const char* first;
    const char* zip;
    const char* quitTip;
  } cases[] = {{UiLanguage::English, "Search database", "Zip & Unzip", "Quit Zentrova"},
               {UiLanguage::French, "Recherche", "Zip & Unzip", "Quitter le programme"}};
  for (const auto& c : cases) {
    f.LoadTexts(c.language);
    Open();
    EXPECT_EQ(Caption(*panel, 0)->text(), QString::fromUtf8(c.first));
    // Caption 9 is caption 0's shadow, so it carries the same text.
    EXPECT_EQ(Caption(*panel, 9)->text(), QString::fromUtf8(c.first));
    EXPECT_EQ(Caption(*panel, 5)->text(), c.zip);
    EXPECT_EQ(ButtonPicture(*panel, 8)->toolTip(), QString::fromUtf8(c.quitTip));
    EXPECT_EQ(Caption(*panel, 17)->toolTip(), QString::fromUtf8(c.quitTip));
    // The shadow sits one pixel right of and below its caption.
    EXPECT_EQ(Caption(*panel, 9)->pos(), Caption(*panel, 0)->pos() + QPoint(1, 1));
    EXPECT_EQ(ButtonPicture(*panel, 7)->PictureKey(), StockPicture(*panel, "JauneUp"));
    EXPECT_EQ(ButtonPicture(*panel, 8)->PictureKey(), StockPicture(*panel, "BlancUp"));
    // -1 means no button is highlighted, as on opening.
    EXPECT_EQ(panel->Highlighted(), -1);
    EXPECT_TRUE(DatabaseLine(*panel).isEmpty());
    main->windows().CloseAll();
    ShellFixture::Settle();
    main.reset();
  }
}

TEST_F(MenuPanelTest, ShowsTheVersionLineOfTheDatabaseInMemory) {
  main = std::make_unique<MainWindow>(*f.shell);
  // The hook is set before Load, so the panel reads the line as it loads and shows it after
  // "Source database : ".
  main->index().MameVersionLine = [] { return std::string("MAME 0.262 (45123 games)"); };
  main->Load();
  auto* loaded = qobject_cast<MenuPanel*>(main->windows().Loaded(given_names::kMenuPanel));
  EXPECT_EQ(DatabaseLine(*loaded), "Source database : MAME 0.262 (45123 games)");
  const QColor text = Child<QLabel>(*loaded, "Label1")->palette().color(QPalette::WindowText);
  const QColor background = loaded->palette().color(QPalette::Window);
  // A lightness gap of at least 100 between the text and the panel's background keeps the line
  // readable.
  EXPECT_GE(std::abs(background.lightness() - text.lightness()), 100) << "the database line is readable on the panel";
}

TEST_F(MenuPanelTest, ArrowKeysMoveTheHighlightRoundTheColumn) {
  Open();
  // With nothing highlighted, the first arrow key highlights button 0.
  Key(Qt::Key_Down);
  EXPECT_EQ(panel->Highlighted(), 0) << "the first key highlights the first button";
  EXPECT_TRUE(Highlighted(0));
  const QColor shown = Caption(*panel, 0)->palette().color(QPalette::WindowText);
  EXPECT_NE(shown, panel->palette().color(QPalette::Window)) << "the highlighted caption stays readable";
  EXPECT_NE(shown, Caption(*panel, 1)->palette().color(QPalette::WindowText)) << "and differs from the others";
  // Up from button 0 wraps to the last button, 8, and Down from 8 wraps back to 0.
  Key(Qt::Key_Up);
  EXPECT_EQ(panel->Highlighted(), 8);
  EXPECT_TRUE(Highlighted(8));
  EXPECT_FALSE(Highlighted(0));
  Key(Qt::Key_Down);
  EXPECT_EQ(panel->Highlighted(), 0);
  // A key that is not an arrow leaves the highlight where it is.
  Key(Qt::Key_A);
  EXPECT_EQ(panel->Highlighted(), 0);
  EXPECT_TRUE(Highlighted(0));
}

// The panel is the way to every window: Escape takes the highlight away and
// leaves the panel where it is.
TEST_F(MenuPanelTest, EscapeKeepsThePanelAndTakesTheHighlightAway) {
  Open();
  QPointer<MenuPanel> watched = panel;
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  ASSERT_EQ(panel->Highlighted(), 1);
  // Escape only clears the highlight to -1; the panel stays open and visible.
  Key(Qt::Key_Escape);
  ShellFixture::Settle();
  ASSERT_FALSE(watched.isNull()) << "the panel stays loaded";
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->Highlighted(), -1);
  EXPECT_FALSE(Highlighted(1));
  Key(Qt::Key_Escape);
  EXPECT_EQ(panel->Highlighted(), -1) << "Escape highlights nothing";
  // After Escape the next Down starts again from button 0, as on opening.
  Key(Qt::Key_Down);
  EXPECT_EQ(panel->Highlighted(), 0) << "the next key starts again at the first button";
}

TEST_F(MenuPanelTest, EnterOpensTheHighlightedWindowAndClosesThePanel) {
  Open({given_names::kOptionsWindow});
  QPointer<MenuPanel> watched = panel;
  Key(Qt::Key_Down);
  // The first Down gives 0 and seven more give 7, the button that opens the options window, the
  // only window registered here.
  for (int i = 0; i < 7; ++i) Key(Qt::Key_Down);
  ASSERT_EQ(panel->Highlighted(), 7);
  Key(Qt::Key_Return);
  ShellFixture::Settle();
  ASSERT_NE(main->windows().Loaded(given_names::kOptionsWindow), nullptr);
  EXPECT_TRUE(main->windows().Loaded(given_names::kOptionsWindow)->isVisible());
  EXPECT_TRUE(watched.isNull()) << "the panel closed";
}

TEST_F(MenuPanelTest, AButtonWhoseWindowIsNotBuiltLeavesThePanel) {
  Open();
  QPointer<MenuPanel> watched = panel;
  // Button 0's window is not registered and 42 is no button at all; neither one closes the panel.
  panel->RunMenuItem(0);
  panel->RunMenuItem(42);
  ShellFixture::Settle();
  EXPECT_FALSE(watched.isNull());
}

TEST_F(MenuPanelTest, PressingAShadowPressesItsButton) {
  Open();
  const QPoint caption = Caption(*panel, 2)->pos();
  const QPoint shadow = Caption(*panel, 11)->pos();
  // Pressing shadow 11 acts on button 2: the picture turns to its pressed one and the caption
  // moves onto its shadow while the shadow stays put, and releasing undoes both.
  panel->PressButton(11);
  EXPECT_EQ(ButtonPicture(*panel, 2)->PictureKey(), StockPicture(*panel, "RougeDn"));
  EXPECT_EQ(Caption(*panel, 2)->pos(), caption + QPoint(1, 1));
  EXPECT_EQ(Caption(*panel, 11)->pos(), shadow);
  panel->ReleaseButton(11);
  EXPECT_EQ(ButtonPicture(*panel, 2)->PictureKey(), StockPicture(*panel, "RougeUp"));
  EXPECT_EQ(Caption(*panel, 2)->pos(), caption);
  panel->PressButton(7);
  EXPECT_EQ(ButtonPicture(*panel, 7)->PictureKey(), StockPicture(*panel, "JauneDn"));
  panel->ReleaseButton(7);
}

TEST_F(MenuPanelTest, PlaceFromTheSettingsUnlessFirstLaunch) {
  struct Case {
    const char* top;
    const char* left;
    bool firstLaunch;
    bool centred;
  } cases[] = {
      {"0", "0", false, true}, {"", "", false, true}, {"1500", "3000", false, false}, {"1500", "3000", true, true}};
  // A top and left of "0" or "" and any first launch centre the panel; otherwise the stored values
  // are 15 times the pixel place: top 1500 and left 3000 give QPoint(200, 100).
  for (const auto& c : cases) {
    f.shell->FirstLaunch = c.firstLaunch;
    f.shell->settings.WriteSetting(settings_keys::kMenuPanelTop, c.top);
    f.shell->settings.WriteSetting(settings_keys::kMenuPanelLeft, c.left);
    Open();
    // The panel's place is its sub-window's place in the frame's workspace.
    QWidget* frame = WindowFrame(panel);
    ASSERT_NE(frame, panel);
    const QRect workspace = main->area()->contentsRect();
    // Centring is computed in units of 15 per pixel and divided back. With a 1000×600 workspace
    // and a 400×300 frame: x = (7500 − 3000) / 15 = 300, y = (int(0.9 × 4500) − 2250) / 15 = 120,
    // so the panel sits a little above the middle.
    QPoint centred((workspace.width() * 15 / 2 - frame->width() * 15 / 2) / 15,
                   (static_cast<int>(0.9 * (workspace.height() * 15 / 2)) - frame->height() * 15 / 2) / 15);
    EXPECT_EQ(frame->pos(), c.centred ? centred : QPoint(200, 100)) << c.top << " " << c.firstLaunch;
    // Moving the frame to (40, 30) and closing saves top 30 × 15 = 450 and left 40 × 15 = 600.
    frame->move(40, 30);
    panel->close();
    ShellFixture::Settle();
    EXPECT_EQ(f.Setting(settings_keys::kMenuPanelTop), "450");
    EXPECT_EQ(f.Setting(settings_keys::kMenuPanelLeft), "600");
    main.reset();
  }
}

TEST_F(MenuPanelTest, NotesWithoutADatabaseSayItIsEmpty) {
  Open();
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  ShellOpenCapture opened;
  // With no games in the index, the notes button shows one information box and makes and opens
  // nothing.
  panel->RunMenuItem(3);
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_EQ(answers.asked()[0].text, "Database is empty.\nCan't continue..");
  EXPECT_EQ(answers.asked()[0].icon, MsgIcon::Information);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "NOTES.TXT"));
  EXPECT_TRUE(opened.opened().empty());
}

TEST_F(MenuPanelTest, NotesAreCreatedUnderTheProgressWindowThenOpened) {
  Open();
  bool progressShown = false;
  main->index().NotesGames = [&] { return std::vector<NotesGame>{{"pacman", "Pac-Man"}, {"1942", "1942"}}; };
  ShellOpenCapture opened;
  f.shell->progress.ProgressMax = 77;  // left by an earlier operation
  // The queued call only runs once the event loop turns, which here happens inside RunMenuItem
  // while the progress window is up; so progressShown being true means the panel was disabled
  // under a loaded progress window.
  QMetaObject::invokeMethod(
      &testing::App(), [&] { progressShown = ProgressWindow::Loaded() && !panel->isEnabled(); }, Qt::QueuedConnection);
  panel->RunMenuItem(3);
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(f.shell->progress.ProgressMax, 0) << "no percentage is known";
  EXPECT_TRUE(panel->isEnabled());
  // In the file, 1942 comes before pacman, the reverse of the order NotesGames gives them; entries
  // are separated by a blank line with CRLF endings.
  EXPECT_NE(f.dir.Read("NOTES.TXT").find("[1942] 1942\r\n\r\n[pacman] Pac-Man\r\n"), std::string::npos);
  ASSERT_EQ(opened.opened().size(), 1u);
  EXPECT_EQ(opened.opened()[0], (f.dir / "NOTES.TXT").string());

  // Afterwards the button only opens the file, whatever its case on disk.
  std::filesystem::rename(f.dir / "NOTES.TXT", f.dir / "Notes.txt");
  f.dir.Write("Notes.txt", "mine");
  panel->RunMenuItem(3);
  EXPECT_EQ(f.dir.Read("Notes.txt"), "mine");
  ASSERT_EQ(opened.opened().size(), 2u);
  EXPECT_EQ(opened.opened()[1], (f.dir / "Notes.txt").string());
}

TEST_F(MenuPanelTest, ACancelledNotesFileIsNeitherWrittenNorOpened) {
  Open();
  // 50000 entries make the work last long enough for the queued click on the progress window's
  // Command1 to arrive while the work still runs.
  main->index().NotesGames = [] { return std::vector<NotesGame>(50000, NotesGame{"rom", "Game"}); };
  ShellOpenCapture opened;
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Yes; });
  QMetaObject::invokeMethod(
      &testing::App(), [] { ProgressWindow::Loaded()->findChild<QPushButton*>("Command1")->click(); },
      Qt::QueuedConnection);
  panel->RunMenuItem(3);
  // The single box is answered Yes, and after that the cancel flag is set and no file is left or
  // opened.
  EXPECT_EQ(answers.asked().size(), 1u);
  EXPECT_TRUE(f.shell->progress.CancelRequested);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "NOTES.TXT"));
  EXPECT_TRUE(opened.opened().empty());
}

// The log is on the program folder's disk too: a notes file that cannot be made
// is told in a box naming it and the system's reason, in the interface's language.
TEST_F(MenuPanelTest, ANotesFileTheDiskCannotTakeIsToldWithTheReason) {
  const std::string notes = (f.dir / "NOTES.TXT").string();
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    // A 64 KiB disk of its own is filled before the panel opens, so writing NOTES.TXT fails for
    // lack of room.
    ASSERT_TRUE(mounts.NewDisk(f.dir.path(), "size=64k,mode=0755"));
    ASSERT_TRUE(testing::FillDisk(f.dir.path()));
    struct Case {
      UiLanguage language;
      std::string shown;
    } const cases[] = {
        {UiLanguage::English, "The notes file could not be made: " + notes + "\ncannot write " + notes + ": " +
                                  SystemErrorWords(UiLanguage::English, ENOSPC)},
        {UiLanguage::French, "Le fichier de notes n'a pas pu être créé : " + notes + "\nimpossible d'écrire " + notes +
                                 " : " + SystemErrorWords(UiLanguage::French, ENOSPC)},
    };
    // The panel is opened once; each pass only reloads the texts, so the same panel reports the
    // failure in each language.
    Open();
    main->index().NotesGames = [] { return std::vector<NotesGame>{{"pacman", "Pac-Man"}}; };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.shown);
      f.LoadTexts(c.language);
      ShellOpenCapture opened;
      MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
      panel->RunMenuItem(3);
      ASSERT_EQ(answers.asked().size(), 1u);
      EXPECT_EQ(answers.asked()[0].text.toStdString(), c.shown);
      EXPECT_EQ(answers.asked()[0].icon, MsgIcon::Critical);
      // A failed write leaves no notes file behind, and nothing is opened.
      EXPECT_FALSE(std::filesystem::exists(notes));
      EXPECT_TRUE(opened.opened().empty());
    }
    main->windows().CloseAll();
    main.reset();
  });
}

}  // namespace
}  // namespace zentrova
