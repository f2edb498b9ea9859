#include "frontend/ini_entry_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsIniEntryName(name), ok) << name;
}

TEST(IniEntryName, TheNoteCountsTheNamesAndShowsAFew) {
  std::string note = IniLeftOutNote({"[evil]", "line\r\nbreak", "", " a", "b=c", "#d", "[e]"});
  for (const char* piece : {"7 names", "\"[evil]\", \"line??break\", \"\"", "\"b=c\", ..."}) {
    EXPECT_NE(note.find(piece), std::string::npos) << piece << " in " << note;
  }
  EXPECT_EQ(note.find("#d"), std::string::npos) << note;
  EXPECT_EQ(IniLeftOutNote({"[x]"}), "1 names left out, as an INI file would misread them: \"[x]\".");
  EXPECT_EQ(IniLeftOutNote({}), "");
}

}  // namespace
}  // namespace zentrova
