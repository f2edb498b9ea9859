// The trash as the desktop's own tools read it: each item listed by trash-list
// under the path the user had for it, and put back by trash-restore with its bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/file_operations.h"
#include "platform/platform_result_checks.h"
#include "platform/trash_test_support.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// Written straight, without a temporary name beside it: a 255-byte name leaves
// no room for one.
fs::path WriteStraight(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::string Uid() { return std::to_string(::getuid()); }

// Listed under `original`, then restored there by trash-restore; `file` (the
// item or a file in it) then holds `bytes`.
void ExpectListedAndRestored(const testing::TrashTools& tools, const fs::path& original, const fs::path& file,
                             const std::string& bytes, const std::string& what) {
  EXPECT_FALSE(fs::exists(fs::symlink_status(original))) << what << ": still stands";
  EXPECT_TRUE(tools.Lists(original)) << what << ": trash-list says\n" << tools.List();
  EXPECT_EQ(tools.Restore(original), "") << what;
  EXPECT_EQ(ReadFileBytes(file).value_or("<missing>"), bytes) << what;
}

TEST(TrashReader, ListsAndRestoresOddNamesUnderTheirOwnPaths) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::TrashTools tools(dir / "tools");
  const std::string names[] = {
      "pacman.zip",
      "pac man.zip",
      "100%.zip",
      "line\nbreak.zip",
      "caf\xC3\xA9.zip",
      std::string(255, 'n'),
      std::string(120, 'x') + std::string("\xC3\xA9") + std::string(133, 'y'),
  };
  int n = 0;
  for (const std::string& name : names) {
    fs::path item = WriteStraight(dir / ("case" + std::to_string(n++)) / name, "bytes of " + name);
    ASSERT_TRUE(Done(MoveToTrash(item))) << name;
  }
  n = 0;
  for (const std::string& name : names) {
    fs::path original = dir / ("case" + std::to_string(n++)) / name;
    ExpectListedAndRestored(tools, original, original, "bytes of " + name, name);
  }
}

TEST(TrashReader, RecordsInvalidUtf8ByteForByte) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::TrashTools tools(dir / "tools");
  const std::string name = "bad\xE9name.zip";
  fs::path item = dir.Write("odd/" + name, "latin-1 bytes");
  ASSERT_TRUE(Done(MoveToTrash(item)));
  EXPECT_EQ(dir.Read("data/Trash/files/" + name), "latin-1 bytes");
  std::string record = dir.Read("data/Trash/info/" + name + ".trashinfo");
  EXPECT_NE(record.find("/odd/bad%E9name.zip\n"), std::string::npos) << record;
  // trash-cli reads the record as UTF-8 and shows the byte as U+FFFD; it cannot
  // give the name back, so only its listing is asked.
  EXPECT_TRUE(tools.Lists(dir / "odd/bad\xEF\xBF\xBDname.zip")) << tools.List();
}

TEST(TrashReader, AReplacedFolderIsListedUnderItsOwnNameNotTheAsideName) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::TrashTools tools(dir / "tools");
  dir.Write("site/layouts/pacman.lay", "old layout");
  dir.Write("part/pacman.lay", "new layout");
  PlatformResult placed = PutInPlace(dir / "part", dir / "site/layouts");
  ASSERT_TRUE(Done(placed));
  EXPECT_TRUE(placed.keptOld);
  fs::rename(dir / "site/layouts", dir / "site/new-layouts");
  ExpectListedAndRestored(tools, dir / "site/layouts", dir / "site/layouts/pacman.lay", "old layout", "the old folder");
}

// A second file system of the test's own at "disk".
class TrashReaderOnADisk : public ::testing::Test {
 protected:
  // Runs `body` with the disk mounted (in a child with mounts of its own).
  void OnTheDisk(const std::function<void()>& body) {
    testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
      ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
      body();
    });
  }
  testing::TempDir dir;
  testing::ScopedTrash trash_{dir / "data"};
  testing::TrashTools tools{dir / "tools"};
};

TEST_F(TrashReaderOnADisk, AnItemReachedThroughALinkedFolderGoesToTheTrashOfItsDisk) {
  OnTheDisk([&] {
    dir.Write("disk/games/roms/pacman.zip", "rom through a link");
    fs::create_directory_symlink(dir / "disk/games/roms", dir / "roms");
    ASSERT_TRUE(Done(MoveToTrash(dir / "roms/pacman.zip")));
    EXPECT_EQ(dir.Read("disk/.Trash-" + Uid() + "/files/pacman.zip"), "rom through a link");
    ExpectListedAndRestored(tools, dir / "roms/pacman.zip", dir / "roms/pacman.zip", "rom through a link", "a link");
  });
}

TEST_F(TrashReaderOnADisk, AnItemOnASecondFileSystemGoesToThatDisksTrash) {
  OnTheDisk([&] {
    fs::path file = dir.Write("disk/roms/galaga.zip", "rom on another disk");
    dir.Write("disk/roms/dkong/dkong.bin", "rom folder on another disk");
    ASSERT_TRUE(Done(MoveToTrash(file)));
    ASSERT_TRUE(Done(MoveToTrash(dir / "disk/roms/dkong")));
    EXPECT_TRUE(testing::FilesUnder(dir / "data/Trash/files").empty());
    ExpectListedAndRestored(tools, file, file, "rom on another disk", "a file");
    ExpectListedAndRestored(tools, dir / "disk/roms/dkong", dir / "disk/roms/dkong/dkong.bin",
                            "rom folder on another disk", "a folder");
  });
}

}  // namespace
}  // namespace zentrova::platform
