/*
 * Tests the translation dictionary. ParseDictionarySection reads one bracketed section of "word =
 * translation" lines and sorts them for replacement. The template side collects words from the
 * data files named in the settings and composes the file users fill in. ComposeTranslateDictionary
 * and WriteTranslateDictionary give the same text, and the template's example entries parse back
 * as usable entries.
 */
#include "maintenance/translation_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "maintenance/dictionary_template.h"
#include "platform/atomic_file.h"
#include "settings/data_file_names.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Flattens entries to pairs so a whole section, order included, compares in one EXPECT_EQ.
Entries Pairs(const DictionarySection& section) {
  Entries result;
  for (const auto& e : section.entries) result.emplace_back(e.word, e.translation);
  return result;
}

// Each case gives a file text and the section sought. It expects whether the header was found, the
// kept entries in order and how many lines with '=' were dropped.
TEST(TranslationDictionary, ReadsOneSection) {
  struct Case {
    const char* name;
    const char* file;
    const char* section;
    bool found;
    Entries entries;
    int dropped;
  } cases[] = {
      {"entries trimmed", "[WIZ]\r\n  Shooter  =  Tir  \r\n", "[WIZ]", true, {{"Shooter", "Tir"}}, 0},
      {"only the first = splits", "[WIZ]\nA=B=C\n", "[WIZ]", true, {{"A", "B=C"}}, 0},
      {"comments, blanks and plain lines passed over",
       "[WIZ]\r\n; a = b\r\n   \r\nno equals\r\nx = y\r\n",
       "[WIZ]",
       true,
       {{"x", "y"}},
       0},
      {"open entries and empty words dropped", "[WIZ]\r\nShooter = \r\nMaze =\r\n = nothing\r\n", "[WIZ]", true, {}, 3},
      {"section ends at the next one", "[WIZ]\r\na = 1\r\n [PLAYERS] \r\nb = 2\r\n", "[WIZ]", true, {{"a", "1"}}, 0},
      {"the next section's entries", "[WIZ]\r\na = 1\r\n[PLAYERS]\r\nb = 2\r\n", "[PLAYERS]", true, {{"b", "2"}}, 0},
      {"section line compared exactly", "[wiz]\r\na = 1\r\n [WIZ]\r\nb = 2\r\n", "[WIZ]", false, {}, 0},
      {"missing section", "[HISTORY]\r\na = 1\r\n", "[WIZ]", false, {}, 0},
      {"lines ending with CR only", "[WIZ]\ra = 1\rb = 2", "[WIZ]", true, {{"a", "1"}, {"b", "2"}}, 0},
      {"byte-order mark before the section", "\xEF\xBB\xBF[WIZ]\r\na = 1\r\n", "[WIZ]", true, {{"a", "1"}}, 0},
      {"longest line first, ties in file order",
       "[H]\r\nCPU = Processeur\r\nab = 12\r\ncd = 34\r\nMain CPU : = CPU Principal :\r\n",
       "[H]",
       true,
       {{"Main CPU :", "CPU Principal :"}, {"CPU", "Processeur"}, {"ab", "12"}, {"cd", "34"}},
       0},
      {"length counts the blanks inside the line",
       "[H]\r\nabc=x\r\nab  =  x\r\n",
       "[H]",
       true,
       {{"ab", "x"}, {"abc", "x"}},
       0},
      {"empty file", "", "[WIZ]", false, {}, 0},
  };
  for (const Case& c : cases) {
    // Worked order: "Main CPU :" is longest, so it leads, then CPU, while ab and cd tie and keep
    // file order. Length is taken on the raw line, so "ab  =  x" (8 characters) sorts before
    // "abc=x" (5).
    DictionarySection section = ParseDictionarySection(c.file, c.section);
    EXPECT_EQ(section.found, c.found) << c.name;
    EXPECT_EQ(Pairs(section), c.entries) << c.name;
    // Only lines with '=' but an empty word or translation count as dropped; comments, blanks and
    // lines without '=' do not.
    EXPECT_EQ(section.dropped, c.dropped) << c.name;
  }
}

TEST(TranslationDictionary, AMissingFileHasNoEntries) {
  testing::TempDir dir;
  // A missing file reads as an absent section rather than an error.
  DictionarySection section = LoadDictionarySection(dir / "TRANSLATE.DIC.txt", "[WIZ]");
  EXPECT_FALSE(section.found);
  EXPECT_TRUE(section.entries.empty());
  dir.Write("TRANSLATE.DIC.txt", "[WIZ]\r\nMaze = Labyrinthe\r\n");
  EXPECT_EQ(Pairs(LoadDictionarySection(dir / "TRANSLATE.DIC.txt", "[WIZ]")), (Entries{{"Maze", "Labyrinthe"}}));
}

// CollectIniValues takes values, including those before any section. It skips VerAdded and
// wizsort's YEAR, Driver and MANUFACTURER sections in any case. CollectIniSections takes section
// names but not catlist's FOLDER_SETTINGS and ROOT_FOLDER. Each word comes back as an open "word =
// " line.
TEST(DictionaryTemplate, CollectsValuesAndSections) {
  struct Case {
    const char* name;
    bool sections;
    const char* ini;
    std::vector<std::string> words;
  } cases[] = {
      {"catver: categories, not versions",
       false,
       "[Category]\r\npacman=Maze\r\n1942 = Shooter / Flying Vertical \r\n[VerAdded]\r\npacman=.37b5\r\n",
       {"Maze = ", "Shooter / Flying Vertical = "}},
      {"wizsort sections without words, any case",
       false,
       "[YEAR]\r\na=1980\r\n[Driver]\r\na=pacman.c\r\n[MANUFACTURER]\r\na=Namco\r\n[GENRE]\r\na=Maze\r\n",
       {"Maze = "}},
      {"an empty value still gives a line", false, "[Category]\r\na=\r\n", {" = "}},
      {"lines before any section count", false, "a=Maze\r\n", {"Maze = "}},
      {"catlist folders left out",
       true,
       "[FOLDER_SETTINGS]\r\nRootFolderIcon mame\r\n[ROOT_FOLDER]\r\n[Shooter]\r\n1942\r\n",
       {"Shooter = "}},
      {"names trimmed, empty ones dropped", true, "[ Maze ]\r\n[\r\n[]\r\n", {"Maze = "}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    if (c.sections) {
      CollectIniSections(c.ini, words);
    } else {
      CollectIniValues(c.ini, words);
    }
    EXPECT_EQ(words, c.words) << c.name;
  }
}

class DictionaryTemplateFile : public ::testing::Test {
 protected:
  // The settings file lives in the test's own temporary folder, so each test sets its data files
  // afresh.
  DictionaryTemplateFile() : settings(dir / "Zentrova.inf", nullptr) {}
  // "2.20" is the version written into the template's heading.
  std::string Compose() { return ComposeTranslateDictionary(settings, "2.20"); }
  // The lines of one section of the template, comments left out.
  std::vector<std::string> Words(const std::string& file, const char* section) {
    std::vector<std::string> words;
    std::vector<std::string> lines = SplitLines(file);
    auto at = std::find(lines.begin(), lines.end(), section);
    // The header line is skipped. The section ends at the first empty line, and lines starting
    // with ';' are left out.
    for (++at; at != lines.end() && !at->empty(); ++at) {
      if (!at->starts_with(';')) words.push_back(*at);
    }
    return words;
  }
  testing::TempDir dir;
  SettingsStore settings;
};

TEST_F(DictionaryTemplateFile, NoDataFileGivesHeadingsAndExamplesOnly) {
  // An empty catlist setting and a catver path to no file both yield no words.
  settings.WriteSetting(DataFileSettingKey(kSlotCatlist), "");
  settings.WriteSetting(DataFileSettingKey(kSlotCatver), (dir / "missing.ini").string());
  std::string file = Compose();
  EXPECT_TRUE(file.starts_with(";\r\n; Zentrova v2.20\r\n; Dictionnaire de traduction\r\n;\r\n"));
  EXPECT_TRUE(Words(file, "[WIZ]").empty());
  EXPECT_TRUE(Words(file, "[PLAYERS]").empty());
  std::vector<std::string> history = Words(file, "[HISTORY]");
  // The 44 HISTORY lines are fixed examples, present even with no data file.
  ASSERT_EQ(history.size(), 44u);
  EXPECT_EQ(history[4], "Main CPU : = CPU Principal :");
  EXPECT_EQ(history[43], "High Jump : = Saut en Hauteur :");
  EXPECT_TRUE(file.ends_with("[MAMEINFO]\r\n; Traductions pour le fichier Mameinfo.dat\r\n"));
  // The examples are usable entries as they stand.
  EXPECT_EQ(ParseDictionarySection(file, "[HISTORY]").entries.size(), 44u);
  // WIZ has comments only, so it parses to no entries.
  EXPECT_TRUE(ParseDictionarySection(file, "[WIZ]").entries.empty());
}

TEST_F(DictionaryTemplateFile, WordsSortedOnceAcrossFiles) {
  settings.WriteSetting(DataFileSettingKey(kSlotCatlist),
                        dir.Write("catlist.ini", "[ROOT_FOLDER]\r\n[Shooter]\r\n1942\r\n[Maze]\r\n").string());
  settings.WriteSetting(
      DataFileSettingKey(kSlotCatver),
      dir.Write("catver.ini", "[Category]\r\na=shooter\r\nb=Shooter\r\n[VerAdded]\r\na=.37\r\n").string());
  settings.WriteSetting(DataFileSettingKey(kSlotPlayers),
                        dir.Write("NPlayers.ini", "[NPlayers]\r\na=2P alt\r\nb=1P\r\n").string());
  std::string file = Compose();
  // Words from catlist sections and catver values merge into one sorted list. Shooter, found in
  // both files, appears once. The comparison keeps case, so "shooter" stays apart and sorts after
  // "Shooter".
  EXPECT_EQ(Words(file, "[WIZ]"), (std::vector<std::string>{"Maze = ", "Shooter = ", "shooter = "}));
  // NPlayers.ini gives its values, sorted.
  EXPECT_EQ(Words(file, "[PLAYERS]"), (std::vector<std::string>{"1P = ", "2P alt = "}));

  // This players file lists its entries as section headers, and those names become the words.
  settings.WriteSetting(DataFileSettingKey(kSlotPlayers),
                        dir.Write("multiplayer.ini", "[4P sim]\r\na\r\n[2P alt]\r\nb\r\n").string());
  EXPECT_EQ(Words(Compose(), "[PLAYERS]"), (std::vector<std::string>{"2P alt = ", "4P sim = "}));
  // The write returns an empty text here, and the file on disk matches Compose exactly.
  EXPECT_EQ(WriteTranslateDictionary(dir / "TRANSLATE.DIC.txt", settings, "2.20"), "");
  EXPECT_EQ(platform::ReadFileBytes(dir / "TRANSLATE.DIC.txt"), Compose());
}

}  // namespace
}  // namespace zentrova
