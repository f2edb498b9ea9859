/*
 * Checks DialogStartPath, which picks where a file dialog opens from the current value, the folder
 * used last and the home folder. Also checks FolderToRemember, which gives the folder to keep
 * after the user answers.
 */
#include "shell/dialog_start.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zentrova {
namespace {

TEST(DialogStart, OpensWhereTheUserCanFindTheirWayNeverTheWorkingFolder) {
  testing::TempDir dir;
  dir.Write("home/notes.txt", "n");
  dir.Write("last/x", "");
  const std::string home = (dir / "home").string();
  const std::string last = (dir / "last").string() + "/";
  struct Case {
    std::string what, current, lastUsed, expected;
  } cases[] = {
      {"an existing file", home + "/notes.txt", last, home + "/notes.txt"},
      {"an existing folder", home, last, home},
      {"a missing file in an existing folder", home + "/History.dat", last, home + "/"},
      {"backslashes count as slashes", home + "\\notes.txt", last, home + "/notes.txt"},
      {"a missing folder: the folder used last", (dir / "mame/roms/").string(), last, last},
      {"a relative name: the folder used last", "DataFiles/History.dat", last, last},
      {"nothing used yet: home", "DataFiles/History.dat", "", home},
      {"a last folder gone: home", "", (dir / "gone/").string(), home},
      {"a file under root alone is no start", "/no-such-file-here.txt", "", home},
  };
  // An existing path opens as it is, and a missing file in an existing folder opens that folder
  // with a trailing slash. Otherwise the last folder is used if it still exists, else home.
  // Backslashes count as slashes, relative names are never resolved, and a missing file directly
  // under root does not count as a start.
  for (const auto& c : cases) {
    EXPECT_EQ(DialogStartPath(c.current, c.lastUsed, home), c.expected) << c.what;
  }
}

TEST(DialogStart, RemembersTheFolderOfAnAnswer) {
  testing::TempDir dir;
  dir.Write("a/b.txt", "");
  // A file, or a new name to save under, gives its parent with a trailing slash; an existing
  // folder gives itself unchanged; an empty or relative path gives nothing.
  EXPECT_EQ(FolderToRemember((dir / "a/b.txt").string()), (dir / "a").string() + "/");
  EXPECT_EQ(FolderToRemember((dir / "a").string()), (dir / "a").string());
  EXPECT_EQ(FolderToRemember((dir / "a/new.txt").string()), (dir / "a").string() + "/") << "a name to save under";
  EXPECT_EQ(FolderToRemember(""), "");
  EXPECT_EQ(FolderToRemember("relative/b.txt"), "");
}

}  // namespace
}  // namespace zentrova
