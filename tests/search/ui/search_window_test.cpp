#include "search/ui/search_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "search/ui/game_sheet_window.h"
#include "search_window_support.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shell_open.h"

namespace zentrova {
namespace {

// What a fake site answers for a picture: the PNG signature is what the download checks.
const std::string kPngHead("\x89PNG\r\n\x1a\n", 8);

namespace fs = std::filesystem;
using testing::DoneCloser;

class Form6Test : public testing::SearchWindowTest {};

TEST_F(Form6Test, LoadFillsTheCriteriaAndTakesTheDefaults) {
  SearchWindow* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Find");
  EXPECT_EQ(form->Label1[3]->text(), "Genre :");
  QStringList genres;
  for (int i = 0; i < form->Combo3->count(); ++i) genres << form->Combo3->itemText(i);
  EXPECT_EQ(genres, (QStringList{"All", "Fighter", "Maze", "Puzzle", "Shooter"}));
  EXPECT_EQ(form->Combo10->itemText(2), "Without clone");
  EXPECT_EQ(form->Combo16->itemText(1), "Supported") << "savestates keep their list order";
  EXPECT_EQ(form->Combo3->currentText(), "") << "no criterion is chosen at first";
  EXPECT_EQ(form->Combo20->currentText(), "=");
  ASSERT_EQ(form->Combo19->count(), 2);
  EXPECT_EQ(form->Combo19->itemText(0), "MAWS");
  EXPECT_EQ(form->Combo19->currentIndex(), 0) << "the first search site is chosen";
  EXPECT_TRUE(form->Chk1->IsChecked()) << "a missing setting reads -1, which ticks the box";
  EXPECT_TRUE(form->Chk2->IsChecked());
  EXPECT_TRUE(form->Lines().empty());
  EXPECT_FALSE(form->Command2->isEnabled());
  EXPECT_EQ(db.GameCount(), 11) << "the window loads the index when none is in memory";
}

TEST_F(Form6Test, ShootersWithoutClonesSortedByNameAndBack) {
  SearchWindow* form = Open();
  SearchShooters(form);
  EXPECT_EQ(Roms(form), (std::vector<std::string>{"astrofgt", "galforce", "longrangeshot", "skyhawk2", "zaxxonia"}));
  EXPECT_EQ(form->Lines()[1], "galforce      Galactic Force (World)");
  EXPECT_EQ(form->Label3->text(), "5 roms were found with these criterias :");
  EXPECT_TRUE(form->Command2->isEnabled());
  EXPECT_TRUE(form->Command11->isEnabled());

  std::vector<std::string> found = form->Lines();
  form->SortResults(1);
  EXPECT_EQ(Roms(form), (std::vector<std::string>{"astrofgt", "galforce", "longrangeshot", "skyhawk2", "zaxxonia"}));
  EXPECT_TRUE(form->Radio[1]->IsChecked());
  EXPECT_FALSE(form->Radio[0]->IsChecked());
  form->SortResults(0);
  EXPECT_EQ(form->Lines(), found) << "sorting by name and back by rom gives the same lines";

  // A typed maker that is no item is ignored; one typed into the orientation is passed.
  form->Combo1->setEditText("Nobody");
  form->Command1->click();
  EXPECT_EQ(form->Lines().size(), 5u);
  form->Combo12->setEditText("Sideways");
  form->Command1->click();
  EXPECT_EQ(form->Lines(), std::vector<std::string>{"NO ROM FOUND !"});
  EXPECT_EQ(form->Label3->text(), "");
  EXPECT_FALSE(form->Command2->isEnabled());
  form->SortResults(1);
  EXPECT_FALSE(form->Radio[1]->IsChecked()) << "a single line is not sorted";
}

TEST_F(Form6Test, SaveWritesTheListWithItsZipColumn) {
  SearchWindow* form = Open();
  SearchShooters(form);
  fs::path saved = f.dir / "saved.txt";
  form->dialogs.fileDialog = [&](std::string_view, bool save, std::string_view, std::string_view) {
    EXPECT_TRUE(save);
    return saved.string();
  };
  MessageBoxAnswerer yes([](const MessageRequest&) { return MsgAnswer::Yes; });
  DoneCloser done;
  form->Image2_Click();
  ASSERT_EQ(yes.asked().size(), 1u);
  EXPECT_EQ(yes.asked()[0].text, "Do you want to add the '.zip' extension to the roms ?");
  EXPECT_EQ(f.dir.Read("saved.txt"),
            "5 roms were found with these criterias :\r\n"
            "astrofgt.zip      Astro Fighter\r\n"
            "galforce.zip      Galactic Force (World)\r\n"
            "longrangeshot.zip Long Range Shot\r\n"
            "skyhawk2.zip      Sky Hawk II\r\n"
            "zaxxonia.zip      Zaxxonia\r\n");
  EXPECT_EQ(done.texts(), std::vector<std::string>{"Done."});
}

TEST_F(Form6Test, CopyingTwoSelectedRomsCopiesTheirArchives) {
  for (const char* rom : {"astrofgt", "galforce", "longrangeshot", "skyhawk2", "zaxxonia"}) {
    f.dir.Write(std::string("roms/") + rom + ".zip", rom);
  }
  fs::create_directories(f.dir / "copies");
  f.shell->settings.WriteSetting("RomPath", (f.dir / "roms").string() + "/");
  SearchWindow* form = Open();
  SearchShooters(form);
  Select(form, {1, 3});
  std::string askedStart;
  form->dialogs.browseFolder = [&](std::string_view start, std::string_view title) {
    askedStart = start;
    EXPECT_EQ(title, "Folder where the roms will be copied");
    return (f.dir / "copies").string();
  };
  form->Command5->click();
  EXPECT_EQ(askedStart, (f.dir / "roms").string() + "/");
  std::vector<std::string> copied;
  for (const auto& entry : fs::directory_iterator(f.dir / "copies")) copied.push_back(entry.path().filename());
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied, (std::vector<std::string>{"galforce.zip", "skyhawk2.zip"}));
  EXPECT_EQ(f.dir.Read("copies/skyhawk2.zip"), "skyhawk2");
  EXPECT_TRUE(fs::exists(f.dir / "roms/galforce.zip"));
  EXPECT_TRUE(form->isEnabled());
}

TEST_F(Form6Test, DeleteAndMoveSendSourcesToTheTrashOnly) {
  testing::ScopedTrash trash(f.dir / "data");
  for (const char* rom : {"astrofgt", "galforce", "longrangeshot"})
    f.dir.Write(std::string("roms/") + rom + ".zip", rom);
  f.shell->settings.WriteSetting("RomPath", (f.dir / "roms").string());
  SearchWindow* form = Open();
  SearchShooters(form);
  Select(form, {0});
  MessageBoxAnswerer yes([](const MessageRequest&) { return MsgAnswer::Yes; });
  form->Command3->click();
  ASSERT_EQ(yes.asked().size(), 1u);
  EXPECT_EQ(yes.asked()[0].text.toStdString(),
            "All the selected roms will be deleted from your\nrom folder. Do you confirm ?");
  EXPECT_FALSE(fs::exists(f.dir / "roms/astrofgt.zip"));
  EXPECT_EQ(f.dir.Read("data/Trash/files/astrofgt.zip"), "astrofgt");
  EXPECT_TRUE(fs::exists(f.dir / "roms/galforce.zip"));

  // A move onto the rom folder itself is refused and keeps every archive.
  Select(form, {1, 2});
  form->dialogs.browseFolder = [&](std::string_view, std::string_view) { return (f.dir / "roms").string(); };
  form->Command4->click();
  EXPECT_EQ(yes.asked().back().icon, MsgIcon::Critical);
  EXPECT_TRUE(fs::exists(f.dir / "roms/galforce.zip"));
  EXPECT_TRUE(fs::exists(f.dir / "roms/longrangeshot.zip"));

  // A real move: copied, then the sources go to the trash.
  fs::create_directories(f.dir / "moved");
  form->dialogs.browseFolder = [&](std::string_view, std::string_view) { return (f.dir / "moved").string(); };
  form->Command4->click();
  EXPECT_EQ(f.dir.Read("moved/galforce.zip"), "galforce");
  EXPECT_EQ(f.dir.Read("data/Trash/files/galforce.zip"), "galforce");
  EXPECT_FALSE(fs::exists(f.dir / "roms/longrangeshot.zip"));

  // Nothing selected: the question names every listed rom; No does nothing.
  form->List1->clearSelection();
  MessageBoxAnswerer no([](const MessageRequest&) { return MsgAnswer::No; });
  form->Command3->click();
  EXPECT_EQ(no.asked()[0].text.toStdString(),
            "All the listed roms will be deleted from your\nrom folder. Do you confirm ?");
}

TEST_F(Form6Test, ClosingHidesUntilTheUnloadIsAllowed) {
  SearchWindow* form = Open();
  SearchShooters(form);
  Choose(form->Combo19, "datObase");
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(main->windows().Loaded("Form6"), form) << "closing only hides the window";
  ASSERT_NE(main->windows().Loaded("Form1"), nullptr);
  EXPECT_TRUE(main->windows().Loaded("Form1")->isVisible()) << "the menu panel comes back";
  EXPECT_EQ(Open(), form);
  EXPECT_EQ(form->Lines().size(), 5u) << "the results stay";

  f.shell->AllowForm6Unload = true;
  main->windows().Unload("Form6");
  testing::ShellFixture::Settle();
  EXPECT_EQ(main->windows().Loaded("Form6"), nullptr);
  EXPECT_FALSE(f.shell->AllowForm6Unload);
  EXPECT_EQ(f.Setting("Form6HTML"), "-1");
  EXPECT_EQ(f.Setting("Frm6nSearch"), "1");
  EXPECT_EQ(f.Setting("Frm7Skin"), "");
  EXPECT_NE(f.Setting("Form6Top"), "-1");
  SearchWindow* again = Open();
  EXPECT_NE(again, nullptr);
  EXPECT_TRUE(again->Lines().empty()) << "a new window starts with fresh lists";
  EXPECT_EQ(again->Combo19->currentIndex(), 1);
}

TEST_F(Form6Test, ABusyWindowRefusesToClose) {
  SearchWindow* form = Open();
  Choose(form->Combo3, "Shooter");
  QPointer<SearchWindow> guarded(form);
  bool visibleAfterClose = false;
  bool ranDuringSearch = false;
  QTimer::singleShot(0, form, [&] {
    ranDuringSearch = !guarded->isEnabled();
    f.shell->AllowForm6Unload = true;
    guarded->close();
    visibleAfterClose = guarded && guarded->isVisible();
  });
  form->Command1->click();
  testing::ShellFixture::Settle();
  ASSERT_TRUE(ranDuringSearch) << "the close came while the search ran";
  EXPECT_TRUE(visibleAfterClose);
  ASSERT_TRUE(guarded);
  EXPECT_EQ(form->Lines().size(), 8u);

  // A question inside a handler is no moment to unload either.
  MessageBoxAnswerer closeFirst([&](const MessageRequest&) {
    f.shell->AllowForm6Unload = true;
    guarded->close();
    return MsgAnswer::No;
  });
  form->Command3->click();
  testing::ShellFixture::Settle();
  ASSERT_TRUE(guarded);
  EXPECT_TRUE(form->isVisible());
  f.shell->AllowForm6Unload = false;
}

TEST_F(Form6Test, OnlineSearchEncodesAndFallsBackToTheFirstSite) {
  sites.SearchSiteCount = 2;
  sites.SearchSites = {"", "Mine:https://example.org/?r=#ROMNAME#&t=#GAMENAME#", "Bad site"};
  SearchWindow* form = Open();
  EXPECT_EQ(form->Combo19->itemText(1), "Bad site") << "an entry without a colon is named whole";
  Choose(form->Combo3, "Puzzle");
  form->Command1->click();
  MakeCurrent(form, 0);
  ShellOpenCapture opened;
  form->Combo19->setCurrentIndex(-1);
  form->Command11->click();
  form->Combo19->setCurrentIndex(1);
  form->Command11->click();
  EXPECT_EQ(opened.opened(), std::vector<std::string>{"https://example.org/?r=puzzlbox&t=Puzzle%20Box%20-%20Deluxe"});
}

TEST_F(Form6Test, ShowOpensANewFilledSheetEachTime) {
  SearchWindow* form = Open();
  SearchShooters(form);
  MakeCurrent(form, 1);
  form->Command2->click();
  form->ShowSelectedRom();
  std::vector<QWidget*> sheets = form->OpenSheets();
  ASSERT_EQ(sheets.size(), 2u);
  auto* sheet = qobject_cast<GameSheetWindow*>(sheets[0]);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->InternalName, "galforce");
  EXPECT_EQ(sheet->Label1->text(), "Galactic Force (World)");
  EXPECT_NE(sheet->Text1->toPlainText().indexOf("Clones list : galforcej, galforceu\nThis is the original Rom."), -1);
  EXPECT_NE(sheet->Text3->toPlainText().indexOf("A vertical shooter with a laser."), -1);
  EXPECT_NE(sheet->Text3->toPlainText().indexOf("- NOTES -\nBeat it on level 3."), -1);
  EXPECT_TRUE(sheet->Text6->toPlainText().startsWith("DIPSWITCHS\nLives"));
  EXPECT_NE(sheet->Text8->toPlainText().indexOf("Name: gf1.bin"), -1);

  // The no-result line shows nothing.
  form->Combo12->setEditText("Sideways");
  form->Command1->click();
  MakeCurrent(form, 0);
  form->ShowSelectedRom();
  EXPECT_EQ(form->OpenSheets().size(), 2u);
}

TEST_F(Form6Test, PickersFollowEachOtherAndOpenTheirGame) {
  SearchWindow* form = Open();
  form->FillRomPickers();
  EXPECT_EQ(form->Combo14->count(), 11);
  EXPECT_EQ(form->Combo14->itemText(0), "astrofgt - Astro Fighter");
  form->Combo14->setCurrentIndex(form->Combo14->findText("puzzlbox - Puzzle Box - Deluxe"));
  form->Combo14_Click();
  EXPECT_EQ(form->Combo15->currentText(), "Puzzle Box - Deluxe - puzzlbox");
  form->Command10->click();
  form->ShowPicked(15);
  ASSERT_EQ(form->OpenSheets().size(), 1u);
  EXPECT_EQ(qobject_cast<GameSheetWindow*>(form->OpenSheets()[0])->InternalName, "puzzlbox");
  form->Combo14->setEditText("no dash here");
  form->ShowPicked(14);
  EXPECT_EQ(form->OpenSheets().size(), 1u);
}

TEST_F(Form6Test, RomListsAddAndWithdrawLines) {
  f.dir.Write("list.ini", "[FOLDER_SETTINGS]\r\nmazerun\r\nbrawl\r\nmazerun\r\nnotarom\r\n");
  SearchWindow* form = Open();
  form->Combo12->setEditText("Sideways");
  form->Command1->click();
  ASSERT_EQ(form->Lines(), std::vector<std::string>{"NO ROM FOUND !"});
  form->dialogs.fileDialog = [&](std::string_view, bool save, std::string_view, std::string_view title) {
    EXPECT_FALSE(save);
    EXPECT_TRUE(title == "Add a list of roms" || title == "Withdraw a list of roms");
    return (f.dir / "list.ini").string();
  };
  form->RomList_Click(false);
  EXPECT_EQ(Roms(form), (std::vector<std::string>{"mazerun", "brawl"}));
  EXPECT_EQ(form->Label3->text(), "2 roms were found with these criterias :");
  EXPECT_TRUE(form->Command6->isEnabled());
  form->RomList_Click(true);
  EXPECT_TRUE(form->Lines().empty());
  EXPECT_EQ(form->Label3->text(), "0 roms were found with these criterias :");
}

TEST_F(Form6Test, FolderIniOfTheListedRoms) {
  SearchWindow* form = Open();
  SearchShooters(form);
  Select(form, {0, 4});
  form->dialogs.inputBox = [](std::string_view prompt, std::string_view title, std::string_view answer) {
    EXPECT_EQ(prompt, "folder name :");
    EXPECT_EQ(title, "Make an INI");
    EXPECT_EQ(answer, "folder");
    return std::optional<std::string>("Shooters");
  };
  form->dialogs.fileDialog = [&](std::string_view name, bool, std::string_view, std::string_view) {
    EXPECT_EQ(name, "Shooters.ini");
    return (f.dir / "Shooters.ini").string();
  };
  MessageBoxAnswerer no([](const MessageRequest&) { return MsgAnswer::No; });
  DoneCloser done;
  form->Command6->click();
  EXPECT_EQ(f.dir.Read("Shooters.ini"),
            "[FOLDER_SETTINGS]\r\nRootFolderIcon cust1\r\nSubFolderIcon cust2\r\n\r\n\r\n"
            "[Shooters]\r\nastrofgt\r\nzaxxonia\r\n");
  form->dialogs.inputBox = [](std::string_view, std::string_view, std::string_view) {
    return std::optional<std::string>();
  };
  form->Command6->click();
  EXPECT_EQ(done.texts().back(), "First, you must enter a \"folder\" name");
}

TEST_F(Form6Test, ArtworkDownloadOfTheSelectedGames) {
  f.shell->settings.WriteSetting("TitlesPath", (f.dir / "titles").string() + "/");
  sites.OnlineImageUrls[1] = "http://img.example/titles/#ROMNAME#.png";
  SearchWindow* form = Open();
  SearchShooters(form);
  std::vector<std::string> fetched;
  form->downloader = [&](const std::string& url, const std::string& path) {
    fetched.push_back(url);
    f.dir.Write(fs::path(path).lexically_relative(f.dir.path()).string(), kPngHead);
    return 0;
  };
  DoneCloser done;
  form->List1->clearSelection();
  form->Command12->click();
  EXPECT_EQ(done.texts(), std::vector<std::string>{"Select one rome at least in the list"});
  Select(form, {1});
  form->Command12->click();
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0], "http://img.example/titles/galforce.png");
  EXPECT_EQ(f.dir.Read("titles/galforce.png"), kPngHead);
  std::string log = f.dir.Read("Zentrova.log.txt");
  EXPECT_NE(log.find("Can't download galforce.png - No destination path."), std::string::npos) << log;

  Select(form, {0, 1, 2, 3, 4});
  form->Command12->click();
  EXPECT_EQ(fetched.size(), 5u) << "titles already there are not fetched again";

  // Eleven games at once are refused.
  form->Combo3->setCurrentIndex(0);
  form->Combo10->setCurrentIndex(0);
  form->Command1->click();
  ASSERT_EQ(form->Lines().size(), 11u);
  form->List1->selectAll();
  MessageBoxAnswerer ok([](const MessageRequest&) { return MsgAnswer::Ok; });
  form->Command12->click();
  ASSERT_EQ(ok.asked().size(), 1u);
  EXPECT_EQ(ok.asked()[0].title, "Limitation");
  EXPECT_EQ(fetched.size(), 5u);
}

TEST_F(Form6Test, TheListGoesToTheClipboard) {
  SearchWindow* form = Open();
  SearchShooters(form);
  form->Image1_Click();
  QString text = QApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith("5 roms were found with these criterias :\r\nastrofgt      Astro Fighter\r\n"))
      << text.toStdString();
  EXPECT_TRUE(form->Image1->isVisible());
}

}  // namespace
}  // namespace zentrova
