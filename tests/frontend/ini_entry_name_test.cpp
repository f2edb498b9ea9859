#include "frontend/ini_entry_name.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova {
namespace {

TEST(IniEntryName, TakesWhatAReaderReadsBackAsItself) {
  const std::pair<std::string, bool> cases[] = {
      {"pacman", true},       {"88games", true},      {"a]b", true},         {"two words", true},
      {"\xC3\xA9t\xC3\xA9", true}, {"[evil]", false},   {"[", false},          {"", false},
      {";comment", false},    {"#hash", false},       {"key=value", false},  {" lead", false},
      {"trail\t", false},     {"line\nend", false},   {"cr\r", false},       {std::string("nul\0x", 5), false},
      {"del\x7F", false},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsIniEntryName(name), ok) << name;
}

}  // namespace
}  // namespace zentrova
