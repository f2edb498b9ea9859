/*
 * Checks how SplitEntryName turns an archive entry name into folders and a file, which names it
 * refuses and with which NameProblem, and where its depth and length limits fall. It also checks
 * how ListingName shows names with backslashes.
 */
#include "zip/entry_name.h"

#include <gtest/gtest.h>

namespace zentrova::zip {
namespace {

// Either slash separates segments, and empty and "." segments vanish. A single letter before a
// colon is a drive and refused, while a colon later in a segment becomes "_", as "ab:c" gives
// "ab_c". Only a segment that is exactly ".." is refused, so "..." and "a..b" pass.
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
  // The joined form is checked only for accepted names, because a refused name leaves the path
  // unspecified.
  for (const auto& c : cases) {
    EntryPath path;
    EXPECT_EQ(SplitEntryName(c.name, path), c.problem) << c.name;
    if (c.problem == NameProblem::None) {
      EXPECT_EQ(JoinPath(path.folders, path.file), c.joined) << c.name;
    }
  }
}

std::string Repeat(std::string_view part, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += part;
  return out;
}

// kMaxEntryDepth folders are allowed with or without a file after them, and one more is TooDeep.
// 40001 bytes of "a/" hit the length limit before the depth one. 2000 "." segments add no depth.
// Twenty 201-byte segments plus "f" (4021 bytes) pass and twenty-one (4222) are TooLong, so the
// whole-name limit lies between those sizes.
TEST(EntryName, NamesNoFileSystemTakesAreRefused) {
  struct Case {
    std::string name;
    NameProblem problem;
  } cases[] = {
      {Repeat("a/", kMaxEntryDepth) + "f", NameProblem::None},
      {Repeat("a/", kMaxEntryDepth + 1) + "f", NameProblem::TooDeep},
      {Repeat("a/", kMaxEntryDepth), NameProblem::None},
      {Repeat("a/", kMaxEntryDepth + 1), NameProblem::TooDeep},
      {Repeat("a/", 20000) + "f", NameProblem::TooLong},
      {Repeat("a\\", 2000) + "f", NameProblem::TooDeep},
      {Repeat("./", 2000) + "f", NameProblem::None},
      {std::string(kMaxComponentBytes, 'n'), NameProblem::None},
      {std::string(kMaxComponentBytes + 1, 'n'), NameProblem::TooLong},
      {"dir/" + std::string(kMaxComponentBytes + 1, 'n') + "/f", NameProblem::TooLong},
      {Repeat(std::string(200, 'n') + "/", 20) + "f", NameProblem::None},
      {Repeat(std::string(200, 'n') + "/", 21) + "f", NameProblem::TooLong},
  };
  for (const auto& c : cases) {
    EntryPath path;
    // Only the first 40 bytes and the size are printed, to keep failure messages readable for
    // names thousands of bytes long.
    EXPECT_EQ(SplitEntryName(c.name, path), c.problem) << c.name.substr(0, 40) << " (" << c.name.size() << " bytes)";
  }
}

// A trailing slash makes every segment a folder and leaves the file part empty.
TEST(EntryName, AFolderEntryHasNoFilePart) {
  EntryPath path;
  ASSERT_EQ(SplitEntryName("snap/titles/", path), NameProblem::None);
  EXPECT_EQ(path.folders, (std::vector<std::string>{"snap", "titles"}));
  EXPECT_TRUE(path.file.empty());
  // The listing form replaces each "/" with "\", the form TestArchive uses for entry subjects.
  EXPECT_EQ(ListingName("snap/titles/a.png"), "snap\\titles\\a.png");
}

}  // namespace
}  // namespace zentrova::zip
