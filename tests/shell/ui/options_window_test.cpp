/*
 * Tests the options window as it sits on a main window whose search window is registered as a
 * plain self-deleting QWidget. `Open` builds the window with path dialogs that answer in turn from
 * queued vectors and record each request in `asked`. The tests then drive combo boxes and line
 * edits found by object name, and call SaveOptions or Cancel. They check what lands in the
 * settings, in the address file and in the message boxes shown. `ShellFixture::Settle` runs after
 * each save or cancel so the window's deferred closing has taken effect before anything is
 * checked.
 */
#include "shell/ui/options_window.h"
#include "settings/data_file_names.h"
#include "settings/image_kinds.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "app/main_window.h"
#include "downloads/site_addresses.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/addresses_not_saved.h"
#include "shell/ui/message_box.h"
#include "shell/ui/shown_boxes.h"
#include "support/full_disk.h"
#include "support/own_mounts.h"
#include "ui_test_support.h"

namespace zentrova {
namespace {

using testing::ShellFixture;

// An options window on a main window whose search window is a plain stand-in.
class OptionsWindowTest : public ::testing::Test {
 protected:
  // Each Show of the search window name builds a new QWidget that deletes itself on close, so a
  // QPointer to it turns null once the options window closes it.
  OptionsWindowTest() : main(*f.shell) {
    main.windows().Register(given_names::kSearchWindow, [] {
      auto* search = new QWidget;
      search->setAttribute(Qt::WA_DeleteOnClose);
      return search;
    });
  }
  // Opens the window; the dialogs answer from `folderAnswers`, `fileAnswers` and `inputAnswers` in turn.
  OptionsWindow* Open() {
    // Every dialog records its title in `asked`; the folder dialog also records the current path
    // and whether a cancel answers empty, joined by "|".
    PathDialogs dialogs;
    dialogs.Folder = [this](QWidget*, std::string_view current, std::string_view title, bool emptyOnCancel) {
      asked.push_back(std::string(title) + "|" + std::string(current) + "|" + (emptyOnCancel ? "empty" : "keep"));
      return Next(folderAnswers);
    };
    dialogs.OpenFile = [this](QWidget*, std::string_view, std::string_view title, std::string_view) {
      asked.push_back(std::string(title));
      return Next(fileAnswers);
    };
    dialogs.InputBox = [this](QWidget*, std::string_view, std::string_view title) {
      asked.push_back(std::string(title));
      return Next(inputAnswers);
    };
    // The window has no parent and no owner here; tests that watch its end use a QPointer, which
    // is null once SaveOptions and Settle have deleted it.
    auto* form = new OptionsWindow(*f.shell, main.host(), sites, dialogs);
    // Tests read control values straight after Open, so Load runs before the window is shown.
    form->Load();
    form->show();
    return form;
  }
  // Pops the front answer; once the queue is empty every call gets an empty string, which the
  // tests use as a cancel or a blank input.
  static std::string Next(std::vector<std::string>& answers) {
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  // findChild returns null when no child has that object name, so a renamed control makes the test
  // crash rather than pass.
  static QComboBox* List(const OptionsWindow& form, const char* name) { return form.findChild<QComboBox*>(name); }
  static QLineEdit* Box(const OptionsWindow& form, const char* name) { return form.findChild<QLineEdit*>(name); }
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
  // signal is emitted by hand to run the window's reaction.
  void Choose(QComboBox* list, int item) {
    list->setCurrentIndex(item);
    emit list->activated(item);
  }

  ShellFixture f;
  MainWindow main;
  // The first file is the address file that later tests read back after Cancel; both live in the
  // fixture's temporary folder.
  SiteAddresses sites{f.dir / "Zentrova.url.inf", f.dir / "maws.inf", nullptr};
  std::vector<std::string> folderAnswers, fileAnswers, inputAnswers, asked;
};

// The list shows the language file's name without ".lng", and saving it unchanged keeps the search
// window open and the language file setting as it was.
TEST_F(OptionsWindowTest, SaveWithTheLanguageFileUntouchedKeepsItAndTheSearchWindow) {
  f.dir.Write("German.lng", "");
  f.shell->texts.language = UiLanguage::LanguageFile;
  f.shell->texts.LngFile = "German.lng";
  QPointer<QWidget> search = main.windows().Show(given_names::kSearchWindow);
  QPointer<OptionsWindow> form = Open();
  EXPECT_EQ(List(*form, "Combo1")->currentText(), "German");
  form->SaveOptions();
  // Lets the deferred close and deletion of the window run before its QPointer is checked.
  ShellFixture::Settle();
  EXPECT_TRUE(form.isNull());
  EXPECT_FALSE(search.isNull());
  EXPECT_FALSE(f.shell->SearchWindowClosesForGood);
  EXPECT_EQ(f.shell->texts.language, UiLanguage::LanguageFile);
  EXPECT_EQ(f.Setting(settings_keys::kLanguageFile), "German.lng");
  EXPECT_NE(main.windows().Loaded(given_names::kMenuPanel), nullptr) << "Save shows the menu panel";
}

// Switching from English to Français and saving closes the search window for good and puts the
// French texts in force at once.
TEST_F(OptionsWindowTest, AChangeOfLanguageUnloadsTheSearchWindow) {
  QPointer<QWidget> search = main.windows().Show(given_names::kSearchWindow);
  OptionsWindow* form = Open();
  EXPECT_EQ(List(*form, "Combo1")->currentText(), "English");
  List(*form, "Combo1")->setCurrentText("Français");
  form->SaveOptions();
  ShellFixture::Settle();
  EXPECT_TRUE(search.isNull());
  EXPECT_TRUE(f.shell->SearchWindowClosesForGood);
  EXPECT_EQ(f.Setting(settings_keys::kLanguage), "0");
  EXPECT_EQ(f.shell->texts(TextId::Save), "&Sauve") << "the French texts are in force";
}

TEST_F(OptionsWindowTest, EditsReachOnlyTheirOwnEntryAndOnlyOnSave) {
  f.shell->settings.WriteSetting(DataFileSettingKey(kSlotMameinfo), "/data/mameinfo.dat");
  f.shell->settings.WriteSetting(kImageKinds[kSnapKind].folderKey, "/old/snap/");
  OptionsWindow* form = Open();
  Choose(List(*form, "Combo3"), 1);  // Snap
  EXPECT_EQ(Box(*form, "Text4")->text(), "/old/snap/");
  // The folder dialog answers empty on a cancel, so the first answer is a cancel and the second
  // picks "/art/snap/".
  folderAnswers = {"", "/art/snap/"};
  form->BrowseArtworkFolder();  // cancelled: nothing changes
  EXPECT_EQ(form->Edits().ImageFolderEdits[1], "/old/snap/");
  form->BrowseArtworkFolder();
  // The dialog starts from the box's current text and is told to answer empty when cancelled.
  EXPECT_EQ(asked.back(), "Chemin de Snap|/old/snap/|empty");
  EXPECT_EQ(Box(*form, "Text4")->text(), "/art/snap/");
  Choose(List(*form, "Combo2"), 14);  // Resolution.ini, typed by hand
  Box(*form, "Text3")->setText("/data/resolution.ini");
  // The typed path goes into the edit for the resolution slot only; the mameinfo slot keeps its
  // stored path.
  form->OnDataFileEdited();
  EXPECT_EQ(f.Setting("SnapPath"), "/old/snap/") << "nothing is written before Save";

  // Only Save writes: the snap folder and resolution file change, while keys that were never
  // edited keep what they held before.
  form->SaveOptions();
  ShellFixture::Settle();
  EXPECT_EQ(f.Setting("SnapPath"), "/art/snap/");
  EXPECT_EQ(f.Setting(DataFileSettingKey(kSlotMameinfo)), "/data/mameinfo.dat");
  EXPECT_EQ(f.Setting(DataFileSettingKey(kSlotResolution)), "/data/resolution.ini");
  EXPECT_EQ(f.Setting(DataFileSettingKey(kSlotVersion)), "");
  EXPECT_EQ(f.Setting("TitlesPath"), "");
}

// AddSearchSite asks for a name and then a URL: an empty name stops before the URL is asked, and
// an empty URL adds nothing. Only the third call, "Mine" with its address, adds an entry at the
// end of the list.
TEST_F(OptionsWindowTest, CancelWritesNoSettingButKeepsTheSiteEdits) {
  OptionsWindow* form = Open();
  const int count = sites.SearchSiteCount;
  inputAnswers = {"", "Mine", "", "Mine", "https://m/?q=#ROMNAME#"};
  form->AddSearchSite();  // no name
  form->AddSearchSite();  // no address
  EXPECT_EQ(sites.SearchSiteCount, count);
  form->AddSearchSite();
  EXPECT_EQ(asked,
            (std::vector<std::string>{"Name of the site", "Name of the site", "URL", "Name of the site", "URL"}));
  ASSERT_EQ(List(*form, "Combo5")->count(), count + 1);
  EXPECT_EQ(List(*form, "Combo5")->itemText(count), "Mine");

  // Edits the first site's address, the second online template and the executable box; Cancel
  // writes no setting, so the executable slot keeps "-1". The address file still gets the site and
  // template edits as CRLF lines.
  Choose(List(*form, "Combo5"), 0);
  Box(*form, "Text6")->setText("http://other/#GAMENAME#");
  form->KeepSearchSiteAddress();
  Choose(List(*form, "Combo4"), 1);
  Box(*form, "Text5")->setText("https://art/#ROMNAME#.png");
  form->KeepOnlineTemplate();
  Box(*form, "Text1")->setText("/usr/games/mame");
  form->Cancel();
  ShellFixture::Settle();

  EXPECT_EQ(f.Setting(DataFileSettingKey(kSlotMame)), "-1");
  std::string file = f.dir.Read("Zentrova.url.inf");
  EXPECT_NE(file.find("SEARCH_ENGINE=Mine:https://m/?q=#ROMNAME#\r\n"), std::string::npos);
  EXPECT_NE(file.find("SEARCH_ENGINE=MAWS:http://other/#GAMENAME#\r\n"), std::string::npos);
  EXPECT_NE(file.find("=https://art/#ROMNAME#.png\r\n"), std::string::npos);
}

// The log that would keep it lies on the same full disk as the address file:
// addresses the disk cannot take as the window closes are told in a box on it,
// which names the file and the system's reason in the interface's language. They
// stay for the next save, even when the window is opened again meanwhile.
TEST_F(OptionsWindowTest, AddressesTheDiskCannotTakeAreToldAndKeptForTheNextSave) {
  // The file's path goes into the expected message, so it is built before the disk is mounted over
  // the folder.
  const std::string file = (f.dir / "Zentrova.url.inf").string();
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    // A 256k disk is mounted over the test folder, so the address file and the log share it.
    ASSERT_TRUE(mounts.NewDisk(f.dir.path(), "size=256k,mode=0755"));
    // The address file is written while there is still room; `before` keeps its bytes so each
    // later cancel can be shown to leave it untouched.
    sites.InitUrlFile();
    f.dir.Write("maws.inf", "http://maws.example/\r\n");
    const std::string before = f.dir.Read("Zentrova.url.inf");
    // FillDisk leaves a file named "filler" that is removed at the end to free the disk again.
    ASSERT_TRUE(testing::FillDisk(f.dir.path()));
    const struct {
      UiLanguage language;
      const char* address;
    } cases[] = {
        {UiLanguage::English, "https://en.example/#ROMNAME#.png"},
        {UiLanguage::French, "https://fr.example/#ROMNAME#.png"},
    };
    // For each language: after a template edit, Cancel shows exactly one warning box, parented to
    // the options window, with the expected text, and leaves the file unchanged.
    for (const auto& c : cases) {
      const std::string told = testing::AddressesNotSavedOnAFullDisk(c.language, file);
      SCOPED_TRACE(told);
      f.LoadTexts(c.language);
      OptionsWindow* form = Open();
      Choose(List(*form, "Combo4"), 1);
      Box(*form, "Text5")->setText(c.address);
      form->KeepOnlineTemplate();
      testing::ShownBoxes shown;
      // The pointer is taken before Cancel because the window may already be deleted when the
      // box's parent is compared.
      const QWidget* window = form;
      form->Cancel();
      ShellFixture::Settle();
      ASSERT_EQ(shown.boxes.size(), 1u);
      EXPECT_EQ(shown.boxes[0].text, told);
      EXPECT_EQ(shown.boxes[0].icon, QMessageBox::Warning);
      EXPECT_EQ(shown.boxes[0].parent, window);
      EXPECT_EQ(f.dir.Read("Zentrova.url.inf"), before);
    }

    // After both cases, the reopened window shows the French address, the last one kept. Once
    // "filler" is gone, Cancel writes it with no box.
    OptionsWindow* form = Open();
    Choose(List(*form, "Combo4"), 1);
    EXPECT_EQ(Box(*form, "Text5")->text().toStdString(), "https://fr.example/#ROMNAME#.png")
        << "opened again, the window shows the edits the file lacks";
    std::filesystem::remove(f.dir / "filler");
    testing::ShownBoxes shown;
    form->Cancel();
    ShellFixture::Settle();
    EXPECT_TRUE(shown.boxes.empty());
    EXPECT_NE(f.dir.Read("Zentrova.url.inf").find("=https://fr.example/#ROMNAME#.png\r\n"), std::string::npos);
  });
}

TEST_F(OptionsWindowTest, OtherWritesTheTemplateAndTellsTheUser) {
  // Answers every message box with Ok and records each request, so the test can count the boxes
  // and read their text.
  MessageBoxAnswerer boxes([](const MessageRequest&) { return MsgAnswer::Ok; });
  OptionsWindow* form = Open();
  // Picking "Other..." and saving writes a language.lng template into the folder, tells the user
  // once, and sets the language setting to "-1".
  List(*form, "Combo1")->setCurrentText("Other...");
  form->SaveOptions();
  ShellFixture::Settle();
  ASSERT_EQ(boxes.asked().size(), 1u);
  EXPECT_TRUE(boxes.asked()[0].text.startsWith("A Language.lng file was saved"));
  EXPECT_FALSE(f.dir.Read("language.lng").empty());
  EXPECT_EQ(f.Setting(settings_keys::kLanguage), "-1");
}

}  // namespace
}  // namespace zentrova
