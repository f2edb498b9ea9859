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
#include "shell/ui/image_control.h"
#include "shell/ui/long_operation.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class Form3Test : public ::testing::Test, public testing::MaintenanceFixture {
 protected:
  DatabaseWindow* Open() {
    form = Show<DatabaseWindow>("Form3");
    return form;
  }
  // A key as the window gets it: at the control with the focus, or the window.
  void Key(int key) {
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
  }
  bool Highlighted(int item) const {
    return form->Label6[item]->palette().color(QPalette::WindowText) == form->palette().color(QPalette::Base);
  }
  int VisiblePage() const {
    int shown = -1;
    for (int page = 0; page < DatabaseWindow::kPageCount; ++page) {
      if (form->Frame1[page]->isVisibleTo(form)) {
        EXPECT_EQ(shown, -1) << "exactly one page shows";
        shown = page;
      }
    }
    return shown;
  }

  QPointer<DatabaseWindow> form;
};

TEST_F(Form3Test, LoadsOnItsMenuWithTheCaptionsOfTheTexts) {
  Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Database");
  EXPECT_EQ(VisiblePage(), 0);
  EXPECT_EQ(form->MenuKeyIndex, -1);
  const char* menu[] = {"Update database", "Download data", "Define paths to the data", "Make an Access database",
                        "Exit"};
  for (int item = 0; item < 5; ++item) {
    EXPECT_EQ(form->Label6[item]->text(), menu[item]);
    EXPECT_EQ(form->Label6[item + 5]->text(), menu[item]) << "its shadow";
    EXPECT_EQ(form->Label6[item + 5]->pos(), form->Label6[item]->pos() + QPoint(1, 1));
    EXPECT_EQ(form->Image2[item]->PictureKey(), (item < 4 ? form->JauneUp : form->BlancUp)->PictureKey());
  }
  EXPECT_EQ(form->Command11[0]->text(), "Complete creation of the database");
  EXPECT_EQ(form->Command11[3]->toolTip(), "Select the files to use to update.");
  EXPECT_TRUE(form->Command11[4]->toolTip().isEmpty());
  EXPECT_EQ(form->Label1[2]->text(), "Path to Mameinfo.dat");
  EXPECT_EQ(form->Label1[9]->text(), QString::fromUtf8("Path to Controls.ini (n'est plus utilisé par Zentrova)"));
  EXPECT_EQ(form->Command9->text(), "&Update");
  EXPECT_EQ(form->Command10->text(), "&Previous");
  ASSERT_EQ(form->List1->count(), 13);
  EXPECT_EQ(form->List1->item(0)->text(), "Catlist.ini");
  EXPECT_EQ(form->List1->item(12)->text(), "Your available roms");
  for (int row = 0; row < DatabaseWindow::kDownloadRows; ++row) EXPECT_FALSE(form->Chk1[row]->IsChecked());
  EXPECT_EQ(form->Chk1Txt[6]->text(), "MameInfo");
}

TEST_F(Form3Test, WithoutAnIndexOnlyACreationCanStart) {
  struct Case {
    bool index;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    if (c.index) dir.Write("DataFiles/Index", testing::IndexWithVersion("MAME 0.250"));
    Open();
    EXPECT_TRUE(form->Command11[0]->isEnabled());
    for (int index = 1; index <= 3; ++index) EXPECT_EQ(form->Command11[index]->isEnabled(), c.index) << index;
    EXPECT_TRUE(form->Command11[4]->isEnabled());
    form->close();
    Settle();
  }
}

TEST_F(Form3Test, KeysMoveRoundTheMenuFromEveryPage) {
  Open();
  Key(Qt::Key_Return);
  EXPECT_EQ(form->MenuKeyIndex, 0) << "the first key only highlights";
  EXPECT_EQ(VisiblePage(), 0);
  EXPECT_TRUE(Highlighted(0));
  Key(Qt::Key_Up);
  EXPECT_EQ(form->MenuKeyIndex, 4);
  EXPECT_TRUE(Highlighted(4));
  EXPECT_FALSE(Highlighted(0));
  Key(Qt::Key_Down);
  EXPECT_EQ(form->MenuKeyIndex, 0);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(VisiblePage(), 3);
  EXPECT_FALSE(Highlighted(2));

  // On the paths page, Enter typed in a path box runs the item kept.
  form->Text1[0]->setFocus();
  Key(Qt::Key_Up);
  EXPECT_EQ(form->MenuKeyIndex, 1);
  Key(Qt::Key_Return);
  EXPECT_EQ(VisiblePage(), 2);
}

TEST_F(Form3Test, MenuItemsShowTheirPagesAndExitCloses) {
  dir.Write("DataFiles/Index", testing::IndexWithVersion("MAME 0.250"));
  Open();
  testing::ModalCloser closer;
  struct Case {
    int item;
    int page;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}};
  for (const auto& c : cases) {
    form->MenuChoose(c.item);
    EXPECT_EQ(VisiblePage(), c.page) << c.item;
  }
  ASSERT_EQ(closer.shown.size(), 1u);
  EXPECT_EQ(closer.shown[0], "This option has been removed.");
  form->Command11[3]->click();
  EXPECT_EQ(VisiblePage(), 5);
  form->Label5->setText("old report");
  form->Command10->click();
  EXPECT_EQ(VisiblePage(), 1);
  EXPECT_TRUE(form->Label5->text().isEmpty());
  form->Command11[4]->click();
  EXPECT_EQ(VisiblePage(), 0);
  form->MenuChoose(4);
  Settle();
  EXPECT_TRUE(form.isNull());
  ASSERT_NE(main->windows().Loaded("Form1"), nullptr);
  EXPECT_TRUE(main->windows().Loaded("Form1")->isVisible()) << "the menu panel comes back";
}

TEST_F(Form3Test, PressedLookMovesTheCaptionOntoItsShadow) {
  Open();
  const QPoint caption = form->Label6[1]->pos();
  form->MenuButtonDown(1);
  EXPECT_EQ(form->Image2[1]->PictureKey(), form->JauneDn->PictureKey());
  EXPECT_EQ(form->Label6[1]->pos(), form->Label6[6]->pos());
  form->MenuButtonUp(1);
  EXPECT_EQ(form->Image2[1]->PictureKey(), form->JauneUp->PictureKey());
  EXPECT_EQ(form->Label6[1]->pos(), caption);
  form->MenuButtonDown(4);
  EXPECT_EQ(form->Image2[4]->PictureKey(), form->BlancDn->PictureKey());
  form->MenuButtonUp(4);
}

TEST_F(Form3Test, ClosingFromAnyPageSavesPathsAddressesAndPlace) {
  Open();
  form->ShowPage(4);
  form->Text1[0]->setText("/opt/mame/mame");
  form->Text1[11]->setText("/home/me/roms/");
  form->Text2[0]->setText("https://example.org/history.zip");
  form->move(40, 30);
  form->close();
  Settle();
  EXPECT_EQ(Setting("Datafile1"), "/opt/mame/mame");
  EXPECT_EQ(Setting("RomPath"), "/home/me/roms/");
  for (int slot = 2; slot <= 17; ++slot) EXPECT_NE(Setting(("DataFile" + std::to_string(slot)).c_str()), "-1") << slot;
  EXPECT_EQ(Setting("Form3Top"), "450");
  EXPECT_EQ(Setting("Form3Left"), "600");
  EXPECT_NE(dir.Read("Zentrova.url.inf").find("History         = https://example.org/history.zip"), std::string::npos);

  // The next opening shows what was saved, and its stored place.
  Open();
  EXPECT_EQ(form->Text1[0]->text(), "/opt/mame/mame");
  EXPECT_EQ(form->Text2[0]->text(), "https://example.org/history.zip");
  EXPECT_EQ(form->pos(), QPoint(40, 30));
}

TEST_F(Form3Test, TheChosenDataFileKeepsWhatWasTyped) {
  Open();
  form->ShowPage(4);
  EXPECT_FALSE(form->Command1[10]->isEnabled());
  form->Combo1->setCurrentIndex(3);  // Genre.ini
  form->Combo1_Click();
  EXPECT_TRUE(form->Command1[10]->isEnabled());
  form->Text1[10]->setText("/data/genre.ini");
  QFocusEvent lost(QEvent::FocusOut, Qt::MouseFocusReason);
  QApplication::sendEvent(form->Text1[10], &lost);
  form->Combo1->setCurrentIndex(4);  // Mature.ini
  form->Combo1_Click();
  EXPECT_EQ(form->DataFilePaths[14], "/data/genre.ini");
  EXPECT_EQ(form->Text1[10]->text(), QString::fromStdString(form->DataFilePaths[15]));
  form->Command4->click();
  EXPECT_EQ(VisiblePage(), 0);
  EXPECT_EQ(Setting("Datafile14"), "/data/genre.ini");
}

TEST_F(Form3Test, TickingHistoryAndDownloadingLeavesItsDataFile) {
  testing::HttpTestServer server;
  server.Respond("/files/history.zip", 200, testing::ZipOf({{"history.dat", "$info=pacman\r\n"}}));
  server.Respond("/files/cheat.zip", 200, "<html>not an archive</html>");
  Open();
  form->MenuChoose(1);
  form->Chk1Txt[0]->clicked();
  form->Chk1[7]->clicked();
  form->Chk1[8]->clicked();
  form->Chk1[8]->clicked();
  EXPECT_TRUE(form->Chk1[0]->IsChecked());
  EXPECT_FALSE(form->Chk1[8]->IsChecked());
  form->Text2[0]->setText(QString::fromStdString(server.Url("/files/history.zip")));
  form->Text2[7]->setText(QString::fromStdString(server.Url("/files/cheat.zip")));
  form->Text2[8]->setText(QString::fromStdString(server.Url("/files/command.zip")));
  bool lockedWhileRunning = false;
  QMetaObject::invokeMethod(
      &testing::App(),
      [&] {
        lockedWhileRunning = LongOperation::Running() && !form->isEnabled() && ProgressWindow::Loaded();
        form->close();
        form->MenuChoose(2);
        Key(Qt::Key_Return);
      },
      Qt::QueuedConnection);
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  form->Command6->click();
  EXPECT_TRUE(lockedWhileRunning);
  ASSERT_FALSE(form.isNull()) << "the window refused to close while downloading";
  EXPECT_EQ(VisiblePage(), 2) << "the menu did not react";
  EXPECT_TRUE(form->isEnabled());
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_EQ(answers.asked()[0].title, "Done");
  EXPECT_EQ(answers.asked()[0].text,
            "Downloading history.zip = Ok\nDownloading cheat.zip = Ok\nError while unzipping cheat.zip\n");
  EXPECT_EQ(dir.Read("DataFiles/history.dat"), "$info=pacman\r\n");
  EXPECT_FALSE(fs::exists(dir / "DataFiles/cheat.dat"));
  EXPECT_EQ(VisiblePage(), 2);
}

TEST_F(Form3Test, TheMameinfoProgramIsExtractedOnlyWhenTheUserSaysYes) {
  testing::HttpTestServer server;
  server.Respond("/mameinfo.zip", 200,
                 testing::ZipOf({{"mameinfo.exe", testing::SelfExtractorOf({{"mameinfo.dat", "# MAMEINFO"}})}}));
  for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    Open();
    form->Chk1[6]->clicked();
    form->Text2[6]->setText(QString::fromStdString(server.Url("/mameinfo.zip")));
    MessageBoxAnswerer answers(
        [&](const MessageRequest& box) { return box.buttons == MsgButtons::YesNo ? answer : MsgAnswer::Ok; });
    form->Command6->click();
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_NE(answers.asked()[0].text.indexOf("mameinfo.exe"), -1);
    bool yes = answer == MsgAnswer::Yes;
    EXPECT_EQ(fs::exists(dir / "DataFiles/mameinfo.dat"), yes);
    EXPECT_EQ(answers.asked()[1].text.endsWith("Unzipping mameinfo.exe = Ok\n"), yes);
    form->close();
    Settle();
  }
}

TEST_F(Form3Test, CreationFromTheUpdatePageBuildsTheDatabase) {
  dir.Write("list.xml",
            "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n"
            "<machine name=\"pacman\"><description>Pac-Man</description></machine>\n</mame>\n");
  auto mame =
      testing::WriteFakeMame(dir.path(), "echo 'MAME v0.251'", "cat '" + (dir / "list.xml").string() + "'", "true");
  shell->settings.WriteSetting("DataFile1", mame.string());
  Open();
  form->MenuChoose(0);
  testing::ModalCloser closer;
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  form->Command11[0]->click();
  EXPECT_EQ(database.GameCount(), 1);
  EXPECT_EQ(database.MameVersionLine, "MAME v0.251");
  EXPECT_TRUE(fs::exists(dir / "DataFiles/Index"));
  EXPECT_EQ(closer.shown.back(), "Done.");
  for (int index = 0; index < 5; ++index) EXPECT_TRUE(form->Command11[index]->isVisible()) << index;
  EXPECT_FALSE(form->Label3->isVisible());
  for (int index = 1; index <= 3; ++index) EXPECT_TRUE(form->Command11[index]->isEnabled());
}

TEST_F(Form3Test, WithoutMameTheFirstPathsPageShows) {
  shell->settings.WriteSetting("DataFile1", (dir / "no-mame").string());
  Open();
  form->MenuChoose(0);
  MessageBoxAnswerer answers([](const MessageRequest&) { return MsgAnswer::Ok; });
  form->Command11[0]->click();
  ASSERT_EQ(answers.asked().size(), 1u);
  EXPECT_EQ(answers.asked()[0].text,
            "Can't find MAME, MAME32 or any MAME build executable.\nPlease select an executable file.");
  EXPECT_EQ(answers.asked()[0].title, "Can't continue.");
  EXPECT_EQ(VisiblePage(), 3);
  EXPECT_EQ(database.GameCount(), 0);
}

TEST_F(Form3Test, SelectiveUpdateReportsEachSourceRead) {
  dir.Write("DataFiles/Index", testing::IndexWithVersion("MAME 0.250"));
  dir.Write("DataFiles/history.dat", "$info=pacman,\r\n$bio\r\n\r\nA yellow circle.\r\n$end\r\n");
  shell->settings.WriteSetting("DataFile2", (dir / "DataFiles/history.dat").string());
  Open();
  form->Command11[3]->click();
  form->List1->item(5)->setSelected(true);   // History.dat
  form->List1->item(11)->setSelected(true);  // Wizsort.ini, not there
  testing::ModalCloser closer;
  form->Command9->click();
  EXPECT_EQ(form->Label5->text(), "History.dat = Ok\n");
  ASSERT_FALSE(closer.shown.empty());
  EXPECT_EQ(closer.shown.back(), "Update done.");
  EXPECT_GT(database.GameCount(), 0);
}

}  // namespace
}  // namespace zentrova
