/*
 * Tests how the folders MAME reports for -showconfig become the program's paths.
 * ParseMameShowConfig turns that text into rom, snapshot, art and ini folders, expanded against a
 * home passed in. ReadMameConfig runs the program with its output sent to a file, parses that file
 * and removes it afterwards.
 */
#include "maintenance/mame_config.h"

#include <gtest/gtest.h>

#include "maintenance/fake_mame.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

struct ConfigCase {
  const char* what;
  const char* text;
  MameConfigPaths expected;
};

TEST(MameConfig, ReadsTheFoldersMameNames) {
  // Each case pairs a -showconfig text with the folders expected. Only entries that are absolute
  // once $HOME, ${HOME} or ~ expand are kept, and each gets a trailing slash. Single folders take
  // the first such entry of their list, while ini folders keep every one.
  const ConfigCase cases[] = {
      {"Debian's MAME 0.251",
       "# CORE SEARCH PATH OPTIONS\nhomepath                  .\n"
       "rompath                   $HOME/mame/roms;/usr/local/share/games/mame/roms;/usr/share/games/mame/roms\n"
       "artpath                   $HOME/mame/artwork;/usr/share/games/mame/artwork\n"
       "inipath                   $HOME/.mame;/etc/mame\n"
       "# CORE OUTPUT DIRECTORY OPTIONS\nsnapshot_directory        $HOME/.mame/snap\n",
       {"/home/u/mame/roms/", "/home/u/.mame/snap/", "/home/u/mame/artwork/", {"/home/u/.mame/", "/etc/mame/"}}},
      {"a build with relative folders proposes nothing",
       "rompath roms\nsnapshot_directory snap\nartpath artwork;\ninipath .;ini\n",
       {}},
      {"a relative first entry gives way to the next absolute one; ~ and ${HOME} expand",
       "rompath roms;~/arcade/roms/\r\nsnapshot_directory ${HOME}/pictures\r\n",
       {"/home/u/arcade/roms/", "/home/u/pictures/", "", {}}},
      {"quoted entries, tabs, keys without a value, other variables",
       "rompath\t\"/data/roms\"\nsnapshot_directory\nartpath $MAMEHOME/art\nrompathx /wrong/\n",
       {"/data/roms/", "", "", {}}},
      {"not a configuration at all", "Unknown option: -showconfig\x01\xff", {}},
  };
  for (const auto& c : cases) {
    MameConfigPaths read = ParseMameShowConfig(c.text, "/home/u");
    EXPECT_EQ(read.romFolder, c.expected.romFolder) << c.what;
    EXPECT_EQ(read.snapFolder, c.expected.snapFolder) << c.what;
    EXPECT_EQ(read.artFolder, c.expected.artFolder) << c.what;
    EXPECT_EQ(read.iniFolders, c.expected.iniFolders) << c.what;
  }
  // With an empty home $HOME cannot expand, so the entry stays relative and nothing is proposed.
  EXPECT_TRUE(ParseMameShowConfig("rompath $HOME/mame/roms\n", "").Empty()) << "no home, no $HOME";
}

TEST(MameConfig, RunsMameAndRemovesItsOutput) {
  testing::TempDir dir;
  auto exe = dir / "mame";
  ASSERT_TRUE(platform::WriteFileAtomically(exe,
                                            "#!/bin/sh\n[ \"$1\" = -showconfig ] || exit 1\n"
                                            "echo 'rompath $HOME/mame/roms'\necho 'snapshot_directory $HOME/.mame/snap'\n",
                                            0755));
  // The stub answers only -showconfig; out.txt must be gone after the call.
  MameConfigPaths read = ReadMameConfig(exe, dir / "out.txt", "/home/u");
  EXPECT_EQ(read.romFolder, "/home/u/mame/roms/");
  EXPECT_EQ(read.snapFolder, "/home/u/.mame/snap/");
  EXPECT_FALSE(std::filesystem::exists(dir / "out.txt"));

  auto failing = testing::WriteFakeMame(dir.path(), "echo 'MAME v0.251'", "true", "true");
  // WriteFakeMame's default -showconfig answer exits 1, and such a run yields no folders at all.
  EXPECT_TRUE(ReadMameConfig(failing, dir / "out.txt", "/home/u").Empty()) << "an old build without -showconfig";
  EXPECT_TRUE(ReadMameConfig(dir / "nowhere/mame", dir / "out.txt", "/home/u").Empty());
}

}  // namespace
}  // namespace zentrova
