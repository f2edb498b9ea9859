// A bind mount shows a folder again under another path with the same device
// number, yet a rename across it fails (EXDEV): moves and the trash take the copy
// road there, and nothing is trashed before the new file is known to take its place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/file_operations.h"
#include "platform/platform_result_checks.h"
#include "platform/trash_test_support.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// A disk of the test's own with its folder "real" shown again as "bound".
class BoundFolder : public ::testing::Test {
 protected:
  // Runs `body` with the disk mounted (in a child with mounts of its own).
  void OnTheDisk(const std::function<void()>& body) {
    testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
      ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
      fs::create_directories(Real());
      ASSERT_TRUE(mounts.Bind(Real(), Bound()));
      body();
    });
  }
  fs::path Real() const { return dir / "disk/real"; }
  fs::path Bound() const { return dir / "disk/bound"; }
  // Every trashed file, by its path below the test's folder.
  std::map<std::string, std::string> Trashed() const {
    std::map<std::string, std::string> all;
    for (const std::string& trash : {std::string("data/Trash"), "disk/" + Own(), "disk/real/" + Own()}) {
      for (auto& [name, bytes] : testing::FilesUnder(dir / trash / "files")) all[trash + "/" + name] = bytes;
    }
    return all;
  }
  static std::string Own() { return ".Trash-" + std::to_string(::getuid()); }

  testing::TempDir dir;
  testing::ScopedTrash trash_{dir / "data"};
};

TEST_F(BoundFolder, AMoveAcrossItTakesTheCopyRoadAndKeepsTheOldFile) {
  OnTheDisk([&] {
    fs::path source = dir.Write("disk/bound/in/pacman.zip", "new rom");
    fs::path fresh = dir.Write("disk/bound/in/galaga.zip", "galaga");
    dir.Write("disk/real/out/pacman.zip", "old rom");
    PlatformResult moved = MoveItem(source, Real() / "out/pacman.zip");
    ASSERT_TRUE(Done(moved));
    EXPECT_TRUE(moved.keptOld);
    EXPECT_TRUE(Done(MoveItem(fresh, Real() / "out/galaga.zip")));
    EXPECT_EQ(dir.Read("disk/real/out/pacman.zip"), "new rom");
    EXPECT_EQ(dir.Read("disk/real/out/galaga.zip"), "galaga");
    EXPECT_FALSE(fs::exists(Real() / "in/pacman.zip"));
    EXPECT_EQ(Trashed(), (std::map<std::string, std::string>{{"disk/" + Own() + "/pacman.zip", "old rom"},
                                                             {"disk/real/" + Own() + "/pacman.zip", "new rom"},
                                                             {"disk/real/" + Own() + "/galaga.zip", "galaga"}}))
        << "the old file, and each moved source once its copy was checked";
  });
}

TEST_F(BoundFolder, ItsItemsGoToTheTrashOfTheMountTheyAreSeenThrough) {
  OnTheDisk([&] {
    fs::path item = dir.Write("disk/bound/pacman.zip", "rom");
    testing::TrashTools tools(dir / "tools");
    PlatformResult trashed = MoveToTrash(item);
    ASSERT_TRUE(Done(trashed));
    EXPECT_EQ(trashed.note, "");
    EXPECT_EQ(dir.Read("disk/real/" + Own() + "/files/pacman.zip"), "rom");
    EXPECT_TRUE(tools.Lists(item)) << tools.List();
    EXPECT_EQ(tools.Restore(item), "");
    EXPECT_EQ(dir.Read("disk/bound/pacman.zip"), "rom");
  });
}

TEST_F(BoundFolder, AReplacementWhoseRenameFailsPutsTheOldFileBack) {
  OnTheDisk([&] {
    fs::path finished = dir.Write("disk/bound/new.zip", "new");
    fs::path target = dir.Write("disk/real/pacman.zip", "old");
    EXPECT_TRUE(Refused(PutInPlace(finished, target)));
    EXPECT_EQ(dir.Read("disk/real/pacman.zip"), "old");
    EXPECT_TRUE(Trashed().empty());
    for (const std::string& info : {std::string("data/Trash/info"), "disk/" + Own() + "/info"}) {
      EXPECT_TRUE(testing::FilesUnder(dir / info).empty()) << "a record stayed behind in " << info;
    }
  });
}

}  // namespace
}  // namespace zentrova::platform
