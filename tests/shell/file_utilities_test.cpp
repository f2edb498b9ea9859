/*
 * Tests the shell's file helpers against real files in a temporary folder: existence checks,
 * pattern deletion, one-level folder creation, renaming without replacing, separator handling,
 * browse start and result rules, byte-order sorting, child processes, and copy and move. Each test
 * builds its own testing::TempDir, so no test sees another's files. The cases pin down edge
 * behaviour such as empty paths, trailing separators and patterns that match nothing.
 */
#include "shell/file_utilities.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zentrova {
namespace {

// A file is not a folder and a folder is not a file. A trailing '/' still names the folder, while
// an empty path or a pattern names neither.
TEST(FileAndFolderExists, TellFilesFromFolders) {
  testing::TempDir dir;
  auto file = dir.Write("a.zip", "x").string();
  std::string folder = dir.path().string();
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FolderExists(file));
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_TRUE(FolderExists(folder + "/"));
  EXPECT_FALSE(FileExists(folder));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FolderExists(""));
  EXPECT_FALSE(FileExists(folder + "/*.zip")) << "a pattern is no file, though a.zip matches it";
  EXPECT_FALSE(FileExists(folder + "/none"));
}

// "*" and "?" are characters a Linux name may hold: such a path names one item.
TEST(FileAndFolderExists, AWildcardCharacterIsAPlainCharacter) {
  // The folder name holds both wildcard characters, so every lookup below must treat them as plain
  // characters.
  testing::TempDir dir;
  const std::string folder = (dir / "art*work?").string();
  dir.Write("art*work?/pac?.png", "p");
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_TRUE(FolderExists(folder + "/"));
  EXPECT_TRUE(FileExists(folder + "/pac?.png"));
  EXPECT_FALSE(FolderExists(folder + "/pac?.png"));
  EXPECT_FALSE(FileExists(folder + "/pac*.png")) << "no file is named so";
}

// A pattern removes every matching file, including B.TMP in upper case, but never a folder that
// matches. The result is false when nothing matches.
TEST(RemoveFile, DeletesEveryMatchButNoFolder) {
  testing::TempDir dir;
  dir.Write("a.tmp", "");
  dir.Write("B.TMP", "");
  dir.Write("c.txt", "");
  std::filesystem::create_directory(dir / "d.tmp");
  EXPECT_TRUE(RemoveFile((dir / "*.tmp").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "a.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "B.TMP"));
  EXPECT_TRUE(std::filesystem::exists(dir / "c.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "d.tmp"));
  EXPECT_FALSE(RemoveFile((dir / "none").string()));
  // The quiet form returns nothing and accepts a name that matches nothing, yet it still removes
  // by pattern.
  RemoveFileQuiet((dir / "none").string());
  RemoveFileQuiet((dir / "c.*").string());
  EXPECT_FALSE(std::filesystem::exists(dir / "c.txt"));
}

// Only the last level is made: a trailing separator is accepted, an existing folder gives false,
// and a missing parent is not created.
TEST(MakeFolder, MakesOneLevelOnly) {
  testing::TempDir dir;
  std::string path = (dir / "new").string() + "\\";
  EXPECT_TRUE(MakeFolder((dir / "new/").string()));
  EXPECT_FALSE(MakeFolder((dir / "new/").string())) << "an existing folder gives false";
  EXPECT_FALSE(MakeFolder((dir / "x/y").string())) << "a missing parent gives false";
  // A refused nested create must leave no partial path behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

// Renaming never overwrites an existing target, whose content stays as it was. Once a has been
// renamed away, a second rename of it fails.
TEST(RenameFile, RefusesToReplace) {
  testing::TempDir dir;
  dir.Write("a", "A");
  dir.Write("b", "B");
  EXPECT_FALSE(RenameFile((dir / "a").string(), (dir / "b").string()));
  EXPECT_EQ(dir.Read("b"), "B");
  EXPECT_TRUE(RenameFile((dir / "a").string(), (dir / "c").string()));
  EXPECT_EQ(dir.Read("c"), "A");
  EXPECT_FALSE(RenameFile((dir / "a").string(), (dir / "d").string()));
}

// AddPathSeparator adds '/' only when neither '/' nor '\\' ends the path, and turns empty into
// '/'. AddBackslash leaves empty as empty. RemoveBackslash strips exactly one trailing separator
// of either kind.
TEST(PathSeparators, Cases) {
  EXPECT_EQ(AddPathSeparator("/roms"), "/roms/");
  EXPECT_EQ(AddPathSeparator("/roms/"), "/roms/");
  EXPECT_EQ(AddPathSeparator("C:\\roms\\"), "C:\\roms\\");
  EXPECT_EQ(AddPathSeparator(""), "/");
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("/a"), "/a/");
  EXPECT_EQ(RemoveBackslash("/a/"), "/a");
  EXPECT_EQ(RemoveBackslash("/a//"), "/a/");
  EXPECT_EQ(RemoveBackslash("C:\\a\\"), "C:\\a");
}

// GetBrowseStart drops a trailing separator except on the root, and empty becomes '/'.
// BrowseStartFor keeps a folder as it is, but a file path gives its parent.
TEST(BrowseFolder, StartFolderAndResultRules) {
  EXPECT_EQ(GetBrowseStart(""), "/");
  EXPECT_EQ(GetBrowseStart("/"), "/");
  EXPECT_EQ(GetBrowseStart("/home/user/mame/"), "/home/user/mame");
  EXPECT_EQ(BrowseStartFor("/home/mame/roms/"), "/home/mame/roms");
  EXPECT_EQ(BrowseStartFor("/home/mame/mame.exe"), "/home/mame");
  EXPECT_EQ(BrowseStartFor(""), "/");

  // The first argument wins, else the second is used, unless the flag is set. The result gets a
  // trailing separator in the path's own style, while a bare root or an empty choice yields empty.
  EXPECT_EQ(BrowseResult("", "/games", false), "/games/");
  EXPECT_EQ(BrowseResult("", "", false), "");
  EXPECT_EQ(BrowseResult("", "/games", true), "");
  EXPECT_EQ(BrowseResult("/data", "/games", false), "/data/");
  EXPECT_EQ(BrowseResult("D:\\data", "", false), "D:\\data\\");
  EXPECT_EQ(BrowseResult("/", "", false), "");
}

// The comparison is on raw bytes, so capitals sort before lower case. Both indices are inclusive
// bounds: sorting 1..2 swaps only "c" and "b".
TEST(QuickSort, SortsByBytes) {
  std::vector<std::string> items{"b", "B", "a", "A"};
  QuickSort(items, 0, 3);
  EXPECT_EQ(items, (std::vector<std::string>{"A", "B", "a", "b"}));
  std::vector<std::string> one{"z"};
  QuickSort(one, 0, 0);
  EXPECT_EQ(one, std::vector<std::string>{"z"});
  std::vector<std::string> part{"d", "c", "b", "a"};
  QuickSort(part, 1, 2);
  EXPECT_EQ(part, (std::vector<std::string>{"d", "b", "c", "a"}));
  QuickSort(part, 5, 9);  // out of range: nothing happens
}

// The child's exit code is returned unchanged. A program that cannot start gives a negative value
// whose upper 16 bits must equal the fixed mask checked below.
TEST(ShellAndWait, ReturnsExitCodesAndMarksStartFailures) {
  EXPECT_EQ(ShellAndWait({"sh", {"-c", "exit 7"}, {}, {}}), 7);
  int32_t failed = ShellAndWait({"/no/such/program", {}, {}, {}});
  EXPECT_LT(failed, 0);
  EXPECT_EQ(static_cast<uint32_t>(failed) & 0xFFFF0000u, 0x80040000u);
}

TEST(ShellCopyMove, ReportsTheRealResult) {
  testing::TempDir dir;
  dir.Write("src/a.zip", "A");
  std::filesystem::create_directory(dir / "dst");
  // A missing source is a failure.
  EXPECT_FALSE(ShellCopyMove((dir / "src/none.zip").string(), (dir / "dst").string(), 0, true, false));
  EXPECT_TRUE(ShellCopyMove((dir / "src/a.zip").string(), (dir / "dst").string(), 0, true, false));
  EXPECT_EQ(dir.Read("dst/a.zip"), "A");
  std::string error;
  // Mode 1 moving a file into its own folder fails, fills the optional error text and leaves the
  // source untouched.
  EXPECT_FALSE(ShellCopyMove((dir / "src/a.zip").string(), (dir / "src").string(), 1, true, false, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.Read("src/a.zip"), "A");
  // Mode 1 moves: the destination here is a new file name, and the source disappears.
  EXPECT_TRUE(ShellCopyMove((dir / "src/a.zip").string(), (dir / "moved.zip").string(), 1, true, false));
  EXPECT_FALSE(std::filesystem::exists(dir / "src/a.zip"));
  // With the last flag set, a folder path ending in a separator is copied as a folder.
  EXPECT_TRUE(ShellCopyMove((dir / "src/").string(), (dir / "copy").string(), 0, true, true));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "copy"));
}

}  // namespace
}  // namespace zentrova
