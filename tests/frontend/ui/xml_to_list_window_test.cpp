/*
 * Drives the XML-to-list window through its front-end fixture. Each test stores settings, opens
 * the window with Open(), which swaps the window's file dialog for a recorder, and then calls
 * OnMakeList or OnBrowse. It then checks the dialogs asked, the messages shown, the files written
 * and the settings kept. The recorder answers a save dialog with destination and an open dialog
 * with source, so a test sets those fields before the call that asks. Tests that close the window
 * call Settle before reading settings or opening it again.
 */
#include "frontend/ui/xml_to_list_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include "front_end_ui_support.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMixed = ZENTROVA_FIXTURES "/frontend/mixed.xml";

// shell, dir, messages, Show, Find, Settle, Setting and LoadTexts are used unqualified here and
// come from the FrontEndFixture base.
class XmlToListWindowTest : public ::testing::Test, public testing::FrontEndFixture {
 protected:
  // Returns null when Show gives no window; the dialog hook is only installed on a real window,
  // and every caller asserts non-null before using it.
  XmlToListWindow* Open() {
    XmlToListWindow* window = Show<XmlToListWindow>(given_names::kXmlToListWindow);
    if (window) {
      // The lambda captures this, so destination and source are read when the dialog is asked, not
      // when Open runs; a test may set them after Open, as the first test does.
      window->dialogs().fileDialog = [this](QWidget*, std::string_view name, bool save, std::string_view,
                                            std::string_view title) {
        // Each record reads "title: name (save)" or "(open)", for example "Destination file:
        // List.ini (save)".
        asked.push_back(std::string(title) + ": " + std::string(name) + (save ? " (save)" : " (open)"));
        return save ? destination : source;
      };
    }
    return window;
  }
  // Path handed back to a save dialog; an empty string is returned if a test never sets it.
  std::string destination;
  // Path handed back to an open dialog.
  std::string source;
  // Every dialog asked, in order, as formatted by the recorder.
  std::vector<std::string> asked;
};

// With neither rom nor game names stored, making the list falls back to rom names and ticks that
// box in the window.
TEST_F(XmlToListWindowTest, NoBoxTickedGivesRomNamesAndTicksTheBox) {
  shell->settings.WriteSetting(settings_keys::kXmlToListWindowSource, kMixed);
  XmlToListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "XML to List");
  destination = (dir / "List.ini").string();
  window->OnMakeList();
  EXPECT_TRUE(Find<QCheckBox>(window, "romNamesBox")->isChecked());
  EXPECT_EQ(asked, (std::vector<std::string>{"Destination file: List.ini (save)"}));
  EXPECT_EQ(messages, (std::vector<std::string>{"Done"}));
  // Entries keep the source's order and each line ends in CR LF, the last one included.
  EXPECT_EQ(dir.Read("List.ini"), "puckman\r\npacman\r\ntomjerry\r\nneogeo\r\ngalagamw\r\ngalaga\r\n");
}

// All five choices are stored as the strings "1" and "0", and the last check expects to read back
// exactly these strings after the window closes.
TEST_F(XmlToListWindowTest, BothNamesWithoutClonesPairEachTitleWithItsOwnRom) {
  const std::pair<std::string_view, const char*> stored[] = {{settings_keys::kXmlToListWindowSource, kMixed},
                                                             {settings_keys::kXmlToListWindowRomNames, "1"},
                                                             {settings_keys::kXmlToListWindowGameNames, "1"},
                                                             {settings_keys::kXmlToListWindowAddZip, "0"},
                                                             {settings_keys::kXmlToListWindowNoClones, "1"}};
  for (const auto& [key, value] : stored) shell->settings.WriteSetting(key, value);
  // QPointer goes null if the window is deleted, so the later close and Settle cannot leave a
  // dangling pointer.
  QPointer<XmlToListWindow> window = Open();
  ASSERT_NE(window, nullptr);
  // The old content must reappear as List.ini.bak once the new list is written.
  dir.Write("List.ini", "old");
  destination = (dir / "List.ini").string();
  window->OnMakeList();
  // No clones with both names gives four "rom;title" lines; the title's "&amp;amp;" is decoded
  // only once, so "&amp;" is left in the text.
  EXPECT_EQ(dir.Read("List.ini"),
            "puckman;PuckMan (Japan set 1)\r\ntomjerry;Tom & Jerry &amp; \"Cat\" <1>\r\nneogeo;Neo-Geo MV-6F\r\n"
            "galaga;Galaga (Namco rev. B)\r\n");
  EXPECT_EQ(dir.Read("List.ini.bak"), "old");
  window->close();
  Settle();
  // Closing the window saves its choices back; each key must hold the value stored before opening.
  for (const auto& [key, value] : stored) EXPECT_EQ(Setting(key), value) << key;
}

// The games a list line cannot carry are left out, and the message says how
// many and which, in the interface's language; the log keeps the English line.
TEST_F(XmlToListWindowTest, GamesLeftOutAreCountedAndNamedInTheMessage) {
  // Three names carry a leading space, a tab or an inner space and cannot be written; only "ok"
  // can.
  dir.Write("names.xml",
            "<mame>\n<machine name=\" x\"/>\n<machine name=\"tab\tname\"/>\n<machine name=\"ok\"/>\n"
            "<machine name=\"sp ace\"/>\n</mame>\n");
  shell->settings.WriteSetting(settings_keys::kXmlToListWindowSource, (dir / "names.xml").string());
  destination = (dir / "List.ini").string();
  // In the note the tab shows as "?", and the three names follow source order.
  const std::string englishNote =
      "3 games left out, as their entry in the game list cannot be read: \" x\", \"tab?name\", \"sp ace\".";
  struct Case {
    UiLanguage language;
    std::string message;
  } cases[] = {
      {UiLanguage::English, "Done\n" + englishNote},
      {UiLanguage::French,
       "Done\n3 jeux laissés de côté, car leur entrée dans la liste des jeux est illisible : \" x\", \"tab?name\", "
       "\"sp ace\"."},
  };
  // Each language loads its texts, clears the recorded messages and opens a fresh window, so every
  // run sees only its own message.
  for (const Case& c : cases) {
    LoadTexts(c.language);
    messages.clear();
    QPointer<XmlToListWindow> window = Open();
    ASSERT_NE(window, nullptr);
    window->OnMakeList();
    EXPECT_EQ(messages, (std::vector<std::string>{c.message}));
    // The same destination is rewritten on each pass, and it still holds only the one usable game.
    EXPECT_EQ(dir.Read("List.ini"), "ok\r\n");
    window->close();
    Settle();
  }
  // The log line is checked once, after both languages, and it must still carry the English note.
  EXPECT_NE(dir.Read("Zentrova.log.txt").find("XML to list: " + englishNote), std::string::npos);
}

// Beside the window's fixed English words, what went wrong with the list is
// said in the interface's language, the system's own words after it.
TEST_F(XmlToListWindowTest, ACutSourceOrAListThatCannotBeWrittenIsToldInTheInterfaceLanguage) {
  // The source stops inside the second machine, which is never closed.
  dir.Write("cut.xml",
            "<mame>\n<machine name=\"a\">\n<description>A</description>\n</machine>\n<machine name=\"b\">\n");
  shell->settings.WriteSetting(settings_keys::kXmlToListWindowSource, (dir / "cut.xml").string());
  // The folders in this path do not exist, so writing there has to fail.
  const std::string unwritable = (dir / "no/such/folder/List.ini").string();
  struct Case {
    UiLanguage language;
    std::string cut;     // the whole message
    std::string failed;  // how the message starts
  } cases[] = {
      {UiLanguage::English, "Done\nThe source file ends before its last game.",
       "The list could not be written: " + unwritable + "\n"},
      {UiLanguage::French, "Done\nLe fichier source s'arrête avant son dernier jeu.",
       "La liste n'a pas pu être écrite : " + unwritable + "\n"},
  };
  for (const Case& c : cases) {
    LoadTexts(c.language);
    messages.clear();
    QPointer<XmlToListWindow> window = Open();
    ASSERT_NE(window, nullptr);
    // The first call writes to a real path and gives the cut-source message; the second call sends
    // the same list to the unwritable path.
    destination = (dir / "List.ini").string();
    window->OnMakeList();
    destination = unwritable;
    window->OnMakeList();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], c.cut);
    // rfind with position 0 only matches at the start, so this checks a prefix; the system's error
    // words come after it.
    EXPECT_EQ(messages[1].rfind(c.failed, 0), 0u) << messages[1];
    EXPECT_GT(messages[1].size(), c.failed.size()) << "the system's words follow";
    window->close();
    Settle();
  }
}

// A missing source must stop before the destination is touched, so no backup is made either.
TEST_F(XmlToListWindowTest, AMissingSourceIsToldAndNothingIsTouched) {
  shell->settings.WriteSetting(settings_keys::kXmlToListWindowSource, (dir / "none.xml").string());
  XmlToListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  dir.Write("List.ini", "old");
  destination = (dir / "List.ini").string();
  window->OnMakeList();
  EXPECT_EQ(messages, (std::vector<std::string>{"Source file not found !"}));
  EXPECT_EQ(dir.Read("List.ini"), "old");
  EXPECT_FALSE(fs::exists(dir / "List.ini.bak"));
}

// Browse opens with XMLFile.dat as its default name and puts the chosen path in the TextSource
// field.
TEST_F(XmlToListWindowTest, BrowseStartsAtTheDefaultNameAndTakesTheChoice) {
  XmlToListWindow* window = Open();
  ASSERT_NE(window, nullptr);
  source = "/lists/mame.xml";
  window->OnBrowse();
  EXPECT_EQ(asked, (std::vector<std::string>{"XML Source file: XMLFile.dat (open)"}));
  EXPECT_EQ(Find<QLineEdit>(window, "TextSource")->text(), "/lists/mame.xml");
}

}  // namespace
}  // namespace zentrova
