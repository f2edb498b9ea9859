/*
 * Tests the window that writes category INI files. It checks restoring ticks, destination mode and
 * paths from the settings, and saving them when the window closes. It also checks the warnings for
 * nothing ticked or a bad folder, writing into one shared folder or a path per file, and the
 * wording of messages in English and French. Tests act through the window's public methods and
 * compare the window's messages and the written files with exact texts or golden files.
 */
#include "frontend/ui/category_ini_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>

#include "front_end_ui_support.h"
#include "platform/atomic_file.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "texts/platform_failure_text.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class CategoryIniWindowTest : public ::testing::Test, public testing::FrontEndFixture {
 protected:
  // Opens the window through the fixture under its given window name.
  CategoryIniWindow* Open() { return Show<CategoryIniWindow>(given_names::kCategoryIniWindow); }
  static QLineEdit* PathBox(CategoryIniWindow* window, int index) {
    // Each file's path box is named "TextPath_" followed by its index; index 15 is the shared
    // folder box in these tests.
    return Find<QLineEdit>(window, ("TextPath_" + std::to_string(index)).c_str());
  }
  static std::string Golden(const std::string& name) {
    // A missing golden reads as "<missing>", so it can never match a written file.
    return platform::ReadFileBytes(ZENTROVA_FIXTURES "/frontend/golden/none/" + name).value_or("<missing>");
  }
};

TEST_F(CategoryIniWindowTest, ChoicesComeBackFromTheSettingsAndTheOrderStartsAtNone) {
  // The stored mode "1" opens the window in destination mode 0: per-file boxes disabled, shared
  // box 15 enabled.
  shell->settings.WriteSetting(settings_keys::kCategoryIniWindowMode, "1");
  shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFileChosen, 3), "1");
  shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, 3), "/x/cat.ini");
  shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, 15), "/out");
  QPointer<CategoryIniWindow> window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "AToMic Options");
  // Only the file stored as chosen, index 3, starts ticked.
  for (int i = 0; i < kCategoryIniCount; ++i) EXPECT_EQ(window->FileChosen(i), i == 3) << i;
  EXPECT_EQ(window->DestinationMode(), 0);
  EXPECT_EQ(PathBox(window, 3)->text(), "/x/cat.ini");
  EXPECT_FALSE(PathBox(window, 3)->isEnabled());
  EXPECT_TRUE(PathBox(window, 15)->isEnabled());
  EXPECT_EQ(PathBox(window, 15)->text(), "/out");
  // A click toggles a tick: 3 is unticked and 5 ticked, which the settings show after closing.
  window->OnFileClick(3);
  window->OnFileClick(5);
  window->SelectDestinationMode(1);
  EXPECT_TRUE(PathBox(window, 3)->isEnabled());
  EXPECT_FALSE(PathBox(window, 15)->isEnabled());
  window->SelectSortMode(2);
  // The sort choice 2 is ByName, but it is not stored, so the next window starts at None again.
  EXPECT_EQ(window->SortMode(), RomOrder::ByName);
  window->close();
  Settle();
  EXPECT_EQ(Setting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFileChosen, 3)), "");
  EXPECT_EQ(Setting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFileChosen, 5)), "1");
  // Mode 1 is stored as something other than "1", and the next window opens in mode 1.
  EXPECT_NE(Setting(settings_keys::kCategoryIniWindowMode), "1");
  // An unticked file keeps its stored path.
  EXPECT_EQ(Setting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, 3)), "/x/cat.ini");

  window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->SortMode(), RomOrder::None);
  EXPECT_EQ(window->DestinationMode(), 1);
  EXPECT_TRUE(window->FileChosen(5));
}

TEST_F(CategoryIniWindowTest, NothingTickedOrNoFolderOnlyWarns) {
  shell->settings.WriteSetting(settings_keys::kCategoryIniWindowMode, "1");
  shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, 15),
                               (dir / "missing").string());
  CategoryIniWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // The first generate has nothing ticked; the second has file 0 ticked but a folder that does not
  // exist.
  window->OnGenerate();
  window->OnFileClick(0);
  window->OnGenerate();
  EXPECT_EQ(messages,
            (std::vector<std::string>{"You have to select at least one file.", "Destination folder is unvalid."}));
  // A missing destination folder is not created.
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(CategoryIniWindowTest, OneFolderGetsTheTickedFilesInTheChosenOrder) {
  fs::create_directory(dir / "out");
  // An existing savestate.ini is kept as savestate.bak, with the ".ini" replaced rather than added
  // to.
  dir.Write("out/savestate.ini", "old");
  shell->settings.WriteSetting(settings_keys::kCategoryIniWindowMode, "1");
  shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, 15),
                               (dir / "out").string() + "/");
  CategoryIniWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Files 13 and 2 are ticked; they are written as savestate.ini and genre.ini.
  window->OnFileClick(13);
  window->OnFileClick(2);
  window->SelectSortMode(2);
  window->OnGenerate();
  EXPECT_EQ(messages, (std::vector<std::string>{"Done."}));
  EXPECT_EQ(dir.Read("out/genre.ini"),
            platform::ReadFileBytes(ZENTROVA_FIXTURES "/frontend/golden/by_name/genre.ini").value_or("<missing>"));
  // Sorted by name, the savestate list runs alphabetically.
  EXPECT_EQ(dir.Read("out/savestate.ini"), "[Savestate]\r\nbosco\r\ngalagao\r\npacman\r\npuckman\r\n");
  EXPECT_EQ(dir.Read("out/savestate.bak"), "old");
  // year.ini, not ticked, is not written.
  EXPECT_FALSE(fs::exists(dir / "out/year.ini"));
}

TEST_F(CategoryIniWindowTest, ARomNameAnIniWouldMisreadIsLeftOutAndCountedInTheMessage) {
  fs::create_directory(dir / "out");
  // A game named "[evil]" goes into the database; an INI would read it as a section header.
  database.AddGame("[evil];A0;0;BEvil;C1;D1;V2*");
  shell->settings.WriteSetting(settings_keys::kCategoryIniWindowMode, "1");
  shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, 15),
                               (dir / "out").string() + "/");
  const std::string englishNote = "1 name left out, as an INI file would misread it: \"[evil]\".";
  struct Case {
    UiLanguage language;
    std::string message;
  } cases[] = {
      {UiLanguage::English, "Done.\n" + englishNote},
      {UiLanguage::French, "Opération terminée.\n1 nom laissé de côté, car un fichier INI le lirait mal : \"[evil]\"."},
  };
  for (const Case& c : cases) {
    LoadTexts(c.language);
    messages.clear();
    QPointer<CategoryIniWindow> window = Open();
    ASSERT_NE(window, nullptr);
    // The tick saved when the previous round's window closed carries over, so clicking again would
    // untick file 8.
    if (!window->FileChosen(8)) window->OnFileClick(8);
    window->OnGenerate();
    EXPECT_EQ(messages, (std::vector<std::string>{c.message}));
    // The written file matches the golden file, so the name was left out of the file itself.
    EXPECT_EQ(dir.Read("out/available.ini"), Golden("available.ini"));
    window->close();
    Settle();
  }
  // The activity log keeps English whatever the interface language.
  const std::string log = platform::ReadFileBytes(shell->errors.logFile()).value_or("");
  size_t first = log.find(englishNote);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find(englishNote, first + 1), std::string::npos) << log;
}

TEST_F(CategoryIniWindowTest, APathPerFileAndAMistypedOneIsAMessageNotAnError) {
  fs::create_directory(dir / "years");
  // An empty mode gives a path per file.
  shell->settings.WriteSetting(settings_keys::kCategoryIniWindowMode, "");
  shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, 1),
                               (dir / "years").string() + "/");
  shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, 2),
                               (dir / "no such folder" / "genre.ini").string());
  CategoryIniWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->OnFileClick(1);
  window->OnFileClick(2);
  // File 8 has no stored path; its box is filled with available.ini in the test's folder, where
  // the file is then written.
  window->OnFileClick(8);
  window->OnGenerate();
  EXPECT_EQ(PathBox(window, 1)->text().toStdString(), (dir / "years" / "year.ini").string());
  EXPECT_EQ(PathBox(window, 8)->text().toStdString(), (dir / "available.ini").string());
  EXPECT_EQ(dir.Read("years/year.ini"), Golden("year.ini"));
  EXPECT_EQ(dir.Read("available.ini"), Golden("available.ini"));
  // The genre path under a missing folder gives one message that starts with the invalid-folder
  // line and names genre.ini. The other files are still written, and nothing counts as an error.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Destination folder is unvalid.\n", 0), 0u) << messages[0];
  EXPECT_NE(messages[0].find("genre.ini"), std::string::npos) << messages[0];
  EXPECT_EQ(shell->errors.ErrorCount(), 0);
}

// A file that cannot be written is told in the interface's language, its path
// whole: the table's "|" breaks a line, a "|" in the path does not.
TEST_F(CategoryIniWindowTest, AFileThatCannotBeWrittenIsToldInFrenchWithItsPathWhole) {
  LoadTexts(UiLanguage::French);
  // The folder name holds "|" and does not exist.
  const fs::path folder = dir / "no|such folder";
  shell->settings.WriteSetting(settings_keys::kCategoryIniWindowMode, "");
  shell->settings.WriteSetting(settings_keys::KeyOf(settings_keys::kCategoryIniWindowFolder, 2),
                               (folder / "genre.ini").string());
  CategoryIniWindow* window = Open();
  ASSERT_NE(window, nullptr);
  window->OnFileClick(2);
  window->OnGenerate();
  ASSERT_EQ(messages.size(), 1u);
  // The message keeps the whole path, "|" included, and ends with the French system wording for a
  // missing folder.
  EXPECT_EQ(messages[0], "Le dossier de destination n'est pas valide.\n" + (folder / "genre.ini").string() +
                             " : impossible d'écrire dans " + folder.string() + " : " +
                             SystemErrorWords(UiLanguage::French, ENOENT));
}

}  // namespace
}  // namespace zentrova
