// An item that cannot leave its folder (its disk is read-only, this user may not
// change a folder it must leave, or it is locked against change) is never copied into the home trash: it
// stays whole, the trash holds nothing of it, and the failure says why; a check
// that cannot answer refuses nothing. A copy whose source then could not go at
// all leaves the trash again, and nothing else with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/checked_copy.h"
#include "platform/owned_fd.h"
#include "platform/platform_result_checks.h"
#include "platform/trash.h"
#include "platform/trash_folder.h"
#include "support/as_nobody.h"
#include "support/inode_flags.h"
#include "support/own_mounts.h"
#include "support/read_only_stick.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/system_call_filter.h"
#include "support/temp_dir.h"
#include "support/trash_contents.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

PlatformFailure Kind(FailureKind kind, const fs::path& path, const fs::path& other = {}) {
  return {kind, path.string(), other.string(), 0, {}, {}, {}};
}

// Runs `body` with a small disk of its own at `dir`/disk that holds a trash of
// this user's anyone may write: never used, so an item there takes the copy
// road into the home trash, `dir`/data/Trash.
void OnADiskWithoutAUsableTrash(const testing::TempDir& dir, const std::function<void(const fs::path& disk)>& body) {
  testing::ScopedTrash trash(dir / "data");
  const fs::path disk = dir / "disk";
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(disk, "size=4m,mode=0755"));
    const fs::path top = disk / (".Trash-" + std::to_string(::getuid()));
    fs::create_directory(top);
    ASSERT_EQ(::chmod(top.c_str(), 0777), 0);
    body(disk);
  });
}

class TrashFromAReadOnlyStick : public ::testing::TestWithParam<testing::ReadOnlyStickKind> {
 protected:
  testing::TempDir dir;
  testing::ScopedTrash trash{dir / "data"};
};

std::string StickName(const ::testing::TestParamInfo<testing::ReadOnlyStickKind>& stick) {
  return stick.param == testing::ReadOnlyStickKind::Ntfs ? "Ntfs" : "Exfat";
}

INSTANTIATE_TEST_SUITE_P(Sticks, TrashFromAReadOnlyStick,
                         ::testing::Values(testing::ReadOnlyStickKind::Ntfs, testing::ReadOnlyStickKind::Exfat),
                         StickName);

// A file or a folder on a stick mounted read-only: nothing is copied, the home
// trash is not even made, and the failure names the item and the read-only disk.
TEST_P(TrashFromAReadOnlyStick, NothingOfItsItemsReachesTheHomeTrash) {
  const auto fill = [&] {
    dir.Write("stick/roms/pacman.zip", "rom");
    dir.Write("stick/roms/set/a.rom", "A");
    dir.Write("stick/roms/set/sub/b.rom", "B");
  };
  testing::WithReadOnlyStick(GetParam(), dir / "stick.img", dir / "stick", fill, [&](const testing::FuseStick&) {
    const std::map<std::string, std::string> before = testing::FilesUnder(dir / "stick");
    for (const char* name : {"pacman.zip", "set"}) {
      SCOPED_TRACE(name);
      const fs::path item = dir / "stick/roms" / name;
      PlatformResult trashed = MoveToTrash(item);
      ASSERT_TRUE(Refused(trashed));
      EXPECT_EQ(trashed.failure, Kind(FailureKind::DeleteFromReadOnlyDisk, item)) << trashed.error;
      EXPECT_EQ(trashed.error, "cannot delete " + item.string() + ": the disk is read-only");
      EXPECT_EQ(testing::FilesUnder(dir / "stick"), before);
      EXPECT_FALSE(fs::exists(dir / "data/Trash")) << "the home trash was made for it";
    }
  });
}

// Items on a second disk whose trash this user cannot make (its top folder is
// root's), tried by nobody: a folder of another account, a folder with the
// sticky bit, a folder item holding a folder another account owns. Where the
// item may leave, it goes; where it may not, it stays, the home trash holds
// nothing of it, and the folder that keeps it is named.
TEST(TrashByAnotherUser, AnItemThatMayNotLeaveItsFolderStaysAndNamesTheFolder) {
  if (!testing::CanRunAsNobody()) GTEST_SKIP() << "only root can check as a user who is not root";
  struct Case {
    const char* what;
    const char* item;    // on the disk
    const char* keeper;  // the folder named, on the disk; none: the item goes
  };
  const Case cases[] = {
      {"a file in a folder of root's", "roots/pacman.zip", "roots"},
      {"root's file in a folder with the sticky bit", "sticky/roots.zip", "sticky"},
      {"a folder holding a folder of root's that holds a file", "mine/set", "mine/set/sub"},
      {"a folder holding a folder with the sticky bit that holds root's file", "mine/shared", "mine/shared/sticky"},
      {"nobody's file in a folder with the sticky bit", "sticky/nobodys.zip", nullptr},
      {"a folder holding an empty folder of root's", "mine/holder", nullptr},
      {"a folder of nobody's in root's folder with the sticky bit", "sticky/set", nullptr},
  };
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "home/data");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  fs::create_directories(dir / "home/data");
  ASSERT_EQ(::chown((dir / "home").c_str(), testing::kNobody, testing::kNobody), 0);
  ASSERT_EQ(::chown((dir / "home/data").c_str(), testing::kNobody, testing::kNobody), 0);
  const fs::path disk = dir / "disk";
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(disk, "size=4m,mode=0755"));
    const auto nobodys = [](const fs::path& path) {
      ASSERT_EQ(::lchown(path.c_str(), testing::kNobody, testing::kNobody), 0) << path;
    };
    dir.Write("disk/roots/pacman.zip", "rom");
    dir.Write("disk/sticky/roots.zip", "root's");
    nobodys(dir.Write("disk/sticky/nobodys.zip", "nobody's"));
    ASSERT_EQ(::chmod((disk / "sticky").c_str(), 01777), 0);
    dir.Write("disk/sticky/set/a.rom", "A");
    nobodys(disk / "sticky/set");
    nobodys(disk / "sticky/set/a.rom");
    dir.Write("disk/mine/set/a.rom", "A");
    dir.Write("disk/mine/set/sub/b.rom", "B");
    dir.Write("disk/mine/shared/sticky/c.rom", "C");
    dir.Write("disk/mine/holder/a.rom", "A");
    fs::create_directories(disk / "mine/holder/empty");
    for (const char* path : {"mine", "mine/set", "mine/set/a.rom", "mine/shared", "mine/holder", "mine/holder/a.rom"}) {
      nobodys(disk / path);
    }
    ASSERT_EQ(::chmod((disk / "mine/shared/sticky").c_str(), 01777), 0);
    testing::AsNobody([&] {
      for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path item = disk / c.item;
        const std::map<std::string, std::string> before = testing::FilesUnder(disk);
        PlatformResult trashed = MoveToTrash(item);
        const std::multimap<std::string, std::string> inTrash = testing::TrashedFiles({dir / "home/data/Trash"});
        if (c.keeper == nullptr) {
          EXPECT_TRUE(Done(trashed)) << trashed.error;
          EXPECT_FALSE(fs::exists(item));
          EXPECT_EQ(inTrash.count(item.string()), 1u);
          continue;
        }
        ASSERT_TRUE(Refused(trashed));
        EXPECT_EQ(trashed.failure, Kind(FailureKind::FolderNotChangeable, item, disk / c.keeper)) << trashed.error;
        EXPECT_EQ(trashed.error,
                  "cannot delete " + item.string() + ": you may not change the folder " + (disk / c.keeper).string());
        EXPECT_EQ(testing::FilesUnder(disk), before);
        EXPECT_EQ(inTrash.count(item.string()), 0u) << "a copy of it is in the home trash";
      }
    });
  });
}

// An item marked immutable or append-only, one that holds such an entry, or
// one in an append-only folder cannot leave, not even for root: it stays, the
// home trash is not made, and the entry or folder that holds it back is named.
TEST(TrashOfALockedItem, AnImmutableOrAppendOnlyEntryKeepsTheItemWhereItIs) {
  struct Case {
    const char* what;
    const char* item;     // on the disk
    const char* flagged;  // on the disk
    int flag;
    FailureKind kind;
  };
  const Case cases[] = {
      {"a file marked immutable", "locked.zip", "locked.zip", FS_IMMUTABLE_FL, FailureKind::ItemLocked},
      {"a folder holding a file marked immutable", "set", "set/sub/locked.rom", FS_IMMUTABLE_FL,
       FailureKind::ItemLocked},
      {"a file in an append-only folder", "appending/a.zip", "appending", FS_APPEND_FL,
       FailureKind::FolderNotChangeable},
  };
  testing::TempDir dir;
  OnADiskWithoutAUsableTrash(dir, [&](const fs::path& disk) {
    dir.Write("disk/locked.zip", "rom");
    dir.Write("disk/set/a.rom", "A");
    dir.Write("disk/set/sub/locked.rom", "B");
    dir.Write("disk/appending/a.zip", "rom");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (!testing::AddInodeFlags(disk / c.flagged, c.flag)) GTEST_SKIP() << "this kernel's tmpfs keeps no inode flags";
      const std::map<std::string, std::string> before = testing::FilesUnder(disk);
      const fs::path item = disk / c.item;
      PlatformResult trashed = MoveToTrash(item);
      ASSERT_TRUE(Refused(trashed));
      EXPECT_EQ(trashed.failure, Kind(c.kind, item, disk / c.flagged)) << trashed.error;
      EXPECT_EQ(testing::FilesUnder(disk), before);
      EXPECT_FALSE(fs::exists(dir / "data/Trash")) << "the home trash was made for it";
    }
  });
}

// A system call filter written before faccessat2 existed answers it with EPERM,
// as older container runtimes' profiles do, and glibc then asks nothing else:
// the access check cannot tell, and refuses nothing. A file, and a folder
// holding a folder, in folders that may change go to the home trash whole.
TEST(TrashUnderAnOlderSystemCallFilter, AnAccessCheckThatCannotAnswerRefusesNothing) {
  testing::TempDir dir;
  OnADiskWithoutAUsableTrash(dir, [&](const fs::path& disk) {
    dir.Write("disk/roms/pacman.zip", "rom");
    dir.Write("disk/roms/set/a.rom", "A");
    dir.Write("disk/roms/set/sub/b.rom", "B");
    testing::WithSystemCallRefused(SYS_faccessat2, EPERM, [&] {
      ASSERT_TRUE(::faccessat(AT_FDCWD, (disk / "roms").c_str(), W_OK | X_OK, AT_EACCESS) != 0 && errno == EPERM)
          << "the filter lets the access check through";
      for (const char* name : {"pacman.zip", "set"}) {
        SCOPED_TRACE(name);
        PlatformResult trashed = MoveToTrash(disk / "roms" / name);
        EXPECT_TRUE(Done(trashed)) << trashed.error;
        EXPECT_FALSE(fs::exists(disk / "roms" / name));
        EXPECT_EQ(testing::TrashedFiles({dir / "data/Trash"}).count((disk / "roms" / name).string()), 1u);
      }
      const std::map<std::string, std::string> copies = {
          {"pacman.zip", "rom"}, {"set/a.rom", "A"}, {"set/sub/b.rom", "B"}};
      EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), copies);
    });
  });
}

// Nobody's folder that holds the item made read-only for its owner.
void MakeTheItemsFolderReadOnly(const ItemAt& source) { ::chmod(source.shown.parent_path().c_str(), 0555); }
// The item folder and the folder in it made read-only for their owner, so none of their entries can go.
void MakeTheItemReadOnly(const ItemAt& source) {
  ::chmod((source.shown / "sub").c_str(), 0555);
  ::chmod(source.shown.c_str(), 0555);
}
// Another file written at the item's name.
void ReplaceTheItem(const ItemAt& source) {
  ::unlink(source.shown.c_str());
  (void)WriteFileAtomically(source.shown, "written meanwhile");
}

// Writes a file, pacman.zip, and a folder, set, into `roms` of `dir`, and
// trashes `item` of them, with `change` made just before its source is removed.
PlatformResult TrashWhileChanging(const testing::TempDir& dir, const std::string& roms, const char* item,
                                  void (*change)(const ItemAt& source)) {
  dir.Write(roms + "/pacman.zip", "rom");
  dir.Write(roms + "/set/a.rom", "A");
  dir.Write(roms + "/set/sub/b.rom", "B");
  testing::ScopedHook<void (*)(const ItemAt&)> changing(test_seam::beforeCopiedSourceRemoved, change);
  return MoveToTrash(dir / roms / item);
}

// A removal that fails after the copy with nothing of the item gone (its folder
// made read-only meanwhile, or the item replaced): the item stays whole, its
// copy and record leave the trash again, and the failure carries the reason;
// the home trash folders this call made go with them.
TEST(TrashByAnotherUser, ACopyWhoseItemCouldNotGoAtAllLeavesTheTrash) {
  if (!testing::CanRunAsNobody()) GTEST_SKIP() << "only root can check as a user who is not root";
  struct Case {
    const char* what;
    const char* item;
    void (*change)(const ItemAt& source);
    std::map<std::string, std::string> stays;  // below the item's folder
  };
  const Case cases[] = {
      {"a file whose folder became read-only", "pacman.zip", MakeTheItemsFolderReadOnly, {{"pacman.zip", "rom"}}},
      {"a folder that became read-only", "set", MakeTheItemReadOnly, {{"set/a.rom", "A"}, {"set/sub/b.rom", "B"}}},
      {"a file replaced", "pacman.zip", ReplaceTheItem, {{"pacman.zip", "written meanwhile"}}},
  };
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "home/data");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  fs::create_directories(dir / "home");
  ASSERT_EQ(::chown((dir / "home").c_str(), testing::kNobody, testing::kNobody), 0);
  const fs::path disk = dir / "disk";
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(disk, "size=4m,mode=0755"));
    fs::create_directories(disk / "work");
    ASSERT_EQ(::chown((disk / "work").c_str(), testing::kNobody, testing::kNobody), 0);
    testing::AsNobody([&] {
      for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path roms = disk / "work/roms";
        ASSERT_TRUE(fs::create_directories(roms));
        PlatformResult trashed = TrashWhileChanging(dir, "disk/work/roms", c.item, c.change);
        ASSERT_TRUE(Refused(trashed));
        EXPECT_EQ(trashed.failure.kind, FailureKind::NotMovedToTrash) << trashed.error;
        EXPECT_EQ(trashed.failure.path, (roms / c.item).string());
        EXPECT_EQ(trashed.failure.inner.size(), 1u) << trashed.error;
        std::map<std::string, std::string> stays = testing::FilesUnder(roms);
        std::erase_if(stays, [&](const auto& file) { return !file.first.starts_with(c.item); });
        EXPECT_EQ(stays, c.stays);
        EXPECT_FALSE(fs::exists(dir / "home/data/Trash")) << "the home trash, or something in it, stays";
        for (const char* folder : {"", "set", "set/sub"}) ::chmod((roms / folder).c_str(), 0755);
        fs::remove_all(roms);
      }
    });
  });
}

// The item replaced; meanwhile its copy was put back elsewhere from the trash,
// and another item took the copy's name there.
void ReplaceTheItemAndItsCopysName(const ItemAt& source) {
  ReplaceTheItem(source);
  const fs::path copy = HomeTrashPath() / "files" / source.shown.filename();
  std::error_code ec;  // a copy not found there shows in what the trash holds
  fs::rename(copy, HomeTrashPath().parent_path() / "put back.zip", ec);
  (void)WriteFileAtomically(copy, "another's");
}
// A file in the folder item changed, so it stays while the rest goes.
void ChangeAFileInTheItem(const ItemAt& source) { (void)WriteFileAtomically(source.shown / "sub/b.rom", "changed"); }

// A removal after the copy that fails while the trash must keep what it holds:
// another item that took the copy's name meanwhile stays there, with the record;
// and where part of the item went, its copy stays with its record, so the part
// that went can be put back.
TEST(TrashOfACopy, WhatTheTrashMustKeepStaysThereWithItsRecord) {
  struct Case {
    const char* what;
    const char* item;
    void (*change)(const ItemAt& source);
    std::map<std::string, std::string> inTrash;  // below the trash's files/
    std::map<std::string, std::string> stays;    // below the item's folder
  };
  const Case cases[] = {
      {"another item took the copy's name",
       "pacman.zip",
       ReplaceTheItemAndItsCopysName,
       {{"pacman.zip", "another's"}},
       {{"pacman.zip", "written meanwhile"}}},
      {"part of the item went",
       "set",
       ChangeAFileInTheItem,
       {{"set/a.rom", "A"}, {"set/sub/b.rom", "B"}},
       {{"set/sub/b.rom", "changed"}}},
  };
  testing::TempDir dir;
  OnADiskWithoutAUsableTrash(dir, [&](const fs::path& disk) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const fs::path roms = disk / "roms";
      PlatformResult trashed = TrashWhileChanging(dir, "disk/roms", c.item, c.change);
      ASSERT_TRUE(Refused(trashed));
      EXPECT_EQ(trashed.failure.kind, FailureKind::TrashedNotWhole) << trashed.error;
      std::map<std::string, std::string> stays = testing::FilesUnder(roms);
      std::erase_if(stays, [&](const auto& file) { return !file.first.starts_with(c.item); });
      EXPECT_EQ(stays, c.stays);
      EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), c.inTrash);
      EXPECT_TRUE(fs::exists(dir / "data/Trash/info" / (std::string(c.item) + ".trashinfo")))
          << "the trash keeps it without its record";
      fs::remove_all(roms);
      fs::remove_all(dir / "data");
    }
  });
}

}  // namespace
}  // namespace zentrova::platform
