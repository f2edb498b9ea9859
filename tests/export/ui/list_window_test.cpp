/*
 * Tests the list window's three pages, each driven by clicks: a TXT list, a DAT file built from a
 * mask, and an HTML site, plus the HTML sheet opener that writes one game's page. The fixture
 * installs the export windows into a WindowHost over a search program folder. It swaps the
 * window's file dialog for one that returns the `answer` field, so each test sets `answer` before
 * clicking a build button. Pages the window asks to open are recorded in `opened`. Message boxes
 * are caught and answered by MessageBoxAnswerer, and "Done" notes by DoneCloser. Each test closes
 * its window and calls Settle before it checks what was kept or opens the window again.
 */
#include "export/ui/list_window.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/install_windows.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "downloads/site_addresses.h"
#include "export/ui/html_sheet_opener.h"
#include "search_fixture.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "settings/window_names.h"
#include "shell/ui/done_closer.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/ui_test_support.h"
#include "shell/ui/window_host.h"
#include "texts/platform_failure_text.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

using testing::DoneCloser;

// `dir`, `shell`, `Settle`, `Setting` and `LoadTexts` come from testing::ShellFixture, going by
// their use here.
class ListWindowTest : public ::testing::Test, public testing::ShellFixture {
 protected:
  // Base classes are built before members, so `dir` and `shell` already exist when `sites` is made
  // from paths under `dir` and the shell's error list.
  ListWindowTest() : sites(dir / "Zentrova.url.inf", dir / "maws.inf", &shell->errors) {
    testing::WriteSearchProgramFolder(dir);
    fs::create_directories(dir / "HTML");
    // Installing comes last because the installed windows are handed `database` and `sites` and
    // need the program folder already written.
    InstallExportWindows(host, *shell, database, sites);
  }
  ~ListWindowTest() override {
    // Windows are closed and the event loop settled before the members they use are destroyed.
    host.windows.CloseAll();
    Settle();
  }
  ListWindow* Open() {
    // qobject_cast gives null if the shown window is not a ListWindow, which the first test
    // asserts against.
    auto* window = qobject_cast<ListWindow*>(host.windows.Show(given_names::kListWindow));
    // The stub ignores every argument and returns whatever `answer` holds at the moment of the
    // click, so one window can be pointed at several targets in turn.
    window->dialogs.fileDialog = [this](std::string_view, bool, std::string_view, std::string_view) { return answer; };
    // Nothing is opened for real; tests count and inspect the recorded pages.
    window->dialogs.openPage = [this](const std::string& page) { opened.push_back(page); };
    return window;
  }
  // The boxes a DAT file built in `language` asked for, each answered Ok; the
  // window stays open until they are answered.
  std::vector<MessageRequest> DatAsks(UiLanguage language) {
    LoadTexts(language);
    ListWindow* window = Open();
    // The DAT button is reached from the TXT page, page 1.
    window->txtPageButton->click();
    // The answerer is made before the click so that every box the build raises is caught, answered
    // Ok and recorded.
    MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
    window->buildDatButton->click();
    EXPECT_TRUE(window->isVisible());
    // The requests are copied out before the window closes and the answerer goes out of scope.
    std::vector<MessageRequest> asked = answerer.asked();
    window->close();
    Settle();
    return asked;
  }

  WindowHost host;
  GameDatabase database;
  SiteAddresses sites;
  // The path the stubbed file dialog returns.
  std::string answer;
  // Pages the window asked to open, in order.
  std::vector<std::string> opened;
};

TEST_F(ListWindowTest, WritesATxtListAndKeepsTheChoices) {
  ListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CurrentPage(), 0);
  window->txtPageButton->click();
  EXPECT_EQ(window->CurrentPage(), 1);
  // The fixture index comes from an XML list: every field is offered.
  EXPECT_EQ(window->fieldList->count(), 47);
  // Items 0 and 1 are RomName and GameName, as the header line below shows.
  window->fieldList->item(0)->setSelected(true);
  window->fieldList->item(1)->setSelected(true);
  // Separator label 1 is ";", which is the value kept in the settings below.
  window->separatorLabels[1]->clicked();
  // Clicking the label turns quoting on, so every field below is wrapped in double quotes.
  window->quoteLabel->clicked();
  answer = (dir / "List.txt").string();
  DoneCloser closer;
  window->buildTxtButton->click();
  std::vector<std::string> lines = SplitLines(dir.Read("List.txt"));
  // A header line comes first, then one line per game, starting with astrofgt.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "\"RomName\";\"GameName\"");
  EXPECT_EQ(lines[1], "\"astrofgt\";\"Astro Fighter\"");
  EXPECT_EQ(closer.shown, std::vector<std::string>{"Done."});
  EXPECT_TRUE(window->isVisible());
  // The separator is checked before the window closes; the quote and field choices are checked
  // only after closing.
  EXPECT_EQ(Setting(settings_keys::kListWindowSeparator), ";");

  window->close();
  Settle();
  EXPECT_EQ(Setting(settings_keys::kListWindowQuotes), "1");
  // One character per offered field, 47 in all: "1" for each of the two selected fields, then 45
  // zeros.
  EXPECT_EQ(Setting(settings_keys::kListWindowFields), "11" + std::string(45, '0'));
  // Opened again, the window shows the same choices.
  ListWindow* again = Open();
  EXPECT_TRUE(again->fieldList->item(1)->isSelected());
  EXPECT_FALSE(again->fieldList->item(2)->isSelected());
  EXPECT_EQ(again->Separator(), ";");
  // The double negation amounts to asserting that the box is checked.
  EXPECT_FALSE(!again->quoteBox->IsChecked());
}

TEST_F(ListWindowTest, WritesADatFileAndToldAMaskWithoutHead) {
  ListWindow* window = Open();
  window->txtPageButton->click();
  answer = (dir / "List.dat").string();
  // The surrounding spaces are trimmed in the author line checked below.
  sites.ProgramSite = " https://zentrova.example/ ";
  {
    DoneCloser closer;
    // No mask existed yet, so this first build also writes zr_mask.dat next to the DAT file.
    window->buildDatButton->click();
    EXPECT_EQ(closer.shown, std::vector<std::string>{"Done."});
  }
  std::string dat = dir.Read("List.dat");
  EXPECT_NE(dat.find("clrmamepro ("), std::string::npos);
  EXPECT_NE(dat.find("\tname galforce"), std::string::npos);
  // The new mask's author line names the program's site.
  EXPECT_NE(dir.Read("zr_mask.dat").find("\tauthor \"Zentrova, https://zentrova.example/\"\r\n"), std::string::npos);

  // A mask without its #START_HEAD marker is refused before anything is written.
  dir.Write("zr_mask.dat", "no head here\r\n");
  MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
  answer = (dir / "Other.dat").string();
  window->buildDatButton->click();
  ASSERT_EQ(answerer.asked().size(), 1u);
  EXPECT_EQ(answerer.asked()[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(answerer.asked()[0].text.contains("#START_HEAD"));
  // A refused build leaves no partial DAT file behind.
  EXPECT_FALSE(fs::exists(dir / "Other.dat"));
}

// Without the game list a DAT file would list games without roms: it is
// refused, and the message names the missing list and how to make it again.
TEST_F(ListWindowTest, ADatFileWithoutItsGameListIsRefusedAndSaysWhy) {
  // The game list is removed so the DAT build has no rom or disk entries to read.
  fs::remove(dir / "DataFiles/ListXML");
  // The old content checks that a refusal never overwrites the chosen file.
  dir.Write("List.dat", "previous");
  answer = (dir / "List.dat").string();
  struct Case {
    UiLanguage language;
    std::string message;
  } cases[] = {
      {UiLanguage::English,
       "The DAT file cannot be made: the game list that holds the rom and disk entries is missing:\n" +
           (dir / "DataFiles/ListXML").string() + "\nA complete creation of the database makes it."},
      {UiLanguage::French,
       "Impossible de créer le fichier DAT : la liste des jeux, qui contient les roms et les disques, est absente :\n" +
           (dir / "DataFiles/ListXML").string() + "\nUne création complète de la base la recrée."},
  };
  for (const Case& c : cases) {
    const std::vector<MessageRequest> asked = DatAsks(c.language);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].icon, MsgIcon::Warning);
    EXPECT_EQ(asked[0].text.toStdString(), c.message);
    EXPECT_EQ(dir.Read("List.dat"), "previous");
  }
  // Only the English wording is searched for in the log, which is where both runs' reasons are
  // expected.
  EXPECT_NE(dir.Read("Zentrova.log.txt").find("DAT list: " + cases[0].message), std::string::npos);
}

// A DAT mask that cannot be read says why in the interface's language; the log
// keeps the English words.
TEST_F(ListWindowTest, AnUnreadableDatMaskSaysWhyInTheInterfaceLanguage) {
  // A folder under the mask's name makes the read fail with "is not a regular file".
  fs::create_directories(dir / "zr_mask.dat");
  const std::string mask = (dir / "zr_mask.dat").string();
  answer = (dir / "List.dat").string();
  struct Case {
    UiLanguage language;
    std::string message;
  } cases[] = {
      {UiLanguage::English, "The DAT mask could not be read: " + mask + "\n" + mask + " is not a regular file"},
      {UiLanguage::French, "Le masque DAT est illisible : " + mask + "\n" + mask + " n'est pas un fichier ordinaire"},
  };
  for (const Case& c : cases) {
    const std::vector<MessageRequest> asked = DatAsks(c.language);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text.toStdString(), c.message);
    EXPECT_FALSE(fs::exists(dir / "List.dat"));
  }
  const std::string log = dir.Read("Zentrova.log.txt");
  const std::string logged = "DAT list: " + cases[0].message;
  // The search starts one past the first match to require a second English entry, the one logged
  // by the French run.
  EXPECT_NE(log.find(logged, log.find(logged) + 1), std::string::npos) << "English under French too: " << log;
}

// A list written without some of what was asked says so under its "Done.", in
// the interface's language: the INI names that are in no game, and what could
// not be read. The log keeps the English words.
TEST_F(ListWindowTest, ATxtListThatLeftSomethingOutSaysWhat) {
  // With the game list gone, DriverEmulation has nothing to be read from and stays empty for every
  // game.
  fs::remove(dir / "DataFiles/ListXML");
  // Of the three INI names only galforce is a game; "galforce.zip" is not cut down to galforce, so
  // it counts as a missing name.
  dir.Write("games.ini", "[ROOT_FOLDER]\r\ngalforce\r\nnope\r\ngalforce.zip\r\n");
  const std::string list = (dir / "DataFiles/ListXML").string();
  const std::string missing = "The game list is missing: " + list +
                              ". These fields are empty for every game: DriverEmulation. A complete creation of the "
                              "database makes it.";
  struct Case {
    UiLanguage language;
    std::string message;
  } cases[] = {
      {UiLanguage::English,
       "Done.\n2 names of the INI file are not in the database: \"nope\", \"galforce.zip\".\n1 thing was left "
       "out or could not be read (it is in Zentrova.log.txt):\n" +
           missing},
      {UiLanguage::French,
       "Opération terminée.\n2 noms du fichier INI ne sont pas dans la base : \"nope\", \"galforce.zip\".\n1 "
       "élément laissé de côté ou illisible (il est dans Zentrova.log.txt) :\nLa liste des jeux est absente : " +
           list +
           ". Ces champs sont vides pour tous les jeux : DriverEmulation. Une création complète de la base la "
           "recrée."},
  };
  for (const Case& c : cases) {
    LoadTexts(c.language);
    ListWindow* window = Open();
    window->txtPageButton->click();
    window->iniEdit->setText(QString::fromStdString((dir / "games.ini").string()));
    window->fieldList->item(0)->setSelected(true);
    window->fieldList->item(38)->setSelected(true);  // DriverEmulation, read from the game list
    answer = (dir / "List.txt").string();
    DoneCloser closer;
    MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
    window->buildTxtButton->click();
    // Once something was left out, the plain "Done." note is replaced by a warning box that starts
    // with it.
    EXPECT_TRUE(closer.shown.empty());
    ASSERT_EQ(answerer.asked().size(), 1u);
    EXPECT_EQ(answerer.asked()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(answerer.asked()[0].text.toStdString(), c.message);
    // The INI file limits the list to galforce: the header line and one game line.
    EXPECT_EQ(SplitLines(dir.Read("List.txt")).size(), 2u);
    window->close();
    Settle();
  }
  const std::string log = dir.Read("Zentrova.log.txt");
  EXPECT_NE(log.find("TXT list: " + missing), std::string::npos);
  EXPECT_NE(log.find("TXT list: 2 names of the INI file are not in the database: \"nope\", \"galforce.zip\"."),
            std::string::npos);
}

// The site made from an INI file names the INI names that are in no game.
TEST_F(ListWindowTest, ASiteFromAnIniFileNamesTheGamesItLeftOut) {
  dir.Write("games.ini", "[ROOT_FOLDER]\r\ngalforce\r\nnope\r\n");
  ListWindow* window = Open();
  window->htmlPageButton->click();
  window->destinationEdit->setText(QString::fromStdString((dir / "web").string()));
  // Here the file dialog picks the INI file whose names make up the site.
  answer = (dir / "games.ini").string();
  DoneCloser closer;
  MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
  window->buildFromIniButton->click();
  EXPECT_TRUE(closer.shown.empty());
  ASSERT_EQ(answerer.asked().size(), 1u);
  // The site's "Done" has no full stop, unlike the TXT list's "Done.".
  EXPECT_EQ(answerer.asked()[0].text.toStdString(), "Done\n1 name of the INI file is not in the database: \"nope\".");
  EXPECT_TRUE(fs::is_regular_file(dir / "web/zentrova/roms/galforce.htm"));
  // The site's menu is still opened after the warning.
  EXPECT_EQ(opened.size(), 1u);
}

// With no skin kept, the skin box offers the skin of the interface language; a
// kept one stays.
TEST_F(ListWindowTest, WithNoSkinKeptTheSkinOfTheInterfaceLanguageIsOffered) {
  // Empty files are enough, since the skin box is filled from the names found in the HTML folder.
  dir.Write("HTML/Default_EN.skin.zip", "");
  dir.Write("HTML/Default_FR.skin.zip", "");
  struct Case {
    UiLanguage language;
    const char* kept;
    const char* shown;
  } cases[] = {{UiLanguage::French, "-1", "Default_FR.skin.zip"},
               {UiLanguage::English, "", "Default_EN.skin.zip"},
               {UiLanguage::French, "Default_EN.skin.zip", "Default_EN.skin.zip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    LoadTexts(c.language);
    shell->settings.WriteSetting(settings_keys::kListWindowSkin, c.kept);
    ListWindow* window = Open();
    EXPECT_EQ(window->skinCombo->currentText().toStdString(), c.shown);
    window->close();
    Settle();
  }
}

TEST_F(ListWindowTest, CopyImagesAndImagesOnlineExcludeEachOther) {
  ListWindow* window = Open();
  window->htmlPageButton->click();
  EXPECT_EQ(window->CurrentPage(), 2);
  // Images online is checked by default, and the image-kind boxes are hidden while it is.
  EXPECT_FALSE(!window->imagesOnlineBox->IsChecked());
  EXPECT_TRUE(window->kindBoxes[0]->isHidden());
  // Turning copying on turns images online off and shows every kind box, each checked.
  window->copyImagesLabel->clicked();
  EXPECT_FALSE(!window->copyImagesBox->IsChecked());
  EXPECT_TRUE(!window->imagesOnlineBox->IsChecked());
  for (ImageControl* kind : window->kindBoxes) {
    EXPECT_FALSE(kind->isHidden());
    EXPECT_FALSE(!kind->IsChecked());
  }
  // Turning images online back on hides the kind boxes again.
  window->imagesOnlineLabel->clicked();
  EXPECT_FALSE(!window->imagesOnlineBox->IsChecked());
  EXPECT_TRUE(!window->copyImagesBox->IsChecked());
  EXPECT_TRUE(window->kindBoxes[5]->isHidden());
  // Closing the HTML page goes back to page 0.
  window->htmlCloseButton->click();
  EXPECT_EQ(window->CurrentPage(), 0);
}

TEST_F(ListWindowTest, BuildsTheSiteAndOpensItsMenu) {
  ListWindow* window = Open();
  window->htmlPageButton->click();
  window->destinationEdit->setText(QString::fromStdString((dir / "web").string()));
  DoneCloser closer;
  window->buildSiteButton->click();
  ASSERT_EQ(opened.size(), 1u);
  // The opened page is the site's index under a "zentrova" folder inside the destination.
  EXPECT_EQ(opened[0], (dir / "web/zentrova/index.htm").string());
  EXPECT_TRUE(fs::is_regular_file(dir / "web/zentrova/roms/galforce.htm"));
  EXPECT_EQ(closer.shown, std::vector<std::string>{"Done"});

  // An empty destination makes nothing and says so.
  window->destinationEdit->clear();
  MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
  // With an empty destination, one box is raised and nothing more is opened.
  window->buildSiteButton->click();
  EXPECT_EQ(answerer.asked().size(), 1u);
  EXPECT_EQ(opened.size(), 1u);
}

// What kept a list or a site from being written whole is said in the
// interface's language, the system's own words after it, a page's too.
TEST_F(ListWindowTest, WhatStopsAListOrASiteIsSaidInTheInterfaceLanguage) {
  // The folders on this path are never made, so writing the list fails.
  const std::string list = (dir / "no/such/folder/List.txt").string();
  const std::string page = (dir / "web/zentrova/roms/galforce.htm").string();
  // A folder at a page's path makes replacing that page fail with EISDIR.
  fs::create_directories(page);  // a folder where a page goes
  struct Case {
    UiLanguage language;
    std::string listFailed;  // how each message starts
    std::string siteFailed;
    std::string pageFailed;  // a line of the site's message
  } cases[] = {
      {UiLanguage::English, "The list could not be written: " + list + "\n", "1 page could not be written, out of ",
       "\ncannot replace " + page + ": Is a directory"},
      {UiLanguage::French, "La liste n'a pas pu être écrite : " + list + "\n", "1 page n'a pas pu être écrite, sur ",
       "\nimpossible de remplacer " + page + " : " + SystemErrorWords(UiLanguage::French, EISDIR)},
  };
  for (const Case& c : cases) {
    LoadTexts(c.language);
    ListWindow* window = Open();
    window->txtPageButton->click();
    window->fieldList->item(0)->setSelected(true);
    answer = list;
    MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
    window->buildTxtButton->click();
    window->htmlPageButton->click();
    window->destinationEdit->setText(QString::fromStdString((dir / "web").string()));
    window->buildSiteButton->click();
    ASSERT_EQ(answerer.asked().size(), 2u);
    // Each box is paired with the start expected of it: first the list's failure, then the site's.
    for (const auto& [asked, start] :
         {std::pair{answerer.asked()[0], c.listFailed}, {answerer.asked()[1], c.siteFailed}}) {
      EXPECT_EQ(asked.icon, MsgIcon::Critical);
      EXPECT_TRUE(asked.text.toStdString().starts_with(start)) << asked.text.toStdString();
    }
    EXPECT_NE(answerer.asked()[1].text.toStdString().find(c.pageFailed), std::string::npos)
        << answerer.asked()[1].text.toStdString();
    window->close();
    Settle();
  }
}

// While the stop question is open the site waits: no page is written between the
// click on Cancel and the answer, given a while later in a real box. Yes then ends
// the run with the pages written so far, No lets it go on to the end.
TEST_F(ListWindowTest, TheSiteWaitsWhileItsStopQuestionIsOpen) {
  // The index is loaded here so that the 4000 games added next join the fixture's games.
  ASSERT_TRUE(LoadIndex(database, dir / "DataFiles/Index").ok);
  const int games = database.GameCount() + 4000;
  // The added games make the run long enough to be cancelled partway through.
  for (int i = 0; i < 4000; ++i)
    database.AddGame("game" + std::to_string(i) + ";A80;0;BGame " + std::to_string(i) +
                     ";C1;D1;E2;F1;G1;H1;I1;J1;K2;L#X;M#BI;N2;O1;P#HS;Q#HI;R#CH;S#CL;T#CM;U#MI;V1*");
  // Counts the pages written so far; the error_code keeps a missing roms folder at zero instead of
  // throwing.
  auto pages = [&] {
    int count = 0;
    std::error_code listed;
    for (const auto& entry : fs::directory_iterator(dir / "web/zentrova/roms", listed))
      count += entry.path().extension() == ".htm";
    return count;
  };
  for (QMessageBox::StandardButton reply : {QMessageBox::Yes, QMessageBox::No}) {
    SCOPED_TRACE(reply == QMessageBox::Yes ? "Yes" : "No");
    fs::remove_all(dir / "web");
    ListWindow* window = Open();
    window->htmlPageButton->click();
    window->destinationEdit->setText(QString::fromStdString((dir / "web").string()));
    int atClick = -1, atAnswer = -1;
    std::vector<std::string> told;
    DoneCloser closer;
    QTimer user;
    // An interval of 0 fires on every turn of the event loop, including the modal loops the build
    // runs while it writes pages.
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // After Cancel is clicked, only the box the run shows at its end is read and closed.
      if (atClick >= 0) {
        if (atAnswer >= 0 && box) {  // what the run tells at its end
          told.push_back(box->text().toStdString());
          box->accept();
        }
        return;
      }
      ProgressWindow* working = ProgressWindow::Loaded();
      // Cancel waits until the progress window is up and at least one page exists.
      if (!working || pages() == 0) return;
      // The answer comes 300 ms after the click, so any page written while the question is open
      // would make the two counts differ.
      QTimer::singleShot(300, [&] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(question && question->button(reply)) << "the question is still open";
        atAnswer = pages();
        question->button(reply)->click();
      });
      // The count is taken just before clicking the progress window's Cancel button, Command1.
      atClick = pages();
      working->findChild<QPushButton*>("Command1")->click();
    });
    user.start();
    window->buildSiteButton->click();
    user.stop();
    ASSERT_GT(atClick, 0) << "the site ended before Cancel was clicked";
    // A count below the total shows the click came before the run had ended.
    ASSERT_LT(atClick, games);
    EXPECT_EQ(atAnswer, atClick) << "pages were written while the question was open";
    if (reply == QMessageBox::Yes) {
      // Yes keeps exactly the pages that existed when the question was answered.
      EXPECT_EQ(pages(), atAnswer);
      // How many pages came before the click depends on the machine: one is said in the singular.
      const std::string written =
          atAnswer == 1 ? "1 page was written and kept." : std::to_string(atAnswer) + " pages were written and kept.";
      EXPECT_EQ(told, std::vector<std::string>{"Operation canceled (" + written + ")"});
    } else {
      EXPECT_EQ(pages(), games + 1) << "every game's page and the complete list";
      EXPECT_EQ(opened.size(), 1u) << "the finished site's menu is opened";
    }
    window->close();
    Settle();
  }
}

TEST_F(ListWindowTest, TheHtmlSheetIsWrittenAndOpened) {
  // The sheet is written into this temporary folder.
  ASSERT_EQ(shell->folder.InitTempFolder(dir / "systemp"), "");
  ASSERT_TRUE(LoadIndex(database, dir / "DataFiles/Index").ok);
  std::vector<std::string> pages;
  HtmlSheetOpener open =
      MakeHtmlSheetOpener(*shell, database, sites, nullptr, [&](const std::string& page) { pages.push_back(page); });
  // An empty skin name asks for the built-in sheet.
  open("galforce", "", false);
  ASSERT_EQ(pages.size(), 1u);
  std::string page = platform::ReadFileBytes(pages[0]).value_or("");
  EXPECT_NE(page.find("Galactic Force (World)"), std::string::npos);
  // The page's #PREVIOUS placeholder is not left in the written sheet.
  EXPECT_EQ(page.find("#PREVIOUS"), std::string::npos);
  // No skin: the built-in sheet is kept in the "HTML" folder for the next time.
  EXPECT_TRUE(fs::is_regular_file(dir / "HTML/search.htm"));

  MessageBoxAnswerer answerer([](const MessageRequest&) { return MsgAnswer::Ok; });
  // A skin file that does not exist raises one box and opens no page.
  open("galforce", "Missing.skin.zip", false);
  EXPECT_EQ(answerer.asked().size(), 1u);
  EXPECT_EQ(pages.size(), 1u);
}

}  // namespace
}  // namespace zentrova
