#include "common/named_copy.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "common/case_aside_listing.h"
#include "platform/folder_spelling.h"
#include "support/fat_mount.h"
#include "support/own_mounts.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "support/trash_contents.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// One listing answers every look-up, and follows what the task adds and takes away.
TEST(CaseAsideListing, FindsSpellingsAndLookAlikesCaseAside) {
  testing::TempDir dir;
  for (const char* name : {"DKONG.ZIP", "dkong.zip", "Pacman.Zip", "readme.txt"}) dir.Write(name, "x");
  dir.Write("galaga.zip/inside", "a folder is no file");
  CaseAsideListing names(dir.path());
  struct Case {
    std::string name, found;
    std::vector<std::string> lookAlikes;
  } cases[] = {
      {"dkong.zip", "dkong.zip", {"DKONG.ZIP"}},
      {"DKong.Zip", "DKONG.ZIP", {"DKONG.ZIP", "dkong.zip"}},
      {"pacman.zip", "Pacman.Zip", {"Pacman.Zip"}},
      {"galaga.zip", "", {}},
      {"nothere", "", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names.Find(c.name), c.found) << c.name;
    EXPECT_EQ(names.LookAlikes(c.name), c.lookAlikes) << c.name;
  }
  names.Forget("DKONG.ZIP");
  names.Add("PACMAN.ZIP");
  EXPECT_EQ(names.Find("DKong.Zip"), "dkong.zip") << "a spelling that is gone leaves the others";
  EXPECT_EQ(names.LookAlikes("pacman.zip"), (std::vector<std::string>{"Pacman.Zip", "PACMAN.ZIP"}));
  names.Forget("dkong.zip");
  EXPECT_EQ(names.Find("dkong.zip"), "");
}

class NamedCopyTest : public ::testing::Test {
 protected:
  NamedCopyTest() : trash(dir / "data") {}
  testing::TempDir dir;
  testing::ScopedTrash trash;
};

// A copy that fails sends nothing to the trash: the look-alike still holds the game.
TEST_F(NamedCopyTest, AFailedCopyLeavesTheLookAlikes) {
  dir.Write("roms/DKONG.ZIP", "new");
  dir.Write("dest/DKONG.ZIP", "old");
  fs::create_directories(dir / "dest/dkong.zip/inside");
  CaseAsideListing destination(dir / "dest");
  NamedCopyResult result = CopyUnderName(dir / "roms/DKONG.ZIP", destination, "dkong.zip", Transfer::Copy);
  EXPECT_FALSE(result.placed);
  EXPECT_TRUE(result.replaced.empty());
  EXPECT_EQ(dir.Read("dest/DKONG.ZIP"), "old");
  EXPECT_FALSE(fs::exists(dir / "data/Trash"));
}

// A look-alike the trash cannot take stays beside the new file, and the result
// names it; the copy itself stands.
TEST_F(NamedCopyTest, ALookAlikeTheTrashRefusesStaysAndIsNamed) {
  dir.Write("roms/dkong.zip", "new");
  dir.Write("dest/DKONG.ZIP", "old");
  dir.Write("data/Trash", "not a folder");
  CaseAsideListing destination(dir / "dest");
  NamedCopyResult result = CopyUnderName(dir / "roms/dkong.zip", destination, "dkong.zip", Transfer::Move);
  EXPECT_TRUE(result.placed) << result.placed.error;
  EXPECT_TRUE(result.replaced.empty());
  ASSERT_EQ(result.kept.size(), 1u);
  EXPECT_EQ(result.kept[0].name, "DKONG.ZIP");
  EXPECT_FALSE(result.kept[0].why.empty()) << "the trash says why";
  EXPECT_EQ(testing::FilesUnder(dir / "dest"),
            (std::map<std::string, std::string>{{"DKONG.ZIP", "old"}, {"dkong.zip", "new"}}));
  EXPECT_EQ(destination.LookAlikes("dkong.zip"), std::vector<std::string>{"DKONG.ZIP"});
}

// What the folder lists after the copy decides: a look-alike goes only when it
// is listed as an entry of its own beside the target. A folder that ignores case
// lists one entry for both spellings, under the new name or the old one.
TEST_F(NamedCopyTest, ALookAlikeGoesOnlyWhenTheFolderListsItBesideTheTarget) {
  // The folder's listing after the copy as the test stands in for it; none: it cannot be read.
  static std::optional<std::vector<std::string>> standIn;
  using Listing = std::optional<std::vector<std::string>> (*)(int);
  const Listing listing = [](int) {
    if (!standIn) errno = EIO;
    return standIn;
  };
  struct Case {
    const char* what;
    Listing listed;
    std::optional<std::vector<std::string>> names;
    std::vector<std::string> replaced;
    std::string found;  // what the task's listing finds for "dkong.zip" afterwards
    std::string kept;   // why the look-alike stays, in part
  } cases[] = {
      {"the folder lists both", nullptr, {}, {"DKONG.ZIP"}, "dkong.zip", ""},
      {"one entry under the new name", listing, std::vector<std::string>{"dkong.zip"}, {}, "dkong.zip", ""},
      {"one entry under the old name", listing, std::vector<std::string>{"DKONG.ZIP"}, {}, "DKONG.ZIP", ""},
      {"a folder that cannot be read", listing, std::nullopt, {}, "dkong.zip", "Input/output error"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string dest = "dest" + std::to_string(n++);
    dir.Write("roms/dkong.zip", "new");
    dir.Write(dest + "/DKONG.ZIP", "old");
    CaseAsideListing destination(dir / dest);
    standIn = c.names;
    testing::ScopedHook hook(platform::test_seam::listedNames, c.listed);
    NamedCopyResult result = CopyUnderName(dir / "roms/dkong.zip", destination, "dkong.zip", Transfer::Copy);
    ASSERT_TRUE(result.placed) << c.what << ": " << result.placed.error;
    EXPECT_EQ(result.replaced, c.replaced) << c.what;
    EXPECT_EQ(dir.Read(dest + "/DKONG.ZIP"), c.replaced.empty() ? "old" : "") << c.what;
    EXPECT_EQ(destination.Find("dkong.zip"), c.found) << c.what;
    ASSERT_EQ(result.kept.size(), c.kept.empty() ? 0u : 1u) << c.what;
    if (!c.kept.empty()) {
      EXPECT_NE(result.kept[0].why.find(c.kept), std::string::npos) << result.kept[0].why;
    }
  }
}

// A FAT stick mounted through FUSE ignores case, yet shows an inode number of its
// own for each spelling of a name: the game's copy or move takes the place of the
// old file of another spelling, which goes to the trash under the name the stick
// gave it, and the new file stays.
TEST_F(NamedCopyTest, OnAFatStickTheNewFileTakesTheOldSpellingsPlace) {
  struct Road {
    const char* what;
    Transfer transfer;
    bool fromStick;  // the source lies on the stick too
  };
  const Road roads[] = {
      {"a copy", Transfer::Copy, false},
      {"a move from another disk", Transfer::Move, false},
      {"a move on the stick", Transfer::Move, true},
  };
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick");
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const std::vector<fs::path> trashes = {dir / "data/Trash", fat.UsersTrash()};
    int n = 0;
    for (const Road& road : roads) {
      for (bool sameBytes : {false, true}) {
        SCOPED_TRACE(std::string(road.what) + (sameBytes ? " onto the same bytes" : " onto other bytes"));
        const std::string name = "case" + std::to_string(n++);
        const fs::path roms = (road.fromStick ? dir / "stick" : dir.path()) / name / "roms";
        const fs::path dest = dir / "stick" / name / "dest";
        dir.Write(fs::relative(roms / "dkong.zip", dir.path()).string(), "new");
        dir.Write(fs::relative(dest / "DKONG.ZIP", dir.path()).string(), sameBytes ? "new" : "old");
        CaseAsideListing destination(dest);
        NamedCopyResult result = CopyUnderName(roms / "dkong.zip", destination, "dkong.zip", road.transfer);
        ASSERT_TRUE(result.placed) << result.placed.error;
        // One file stays: the old one under its own name when it held the same bytes.
        EXPECT_EQ(testing::FilesUnder(dest),
                  (std::map<std::string, std::string>{{sameBytes ? "DKONG.ZIP" : "dkong.zip", "new"}}));
        EXPECT_EQ(result.replaced, sameBytes ? std::vector<std::string>{} : std::vector<std::string>{"DKONG.ZIP"});
        EXPECT_TRUE(result.kept.empty());
        EXPECT_EQ(testing::FilesUnder(roms).size(), road.transfer == Transfer::Copy ? 1u : 0u);
        std::multimap<std::string, std::string> trashed;
        for (const auto& [path, bytes] : testing::TrashedFiles(trashes)) {
          for (const fs::path& folder : {dest.parent_path(), roms.parent_path()}) {
            if (!path.starts_with(folder.string() + "/")) continue;
            trashed.emplace(path.substr(folder.string().size() + 1), bytes);
            break;
          }
        }
        std::multimap<std::string, std::string> expected;
        if (!sameBytes) expected.emplace("dest/DKONG.ZIP", "old");
        if (road.transfer == Transfer::Move && !road.fromStick) expected.emplace("roms/dkong.zip", "new");
        EXPECT_EQ(trashed, expected);
      }
    }
  });
}

}  // namespace
}  // namespace zentrova
