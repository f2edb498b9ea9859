/*
 * Checks MatchesWildcard against a table of name and pattern pairs, checks that a long name with
 * many stars still fails to match, and checks that ListMatching filters a real folder by pattern
 * and entry kind and sorts what it returns. The folder tests build their entries with TempDir and
 * the standard filesystem calls, so no code under test prepares them.
 */
#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

// The table shows the rules the matcher keeps. Case is ignored. "*.*" also matches a name without
// a dot, and "*." matches only such names. An empty pattern matches nothing, while "*" matches
// even an empty name.
TEST(MatchesWildcard, FollowsTheWindowsRules) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"pacman.zip", "*.zip", true},
      {"PACMAN.ZIP", "*.zip", true},
      {"pacman.zip", "*.*", true},
      {"README", "*.*", true},
      {"README", "*", true},
      {"pacman.zip", "pac*", true},
      {"pacman.zip", "?acman.zip", true},
      {"pacman.zip", "??cman.7z", false},
      {"a.zip.bak", "*.zip", false},
      {"rom.htm", "rom*.*", true},
      {"romtitle.gif", "rom*.*", true},
      {"listroms.htm", "list*.*", true},
      {"x", "", false},
      {"", "*", true},
      {"abc", "a*b*c", true},
      {"abd", "a*b*c", false},
      {"README", "*.", true},
      {"a.txt", "*.", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

// No split of 5000 'a's can end in 'b', so the answer is false. A matcher that retried every split
// for each of the eight stars would take on the order of 5000^8 steps before saying so.
TEST(MatchesWildcard, ManyStarsStayFast) {
  std::string name(5000, 'a');
  EXPECT_FALSE(MatchesWildcard(name, "*a*a*a*a*a*a*a*a*b"));
}

// "*.ZIP" finds the lower-case names, and the default kind leaves out the folder d.zip. A folder
// that does not exist gives an empty list.
TEST(ListMatching, SortsByNameIgnoringCaseAndSeparatesFilesFromFolders) {
  testing::TempDir dir;
  dir.Write("b.zip", "");
  dir.Write("A.zip", "");
  dir.Write("c.txt", "");
  std::filesystem::create_directory(dir / "d.zip");
  EXPECT_EQ(ListMatching(dir.path(), "*.ZIP"), (std::vector<std::string>{"A.zip", "b.zip"}));
  EXPECT_EQ(ListMatching(dir.path(), "*.*", EntryKind::Folders), (std::vector<std::string>{"d.zip"}));
  EXPECT_EQ(ListMatching(dir.path(), "*.*", EntryKind::Both),
            (std::vector<std::string>{"A.zip", "b.zip", "c.txt", "d.zip"}));
  EXPECT_TRUE(ListMatching(dir / "missing", "*.*").empty());
}

// A link is listed as what it points to; one that points nowhere is left out.
// Names that differ only in case sort by their bytes, the capital first.
TEST(ListMatching, ListsLinksAsWhatTheyPointToAndBreaksTiesByBytes) {
  testing::TempDir dir;
  dir.Write("in/file.rom", "");
  dir.Write("in/Pac.png", "");
  dir.Write("in/pac.png", "");
  std::filesystem::create_directory(dir / "in/sub");
  std::filesystem::create_symlink("file.rom", dir / "in/to-file");
  std::filesystem::create_directory_symlink("sub", dir / "in/to-sub");
  std::filesystem::create_symlink("nowhere", dir / "in/dangling");
  struct Case {
    EntryKind kind;
    std::vector<std::string> names;
  };
  // The dangling link is in no list, and each other link is listed with the kind of entry it
  // points to.
  const Case cases[] = {
      {EntryKind::Files, {"file.rom", "Pac.png", "pac.png", "to-file"}},
      {EntryKind::Folders, {"sub", "to-sub"}},
      {EntryKind::Both, {"file.rom", "Pac.png", "pac.png", "sub", "to-file", "to-sub"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListMatching(dir / "in", "*", c.kind), c.names) << static_cast<int>(c.kind);
}

}  // namespace
}  // namespace zentrova::platform
