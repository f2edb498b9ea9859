/*
 * Checks path helpers: file and folder existence, one-level folder creation, adding and removing a
 * trailing separator, choosing where a folder browser starts and what it returns, and running a
 * program to get its exit code. Tests that need real mount points run inside WithOwnMounts and
 * make disks under a temporary folder with NewDisk.
 */
#include "common/file_utilities.h"

#include <gtest/gtest.h>

#include <string>

#include "support/own_mounts.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

TEST(FileAndFolderExists, TellFilesFromFolders) {
  testing::TempDir dir;
  auto file = dir.Write("a.zip", "x").string();
  std::string folder = dir.path().string();
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FolderExists(file));
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_TRUE(FolderExists(folder + "/"));
  EXPECT_FALSE(FileExists(folder));
  // An empty path names neither a file nor a folder.
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FolderExists(""));
  EXPECT_FALSE(FileExists(folder + "/*.zip")) << "a pattern is no file, though a.zip matches it";
  EXPECT_FALSE(FileExists(folder + "/none"));
}

// "*" and "?" are characters a Linux name may hold: such a path names one item.
TEST(FileAndFolderExists, AWildcardCharacterIsAPlainCharacter) {
  testing::TempDir dir;
  const std::string folder = (dir / "art*work?").string();
  dir.Write("art*work?/pac?.png", "p");
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_TRUE(FolderExists(folder + "/"));
  EXPECT_TRUE(FileExists(folder + "/pac?.png"));
  EXPECT_FALSE(FolderExists(folder + "/pac?.png"));
  EXPECT_FALSE(FileExists(folder + "/pac*.png")) << "no file is named so";
}

TEST(MakeFolder, MakesOneLevelOnly) {
  testing::TempDir dir;
  std::string path = (dir / "new").string() + "\\";
  // A trailing separator is accepted. MakeFolder returns true only when it created the folder.
  EXPECT_TRUE(MakeFolder((dir / "new/").string()));
  EXPECT_FALSE(MakeFolder((dir / "new/").string())) << "an existing folder gives false";
  EXPECT_FALSE(MakeFolder((dir / "x/y").string())) << "a missing parent gives false";
  // The failed call created no parent on the way.
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST(PathSeparators, Cases) {
  EXPECT_EQ(AddPathSeparator("/roms"), "/roms/");
  EXPECT_EQ(AddPathSeparator("/roms/"), "/roms/");
  EXPECT_EQ(AddPathSeparator("C:\\roms\\"), "C:\\roms\\");
  EXPECT_EQ(AddPathSeparator(""), "/");
  EXPECT_EQ(RemoveBackslash("/a/"), "/a");
  EXPECT_EQ(RemoveBackslash("/a//"), "/a/");
  EXPECT_EQ(RemoveBackslash("C:\\a\\"), "C:\\a");
}

TEST(BrowseFolder, AMountPointIsADriveWhateverBytesItsPathHolds) {
  testing::TempDir dir;
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    // A space or a tab in the mount's path must not stop it from being seen as a drive.
    for (const std::string name : {"My Disk", "tab\tstop"}) {
      ASSERT_TRUE(mounts.NewDisk(dir / name)) << name;
      const std::string disk = (dir / name).string();
      EXPECT_TRUE(IsLogicalDrive(disk)) << name;
      EXPECT_TRUE(IsLogicalDrive(disk + "/")) << name;
      // For a mount point, the start folder keeps its trailing separator.
      EXPECT_EQ(GetBrowseStart(disk), disk + "/") << name;
    }
    // Neither a path that is only a prefix of a mount's path nor the plain temporary folder counts
    // as a drive.
    EXPECT_FALSE(IsLogicalDrive((dir / "My").string()));
    EXPECT_FALSE(IsLogicalDrive(dir.path().string()));
  });
}

TEST(BrowseFolder, StartFolderAndResultRules) {
  EXPECT_EQ(GetBrowseStart(""), "/");
  EXPECT_EQ(GetBrowseStart("/"), "/");
  EXPECT_EQ(GetBrowseStart("/proc"), "/proc/") << "a mount point keeps its separator";
  // A folder that is no mount point loses its trailing separator.
  EXPECT_EQ(GetBrowseStart("/home/user/mame/"), "/home/user/mame");
  EXPECT_EQ(BrowseStartFor("/home/mame/roms/"), "/home/mame/roms");
  // A path ending in a file name gives its parent folder.
  EXPECT_EQ(BrowseStartFor("/home/mame/mame.exe"), "/home/mame");
  EXPECT_EQ(BrowseStartFor(""), "/");

  // Cases show the following. An empty first argument falls back to the second unless the third is
  // true. A non-empty first argument wins. The result gets a trailing separator of its own kind. A
  // bare / gives an empty string.
  EXPECT_EQ(BrowseResult("", "/games", false), "/games/");
  EXPECT_EQ(BrowseResult("", "", false), "");
  EXPECT_EQ(BrowseResult("", "/games", true), "");
  EXPECT_EQ(BrowseResult("/data", "/games", false), "/data/");
  EXPECT_EQ(BrowseResult("D:\\data", "", false), "D:\\data\\");
  EXPECT_EQ(BrowseResult("/", "", false), "");
}

TEST(ShellAndWait, ReturnsExitCodesAndMarksStartFailures) {
  // The first field is the program and the second its arguments; the exit code of sh comes back
  // unchanged.
  EXPECT_EQ(ShellAndWait({"sh", {"-c", "exit 7"}, {}, {}}), 7);
  int32_t failed = ShellAndWait({"/no/such/program", {}, {}, {}});
  EXPECT_LT(failed, 0);
  // A program that cannot be started gives a negative value whose upper 16 bits are 0x8004, which
  // sets it apart from the 0 to 255 exit codes of a started program.
  EXPECT_EQ(static_cast<uint32_t>(failed) & 0xFFFF0000u, 0x80040000u);
}

}  // namespace
}  // namespace zentrova
