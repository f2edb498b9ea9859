/*
 * Tests IsIniEntryName, which accepts only names an INI reader reads back unchanged, and
 * IniLeftOutNote, which counts the rejected names, quotes a few, and words the note in the
 * interface language.
 */
#include "frontend/ini_entry_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/ui_text.h"

namespace zentrova {
namespace {

TEST(IniEntryName, TakesWhatAReaderReadsBackAsItself) {
  const std::pair<std::string, bool> cases[] = {
      {"pacman", true},
      {"88games", true},
      {"a]b", true},
      {"two words", true},
      {"\xC3\xA9t\xC3\xA9", true},
      {"[evil]", false},
      {"[", false},
      {"", false},
      {";comment", false},
      {"#hash", false},
      {"key=value", false},
      {" lead", false},
      {"trail\t", false},
      {"line\nend", false},
      {"cr\r", false},
      {std::string("nul\0x", 5), false},
      {"del\x7F", false},
  };
  // Rejected: empty, leading '[', ';' or '#', any '=', leading or trailing blanks, and control
  // bytes such as CR, LF, NUL and DEL; a ']' inside, inner spaces and UTF-8 bytes are accepted.
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsIniEntryName(name), ok) << name;
}

TEST(IniEntryName, TheNoteCountsTheNamesAndShowsAFew) {
  std::string note = IniLeftOutNote(UiLanguage::English, {"[evil]", "line\r\nbreak", "", " a", "b=c", "#d", "[e]"});
  // The count covers all seven names; each control byte shows as '?', and the fifth name quoted is
  // followed by "...", so "#d", the sixth, never appears.
  for (const char* piece : {"7 names", "\"[evil]\", \"line??break\", \"\"", "\"b=c\", ..."}) {
    EXPECT_NE(note.find(piece), std::string::npos) << piece << " in " << note;
  }
  EXPECT_EQ(note.find("#d"), std::string::npos) << note;
  EXPECT_EQ(IniLeftOutNote(UiLanguage::English, {"[x]"}),
            "1 name left out, as an INI file would misread it: \"[x]\".");
  // With no names the note is empty.
  EXPECT_EQ(IniLeftOutNote(UiLanguage::English, {}), "");
}

// The window shows the note in the interface language; a language file reads English.
TEST(IniEntryName, TheNoteSpeaksTheInterfaceLanguage) {
  struct Case {
    UiLanguage language;
    std::vector<std::string> names;
    std::string note;
  } cases[] = {
      {UiLanguage::French, {"[x]"}, "1 nom laissé de côté, car un fichier INI le lirait mal : \"[x]\"."},
      {UiLanguage::French,
       {"[x]", "a=b"},
       "2 noms laissés de côté, car un fichier INI les lirait mal : \"[x]\", \"a=b\"."},
      {UiLanguage::LanguageFile, {"[x]"}, "1 name left out, as an INI file would misread it: \"[x]\"."},
      {UiLanguage::French, {}, ""},
  };
  // French uses plural wording for two names; a language-file interface gets the English note.
  for (const Case& c : cases) EXPECT_EQ(IniLeftOutNote(c.language, c.names), c.note);
}

}  // namespace
}  // namespace zentrova
