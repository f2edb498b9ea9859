/*
 * Drives the search window through its controls and checks its results, dialogs, file operations
 * and saved settings. Each test builds the window on the fixture's `actions` object. Folder, file
 * and input dialogs then answer with the values the test set, every request is recorded for
 * checking, and downloads write the set bytes. Message boxes are answered by the
 * MessageBoxAnswerer in scope, and DoneCloser records each notice shown. Tests that change
 * language or need a fresh window set SearchWindowClosesForGood and unload it, since a plain close
 * only hides the window and keeps its lists.
 */
#include "search/ui/search_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "search/ui/game_sheet_window.h"
#include "search_window_support.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/image_control.h"
#include "shell/ui/message_box.h"
#include "shell/ui/progress_window.h"
#include "shell/ui/shell_open.h"
#include "shell/ui/window_host.h"

namespace zentrova {
namespace {

// What a fake site answers for a picture: the PNG signature is what the download checks.
const std::string kPngHead("\x89PNG\r\n\x1a\n", 8);

namespace fs = std::filesystem;
using testing::DoneCloser;
using testing::SearchControls;

class SearchWindowTest : public testing::SearchWindowFixture {
 protected:
  // Registers the window factory again, so every Open in these tests builds the window on
  // `actions`.
  SearchWindowTest() { UseFakeActions(); }
  // The window in `language` with the shooters found and galforce alone selected.
  SearchWindow* ShowGalforceSelected(UiLanguage language) {
    // Texts are loaded before Open so the new window is built in that language.
    f.LoadTexts(language);
    SearchWindow* form = Open();
    SearchControls ui(form);
    // Unlike SearchShooters, clones are not filtered here, so galforce's row is looked up by name
    // rather than assumed.
    Choose(ui.genre, "Shooter");
    ui.find->click();
    const std::vector<std::string> roms = Roms(form);
    const auto galforce = std::find(roms.begin(), roms.end(), "galforce");
    EXPECT_NE(galforce, roms.end());
    // If galforce is missing, the EXPECT above fails and nothing is selected.
    if (galforce != roms.end()) Select(form, {static_cast<int>(galforce - roms.begin())});
    return form;
  }
};

TEST_F(SearchWindowTest, LoadFillsTheCriteriaAndTakesTheDefaults) {
  SearchWindow* form = Open();
  ASSERT_NE(form, nullptr);
  SearchControls ui(form);
  EXPECT_EQ(form->windowTitle(), "Find");
  EXPECT_EQ(ui.genreLabel->text(), "Genre :");
  QStringList genres;
  for (int i = 0; i < ui.genre->count(); ++i) genres << ui.genre->itemText(i);
  EXPECT_EQ(genres, (QStringList{"All", "Fighter", "Maze", "Puzzle", "Shooter"}));
  EXPECT_EQ(ui.clones->itemText(2), "Without clone");
  EXPECT_EQ(ui.savestate->itemText(1), "Supported") << "savestates keep their list order";
  EXPECT_EQ(ui.genre->currentText(), "") << "no criterion is chosen at first";
  EXPECT_EQ(ui.comparison->currentText(), "=");
  // The fixture loaded no address file, so the sites listed here are the built-in ones.
  ASSERT_EQ(ui.searchSites->count(), 2);
  EXPECT_EQ(ui.searchSites->itemText(0), "MAWS");
  EXPECT_EQ(ui.searchSites->currentIndex(), 0) << "the first search site is chosen";
  EXPECT_TRUE(ui.htmlCheck->IsChecked()) << "a missing setting reads -1, which ticks the box";
  EXPECT_TRUE(ui.imagesOnlineCheck->IsChecked());
  EXPECT_TRUE(form->Lines().empty());
  EXPECT_FALSE(ui.show->isEnabled());
  // The fixture's index holds 11 games.
  EXPECT_EQ(db.GameCount(), 11) << "the window loads the index when none is in memory";
}

TEST_F(SearchWindowTest, TabRunsThroughTheFieldsThenTheListThenTheButtons) {
  SearchWindow* form = Open();
  ASSERT_NE(form, nullptr);
  QStringList order;
  QWidget* widget = form;
  do {
    // The focus chain is circular, so the walk ends on its return to the form; each name is kept
    // once, and only for text, combo, list and command controls.
    widget = widget->nextInFocusChain();
    const QString name = widget->objectName();
    bool control = name.startsWith("Text") || name.startsWith("Combo") || name == "List1" || name.startsWith("Command");
    if (control && !order.contains(name)) order << name;
  } while (widget != form);
  QStringList expected = {"Text1"};
  // The expected order is Text1, Combo1 to Combo20, List1, then Command1 to Command16.
  for (int i = 1; i <= 20; ++i) expected << QString("Combo%1").arg(i);
  expected << "List1";
  for (int i = 1; i <= 16; ++i) expected << QString("Command%1").arg(i);
  EXPECT_EQ(order, expected);
}

TEST_F(SearchWindowTest, ShootersWithoutClonesSortedByNameAndBack) {
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  EXPECT_EQ(Roms(form), (std::vector<std::string>{"astrofgt", "galforce", "longrangeshot", "skyhawk2", "zaxxonia"}));
  // The rom column is padded: 'galforce' is 8 letters followed by 6 spaces, 14 characters before
  // the title.
  EXPECT_EQ(form->Lines()[1], "galforce      Galactic Force (World)");
  EXPECT_EQ(ui.count->text(), "5 roms were found with these criterias :");
  EXPECT_TRUE(ui.show->isEnabled());
  EXPECT_TRUE(ui.searchOnline->isEnabled());

  std::vector<std::string> found = form->Lines();
  // These five titles sort in the same order as their roms, so the list is unchanged and only the
  // radio buttons show the new order.
  form->SortResults(ResultOrder::ByName);
  EXPECT_EQ(Roms(form), (std::vector<std::string>{"astrofgt", "galforce", "longrangeshot", "skyhawk2", "zaxxonia"}));
  EXPECT_TRUE(ui.sortByName->IsChecked());
  EXPECT_FALSE(ui.sortByRom->IsChecked());
  form->SortResults(ResultOrder::ByRom);
  EXPECT_EQ(form->Lines(), found) << "sorting by name and back by rom gives the same lines";

  // A typed maker that is no item is ignored; one typed into the orientation is passed.
  ui.manufacturer->setEditText("Nobody");
  ui.find->click();
  EXPECT_EQ(form->Lines().size(), 5u);
  ui.orientation->setEditText("Sideways");
  ui.find->click();
  // No game has this orientation, so the list holds only the no-result line and the count is
  // cleared.
  EXPECT_EQ(form->Lines(), std::vector<std::string>{"NO ROM FOUND !"});
  EXPECT_EQ(ui.count->text(), "");
  EXPECT_FALSE(ui.show->isEnabled());
  form->SortResults(ResultOrder::ByName);
  EXPECT_FALSE(ui.sortByName->IsChecked()) << "a single line is not sorted";
}

TEST_F(SearchWindowTest, SaveWritesTheListWithItsZipColumn) {
  SearchWindow* form = Open();
  SearchShooters(form);
  fs::path saved = f.dir / "saved.txt";
  // The save dialog answers with this path, and Yes answers the '.zip' question.
  actions.fileAnswer = saved.string();
  MessageBoxAnswerer yes([](const MessageRequest&) { return MsgAnswer::Yes; });
  DoneCloser done;
  form->OnSaveList();
  ASSERT_EQ(actions.fileAsks.size(), 1u);
  EXPECT_TRUE(actions.fileAsks[0].save);
  ASSERT_EQ(yes.asked().size(), 1u);
  EXPECT_EQ(yes.asked()[0].text, "Do you want to add the '.zip' extension to the roms ?");
  // Lines end with CRLF, and adding '.zip' widens the column: galforce.zip (12) plus 6 spaces and
  // longrangeshot.zip (17) plus 1 both reach character 18.
  EXPECT_EQ(f.dir.Read("saved.txt"),
            "5 roms were found with these criterias :\r\n"
            "astrofgt.zip      Astro Fighter\r\n"
            "galforce.zip      Galactic Force (World)\r\n"
            "longrangeshot.zip Long Range Shot\r\n"
            "skyhawk2.zip      Sky Hawk II\r\n"
            "zaxxonia.zip      Zaxxonia\r\n");
  EXPECT_EQ(done.shown, std::vector<std::string>{"Done."});
}

TEST_F(SearchWindowTest, CopyingTwoSelectedRomsCopiesTheirArchives) {
  for (const char* rom : {"astrofgt", "galforce", "longrangeshot", "skyhawk2", "zaxxonia"}) {
    // Each archive holds its rom name as bytes, so a copied file can be told apart.
    f.dir.Write(std::string("roms/") + rom + ".zip", rom);
  }
  fs::create_directories(f.dir / "copies");
  // The rom path ends with a slash, and the folder dialog opens on it.
  f.shell->settings.WriteSetting(settings_keys::kRomPath, (f.dir / "roms").string() + "/");
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  // Rows 1 and 3 of the shooters list are galforce and skyhawk2.
  Select(form, {1, 3});
  actions.folderAnswer = (f.dir / "copies").string();
  ui.copyRoms->click();
  ASSERT_EQ(actions.folderAsks.size(), 1u);
  EXPECT_EQ(actions.folderAsks[0].start, (f.dir / "roms").string() + "/");
  EXPECT_EQ(actions.folderAsks[0].title, "Folder where the roms will be copied");
  std::vector<std::string> copied;
  for (const auto& entry : fs::directory_iterator(f.dir / "copies")) copied.push_back(entry.path().filename());
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied, (std::vector<std::string>{"galforce.zip", "skyhawk2.zip"}));
  EXPECT_EQ(f.dir.Read("copies/skyhawk2.zip"), "skyhawk2");
  // Copying leaves the source archive in place.
  EXPECT_TRUE(fs::exists(f.dir / "roms/galforce.zip"));
  EXPECT_TRUE(form->isEnabled());
}

TEST_F(SearchWindowTest, DeleteAndMoveSendSourcesToTheTrashOnly) {
  // Archives sent to the trash land in data/Trash/files, which the checks read.
  testing::ScopedTrash trash(f.dir / "data");
  for (const char* rom : {"astrofgt", "galforce", "longrangeshot"})
    f.dir.Write(std::string("roms/") + rom + ".zip", rom);
  // This rom path has no trailing slash, and the archives are still found.
  f.shell->settings.WriteSetting(settings_keys::kRomPath, (f.dir / "roms").string());
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  // Row 0 is astrofgt.
  Select(form, {0});
  MessageBoxAnswerer yes([](const MessageRequest&) { return MsgAnswer::Yes; });
  ui.deleteRoms->click();
  ASSERT_EQ(yes.asked().size(), 1u);
  EXPECT_EQ(yes.asked()[0].text.toStdString(),
            "All the selected roms will be deleted from your\nrom folder. Do you confirm ?");
  EXPECT_FALSE(fs::exists(f.dir / "roms/astrofgt.zip"));
  EXPECT_EQ(f.dir.Read("data/Trash/files/astrofgt.zip"), "astrofgt");
  EXPECT_TRUE(fs::exists(f.dir / "roms/galforce.zip"));

  // A move onto the rom folder itself is refused and keeps every archive.
  Select(form, {1, 2});
  actions.folderAnswer = (f.dir / "roms").string();
  ui.moveRoms->click();
  // The refusal comes as a critical message, which the Yes answerer records as well.
  EXPECT_EQ(yes.asked().back().icon, MsgIcon::Critical);
  EXPECT_TRUE(fs::exists(f.dir / "roms/galforce.zip"));
  EXPECT_TRUE(fs::exists(f.dir / "roms/longrangeshot.zip"));

  // A real move: copied, then the sources go to the trash.
  fs::create_directories(f.dir / "moved");
  actions.folderAnswer = (f.dir / "moved").string();
  ui.moveRoms->click();
  // Rows 1 and 2, galforce and longrangeshot, are copied to the destination, then their sources go
  // to the trash.
  EXPECT_EQ(f.dir.Read("moved/galforce.zip"), "galforce");
  EXPECT_EQ(f.dir.Read("data/Trash/files/galforce.zip"), "galforce");
  EXPECT_FALSE(fs::exists(f.dir / "roms/longrangeshot.zip"));

  // Nothing selected: the question names every listed rom; No does nothing.
  ui.results->clearSelection();
  // no.asked()[0] holds the question, so the newest answerer in scope is the one asked.
  MessageBoxAnswerer no([](const MessageRequest&) { return MsgAnswer::No; });
  ui.deleteRoms->click();
  EXPECT_EQ(no.asked()[0].text.toStdString(),
            "All the listed roms will be deleted from your\nrom folder. Do you confirm ?");
}

// A copy the file layer could not make (a folder stands at the archive's name)
// is told in the interface's language.
TEST_F(SearchWindowTest, ARomCopyThatFailedIsWordedInTheInterfaceLanguage) {
  f.dir.Write("roms/galforce.zip", "galforce");
  // A folder with a user's file in it stands at the copy's name, so the copy must fail and leave
  // that file as it was.
  f.dir.Write("copies/galforce.zip/inside", "the user's");
  f.shell->settings.WriteSetting(settings_keys::kRomPath, (f.dir / "roms").string() + "/");
  const std::string target = (f.dir / "copies/galforce.zip").string();
  // ShowGalforceSelected loads each language before Open, and the window of the previous language
  // is unloaded at the end of the loop.
  for (auto [language, shown] :
       {std::pair{UiLanguage::French, "galforce.zip : impossible de remplacer " + target + " : un dossier s'y trouve"},
        std::pair{UiLanguage::English, "galforce.zip: cannot replace " + target + ": a folder stands there"}}) {
    SearchControls ui(ShowGalforceSelected(language));
    MessageBoxAnswerer ok([](const MessageRequest&) { return MsgAnswer::Ok; });
    actions.folderAnswer = (f.dir / "copies").string();
    ui.copyRoms->click();
    // A copy asks no confirmation, so the only message is the error.
    ASSERT_EQ(ok.asked().size(), 1u);
    EXPECT_EQ(ok.asked()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ok.asked()[0].text.toStdString(), shown);
    EXPECT_EQ(f.dir.Read("copies/galforce.zip/inside"), "the user's");
    // A plain close would only hide the window; setting the flag first makes Unload destroy it, so
    // the next Open builds a new one.
    f.shell->SearchWindowClosesForGood = true;
    main->windows().Unload(given_names::kSearchWindow);
    testing::ShellFixture::Settle();
  }
}

// A delete no trash can take (the home trash is a link) says why in the
// interface's language, the trash's own reason included; the archive stays.
TEST_F(SearchWindowTest, ARomNoTrashCanTakeIsWordedInTheInterfaceLanguage) {
  testing::ScopedTrash trash(f.dir / "data");
  fs::create_directories(f.dir / "elsewhere");
  fs::create_directories(f.dir / "data");
  // The home trash is a symbolic link to another folder, which the trash refuses, and `elsewhere`
  // must stay empty.
  fs::create_directory_symlink(f.dir / "elsewhere", f.dir / "data/Trash");
  f.dir.Write("roms/galforce.zip", "galforce");
  f.shell->settings.WriteSetting(settings_keys::kRomPath, (f.dir / "roms").string() + "/");
  const std::string rom = (f.dir / "roms/galforce.zip").string();
  const std::string home = (f.dir / "data/Trash").string();
  for (auto [language, shown] :
       {std::pair{UiLanguage::French, "galforce.zip : impossible de supprimer " + rom +
                                          " : aucun dossier de corbeille n'est utilisable (" + home +
                                          " n'est pas un dossier (un lien ou un fichier s'y trouve))"},
        std::pair{UiLanguage::English, "galforce.zip: cannot delete " + rom + ": no trash folder can be used (" + home +
                                           " is not a folder (a link or a file stands there))"}}) {
    SearchControls ui(ShowGalforceSelected(language));
    MessageBoxAnswerer yes([](const MessageRequest&) { return MsgAnswer::Yes; });
    ui.deleteRoms->click();
    // The first question is the delete confirmation and the second is the error.
    ASSERT_EQ(yes.asked().size(), 2u);
    EXPECT_EQ(yes.asked()[1].icon, MsgIcon::Critical);
    EXPECT_EQ(yes.asked()[1].text.toStdString(), shown);
    EXPECT_EQ(f.dir.Read("roms/galforce.zip"), "galforce");
    EXPECT_TRUE(fs::is_empty(f.dir / "elsewhere"));
    f.shell->SearchWindowClosesForGood = true;
    main->windows().Unload(given_names::kSearchWindow);
    testing::ShellFixture::Settle();
  }
}

// A rom without an archive is named, not passed over in silence.
TEST_F(SearchWindowTest, RomsWithoutAnArchiveAreNamedAfterTheRun) {
  testing::ScopedTrash trash(f.dir / "data");
  // Only astrofgt has an archive, and rows 0, 1 and 3 are astrofgt, galforce and skyhawk2.
  f.dir.Write("roms/astrofgt.zip", "astrofgt");
  f.shell->settings.WriteSetting(settings_keys::kRomPath, (f.dir / "roms").string());
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  Select(form, {0, 1, 3});
  MessageBoxAnswerer yes([](const MessageRequest&) { return MsgAnswer::Yes; });
  ui.deleteRoms->click();
  ASSERT_EQ(yes.asked().size(), 2u);
  // Some roms were done and some left out, so the message is a warning rather than an error.
  EXPECT_EQ(yes.asked()[1].icon, MsgIcon::Warning);
  EXPECT_EQ(yes.asked()[1].text.toStdString(),
            "1 rom was deleted: astrofgt\n"
            "2 roms have no archive in the rom folder and were left out: galforce, skyhawk2");
  EXPECT_EQ(f.dir.Read("data/Trash/files/astrofgt.zip"), "astrofgt");

  fs::create_directories(f.dir / "copies");
  actions.folderAnswer = (f.dir / "copies").string();
  // astrofgt's archive is now in the trash, so all three selected roms are left out of the copy.
  ui.copyRoms->click();
  EXPECT_EQ(yes.asked().back().text.toStdString(),
            "3 roms have no archive in the rom folder and were left out: astrofgt, galforce, skyhawk2");

  Select(form, {1});
  ui.copyRoms->click();
  // With one rom the message uses the singular: has, was.
  EXPECT_EQ(yes.asked().back().text.toStdString(), "1 rom has no archive in the rom folder and was left out: galforce");
}

// A move that did not do every rom says, in the interface language, which roms
// were moved, which were copied with their source kept, which had no archive and
// which it did not reach before a cancel; a source the trash refused says why first.
TEST_F(SearchWindowTest, AMoveNamesWhereEachRomEnded) {
  f.shell->settings.WriteSetting(settings_keys::kRomPath, (f.dir / "roms").string());
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  Select(form, {0, 1, 2, 3, 4});  // astrofgt, galforce, longrangeshot, skyhawk2; zaxxonia has no archive
  // The destination is recreated empty in each case before the click.
  actions.folderAnswer = (f.dir / "moved").string();
  struct Case {
    UiLanguage language;
    const char* cancelOnceThere;  // the user cancels as soon as this file stands; "": the trash refuses
    MsgIcon icon;
    std::string message;  // after a line for each archive the trash refused
  } cases[] = {
      {UiLanguage::English, "data/Trash/files/astrofgt.zip", MsgIcon::Warning,
       "1 rom was moved: astrofgt\n"
       "3 archives were copied before the move was cancelled; their sources are still in the rom folder: galforce, "
       "longrangeshot, skyhawk2\n"
       "1 rom has no archive in the rom folder and was left out: zaxxonia"},
      {UiLanguage::French, "data/Trash/files/astrofgt.zip", MsgIcon::Warning,
       "1 rom a été déplacée : astrofgt\n"
       "3 archives ont été copiées avant l'annulation du déplacement ; leurs originaux sont toujours dans le dossier "
       "des roms : galforce, longrangeshot, skyhawk2\n"
       "1 rom n'a pas d'archive dans le dossier des roms et a été laissée de côté : zaxxonia"},
      {UiLanguage::English, "moved/galforce.zip", MsgIcon::Information,
       "2 archives were copied before the move was cancelled; their sources are still in the rom folder: astrofgt, "
       "galforce\n"
       "3 roms were not reached before the cancel and were left untouched: longrangeshot, skyhawk2, zaxxonia"},
      {UiLanguage::French, "moved/galforce.zip", MsgIcon::Information,
       "2 archives ont été copiées avant l'annulation du déplacement ; leurs originaux sont toujours dans le dossier "
       "des roms : astrofgt, galforce\n"
       "3 roms n'ont pas été atteintes avant l'annulation et sont restées intactes : longrangeshot, skyhawk2, "
       "zaxxonia"},
      {UiLanguage::English, "", MsgIcon::Critical,
       "4 archives were copied, but their sources could not go to the trash and are still in the rom folder: "
       "astrofgt, galforce, longrangeshot, skyhawk2\n"
       "1 rom has no archive in the rom folder and was left out: zaxxonia"},
      {UiLanguage::French, "", MsgIcon::Critical,
       "4 archives ont été copiées, mais leurs originaux n'ont pas pu aller à la corbeille et sont toujours dans le "
       "dossier des roms : astrofgt, galforce, longrangeshot, skyhawk2\n"
       "1 rom n'a pas d'archive dans le dossier des roms et a été laissée de côté : zaxxonia"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f.LoadTexts(c.language);
    // Each case starts with a fresh trash, an empty destination and all four archives back in the
    // rom folder, so no case depends on the one before it.
    fs::remove_all(f.dir / "data");
    fs::remove_all(f.dir / "moved");
    fs::create_directories(f.dir / "moved");
    testing::ScopedTrash trash(f.dir / "data");
    const std::vector<std::string> roms = {"astrofgt", "galforce", "longrangeshot", "skyhawk2"};
    for (const std::string& rom : roms) f.dir.Write("roms/" + rom + ".zip", rom);
    const bool trashRefuses = *c.cancelOnceThere == '\0';
    // A file at data/Trash makes every move to the trash fail.
    if (trashRefuses) f.dir.Write("data/Trash", "not a folder");
    // A zero-interval timer runs while the move works and sets the cancel flag once the named file
    // exists. In the first two cases that is astrofgt's archive in the trash, reached after all
    // four copies, so three sources stay behind. In the next two it is galforce's copy, so two are
    // copied and three are never reached.
    QTimer cancel;
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
      if (!trashRefuses && fs::exists(f.dir / c.cancelOnceThere)) f.shell->progress.CancelRequested = true;
    });
    cancel.start();
    MessageBoxAnswerer ok([](const MessageRequest&) { return MsgAnswer::Ok; });
    ui.moveRoms->click();
    cancel.stop();
    ASSERT_EQ(ok.asked().size(), 1u);
    std::string message = ok.asked()[0].text.toStdString();
    // When the trash refuses, the message opens with one line per archive, each beginning with its
    // name; those lines are cut off before the rest is compared.
    if (trashRefuses) {
      for (const std::string& rom : roms) {
        EXPECT_EQ(message.rfind(rom + ".zip", 0), 0u) << message;
        message.erase(0, message.find('\n') + 1);
      }
    }
    EXPECT_EQ(message, c.message);
    // In these cases the icon is a warning when some roms moved, information when the move was
    // only cancelled, and critical when the trash refused.
    EXPECT_EQ(ok.asked()[0].icon, c.icon);
  }
}

TEST_F(SearchWindowTest, ClosingHidesUntilTheUnloadIsAllowed) {
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  // Choosing the second site is why the saved site is 1 below.
  Choose(ui.searchSites, "datObase");
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(main->windows().Loaded(given_names::kSearchWindow), form) << "closing only hides the window";
  ASSERT_NE(main->windows().Loaded(given_names::kMenuPanel), nullptr);
  EXPECT_TRUE(main->windows().Loaded(given_names::kMenuPanel)->isVisible()) << "the menu panel comes back";
  // Opening again gives back the same hidden window.
  EXPECT_EQ(Open(), form);
  EXPECT_EQ(form->Lines().size(), 5u) << "the results stay";

  // With the flag set, Unload destroys the window and writes its settings, and the flag is cleared
  // afterwards.
  f.shell->SearchWindowClosesForGood = true;
  main->windows().Unload(given_names::kSearchWindow);
  testing::ShellFixture::Settle();
  EXPECT_EQ(main->windows().Loaded(given_names::kSearchWindow), nullptr);
  EXPECT_FALSE(f.shell->SearchWindowClosesForGood);
  // The HTML box was never saved and is written back as -1, and since no skin was kept an empty
  // skin is written.
  EXPECT_EQ(f.Setting(settings_keys::kSearchWindowHtml), "-1");
  EXPECT_EQ(f.Setting(settings_keys::kSearchWindowSite), "1");
  EXPECT_EQ(f.Setting(settings_keys::kListWindowSkin), "");
  EXPECT_NE(f.Setting(settings_keys::kSearchWindowTop), "-1");
  SearchWindow* again = Open();
  EXPECT_NE(again, nullptr);
  EXPECT_TRUE(again->Lines().empty()) << "a new window starts with fresh lists";
  EXPECT_EQ(SearchControls(again).searchSites->currentIndex(), 1);
}

TEST_F(SearchWindowTest, TheMenuPanelComesBackAfterAnUnloadWithNoSearchWindowOpen) {
  // A creation, an update or a language change closes the search window for good
  // whether one is open or not.
  CloseSearchWindowForGood(*f.shell, main->host());
  // The flag is cleared even when no window was there to unload, so a later close only hides.
  EXPECT_FALSE(f.shell->SearchWindowClosesForGood);
  SearchWindow* form = Open();
  form->close();
  testing::ShellFixture::Settle();
  EXPECT_EQ(main->windows().Loaded(given_names::kSearchWindow), form) << "closing only hides the window";
  ASSERT_NE(main->windows().Loaded(given_names::kMenuPanel), nullptr);
  EXPECT_TRUE(main->windows().Loaded(given_names::kMenuPanel)->isVisible()) << "the menu panel comes back";
}

TEST_F(SearchWindowTest, ABusyWindowRefusesToClose) {
  SearchWindow* form = Open();
  SearchControls ui(form);
  Choose(ui.genre, "Shooter");
  QPointer<SearchWindow> guarded(form);
  bool visibleAfterClose = false;
  bool ranDuringSearch = false;
  // The queued call runs during the search, while the window is disabled; it asks to close for
  // good and records whether the window stayed visible.
  QTimer::singleShot(0, form, [&] {
    ranDuringSearch = !guarded->isEnabled();
    f.shell->SearchWindowClosesForGood = true;
    guarded->close();
    visibleAfterClose = guarded && guarded->isVisible();
  });
  ui.find->click();
  testing::ShellFixture::Settle();
  ASSERT_TRUE(ranDuringSearch) << "the close came while the search ran";
  EXPECT_TRUE(visibleAfterClose);
  ASSERT_TRUE(guarded);
  // Shooter with clones included gives 8 lines.
  EXPECT_EQ(form->Lines().size(), 8u);

  // A question inside a handler is no moment to unload either.
  MessageBoxAnswerer closeFirst([&](const MessageRequest&) {
    f.shell->SearchWindowClosesForGood = true;
    guarded->close();
    return MsgAnswer::No;
  });
  // The delete confirmation calls the answerer, which tries to close the window for good and then
  // answers No.
  ui.deleteRoms->click();
  testing::ShellFixture::Settle();
  ASSERT_TRUE(guarded);
  EXPECT_TRUE(form->isVisible());
  f.shell->SearchWindowClosesForGood = false;
}

TEST_F(SearchWindowTest, OnlineSearchEncodesAndFallsBackToTheFirstSite) {
  // SearchSites index 0 is left empty, and the combo lists the next two entries; 'Bad site' has no
  // colon and so no address.
  sites.SearchSiteCount = 2;
  sites.SearchSites = {"", "Mine:https://example.org/?r=#ROMNAME#&t=#GAMENAME#", "Bad site"};
  SearchWindow* form = Open();
  SearchControls ui(form);
  EXPECT_EQ(ui.searchSites->itemText(1), "Bad site") << "an entry without a colon is named whole";
  Choose(ui.genre, "Puzzle");
  ui.find->click();
  // Row 0 of the puzzle results is puzzlbox, whose title has spaces and dashes to show the
  // encoding.
  MakeCurrent(form, 0);
  ShellOpenCapture opened;
  // With no site chosen, the first site is used.
  ui.searchSites->setCurrentIndex(-1);
  ui.searchOnline->click();
  ui.searchSites->setCurrentIndex(1);
  ui.searchOnline->click();
  // Spaces become %20 while the dashes stay, and a single opened address means choosing 'Bad site'
  // opened nothing.
  EXPECT_EQ(opened.opened(), std::vector<std::string>{"https://example.org/?r=puzzlbox&t=Puzzle%20Box%20-%20Deluxe"});
}

// The HTML box does what it shows. Ticked (a box never saved starts ticked), a
// double click on a game opens its HTML page with the skin shown, the first of
// the list when none was kept; clear, the program's own sheet.
TEST_F(SearchWindowTest, TheHtmlBoxDoesWhatItShows) {
  // One skin is a folder and the other a zip file; with none kept, the page takes Blue.skin, the
  // first in the list.
  fs::create_directories(f.dir / "HTML/Blue.skin");
  f.dir.Write("HTML/Amber.skin.zip", "");
  struct Case {
    const char* html;  // nullptr: never saved
    const char* keptSkin;
    bool page;
    const char* skinUsed;
  } cases[] = {
      {nullptr, nullptr, true, "Blue.skin"}, {"1", "Amber.skin.zip", true, "Amber.skin.zip"}, {"", "", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html ? c.html : "never saved");
    if (c.html) f.shell->settings.WriteSetting(settings_keys::kSearchWindowHtml, c.html);
    if (c.keptSkin) f.shell->settings.WriteSetting(settings_keys::kListWindowSkin, c.keptSkin);
    SearchWindow* form = Open();
    SearchControls ui(form);
    EXPECT_EQ(ui.htmlCheck->IsChecked(), c.page);
    SearchShooters(form);
    MakeCurrent(form, 1);
    actions.pagesShown.clear();
    // Emitting doubleClicked runs the window's handler as a real double click would.
    emit ui.results->doubleClicked(ui.results->currentIndex());  // as a double click on the line
    if (c.page) {
      ASSERT_EQ(actions.pagesShown.size(), 1u);
      EXPECT_EQ(actions.pagesShown[0].rom, "galforce");
      EXPECT_EQ(actions.pagesShown[0].skin, c.skinUsed);
      EXPECT_EQ(testing::Child<QComboBox>(form, "Combo18")->currentText().toStdString(), c.skinUsed)
          << "the skin used is shown";
      // A page was shown, not a sheet.
      EXPECT_TRUE(form->OpenSheets().empty());
    } else {
      EXPECT_TRUE(actions.pagesShown.empty());
      ASSERT_EQ(form->OpenSheets().size(), 1u);
      EXPECT_EQ(qobject_cast<GameSheetWindow*>(form->OpenSheets()[0])->InternalName, "galforce");
    }
    f.shell->SearchWindowClosesForGood = true;
    main->windows().Unload(given_names::kSearchWindow);
    testing::ShellFixture::Settle();
  }
}

// A copy names the archives of the destination it sent to the trash; an archive
// is found whatever the case of its name and lands under the game's, so an
// archive of the game named in capitals is one of those.
TEST_F(SearchWindowTest, ACopyTellsWhichArchivesOfTheDestinationWentToTheTrash) {
  testing::ScopedTrash trash(f.dir / "data");
  // The source archive's name is in capitals, yet the copy lands as astrofgt.zip, the game's name.
  f.dir.Write("roms/ASTROFGT.ZIP", "astrofgt");
  f.dir.Write("roms/galforce.zip", "galforce");
  // An older copy under a capitalised name counts as galforce's archive and goes to the trash when
  // galforce.zip is copied in.
  f.dir.Write("copies/GALFORCE.ZIP", "older");
  f.shell->settings.WriteSetting(settings_keys::kRomPath, (f.dir / "roms").string());
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  Select(form, {0, 1});
  actions.folderAnswer = (f.dir / "copies").string();
  MessageBoxAnswerer ok([](const MessageRequest&) { return MsgAnswer::Ok; });
  ui.copyRoms->click();
  ASSERT_EQ(ok.asked().size(), 1u);
  EXPECT_EQ(ok.asked()[0].icon, MsgIcon::Information);
  EXPECT_EQ(ok.asked()[0].text.toStdString(),
            "1 archive already in the destination was replaced; the old one is in the trash: GALFORCE.ZIP");
  // Only the two lower-case names remain in the destination.
  EXPECT_EQ(testing::FilesUnder(f.dir / "copies"),
            (std::map<std::string, std::string>{{"astrofgt.zip", "astrofgt"}, {"galforce.zip", "galforce"}}));
  EXPECT_EQ(f.dir.Read("data/Trash/files/GALFORCE.ZIP"), "older");
}

// With no skin kept, the box shows and the page uses the skin of the interface
// language; the French interface opens French pages.
TEST_F(SearchWindowTest, WithNoSkinKeptThePageTakesTheSkinOfTheInterfaceLanguage) {
  f.dir.Write("HTML/Default_EN.skin.zip", "");
  f.dir.Write("HTML/Default_FR.skin.zip", "");
  for (auto [language, skin] :
       {std::pair{UiLanguage::French, "Default_FR.skin.zip"}, std::pair{UiLanguage::English, "Default_EN.skin.zip"}}) {
    SCOPED_TRACE(skin);
    f.LoadTexts(language);
    // A skin of -1 means none is kept.
    f.shell->settings.WriteSetting(settings_keys::kListWindowSkin, "-1");
    SearchWindow* form = Open();
    SearchControls ui(form);
    EXPECT_EQ(testing::Child<QComboBox>(form, "Combo18")->currentText().toStdString(), skin);
    Choose(ui.genre, "Shooter");  // every game of the genre
    ui.find->click();
    MakeCurrent(form, 1);
    actions.pagesShown.clear();
    emit ui.results->doubleClicked(ui.results->currentIndex());
    ASSERT_EQ(actions.pagesShown.size(), 1u);
    EXPECT_EQ(actions.pagesShown[0].skin, skin);
    f.shell->SearchWindowClosesForGood = true;
    main->windows().Unload(given_names::kSearchWindow);
    testing::ShellFixture::Settle();
    EXPECT_EQ(f.Setting(settings_keys::kListWindowSkin), skin) << "the skin used is kept";
  }
}

TEST_F(SearchWindowTest, ShowOpensANewFilledSheetEachTime) {
  f.shell->settings.WriteSetting(settings_keys::kSearchWindowHtml, "");  // sheets, not HTML pages
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  MakeCurrent(form, 1);
  // Show and ShowSelectedRom each open a new sheet for the same current row, and sheets[0] is the
  // first of them.
  ui.show->click();
  form->ShowSelectedRom();
  std::vector<QWidget*> sheets = form->OpenSheets();
  ASSERT_EQ(sheets.size(), 2u);
  auto* sheet = qobject_cast<GameSheetWindow*>(sheets[0]);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->InternalName, "galforce");
  testing::SheetControls shown(sheet);
  EXPECT_EQ(shown.title->text(), "Galactic Force (World)");
  // The facts list the clones and mark this rom as the original, and the history has the notes
  // after its text.
  EXPECT_NE(shown.facts->toPlainText().indexOf("Clones list : galforcej, galforceu\nThis is the original Rom."), -1);
  EXPECT_NE(shown.history->toPlainText().indexOf("A vertical shooter with a laser."), -1);
  EXPECT_NE(shown.history->toPlainText().indexOf("- NOTES -\nBeat it on level 3."), -1);
  EXPECT_TRUE(shown.dipSwitches->toPlainText().startsWith("DIPSWITCHS\nLives"));
  EXPECT_NE(shown.romFiles->toPlainText().indexOf("Name: gf1.bin"), -1);

  // The no-result line shows nothing.
  ui.orientation->setEditText("Sideways");
  ui.find->click();
  MakeCurrent(form, 0);
  form->ShowSelectedRom();
  // Row 0 is now the no-result line, so no third sheet opens.
  EXPECT_EQ(form->OpenSheets().size(), 2u);
}

TEST_F(SearchWindowTest, PickersFollowEachOtherAndOpenTheirGame) {
  f.shell->settings.WriteSetting(settings_keys::kSearchWindowHtml, "");  // sheets, not HTML pages
  SearchWindow* form = Open();
  SearchControls ui(form);
  // The rom picker lists all 11 games of the index, each as 'rom - title'.
  form->FillRomPickers();
  EXPECT_EQ(ui.romPicker->count(), 11);
  EXPECT_EQ(ui.romPicker->itemText(0), "astrofgt - Astro Fighter");
  ui.romPicker->setCurrentIndex(ui.romPicker->findText("puzzlbox - Puzzle Box - Deluxe"));
  // Picking a rom sets the title picker to the same game, written 'title - rom'.
  form->OnRomPicked();
  EXPECT_EQ(ui.titlePicker->currentText(), "Puzzle Box - Deluxe - puzzlbox");
  ui.switchPicker->click();
  form->ShowTitlePicked();
  ASSERT_EQ(form->OpenSheets().size(), 1u);
  EXPECT_EQ(qobject_cast<GameSheetWindow*>(form->OpenSheets()[0])->InternalName, "puzzlbox");
  // Text with no dash picks no game, so no sheet is added.
  ui.romPicker->setEditText("no dash here");
  form->ShowRomPicked();
  EXPECT_EQ(form->OpenSheets().size(), 1u);
}

TEST_F(SearchWindowTest, RomListsAddAndWithdrawLines) {
  // The list has a section header, mazerun twice and a name no game has; only mazerun and brawl
  // are added, once each, in file order.
  f.dir.Write("list.ini", "[FOLDER_SETTINGS]\r\nmazerun\r\nbrawl\r\nmazerun\r\nnotarom\r\n");
  SearchWindow* form = Open();
  SearchControls ui(form);
  ui.orientation->setEditText("Sideways");
  ui.find->click();
  ASSERT_EQ(form->Lines(), std::vector<std::string>{"NO ROM FOUND !"});
  actions.fileAnswer = (f.dir / "list.ini").string();
  // Adding to the no-result line replaces it with the listed games.
  form->OnAddRomList();
  EXPECT_EQ(Roms(form), (std::vector<std::string>{"mazerun", "brawl"}));
  EXPECT_EQ(ui.count->text(), "2 roms were found with these criterias :");
  EXPECT_TRUE(ui.folderIni->isEnabled());
  // Withdrawing the same list leaves no line at all, not even the no-result line.
  form->OnWithdrawRomList();
  EXPECT_TRUE(form->Lines().empty());
  EXPECT_EQ(ui.count->text(), "0 roms were found with these criterias :");
  ASSERT_EQ(actions.fileAsks.size(), 2u);
  EXPECT_EQ(actions.fileAsks[0].title, "Add a list of roms");
  EXPECT_EQ(actions.fileAsks[1].title, "Withdraw a list of roms");
  for (const auto& asked : actions.fileAsks) EXPECT_FALSE(asked.save) << asked.title;
}

// Cancelling the read of a rom list leaves the results as they were, the
// no-result line included, whichever way the list was to change them.
TEST_F(SearchWindowTest, ACancelledRomListChangesNothing) {
  std::string list;
  // The list is long, so its read goes through the progress window.
  for (int i = 0; i < 20000; ++i) list += i % 2 ? "brawl\r\n" : "mazerun\r\n";
  f.dir.Write("list.ini", list);
  SearchWindow* form = Open();
  SearchControls ui(form);
  ui.orientation->setEditText("Sideways");
  ui.find->click();
  ASSERT_EQ(form->Lines(), std::vector<std::string>{"NO ROM FOUND !"});
  ASSERT_FALSE(ui.folderIni->isEnabled());
  actions.fileAnswer = (f.dir / "list.ini").string();
  MessageBoxAnswerer confirm([](const MessageRequest&) { return MsgAnswer::Yes; });
  // Both methods run through a member function pointer with the same setup.
  for (void (SearchWindow::*apply)() : {&SearchWindow::OnAddRomList, &SearchWindow::OnWithdrawRomList}) {
    // Cancel is pressed, and confirmed, as soon as the progress window shows.
    QMetaObject::invokeMethod(
        &testing::App(), [] { ProgressWindow::Loaded()->findChild<QPushButton*>("Command1")->click(); },
        Qt::QueuedConnection);
    (form->*apply)();
    // The cancel flag is still set when the call returns, and the lines, count and INI button are
    // as before.
    EXPECT_TRUE(f.shell->progress.CancelRequested);
    EXPECT_EQ(form->Lines(), std::vector<std::string>{"NO ROM FOUND !"});
    EXPECT_EQ(ui.count->text(), "");
    EXPECT_FALSE(ui.folderIni->isEnabled());
  }
  EXPECT_EQ(confirm.asked().size(), 2u);
}

TEST_F(SearchWindowTest, FolderIniOfTheListedRoms) {
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  // Rows 0 and 4, astrofgt and zaxxonia, are the roms written into the section.
  Select(form, {0, 4});
  // The input box answers 'Shooters', which names both the section and the suggested file.
  actions.inputAnswer = "Shooters";
  actions.fileAnswer = (f.dir / "Shooters.ini").string();
  MessageBoxAnswerer no([](const MessageRequest&) { return MsgAnswer::No; });
  DoneCloser done;
  ui.folderIni->click();
  ASSERT_EQ(actions.inputAsks.size(), 1u);
  EXPECT_EQ(actions.inputAsks[0].prompt, "folder name :");
  EXPECT_EQ(actions.inputAsks[0].title, "Make an INI");
  EXPECT_EQ(actions.inputAsks[0].answer, "folder");
  ASSERT_EQ(actions.fileAsks.size(), 1u);
  // The file dialog is offered the folder name with .ini added.
  EXPECT_EQ(actions.fileAsks[0].fileName, "Shooters.ini");
  EXPECT_EQ(f.dir.Read("Shooters.ini"),
            "[FOLDER_SETTINGS]\r\nRootFolderIcon cust1\r\nSubFolderIcon cust2\r\n\r\n\r\n"
            "[Shooters]\r\nastrofgt\r\nzaxxonia\r\n");
  // An input box with no answer ends in the notice below.
  actions.inputAnswer.reset();
  ui.folderIni->click();
  EXPECT_EQ(done.shown.back(), "First, you must enter a \"folder\" name");
}

TEST_F(SearchWindowTest, ArtworkDownloadOfTheSelectedGames) {
  // TitlesPath is written by its raw key, and downloaded titles go under titles/.
  f.shell->settings.WriteSetting("TitlesPath", (f.dir / "titles").string() + "/");
  sites.OnlineImageUrls[1] = "http://img.example/titles/#ROMNAME#.png";
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  // A reference, so later checks see every download recorded since.
  const std::vector<std::string>& fetched = actions.downloads;
  // Each download writes the PNG signature, which is what the check of a downloaded picture looks
  // for.
  actions.downloadedBytes = kPngHead;
  DoneCloser done;
  ui.results->clearSelection();
  ui.downloadArtwork->click();
  EXPECT_EQ(done.shown, std::vector<std::string>{"Select one rome at least in the list"});
  Select(form, {1});
  ui.downloadArtwork->click();
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0], "http://img.example/titles/galforce.png");
  EXPECT_EQ(f.dir.Read("titles/galforce.png"), kPngHead);
  std::string log = f.dir.Read("Zentrova.log.txt");
  // Kinds with no folder set are logged as having no destination path.
  EXPECT_NE(log.find("Can't download galforce.png - No destination path."), std::string::npos) << log;

  Select(form, {0, 1, 2, 3, 4});
  ui.downloadArtwork->click();
  // galforce's title is on disk now, so only the four others are fetched: 1 + 4 = 5.
  EXPECT_EQ(fetched.size(), 5u) << "titles already there are not fetched again";

  // Eleven games at once are refused.
  ui.genre->setCurrentIndex(0);
  // All genres with all clones gives the full 11 games.
  ui.clones->setCurrentIndex(0);
  ui.find->click();
  ASSERT_EQ(form->Lines().size(), 11u);
  ui.results->selectAll();
  MessageBoxAnswerer ok([](const MessageRequest&) { return MsgAnswer::Ok; });
  ui.downloadArtwork->click();
  ASSERT_EQ(ok.asked().size(), 1u);
  EXPECT_EQ(ok.asked()[0].title, "Limitation");
  // The refusal fetches nothing.
  EXPECT_EQ(fetched.size(), 5u);

  // The no-result row stands for no game, whatever its text reads like.
  ui.orientation->setEditText("Sideways");
  ui.find->click();
  ASSERT_EQ(form->Lines(), std::vector<std::string>{"NO ROM FOUND !"});
  Select(form, {0});
  ui.downloadArtwork->click();
  // Selecting the no-result row fetches nothing.
  EXPECT_EQ(fetched.size(), 5u);
}

TEST_F(SearchWindowTest, TheListGoesToTheClipboard) {
  SearchWindow* form = Open();
  SearchControls ui(form);
  SearchShooters(form);
  form->OnCopyListToClipboard();
  QString text = QApplication::clipboard()->text();
  // The text starts with the count line and keeps the padded rom column, with each line ended by
  // CRLF.
  EXPECT_TRUE(text.startsWith("5 roms were found with these criterias :\r\nastrofgt      Astro Fighter\r\n"))
      << text.toStdString();
  // The clipboard icon is shown after the copy.
  EXPECT_TRUE(ui.clipboardIcon->isVisible());
}

TEST_F(SearchWindowTest, EnterInTheKeywordBoxSearches) {
  SearchWindow* form = Open();
  QLineEdit* keyword = testing::Child<QLineEdit>(form, "Text1");
  // In lower case and cut before the closing bracket, the text still matches galforce's title
  // alone.
  keyword->setText("galactic force (world");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(keyword, &enter);
  ASSERT_EQ(form->Lines().size(), 1u);
  EXPECT_EQ(form->Lines()[0].substr(0, 9), "galforce ");
}

// The HTML page takes its pictures online exactly when the box is drawn ticked;
// a box never saved starts ticked.
TEST_F(SearchWindowTest, TheImagesOnlineBoxAndThePageAgree) {
  struct Case {
    const char* setting;  // nullptr: never saved
    bool ticked;
  } cases[] = {{nullptr, true}, {"1", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "never saved");
    // The HTML setting is 1, so ShowGame opens pages, which `actions` records.
    f.shell->settings.WriteSetting(settings_keys::kSearchWindowHtml, "1");
    if (c.setting) f.shell->settings.WriteSetting(settings_keys::kSearchWindowImagesOnline, c.setting);
    SearchWindow* form = Open();
    SearchControls ui(form);
    actions.pagesShown.clear();
    EXPECT_EQ(ui.imagesOnlineCheck->IsChecked(), c.ticked);
    ShowGame(form, "galforce");
    // The click flips the box, so the second page takes the opposite value.
    emit ui.imagesOnlineCheck->clicked();  // as a click on the box
    ShowGame(form, "galforce");
    std::vector<bool> online;
    for (const auto& page : actions.pagesShown) {
      EXPECT_EQ(page.rom, "galforce");
      online.push_back(page.imagesOnline);
    }
    EXPECT_EQ(online, (std::vector<bool>{c.ticked, !c.ticked}));
    f.shell->SearchWindowClosesForGood = true;
    main->windows().Unload(given_names::kSearchWindow);
    testing::ShellFixture::Settle();
  }
}

}  // namespace
}  // namespace zentrova
