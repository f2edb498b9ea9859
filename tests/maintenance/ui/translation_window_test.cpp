/*
 * Tests the translation window, which shows kTranslationRowCount rows of a path box and a tick and
 * translates the ticked files with the dictionary TRANSLATE.DIC.txt in the program folder. Each
 * row's path comes from the window's own setting for that row, else from a data-file setting, and
 * closing saves the boxes back into the window's settings. Command3 translates and reports through
 * a modal window that ModalCloser collects. Command2 stores the paths as data files, writes a
 * template dictionary if none exists and opens it through the shell, and Command4 closes the
 * window. Rows are reached through controls named with "_" and the row number.
 */
#include "maintenance/ui/translation_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/menu_panel.h"
#include "maintenance_ui_support.h"
#include "platform/atomic_file.h"
#include "settings/data_file_names.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/ui/image_control.h"
#include "shell/ui/shell_open.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class TranslationWindowTest : public ::testing::Test, public testing::MaintenanceFixture {
 protected:
  TranslationWindow* Open() { return Show<TranslationWindow>(given_names::kTranslationWindow); }
  // A missing file reads as "<missing>", so a comparison fails with a readable value rather than
  // throwing.
  std::string Read(const char* name) { return platform::ReadFileBytes(dir / name).value_or("<missing>"); }
  // The controls of a row keep the given names with the row's number: "Text1_2".
  template <class T>
  static T* Control(TranslationWindow* form, const char* name, int row) {
    // Row controls carry the row in their name rather than in an "index" property, so the name is
    // built and no index is passed.
    return testing::Find<T>(form, (std::string(name) + "_" + std::to_string(row)).c_str());
  }
  static QLineEdit* PathBox(TranslationWindow* form, int row) { return Control<QLineEdit>(form, "Text1", row); }
  static ImageControl* Tick(TranslationWindow* form, int row) { return Control<ImageControl>(form, "Chk1", row); }
  static QPushButton* Button(TranslationWindow* form, const char* name) {
    return testing::Find<QPushButton>(form, name);
  }
  static std::vector<std::string> Paths(TranslationWindow* form) {
    std::vector<std::string> paths;
    // Gathers every row's box text in row order, so a case can compare all rows at once.
    for (int row = 0; row < kTranslationRowCount; ++row) paths.push_back(PathBox(form, row)->text().toStdString());
    return paths;
  }
};

TEST_F(TranslationWindowTest, PathsComeFromTheWindowsOwnSettingsThenTheDataFiles) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, const char*>> settings;
    std::vector<std::string> paths;
  } cases[] = {
      {"data files",
       {{DataFileSettingKey(kSlotCatlist), "/d/catlist.ini"},
        {DataFileSettingKey(kSlotGenre), "/d/genre.ini"},
        {DataFileSettingKey(kSlotCatver), "/d/catver.ini"},
        {DataFileSettingKey(kSlotWizsort), "-1"},
        {DataFileSettingKey(kSlotPlayers), "/d/multiplayer.ini"},
        {DataFileSettingKey(kSlotHistory), "/d/history.dat"},
        {DataFileSettingKey(kSlotMameinfo), ""}},
       {"/d/catlist.ini", "/d/genre.ini", "/d/catver.ini", "", "/d/multiplayer.ini", "", "/d/history.dat", ""}},
      {"the players test counts case",
       {{DataFileSettingKey(kSlotPlayers), "/d/Multiplayer.ini"}},
       {"", "", "", "", "", "/d/Multiplayer.ini", "", ""}},
      {"the window's paths first",
       {{DataFileSettingKey(kSlotCatlist), "/d/catlist.ini"},
        {settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, 0), "/w/cat.ini"},
        {settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, 1), ""},
        {DataFileSettingKey(kSlotGenre), "/d/genre.ini"},
        {DataFileSettingKey(kSlotPlayers), "/d/nplayers.ini"},
        {settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, 4), "/w/multi.ini"}},
       {"/w/cat.ini", "/d/genre.ini", "", "", "/w/multi.ini", "", "", ""}},
  };
  for (const Case& c : cases) {
    // Every window setting is reset to "-1" and every data-file slot to empty before each case, so
    // no case sees settings left by another.
    for (int row = 0; row < kTranslationRowCount; ++row)
      shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, row), "-1");
    for (int slot : {kSlotCatlist, kSlotGenre, kSlotCatver, kSlotWizsort, kSlotPlayers, kSlotHistory, kSlotMameinfo})
      shell->settings.WriteSetting(DataFileSettingKey(slot), "");
    for (const auto& [key, value] : c.settings) shell->settings.WriteSetting(key, value);
    QPointer<TranslationWindow> form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Paths(form), c.paths) << c.name;
    EXPECT_EQ(form->windowTitle(), "Translation");
    EXPECT_EQ(Button(form, "Command3")->text(), "&Translation");
    for (int row = 0; row < kTranslationRowCount; ++row) EXPECT_FALSE(Tick(form, row)->IsChecked()) << c.name;
    // The typed row 3 path must be saved on close, while row 0 must keep exactly the path that was
    // shown.
    PathBox(form, 3)->setText("/typed/wizsort.ini");
    form->close();
    Settle();
    EXPECT_EQ(Setting(settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, 3)), "/typed/wizsort.ini")
        << c.name;
    EXPECT_EQ(Setting(settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, 0)), c.paths[0]) << c.name;
  }
}

TEST_F(TranslationWindowTest, TranslatesTheTickedFilesAndSaysDone) {
  // The [WIZ] section holds the words for the category-list rows and [HISTORY] those for the
  // history row.
  dir.Write("TRANSLATE.DIC.txt", "[WIZ]\r\nMaze = Labyrinthe\r\n[HISTORY]\r\nMain CPU : = CPU Principal :\r\n");
  dir.Write("catver.ini", "a=Maze\r\n");
  dir.Write("history.dat", "Main CPU : Z80\n");
  QPointer<TranslationWindow> form = Open();
  PathBox(form, 2)->setText(QString::fromStdString((dir / "catver.ini").string()));
  PathBox(form, 6)->setText(QString::fromStdString((dir / "history.dat").string()));
  testing::ModalCloser closer;
  // With nothing ticked, translating shows no window and leaves the files alone.
  Button(form, "Command3")->click();
  EXPECT_TRUE(closer.shown.empty()) << "nothing ticked: no message";
  EXPECT_EQ(Read("catver.ini"), "a=Maze\r\n");

  // Clicking row 2's caption ticks it; row 0 is clicked twice and ends unticked, so only rows 2
  // and 6 are translated.
  Control<PressableLabel>(form, "Chk1Txt", 2)->clicked();
  Tick(form, 6)->clicked();
  Tick(form, 0)->clicked();
  Tick(form, 0)->clicked();
  Button(form, "Command3")->click();
  EXPECT_EQ(Read("catver.ini"), "a=Labyrinthe\r\n");
  // The translated catver.ini keeps its first content in catver.ORIGINAL.ini, the name taken from
  // the file before its extension.
  EXPECT_EQ(Read("catver.ORIGINAL.ini"), "a=Maze\r\n");
  EXPECT_EQ(Read("history.dat"), "CPU Principal : Z80\n");
  EXPECT_EQ(closer.shown, (std::vector<std::string>{"Done."}));
  EXPECT_TRUE(form->isEnabled());
  // After translating, the window and its edit button are enabled again.
  EXPECT_TRUE(Button(form, "Command2")->isEnabled());
}

TEST_F(TranslationWindowTest, AFileThatCannotBeTranslatedIsNamed) {
  dir.Write("TRANSLATE.DIC.txt", "[WIZ]\r\nMaze = Labyrinthe\r\n");
  // The file has no extension, and translating it fails: the message names it, and its content
  // stays as it was.
  dir.Write("catver", "a=Maze\r\n");
  QPointer<TranslationWindow> form = Open();
  PathBox(form, 2)->setText(QString::fromStdString((dir / "catver").string()));
  Tick(form, 2)->clicked();
  testing::ModalCloser closer;
  Button(form, "Command3")->click();
  EXPECT_EQ(Read("catver"), "a=Maze\r\n");
  ASSERT_EQ(closer.shown.size(), 1u);
  EXPECT_NE(closer.shown[0].find("catver"), std::string::npos) << closer.shown[0];
  EXPECT_NE(closer.shown[0], "Done.");
}

// A file the file layer could not write is named with why, in the interface's language.
TEST_F(TranslationWindowTest, WhyAFileCannotBeTranslatedIsInTheLanguage) {
  dir.Write("TRANSLATE.DIC.txt", "[WIZ]\r\nMaze = Labyrinthe\r\n");
  dir.Write("catver.ini", "a=Maze\r\n");
  // A folder stands where the original's copy goes, so the copy cannot be written and catver.ini
  // is left untranslated.
  dir.Write("catver.ORIGINAL.ini/inside", "a folder where the original is kept");
  const std::string backup = (dir / "catver.ORIGINAL.ini").string();
  const struct {
    UiLanguage language;
    std::string shown;
  } cases[] = {
      {UiLanguage::English, backup + " is not a regular file"},
      {UiLanguage::French, backup + " n'est pas un fichier ordinaire"},
  };
  for (const auto& c : cases) {
    LoadTexts(c.language);
    QPointer<TranslationWindow> form = Open();
    PathBox(form, 2)->setText(QString::fromStdString((dir / "catver.ini").string()));
    Tick(form, 2)->clicked();
    testing::ModalCloser closer;
    Button(form, "Command3")->click();
    ASSERT_EQ(closer.shown.size(), 1u);
    // The only window shows the copy's path followed by the reason in the loaded language.
    EXPECT_EQ(closer.shown[0], c.shown);
    EXPECT_EQ(Read("catver.ini"), "a=Maze\r\n");
    form->close();
    Settle();
  }
}

TEST_F(TranslationWindowTest, EditWritesTheTemplateOnlyWhenMissing) {
  dir.Write("data/catver.ini", "[Category]\r\na=Maze\r\n");
  shell->settings.WriteSetting(DataFileSettingKey(kSlotCatlist), "/d/catlist.ini");
  QPointer<TranslationWindow> form = Open();
  // All boxes are emptied so only rows 2 and 5 name files, whatever the settings gave on opening.
  for (int row = 0; row < kTranslationRowCount; ++row) PathBox(form, row)->clear();
  PathBox(form, 2)->setText(QString::fromStdString((dir / "data/catver.ini").string()));
  PathBox(form, 5)->setText("/d/nplayers.ini");
  ShellOpenCapture opened;
  // Command2 stores each non-empty box into its data-file slot, writes the template because no
  // dictionary exists, and opens it through the shell.
  Button(form, "Command2")->click();
  EXPECT_EQ(Setting(DataFileSettingKey(kSlotCatver)), (dir / "data/catver.ini").string());
  EXPECT_EQ(Setting(DataFileSettingKey(kSlotPlayers)), "/d/nplayers.ini") << "row 5 wins when it has a path";
  EXPECT_EQ(Setting(DataFileSettingKey(kSlotCatlist)), "/d/catlist.ini")
      << "an empty box names no file and writes nothing";
  std::string dictionary = Read("TRANSLATE.DIC.txt");
  // The template's [WIZ] section lists the value found in catver.ini, Maze, with nothing after its
  // "= ".
  EXPECT_NE(dictionary.find(
                "[WIZ]\r\n; Traduction des fichiers Catlist.ini, Genre.ini, Catver.ini et Wizsort.ini\r\nMaze = \r\n"),
            std::string::npos);
  ASSERT_EQ(opened.opened().size(), 1u);
  EXPECT_EQ(fs::path(opened.opened()[0]), dir / "TRANSLATE.DIC.txt");

  // With the dictionary present, a second click only opens it again: the new path is not stored
  // and the file keeps its bytes.
  PathBox(form, 2)->setText("/elsewhere/catver.ini");
  Button(form, "Command2")->click();
  EXPECT_EQ(Setting(DataFileSettingKey(kSlotCatver)), (dir / "data/catver.ini").string())
      << "an existing dictionary opens at once";
  EXPECT_EQ(Read("TRANSLATE.DIC.txt"), dictionary);
  EXPECT_EQ(opened.opened().size(), 2u);
}

TEST_F(TranslationWindowTest, TranslatedHistoryAsksForADatabaseUpdate) {
  dir.Write("TRANSLATE.DIC.txt", "[WIZ]\r\nMaze = Labyrinthe\r\n[HISTORY]\r\nMain CPU : = CPU Principal :\r\n");
  dir.Write("catver.ini", "a=Maze\r\n");
  dir.Write("history.dat", "Main CPU : Z80\n");
  // The index is said to point into history.dat at fixed places, so moving history's texts calls
  // for an update while catver's do not.
  dir.Write("DataFiles/Index", "an index whose history offsets point into history.dat");
  struct Case {
    UiLanguage language;
    int row;
    std::string shown;
  } cases[] = {
      {UiLanguage::English, 2, "Done."},
      {UiLanguage::English, 6,
       "Done.\nThe translated texts have moved in their files: update the database (Update with downloaded data) "
       "before looking at game sheets."},
      {UiLanguage::French, 6,
       "Opération terminée.\nLes textes traduits ont changé de place dans leurs fichiers : mettez la base à jour "
       "(Mise à jour avec les données téléchargées) avant de consulter les fiches des jeux."},
  };
  for (const Case& c : cases) {
    // Each case reopens the window after loading its language and translates a single row.
    LoadTexts(c.language);
    QPointer<TranslationWindow> form = Open();
    PathBox(form, 2)->setText(QString::fromStdString((dir / "catver.ini").string()));
    PathBox(form, 6)->setText(QString::fromStdString((dir / "history.dat").string()));
    // Row 2 is catver and row 6 is history; only the history row adds the advice after the
    // finishing words.
    Tick(form, c.row)->clicked();
    testing::ModalCloser closer;
    Button(form, "Command3")->click();
    ASSERT_EQ(closer.shown.size(), 1u) << c.row;
    // Catver's values are copied into the index, not pointed at: nothing to update.
    EXPECT_EQ(closer.shown[0], c.shown) << c.row;
    form->close();
    Settle();
  }
}

TEST_F(TranslationWindowTest, PathBoxesKeepTheStoredBytes) {
  const std::string windows1252 = "/d/Jeux vid\xE9o/catver.ini";  // "é" as Windows wrote it
  shell->settings.WriteSetting(DataFileSettingKey(kSlotCatver), windows1252);
  QPointer<TranslationWindow> form = Open();
  // The box shows the stored bytes as readable text.
  EXPECT_EQ(PathBox(form, 2)->text(), QString::fromUtf8("/d/Jeux vidéo/catver.ini"));
  form->close();
  // Closing without an edit stores the very bytes that were read, not the box's text encoded
  // again.
  Settle();
  EXPECT_EQ(Setting(settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, 2)), windows1252)
      << "closing keeps the bytes it showed";
  form = Open();
  // After an edit the stored path is the UTF-8 of the typed text.
  PathBox(form, 2)->setText(QString::fromUtf8("/d/Jeux vidéo/genre.ini"));
  form->close();
  Settle();
  EXPECT_EQ(Setting(settings_keys::KeyOf(settings_keys::kTranslationWindowDataFile, 2)),
            "/d/Jeux vid\xC3\xA9o/genre.ini")
      << "an edited path is the text typed";
}

TEST_F(TranslationWindowTest, CloseShowsTheMenuPanel) {
  QPointer<TranslationWindow> form = Open();
  // The menu panel is unloaded first, so its reappearance can come only from the window's closing.
  main->windows().Unload(given_names::kMenuPanel);
  Settle();
  // Command4 closes the window, and the menu panel is loaded again as a MenuPanel.
  Button(form, "Command4")->click();
  Settle();
  EXPECT_TRUE(form.isNull());
  EXPECT_NE(qobject_cast<MenuPanel*>(main->windows().Loaded(given_names::kMenuPanel)), nullptr);
}

}  // namespace
}  // namespace zentrova
