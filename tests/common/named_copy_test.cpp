#include "common/named_copy.h"

#include <gtest/gtest.h>

#include "common/case_aside_listing.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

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

}  // namespace
}  // namespace zentrova
