#include "platform/path_names.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

TEST(ResolveCaseInsensitive, FindsEachComponentWhateverItsCase) {
  testing::TempDir dir;
  dir.Write("DataFiles/Index", "x");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "datafiles/index"), dir / "DataFiles/Index");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "DATAFILES\\INDEX"), dir / "DataFiles/Index");
}

TEST(ResolveCaseInsensitive, KeepsGivenSpellingFromFirstMissingComponent) {
  testing::TempDir dir;
  dir.Write("HTML/help.htm", "x");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "html/NewSkin/Rom.htm"), dir / "HTML/NewSkin/Rom.htm");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "Downloads"), dir / "Downloads");
}

TEST(ResolveCaseInsensitive, PrefersExactSpellingWhenSeveralExist) {
  testing::TempDir dir;
  dir.Write("notes.txt", "a");
  dir.Write("NOTES.TXT", "b");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "NOTES.TXT"), dir / "NOTES.TXT");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "notes.txt"), dir / "notes.txt");
  EXPECT_EQ(ResolveCaseInsensitive(dir.path(), "Notes.Txt"), dir / "NOTES.TXT");
}

TEST(IsPlainFileName, RefusesAnythingThatLeavesTheFolder) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {{"pacman", true}, {"a.zip", true}, {"", false},     {".", false},
               {"..", false},    {"a/b", false},  {"a\\b", false}, {"...", true}};
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
  EXPECT_FALSE(IsPlainFileName(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace zentrova::platform
