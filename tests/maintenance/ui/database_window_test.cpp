/*
 * Tests the database maintenance window by driving its named controls the way a user would, with
 * no access to its internals beyond a few public calls. The fixture shows the window through the
 * main window's window list and finds controls by name and "index" property. It sends keys to the
 * focused widget and reads which page frame is visible. Each test prepares files in the temporary
 * folder, settings, a fake executable or a local HTTP server, then clicks. It checks the settings,
 * files, database and boxes that follow, with MessageBoxAnswerer answering message boxes and
 * ModalCloser collecting the texts of the "Done." windows.
 */
#include "maintenance/ui/database_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "maintenance/download_fixture.h"
#include "maintenance/fake_mame.h"
#include "maintenance_ui_support.h"
#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/addresses_not_saved.h"
#include "shell/ui/hosted_window.h"
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/shown_boxes.h"
#include "support/full_disk.h"
#include "support/own_mounts.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// The gtest fixture joined to MaintenanceFixture, which supplies dir, shell, database, sites and
// main; form is a QPointer so a test can see it turn null once the closed window is deleted.
class DatabaseWindowTest : public ::testing::Test, public testing::MaintenanceFixture {
 protected:
  DatabaseWindow* Open() {
    // Show opens the main window on first use, so the first Open in a test also loads the main
    // window and its menu panel.
    form = Show<DatabaseWindow>(given_names::kDatabaseWindow);
    return form;
  }
  // A MAME whose list holds pac-man alone, as the setting names it.
  void UseMameListingPacman() {
    // The listing holds a single machine, pacman, so a creation from it yields exactly one game,
    // which the creation tests check with GameCount() == 1.
    dir.Write("list.xml",
              "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n"
              "<machine name=\"pacman\"><description>Pac-Man</description></machine>\n</mame>\n");
    // The first command prints the version line that the creation test later reads back from
    // database.MameVersionLine; the second prints the listing file written above.
    auto mame =
        testing::WriteFakeMame(dir.path(), "echo 'MAME v0.251'", "cat '" + (dir / "list.xml").string() + "'", "true");
    // Pointing the executable's data-file slot at the fake is what the creation reads to find the
    // program to run.
    shell->settings.WriteSetting(DataFileSettingKey(kSlotMame), mame.string());
  }
  template <class T>
  T* Control(const char* name, int index = -1) const {
    // With index -1 the first control of that name is taken; a missing control throws, so a test
    // fails at the lookup rather than on a null pointer.
    return testing::Find<T>(form.data(), name, index);
  }
  // A data file picked in the combo of the second paths page, as the user picks it.
  void ChooseDataFile(int position) {
    auto* combo = Control<QComboBox>("Combo1");
    // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted by hand to
    // reach the window's handler for a user's pick.
    combo->setCurrentIndex(position);
    emit combo->activated(position);
  }
  // A key as the window gets it: at the control with the focus, or the window.
  void Key(int key) {
    // Sending to the focused widget lets a line edit on a paths page receive Enter first, which is
    // how the key test checks that Enter typed in a path box still runs the menu.
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  bool Highlighted(int item) const {
    // A menu item counts as highlighted when its caption is drawn in the window's Base colour, so
    // after the first Return item 0 passes and item 4 does not.
    return Control<QLabel>("Label6", item)->palette().color(QPalette::WindowText) ==
           form->palette().color(QPalette::Base);
  }
  int VisiblePage() const {
    int shown = -1;
    // Scans all kPageCount frames and returns the visible one, or -1 when none shows; a second
    // visible frame fails the test through the EXPECT inside the loop.
    for (int page = 0; page < DatabaseWindow::kPageCount; ++page) {
      if (Control<QFrame>("Frame1", page)->isVisibleTo(form)) {
        EXPECT_EQ(shown, -1) << "exactly one page shows";
        shown = page;
      }
    }
    return shown;
  }

  // Reset by each Open; a later Open replaces it, so tests that reopen close the old window and
  // Settle first.
  QPointer<DatabaseWindow> form;
};

TEST_F(DatabaseWindowTest, LoadsOnItsMenuWithTheCaptionsOfTheTexts) {
  // At opening nothing is highlighted (-1), which is why the first Return in the key test only
  // highlights.
  Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Database");
  EXPECT_EQ(VisiblePage(), 0);
  EXPECT_EQ(form->HighlightedMenuItem(), -1);
  const char* menu[] = {"Update database", "Download data", "Define paths to the data", "Make an Access database",
                        "Exit"};
  // Each of the five captions has a shadow label at index item + 5 placed one pixel right and
  // down: caption 1 at (x, y) has its shadow 6 at (x + 1, y + 1).
  for (int item = 0; item < 5; ++item) {
    EXPECT_EQ(Control<QLabel>("Label6", item)->text(), menu[item]);
    EXPECT_EQ(Control<QLabel>("Label6", item + 5)->text(), menu[item]) << "its shadow";
    EXPECT_EQ(Control<QLabel>("Label6", item + 5)->pos(), Control<QLabel>("Label6", item)->pos() + QPoint(1, 1));
    // The four action items use the JauneUp picture and Exit, item 4, uses BlancUp.
    EXPECT_EQ(Control<ImageControl>("Image2", item)->PictureKey(),
              Control<ImageControl>(item < 4 ? "JauneUp" : "BlancUp")->PictureKey());
  }
  EXPECT_EQ(Control<QPushButton>("Command11", 0)->text(), "Complete creation of the database");
  EXPECT_EQ(Control<QPushButton>("Command11", 3)->toolTip(), "Select the files to use to update.");
  EXPECT_TRUE(Control<QPushButton>("Command11", 4)->toolTip().isEmpty());
  EXPECT_EQ(Control<QLabel>("Label1", 2)->text(), "Path to Mameinfo.dat");
  EXPECT_EQ(Control<QLabel>("Label1", 9)->text(),
            QString::fromUtf8("Path to Controls.ini (n'est plus utilisé par Zentrova)"));
  EXPECT_EQ(Control<QPushButton>("Command9")->text(), "&Update");
  EXPECT_EQ(Control<QPushButton>("Command10")->text(), "&Previous");
  // Thirteen update sources are listed; the selective-update tests select by row, with row 5 as
  // History.dat, row 11 as Wizsort.ini and row 12 as the rom folder.
  ASSERT_EQ(Control<QListWidget>("List1")->count(), 13);
  EXPECT_EQ(Control<QListWidget>("List1")->item(0)->text(), "Catlist.ini");
  EXPECT_EQ(Control<QListWidget>("List1")->item(12)->text(), "Your available roms");
  // No download row is ticked on opening, so a download only covers rows the test ticks itself.
  for (int row = 0; row < DatabaseWindow::kDownloadRows; ++row)
    EXPECT_FALSE(Control<ImageControl>("Chk1", row)->IsChecked());
  EXPECT_EQ(Control<PressableLabel>("Chk1Txt", 6)->text(), "MameInfo");
}

TEST_F(DatabaseWindowTest, WithoutAnIndexOnlyACreationCanStart) {
  // The case without an index comes first, because the index written for the second case would
  // otherwise be seen by both.
  struct Case {
    bool index;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    if (c.index) dir.Write("DataFiles/Index", testing::IndexWithVersion("MAME 0.250"));
    Open();
    // Creation (button 0) and Exit (button 4) stay enabled either way, while buttons 1 to 3 need
    // an index file in DataFiles.
    EXPECT_TRUE(Control<QPushButton>("Command11", 0)->isEnabled());
    for (int index = 1; index <= 3; ++index)
      EXPECT_EQ(Control<QPushButton>("Command11", index)->isEnabled(), c.index) << index;
    EXPECT_TRUE(Control<QPushButton>("Command11", 4)->isEnabled());
    // Closing and settling lets the deferred deletion happen, so the next Open builds a fresh
    // window that reads the index again.
    form->close();
    Settle();
  }
}

TEST_F(DatabaseWindowTest, KeysMoveRoundTheMenuFromEveryPage) {
  Open();
  Key(Qt::Key_Return);
  // The first key highlights item 0 without running it, so the menu page stays shown.
  EXPECT_EQ(form->HighlightedMenuItem(), 0) << "the first key only highlights";
  EXPECT_EQ(VisiblePage(), 0);
  EXPECT_TRUE(Highlighted(0));
  // Up from item 0 wraps round to the last item, 4, and Down from 4 wraps back to 0.
  Key(Qt::Key_Up);
  EXPECT_EQ(form->HighlightedMenuItem(), 4);
  EXPECT_TRUE(Highlighted(4));
  EXPECT_FALSE(Highlighted(0));
  Key(Qt::Key_Down);
  EXPECT_EQ(form->HighlightedMenuItem(), 0);
  // Two Downs move the highlight from 0 to 2, and Return then runs item 2, the paths page (page
  // 3), clearing the drawn highlight.
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(VisiblePage(), 3);
  EXPECT_FALSE(Highlighted(2));

  // On the paths page, Enter typed in a path box runs the item kept.
  Control<QLineEdit>("Text1", 0)->setFocus();
  // The item kept after running is still 2, so Up moves it to 1, and Return in the path box runs
  // item 1, the download page (page 2).
  Key(Qt::Key_Up);
  EXPECT_EQ(form->HighlightedMenuItem(), 1);
  Key(Qt::Key_Return);
  EXPECT_EQ(VisiblePage(), 2);
}

TEST_F(DatabaseWindowTest, MenuItemsShowTheirPagesAndExitCloses) {
  dir.Write("DataFiles/Index", testing::IndexWithVersion("MAME 0.250"));
  Open();
  // ModalCloser records the texts of the modal windows opened during the rest of the test, here
  // the one box for the removed option.
  testing::ModalCloser closer;
  struct Case {
    int item;
    int page;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}};
  for (const auto& c : cases) {
    form->ChooseMenuItem(c.item);
    EXPECT_EQ(VisiblePage(), c.page) << c.item;
  }
  ASSERT_EQ(closer.shown.size(), 1u);
  EXPECT_EQ(closer.shown[0], "This option has been removed.");
  // Button 3 leads to the selective-update page, page 5, whose report label is Label5.
  Control<QPushButton>("Command11", 3)->click();
  EXPECT_EQ(VisiblePage(), 5);
  Control<QLabel>("Label5")->setText("old report");
  // Previous returns to the update page (page 1) and empties the report, so a stale report is not
  // shown on the next visit.
  Control<QPushButton>("Command10")->click();
  EXPECT_EQ(VisiblePage(), 1);
  EXPECT_TRUE(Control<QLabel>("Label5")->text().isEmpty());
  Control<QPushButton>("Command11", 4)->click();
  EXPECT_EQ(VisiblePage(), 0);
  // Exit closes the window; after Settle the deleted window has nulled form, and the menu panel is
  // visible again.
  form->ChooseMenuItem(4);
  Settle();
  EXPECT_TRUE(form.isNull());
  ASSERT_NE(main->windows().Loaded(given_names::kMenuPanel), nullptr);
  EXPECT_TRUE(main->windows().Loaded(given_names::kMenuPanel)->isVisible()) << "the menu panel comes back";
}

TEST_F(DatabaseWindowTest, PressedLookMovesTheCaptionOntoItsShadow) {
  Open();
  // Kept so the release below can be checked against the caption's place before the press.
  const QPoint caption = Control<QLabel>("Label6", 1)->pos();
  // Pressing swaps in the JauneDn picture and moves caption 1 onto its shadow, label 6, giving the
  // pressed look; release restores both.
  form->PressMenuItem(1);
  EXPECT_EQ(Control<ImageControl>("Image2", 1)->PictureKey(), Control<ImageControl>("JauneDn")->PictureKey());
  EXPECT_EQ(Control<QLabel>("Label6", 1)->pos(), Control<QLabel>("Label6", 6)->pos());
  form->ReleaseMenuItem(1);
  EXPECT_EQ(Control<ImageControl>("Image2", 1)->PictureKey(), Control<ImageControl>("JauneUp")->PictureKey());
  EXPECT_EQ(Control<QLabel>("Label6", 1)->pos(), caption);
  // Exit's pressed picture is BlancDn, matching its BlancUp picture.
  form->PressMenuItem(4);
  EXPECT_EQ(Control<ImageControl>("Image2", 4)->PictureKey(), Control<ImageControl>("BlancDn")->PictureKey());
  form->ReleaseMenuItem(4);
}

TEST_F(DatabaseWindowTest, ClosingFromAnyPageSavesPathsAddressesAndPlace) {
  Open();
  // Page 4 is the second paths page; closing from it must still save what the first page's boxes
  // hold.
  form->ShowPage(4);
  Control<QLineEdit>("Text1", 0)->setText("/opt/mame/mame");
  Control<QLineEdit>("Text1", 11)->setText("/home/me/roms/");
  Control<QLineEdit>("Text2", 0)->setText("https://example.org/history.zip");
  // The stored place is in other units than the frame's pixels: left 40 is stored as 600 and top
  // 30 as 450, fifteen times each.
  WindowFrame(form)->move(40, 30);  // its sub-window in the workspace
  form->close();
  Settle();
  EXPECT_EQ(Setting("Datafile1"), "/opt/mame/mame");
  EXPECT_EQ(Setting(settings_keys::kRomPath), "/home/me/roms/");
  // After a close no data-file slot from history to the last is left at "-1".
  for (int slot = kSlotHistory; slot <= kDataFileSlotCount; ++slot)
    EXPECT_NE(Setting(DataFileSettingKey(slot).c_str()), "-1") << slot;
  EXPECT_EQ(Setting(settings_keys::kDatabaseWindowTop), "450");
  EXPECT_EQ(Setting(settings_keys::kDatabaseWindowLeft), "600");
  // Each address line in the address file pads its name to a fixed width before "= ", as this
  // History line shows.
  EXPECT_NE(dir.Read("Zentrova.url.inf").find("History         = https://example.org/history.zip"), std::string::npos);

  // The next opening shows what was saved, and its stored place.
  Open();
  EXPECT_EQ(Control<QLineEdit>("Text1", 0)->text(), "/opt/mame/mame");
  EXPECT_EQ(Control<QLineEdit>("Text2", 0)->text(), "https://example.org/history.zip");
  EXPECT_EQ(WindowFrame(form)->pos(), QPoint(40, 30));
}

// The log that would keep it lies on the same full disk as the address file:
// download addresses the disk cannot take are told in a box on the window, which
// names the file and the system's reason in the interface's language. They stay
// for the next save, even when the window is opened again meanwhile.
TEST_F(DatabaseWindowTest, DownloadAddressesTheDiskCannotTakeAreToldAndKeptForTheNextSave) {
  // The full path of the address file, which the expected warning names.
  const std::string file = (dir / "Zentrova.url.inf").string();
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    // A private mount lets the test put a 256k disk over dir, so filling it makes every later
    // write to the address file fail.
    ASSERT_TRUE(mounts.NewDisk(dir.path(), "size=256k,mode=0755"));
    sites.InitUrlFile();
    dir.Write("maws.inf", "http://maws.example/\r\n");
    // The address file as written before the disk is filled; each failed save must leave it equal
    // to this.
    const std::string before = dir.Read("Zentrova.url.inf");
    Open();
    // The disk is filled only after opening, so the window loads normally and only the saves meet
    // a full disk.
    ASSERT_TRUE(testing::FillDisk(dir.path()));
    const struct {
      UiLanguage language;
      const char* address;
    } cases[] = {
        {UiLanguage::English, "https://en.example/history.zip"},
        {UiLanguage::French, "https://fr.example/history.zip"},
    };
    for (const auto& c : cases) {
      const std::string told = testing::AddressesNotSavedOnAFullDisk(c.language, file);
      SCOPED_TRACE(told);
      // Loading the language's texts before showing the page makes the warning's words come out in
      // that language.
      LoadTexts(c.language);
      form->ShowPage(DatabaseWindow::kDownloadPage);
      Control<QLineEdit>("Text2", 0)->setText(c.address);
      testing::ShownBoxes shown;
      // Saving the download page's addresses fails on the full disk; the warning box appears on
      // the window, the page still returns to the menu, and the file keeps its earlier bytes.
      Control<QPushButton>("Command7")->click();
      Settle();
      ASSERT_EQ(shown.boxes.size(), 1u);
      EXPECT_EQ(shown.boxes[0].text, told);
      EXPECT_EQ(shown.boxes[0].icon, QMessageBox::Warning);
      EXPECT_EQ(shown.boxes[0].parent, form.data());
      EXPECT_EQ(VisiblePage(), DatabaseWindow::kMenuPage) << "the page closes all the same";
      EXPECT_EQ(dir.Read("Zentrova.url.inf"), before);
    }
    // Both failed saves together count as one error in shell->errors for as long as the disk stays
    // full.
    EXPECT_EQ(shell->errors.ErrorCount(), 1) << "one fault while it lasts";

    // Counts the boxes that closing produces, so closing can be checked to try the unsaved
    // addresses again.
    const auto closeWindow = [&] {
      testing::ShownBoxes shown;
      form->close();
      Settle();
      return shown.boxes.size();
    };
    EXPECT_EQ(closeWindow(), 1u) << "closing the window saves them too";
    // The reopened window shows the last address typed, the French one, though the file on disk
    // still lacks it.
    Open();
    EXPECT_EQ(Control<QLineEdit>("Text2", 0)->text().toStdString(), "https://fr.example/history.zip")
        << "opened again, the window shows the edits the file lacks";
    // Removing the filler frees space, so the close that follows saves without any box and the
    // file gains the French address.
    std::filesystem::remove(dir / "filler");
    EXPECT_EQ(closeWindow(), 0u);
    EXPECT_NE(dir.Read("Zentrova.url.inf").find("History         = https://fr.example/history.zip"),
              std::string::npos);
  });
}

TEST_F(DatabaseWindowTest, TheChosenDataFileKeepsWhatWasTyped) {
  Open();
  // The combo of the second paths page, Combo1, chooses which data file the box Text1(10) and its
  // browse button Command1(10) work on.
  form->ShowPage(4);
  // The browse button stays disabled until a data file is chosen.
  EXPECT_FALSE(Control<QPushButton>("Command1", 10)->isEnabled());
  ChooseDataFile(3);  // Genre.ini
  EXPECT_TRUE(Control<QPushButton>("Command1", 10)->isEnabled());
  Control<QLineEdit>("Text1", 10)->setText("/data/genre.ini");
  // A focus-out event is sent by hand because the box never really had focus; it is what stores
  // the typed text for the data file chosen.
  QFocusEvent lost(QEvent::FocusOut, Qt::MouseFocusReason);
  QApplication::sendEvent(Control<QLineEdit>("Text1", 10), &lost);
  // Combo position p stands for DataFilePaths()[p + 11]: position 3 is slot 14 and position 4 is
  // slot 15, whose own path then fills the box.
  ChooseDataFile(4);  // Mature.ini
  EXPECT_EQ(form->DataFilePaths()[14], "/data/genre.ini");
  EXPECT_EQ(Control<QLineEdit>("Text1", 10)->text(), QString::fromStdString(form->DataFilePaths()[15]));
  // Command4 saves and returns to the menu page, writing slot 14 as Datafile14.
  Control<QPushButton>("Command4")->click();
  EXPECT_EQ(VisiblePage(), 0);
  EXPECT_EQ(Setting("Datafile14"), "/data/genre.ini");
}

TEST_F(DatabaseWindowTest, PathPagesKeepTheStoredBytes) {
  const std::string history = "/d/Jeux vid\xE9o/history.dat";  // "é" as Windows wrote it
  const std::string roms = "/d/Jeux vid\xE9o/roms/";
  // The bytes are written straight into the settings, not typed into a box, so the test checks
  // that showing them and saving them again changes nothing.
  shell->settings.WriteSetting(DataFileSettingKey(kSlotHistory), history);
  shell->settings.WriteSetting(settings_keys::kRomPath, roms);
  Open();
  form->ShowPage(4);
  // Saving from the second paths page with no edit must store the settings back byte for byte.
  Control<QPushButton>("Command4")->click();
  EXPECT_EQ(Setting("Datafile2"), history);
  EXPECT_EQ(Setting(settings_keys::kRomPath), roms);
}

TEST_F(DatabaseWindowTest, TickingHistoryAndDownloadingLeavesItsDataFile) {
  testing::HttpTestServer server;
  // history.zip is a real archive, cheat.zip is HTML that cannot be unzipped, and command.zip has
  // no response set up.
  server.Respond("/files/history.zip", 200, testing::ZipOf({{"history.dat", "$info=pacman\r\n"}}));
  server.Respond("/files/cheat.zip", 200, "<html>not an archive</html>");
  Open();
  form->ChooseMenuItem(1);
  // Clicking the caption ticks row 0 as the tick itself would; row 8 is clicked twice, leaving it
  // unticked, so command.zip is never fetched.
  Control<PressableLabel>("Chk1Txt", 0)->clicked();
  Control<ImageControl>("Chk1", 7)->clicked();
  Control<ImageControl>("Chk1", 8)->clicked();
  Control<ImageControl>("Chk1", 8)->clicked();
  EXPECT_TRUE(Control<ImageControl>("Chk1", 0)->IsChecked());
  EXPECT_FALSE(Control<ImageControl>("Chk1", 8)->IsChecked());
  Control<QLineEdit>("Text2", 0)->setText(QString::fromStdString(server.Url("/files/history.zip")));
  Control<QLineEdit>("Text2", 7)->setText(QString::fromStdString(server.Url("/files/cheat.zip")));
  Control<QLineEdit>("Text2", 8)->setText(QString::fromStdString(server.Url("/files/command.zip")));
  bool lockedWhileRunning = false;
  // Queued, the lambda runs when the download processes events, while Command6's click has not yet
  // returned.
  QMetaObject::invokeMethod(
      &testing::App(),
      [&] {
        // During the download a long operation is running, the window is disabled and the progress
        // window is loaded; the close, menu choice and key below must all be ignored.
        lockedWhileRunning = LongOperation::Running() && !form->isEnabled() && ProgressWindow::Loaded();
        form->close();
        form->ChooseMenuItem(2);
        Key(Qt::Key_Return);
      },
      Qt::QueuedConnection);
  // Every box is answered Ok so the download runs to the end; the single box asked is the closing
  // report.
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  Control<QPushButton>("Command6")->click();
  EXPECT_TRUE(lockedWhileRunning);
  ASSERT_FALSE(form.isNull()) << "the window refused to close while downloading";
  EXPECT_EQ(VisiblePage(), 2) << "the menu did not react";
  EXPECT_TRUE(form->isEnabled());
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_EQ(answers.asked()[0].title, "Done");
  // cheat.zip downloads but fails to unzip, and the report says the archive was deleted.
  EXPECT_EQ(answers.asked()[0].text.toStdString(),
            "Downloading history.zip = Ok\nDownloading cheat.zip = Ok\nError while unzipping cheat.zip (Erreur 2 - "
            "Le fichier " +
                (dir / "Downloads/cheat.zip").string() +
                " n'est pas un fichier Zip)\nThe archive was deleted: reading it showed it is faulty.\n");
  // Only the good archive leaves a data file: history.dat with the archive's content and no
  // cheat.dat.
  EXPECT_EQ(dir.Read("DataFiles/history.dat"), "$info=pacman\r\n");
  EXPECT_FALSE(fs::exists(dir / "DataFiles/cheat.dat"));
  EXPECT_EQ(VisiblePage(), 2);
}

TEST_F(DatabaseWindowTest, TheMameinfoProgramIsExtractedOnlyWhenTheUserSaysYes) {
  testing::HttpTestServer server;
  // The archive holds an executable that is itself an archive of mameinfo.dat, so the data file
  // appears only if that executable is unpacked too.
  server.Respond("/mameinfo.zip", 200,
                 testing::ZipOf({{"mameinfo.exe", testing::SelfExtractorOf({{"mameinfo.dat", "# MAMEINFO"}})}}));
  // No comes first so its check for an absent mameinfo.dat cannot see a file left by the Yes run.
  for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    Open();
    Control<ImageControl>("Chk1", 6)->clicked();
    Control<QLineEdit>("Text2", 6)->setText(QString::fromStdString(server.Url("/mameinfo.zip")));
    MessageBoxAnswerer answers(
        [&](const MessageRequest& box) { return box.buttons == MsgButtons::YesNo ? answer : MsgAnswer::Ok; });
    Control<QPushButton>("Command6")->click();
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_NE(answers.asked()[0].text.indexOf("mameinfo.exe"), -1);
    bool yes = answer == MsgAnswer::Yes;
    EXPECT_EQ(fs::exists(dir / "DataFiles/mameinfo.dat"), yes);
    // The report's last line names the unpacked executable only when the answer was Yes.
    EXPECT_EQ(answers.asked()[1].text.endsWith("Unzipping mameinfo.exe = Ok\n"), yes);
    form->close();
    Settle();
  }
}

TEST_F(DatabaseWindowTest, CreationFromTheUpdatePageBuildsTheDatabase) {
  UseMameListingPacman();
  fs::create_directories(dir / "roms");
  // The rom folder exists and is empty, so the creation's scan succeeds with no rom.
  shell->settings.WriteSetting(settings_keys::kRomPath, (dir / "roms").string() + "/");
  Open();
  form->ChooseMenuItem(0);
  testing::ModalCloser closer;
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  // Creation runs the fake executable, loads its one game, saves the index and ends with a "Done."
  // window.
  Control<QPushButton>("Command11", 0)->click();
  EXPECT_EQ(database.GameCount(), 1);
  EXPECT_EQ(database.MameVersionLine, "MAME v0.251");
  EXPECT_TRUE(fs::exists(dir / "DataFiles/Index"));
  EXPECT_EQ(closer.shown.back(), "Done.");
  // When creation ends, all five update buttons show again, Label3 is hidden, and buttons 1 to 3
  // are enabled now that an index exists.
  for (int index = 0; index < 5; ++index) EXPECT_TRUE(Control<QPushButton>("Command11", index)->isVisible()) << index;
  EXPECT_FALSE(Control<QLabel>("Label3")->isVisible());
  for (int index = 1; index <= 3; ++index) EXPECT_TRUE(Control<QPushButton>("Command11", index)->isEnabled());
}

// A creation whose index cannot take its name is an error, never "Done", and
// the old list stays for the old index beside it.
TEST_F(DatabaseWindowTest, CreationWhoseIndexCannotBeSavedKeepsTheOldListAndSaysSo) {
  UseMameListingPacman();
  dir.Write("DataFiles/ListXML", "old list");
  // A file inside DataFiles/Index makes the index path a folder, so writing the index must fail.
  dir.Write("DataFiles/Index/in the way", "");
  Open();
  form->ChooseMenuItem(0);
  testing::ModalCloser closer;
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  Control<QPushButton>("Command11", 0)->click();
  ASSERT_EQ(answers.asked().size(), 1u);
  const std::string shown = answers.asked()[0].text.toStdString();
  // rfind with position 0 tests that the box's text starts with the error, the file's name
  // following it.
  EXPECT_EQ(shown.rfind("Error: The index file could not be written: ", 0), 0u) << shown;
  for (const auto& done : closer.shown) EXPECT_EQ(done.find("Done"), std::string::npos) << done;
  // The listing from the failed creation does not replace the old one, and the database in memory
  // stays empty.
  EXPECT_EQ(dir.Read("DataFiles/ListXML"), "old list");
  EXPECT_EQ(database.GameCount(), 0) << "the database in memory stays as it was";
}

TEST_F(DatabaseWindowTest, CreationWithAMissingRomFolderKeepsTheDatabaseAndNamesTheFolder) {
  UseMameListingPacman();
  // This folder is never created, so the scan meets a missing folder.
  const std::string romFolder = (dir / "home/mame/roms").string() + "/";
  shell->settings.WriteSetting(settings_keys::kRomPath, romFolder);
  Open();
  form->ChooseMenuItem(0);
  testing::ModalCloser closer;
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  Control<QPushButton>("Command11", 0)->click();
  // A missing rom folder is no error: the database is built and saved, and a single window names
  // the folder before "Done.".
  EXPECT_TRUE(answers.asked().empty()) << "no error box";
  EXPECT_EQ(database.GameCount(), 1);
  EXPECT_TRUE(fs::exists(dir / "DataFiles/Index")) << "the built database is saved";
  ASSERT_EQ(closer.shown.size(), 1u);
  EXPECT_EQ(closer.shown.back(),
            "Roms folder \"" + romFolder + "\": This folder does not exist. No rom available.\nDone.");

  closer.shown.clear();
  // The stand-alone scan names the missing folder too but does not say "Done.".
  Control<QPushButton>("Command11", 2)->click();  // the stand-alone scan
  EXPECT_TRUE(answers.asked().empty());
  ASSERT_EQ(closer.shown.size(), 1u);
  EXPECT_NE(closer.shown.back().find(romFolder), std::string::npos);
  EXPECT_EQ(closer.shown.back().find("Done."), std::string::npos);
}

// The system's words for why are in the interface's language.
TEST_F(DatabaseWindowTest, AnUnreadableRomFolderIsAnErrorBoxAndNoUpdateDone) {
  dir.Write("DataFiles/Index", testing::IndexWithVersion("MAME 0.250"));
  // A file named roms stands where the folder is expected, so reading it fails with ENOTDIR.
  dir.Write("roms", "a file where the folder should be");
  shell->settings.WriteSetting(settings_keys::kRomPath, (dir / "roms").string() + "/");
  const struct {
    UiLanguage language;
    std::string why;
  } cases[] = {{UiLanguage::English, "Not a directory"}, {UiLanguage::French, "N'est pas un dossier"}};
  for (const auto& c : cases) {
    LoadTexts(c.language);
    Open();
    // Button 3 opens the selective-update page, where row 12 is the rom folder to update.
    Control<QPushButton>("Command11", 3)->click();
    Control<QListWidget>("List1")->item(12)->setSelected(true);  // Your available roms
    testing::ModalCloser closer;
    MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
    Control<QPushButton>("Command9")->click();
    ASSERT_EQ(answers.asked().size(), 1u);
    // The box holds the folder with its slash, a newline, the error number and then the system's
    // words in the loaded language.
    EXPECT_EQ(answers.asked()[0].text,
              QString::fromStdString((dir / "roms").string() + "/\n" + std::to_string(ENOTDIR) + " " + c.why));
    EXPECT_EQ(answers.asked()[0].icon, MsgIcon::Critical);
    // No window may announce a finished update after the error.
    for (const auto& shown : closer.shown) EXPECT_NE(shown, "Update done.");
    form->close();
    Settle();
  }
}

// An index file that cannot be written is an error box in the interface's
// language, with the file and the system's own words, and no "Done.".
TEST_F(DatabaseWindowTest, AnIndexThatCannotBeWrittenIsToldInTheInterfaceLanguage) {
  UseMameListingPacman();
  fs::create_directories(dir / "roms");
  shell->settings.WriteSetting(settings_keys::kRomPath, (dir / "roms").string() + "/");
  const std::string index = (dir / "DataFiles/Index").string();
  struct Case {
    UiLanguage language;
    std::string start;
  } cases[] = {
      {UiLanguage::English, "Error: The index file could not be written: " + index + "\n"},
      {UiLanguage::French, "Erreur: Le fichier d'index n'a pas pu être écrit : " + index + "\n"},
  };
  for (const Case& c : cases) {
    // Clearing the index at the start of each case removes the blocking folder left by the
    // previous case, so its creation can write the index.
    fs::remove_all(dir / "DataFiles/Index");
    LoadTexts(c.language);
    Open();
    testing::ModalCloser closer;
    MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
    Control<QPushButton>("Command11", 0)->click();  // a creation writes the index
    ASSERT_EQ(database.GameCount(), 1);
    // Then something stands where the index goes.
    fs::remove(dir / "DataFiles/Index");
    dir.Write("DataFiles/Index/in the way", "");
    closer.shown.clear();
    Control<QPushButton>("Command11", 2)->click();  // the stand-alone scan, then the index saved
    ASSERT_EQ(answers.asked().size(), 1u);
    const std::string shown = answers.asked()[0].text.toStdString();
    // The box starts with the language's sentence naming the index file, and the system's words
    // follow it.
    EXPECT_EQ(shown.rfind(c.start, 0), 0u) << shown;
    EXPECT_GT(shown.size(), c.start.size()) << "the system's words follow";
    for (const auto& done : closer.shown) EXPECT_EQ(done.find("Done"), std::string::npos) << done;
    form->close();
    Settle();
  }
}

TEST_F(DatabaseWindowTest, WithoutMameTheFirstPathsPageShows) {
  // The executable's slot names a path that does not exist.
  shell->settings.WriteSetting(DataFileSettingKey(kSlotMame), (dir / "no-mame").string());
  Open();
  form->ChooseMenuItem(0);
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  // Creation stops at once with a box and shows the first paths page, page 3, so the executable
  // can be chosen; the database stays empty.
  Control<QPushButton>("Command11", 0)->click();
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_EQ(answers.asked()[0].text,
            "Can't find MAME, MAME32 or any MAME build executable.\nPlease select an executable file.");
  EXPECT_EQ(answers.asked()[0].title, "Can't continue.");
  EXPECT_EQ(VisiblePage(), 3);
  EXPECT_EQ(database.GameCount(), 0);
}

TEST_F(DatabaseWindowTest, SelectiveUpdateReportsEachSourceRead) {
  dir.Write("DataFiles/Index", testing::IndexWithVersion("MAME 0.250"));
  // A history file holding an entry for pacman, which its slot names for the update to read.
  dir.Write("DataFiles/history.dat", "$info=pacman,\r\n$bio\r\n\r\nA yellow circle.\r\n$end\r\n");
  shell->settings.WriteSetting(DataFileSettingKey(kSlotHistory), (dir / "DataFiles/history.dat").string());
  Open();
  Control<QPushButton>("Command11", 3)->click();
  Control<QListWidget>("List1")->item(5)->setSelected(true);   // History.dat
  // Wizsort.ini has no file, so the report leaves it out and lists only History.dat.
  Control<QListWidget>("List1")->item(11)->setSelected(true);  // Wizsort.ini, not there
  testing::ModalCloser closer;
  // The report goes into Label5 and the update ends with an "Update done." window.
  Control<QPushButton>("Command9")->click();
  EXPECT_EQ(Control<QLabel>("Label5")->text(), "History.dat = Ok\n");
  ASSERT_FALSE(closer.shown.empty());
  EXPECT_EQ(closer.shown.back(), "Update done.");
  EXPECT_GT(database.GameCount(), 0);
}

}  // namespace
}  // namespace zentrova
