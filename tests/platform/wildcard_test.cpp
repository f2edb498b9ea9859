#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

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

TEST(MatchesWildcard, ManyStarsStayFast) {
  std::string name(5000, 'a');
  EXPECT_FALSE(MatchesWildcard(name, "*a*a*a*a*a*a*a*a*b"));
}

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

}  // namespace
}  // namespace zentrova::platform
