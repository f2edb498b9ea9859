#include "zip/entry_name.h"

#include <gtest/gtest.h>

namespace zentrova::zip {
namespace {

TEST(EntryName, SplitsOnEitherSeparatorAndRefusesWhatLeavesTheDestination) {
  struct Case {
    std::string name;
    NameProblem problem;
    std::string joined;  // folders and file joined with "/", when accepted
  } cases[] = {
      {"a.txt", NameProblem::None, "a.txt"},
      {"roms/a/b.png", NameProblem::None, "roms/a/b.png"},
      {"roms\\a\\b.png", NameProblem::None, "roms/a/b.png"},
      {"a//./b", NameProblem::None, "a/b"},
      {"dir/", NameProblem::None, "dir"},
      {"x:y.txt", NameProblem::DriveLetter, ""},
      {"ab:c", NameProblem::None, "ab_c"},
      {"...", NameProblem::None, "..."},
      {"a..b/c", NameProblem::None, "a..b/c"},
      {"", NameProblem::Empty, ""},
      {"./", NameProblem::Empty, ""},
      {"../x", NameProblem::ParentSegment, ""},
      {"a/../../x", NameProblem::ParentSegment, ""},
      {"a\\..\\..\\x", NameProblem::ParentSegment, ""},
      {"a/..", NameProblem::ParentSegment, ""},
      {"/abs", NameProblem::Absolute, ""},
      {"\\\\server\\share\\x", NameProblem::Absolute, ""},
      {"C:\\x", NameProblem::DriveLetter, ""},
      {"c:x", NameProblem::DriveLetter, ""},
      {std::string("a\0b", 3), NameProblem::NulByte, ""},
  };
  for (const auto& c : cases) {
    EntryPath path;
    EXPECT_EQ(SplitEntryName(c.name, path), c.problem) << c.name;
    if (c.problem == NameProblem::None) {
      EXPECT_EQ(JoinPath(path.folders, path.file), c.joined) << c.name;
    }
  }
}

TEST(EntryName, AFolderEntryHasNoFilePart) {
  EntryPath path;
  ASSERT_EQ(SplitEntryName("snap/titles/", path), NameProblem::None);
  EXPECT_EQ(path.folders, (std::vector<std::string>{"snap", "titles"}));
  EXPECT_TRUE(path.file.empty());
  EXPECT_EQ(ListingName("snap/titles/a.png"), "snap\\titles\\a.png");
}

}  // namespace
}  // namespace zentrova::zip
