/*
 * Tests the language template writer and the language chooser. LanguageTemplateText builds the
 * template as CR LF lines: a header followed by one line per entry, each ending in "=".
 * WriteLanguageTemplate puts the template into the folder and moves an earlier one to
 * language.bak. OverlayLanguageFile must read a filled-in template back entry for entry.
 * LanguageChoices lists the names that can be chosen, and ChooseLanguage turns a chosen name into
 * a language, a plain .lng name and a flag for writing a template.
 */
#include "texts/language_template.h"

#include <gtest/gtest.h>

#include "settings/settings_store.h"
#include "support/temp_dir.h"
#include "texts/language_choice.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

// The built-in English set, loaded from a folder and settings path that do not exist.
UiText English() {
  UiText texts;
  texts.language = UiLanguage::English;
  texts.LoadLanguage("/nonexistent", SettingsStore("/nonexistent/Zentrova.inf", nullptr), nullptr);
  return texts;
}

// Splits text at CR LF, and fails the test when a line lacks that ending. In that case it stops
// and returns the lines found so far. An empty text gives no lines.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(LanguageTemplate, HeaderThenOneLinePerTextUpToWhereTheWriterStops) {
  UiText texts = English();
  // AtFirstBlankEntry stops after 134 lines, ending at "Destination path :=". AllEntries gives the
  // 10 header lines plus one line per text, so the last line is the last text followed by "=".
  struct Case {
    TemplateEnd end;
    size_t lines;
    std::string last;
  } cases[] = {{TemplateEnd::AtFirstBlankEntry, 134, "Destination path :="},
               {TemplateEnd::AllEntries, 10 + kUiTextCount, std::string(BuiltInUiText(1, kUiTextCount)) + "="}};
  for (const auto& c : cases) {
    auto lines = CrLfLines(LanguageTemplateText(texts, "2.20", c.end));
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines[0], "; Language file for ZENTROVA 2.20");
    EXPECT_EQ(lines[5], "; Fichier langue pour ZENTROVA 2.20");
    EXPECT_EQ(lines[6], "; Vous devez traduire chaque chaîne de texte dans votre langue");
    EXPECT_EQ(lines[9], ";");
    EXPECT_EQ(lines[10], "Game database=");
    EXPECT_EQ(lines.back(), c.last);
    if (c.end == TemplateEnd::AllEntries) {
      // The header fills indexes 0 to 9, so entry n sits at index 9 + n. The four texts the table
      // leaves empty show as a bare "=".
      for (int empty : {125, 128, 188, 213}) EXPECT_EQ(lines[9 + empty], "=") << empty;
    }
  }
}

// What the translator writes after the last "=" of each line is what the reader
// takes, also for texts that hold "=" themselves.
TEST(LanguageTemplate, ATranslatedTemplateReadsBackEntryForEntry) {
  // Gives entries 1 and 2 texts that hold "=". The file line "k=a==b" reads as "a=b", and
  // "k=a====b" reads as "a==b". The template must write these texts in a form that reads back as
  // one line each.
  UiText texts = English();
  texts.OverlayLanguageFile("k=a==b\r\nk=a====b\r\nk=x ==y\r\n");
  ASSERT_EQ(texts(TextId::GameDatabase), "a=b");
  ASSERT_EQ(texts(TextId::CreateUpdateDatabase), "a==b");
  std::string translated;
  int n = 0;
  // Appends T and the entry number to each entry line, plus a trailing "=" on odd entries, and
  // copies comment lines unchanged. The line ending is LF unless the current entry count is a
  // multiple of 3. For example, entry 1 gets "T1=" and LF, and entry 3 gets "T3=" and CR LF.
  for (auto& line : CrLfLines(LanguageTemplateText(texts, "2.20", TemplateEnd::AllEntries))) {
    translated += line;
    if (line[0] != ';') {
      ++n;
      translated += "T" + std::to_string(n) + (n % 2 ? "=" : "");
    }
    translated += n % 3 ? "\n" : "\r\n";  // line ends of either kind read alike
  }
  UiText read;
  // All kUiTextCount entry lines must count, and entry i must hold exactly what was written after
  // its line, including a trailing "=".
  EXPECT_EQ(read.OverlayLanguageFile(translated), kUiTextCount);
  for (int i = 1; i <= kUiTextCount; ++i) EXPECT_EQ(read.Entry(i), "T" + std::to_string(i) + (i % 2 ? "=" : "")) << i;
}

TEST(LanguageTemplate, KeepsTheOlderTemplateAsBackup) {
  testing::TempDir dir;
  UiText texts = English();
  // An empty string from WriteLanguageTemplate means success; any other value is the reported
  // failure.
  EXPECT_EQ(WriteLanguageTemplate(dir.path(), texts, "2.20", TemplateEnd::AtFirstBlankEntry), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "language.bak"));
  EXPECT_EQ(dir.Read("language.lng"), LanguageTemplateText(texts, "2.20", TemplateEnd::AtFirstBlankEntry));

  std::filesystem::remove(dir / "language.lng");
  // An older template under different letter case stands in the folder. The full template must
  // replace it under that same name, and the old bytes must move to language.bak.
  dir.Write("Language.LNG", "; half translated\r\nGame database=Spielebank\r\n");
  EXPECT_EQ(WriteLanguageTemplate(dir.path(), texts, "2.20", TemplateEnd::AllEntries), "");
  EXPECT_EQ(dir.Read("language.bak"), "; half translated\r\nGame database=Spielebank\r\n");
  EXPECT_EQ(dir.Read("Language.LNG"), LanguageTemplateText(texts, "2.20", TemplateEnd::AllEntries))
      << "the file is found without regard to case and replaced";
  EXPECT_FALSE(std::filesystem::exists(dir / "language.lng"));
}

// A folder named language.bak blocks the backup, so the write must report a failure and leave
// language.lng as it was. In the second folder, a directory under the template's name blocks the
// template itself.
TEST(LanguageTemplate, AFailedWriteReportsAndKeepsTheOldFile) {
  testing::TempDir dir;
  dir.Write("language.lng", "old");
  dir.Write("language.bak/keep", "a folder in the way of the backup");
  EXPECT_NE(WriteLanguageTemplate(dir.path(), English(), "2.20", TemplateEnd::AllEntries), "");
  EXPECT_EQ(dir.Read("language.lng"), "old");

  testing::TempDir other;
  other.Write("Language.lng/keep", "a folder in the way of the template");
  EXPECT_NE(WriteLanguageTemplate(other.path(), English(), "2.20", TemplateEnd::AllEntries), "");
}

// The built-in names come first, then each regular .lng file named without its extension, then
// "Other...". Other extensions, language.bak and a folder ending in .lng are left out. A missing
// folder lists only the fixed names.
TEST(LanguageChoice, ListsBuiltInLanguagesThenFilesThenOther) {
  testing::TempDir dir;
  dir.Write("German.lng", "");
  dir.Write("language.lng", "");
  dir.Write("Basque.LNG", "");
  dir.Write("notes.txt", "");
  dir.Write("language.bak", "");
  std::filesystem::create_directories(dir / "folder.lng");
  EXPECT_EQ(LanguageChoices(dir.path()),
            (std::vector<std::string>{"English", "Français", "Basque", "German", "language", "Other..."}));
  EXPECT_EQ(LanguageChoices(dir / "missing"), (std::vector<std::string>{"English", "Français", "Other..."}));
}

// Only the exact built-in names pick English or French, and "Other..." gives English with a
// template to write. Any other text becomes a .lng name made from its last path part. This holds
// even for lower-case "english" and for the empty text, which gives ".lng".
TEST(LanguageChoice, ChoosesByExactText) {
  struct Case {
    const char* text;
    UiLanguage language;
    const char* file;
    bool writeTemplate;
  } cases[] = {
      {"Français", UiLanguage::French, "", false},
      {"English", UiLanguage::English, "", false},
      {"Other...", UiLanguage::English, "", true},
      {"english", UiLanguage::LanguageFile, "english.lng", false},
      {"German", UiLanguage::LanguageFile, "German.lng", false},
      {"../../etc/German", UiLanguage::LanguageFile, "German.lng", false},
      {"", UiLanguage::LanguageFile, ".lng", false},
      {"..\\x", UiLanguage::LanguageFile, "x.lng", false},
  };
  for (const auto& c : cases) {
    LanguageChoice choice = ChooseLanguage(c.text);
    EXPECT_EQ(choice.uiLanguage, c.language) << c.text;
    EXPECT_EQ(choice.lngFile, c.file) << c.text;
    EXPECT_EQ(choice.writeTemplate, c.writeTemplate) << c.text;
  }
}

}  // namespace
}  // namespace zentrova
