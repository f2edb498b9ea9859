/*
 * Tests ReplaceKeepingBackup. It writes new content over a file and keeps its old bytes under the
 * backup name, moving any earlier backup to the trash. With no backup name, the old file goes
 * straight to the trash. When a folder holds the backup name, the call fails and changes nothing.
 */
#include "frontend/replace_keeping_backup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class ReplaceKeepingBackupTest : public ::testing::Test {
 protected:
  // ScopedTrash gathers trashed files under data/Trash/files, read back here as a name-to-content
  // map.
  std::map<std::string, std::string> Trashed() const { return testing::FilesUnder(dir / "data/Trash/files"); }

  testing::TempDir dir;
  testing::ScopedTrash trash{dir / "data"};
};

TEST_F(ReplaceKeepingBackupTest, EveryOldByteIsKeptInTheBackupOrTheTrash) {
  fs::path list = dir.Write("List.ini", "old list");
  dir.Write("List.ini.bak", "older list");
  ASSERT_TRUE(ReplaceKeepingBackup(list, dir / "List.ini.bak", "new list").ok);
  EXPECT_EQ(dir.Read("List.ini"), "new list");
  EXPECT_EQ(dir.Read("List.ini.bak"), "old list");
  EXPECT_EQ(Trashed(), (std::map<std::string, std::string>{{"List.ini.bak", "older list"}}));

  // A name that gives no backup name: the old file goes to the trash.
  fs::path genre = dir.Write("genre", "old genre");
  ASSERT_TRUE(ReplaceKeepingBackup(genre, {}, "new genre").ok);
  EXPECT_EQ(dir.Read("genre"), "new genre");
  EXPECT_EQ(Trashed()["genre"], "old genre");
}

TEST_F(ReplaceKeepingBackupTest, ABackupNameHeldByAFolderLeavesEverythingAsItWas) {
  fs::path list = dir.Write("List.ini", "old list");
  dir.Write("List.ini.bak/inside.txt", "the user's folder");
  // Nothing is written, moved or trashed when the backup step cannot happen.
  EXPECT_FALSE(ReplaceKeepingBackup(list, dir / "List.ini.bak", "new list").ok);
  EXPECT_EQ(dir.Read("List.ini"), "old list");
  EXPECT_EQ(dir.Read("List.ini.bak/inside.txt"), "the user's folder");
  EXPECT_TRUE(Trashed().empty());
}

}  // namespace
}  // namespace zentrova
