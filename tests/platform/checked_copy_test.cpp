// The copy road of a removal for good: a checked copy is compared with its
// source and synced before anything of the source goes, and then only what it
// copied, unchanged, goes.
#include "platform/checked_copy.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/owned_fd.h"
#include "platform/platform_result_checks.h"
#include "platform/trash.h"
#include "platform/trash_test_support.h"
#include "platform/tree_items.h"
#include "support/own_mounts.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/stand_in_sync.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;
using testing::Items;

OwnedFd OpenFolder(const fs::path& folder) {
  return OwnedFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

using testing::ScopedHook;

// Under `folder`: a file, and a folder "set" holding files, a sub-folder with
// permissions of its own and a link.
void WriteItems(const testing::TempDir& dir, const std::string& folder) {
  dir.Write(folder + "/file.rom", "FILE");
  dir.Write(folder + "/set/a.rom", "A");
  dir.Write(folder + "/set/sub/b.rom", "B");
  fs::create_symlink("sub/b.rom", dir / folder / "set/link");
  ::chmod((dir / folder / "set/sub").c_str(), 0750);
  ::chmod((dir / folder / "set/a.rom").c_str(), 0640);
}

// The entries of `tree` that are `item` or lie in it.
Tree Under(const Tree& tree, const std::string& item) {
  Tree under;
  for (const auto& [name, what] : tree) {
    if (name == item || name.rfind(item + "/", 0) == 0) under[name] = what;
  }
  return under;
}

// `tree` without `item` and what lies in it.
Tree Without(Tree tree, const std::string& item) {
  for (const auto& [name, what] : Under(tree, item)) tree.erase(name);
  return tree;
}

std::set<std::pair<dev_t, ino_t>> g_synced;

int RecordedSync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0) g_synced.emplace(st.st_dev, st.st_ino);
  return 0;
}

// The checked copy of a file or a folder is the same tree with the same
// permissions and times; every file and folder it made was synced; and the
// removal that follows takes the whole item and nothing beside it.
TEST(CheckedCopy, CopiesAnItemWholeSyncsEachFileAndFolderThenRemovesIt) {
  for (const std::string item : {"set", "file.rom"}) {
    SCOPED_TRACE(item);
    testing::TempDir dir;
    WriteItems(dir, "src");
    fs::create_directories(dir / "copy");
    const Tree before = Items(dir / "src");
    OwnedFd source = OpenFolder(dir / "src"), copy = OpenFolder(dir / "copy");
    g_synced.clear();
    testing::ScopedSync recorded(RecordedSync);
    CopiedItems copied;
    ASSERT_TRUE(Done(
        WriteCheckedCopy({source.get(), item, dir / "src" / item}, {copy.get(), item, dir / "copy" / item}, copied)));
    EXPECT_EQ(Items(dir / "copy"), Under(before, item));
    for (const auto& [name, what] : Items(dir / "copy")) {
      struct stat made {
      }, from{};
      ASSERT_EQ(::lstat((dir / "copy" / name).c_str(), &made), 0) << name;
      ASSERT_EQ(::lstat((dir / "src" / name).c_str(), &from), 0) << name;
      if (S_ISLNK(made.st_mode)) continue;
      EXPECT_EQ(made.st_mode, from.st_mode) << name;
      EXPECT_EQ(made.st_mtim.tv_sec, from.st_mtim.tv_sec) << name;
      EXPECT_EQ(made.st_mtim.tv_nsec, from.st_mtim.tv_nsec) << name;
      EXPECT_TRUE(g_synced.contains({made.st_dev, made.st_ino})) << name << " was not synced";
    }
    ASSERT_TRUE(Done(RemoveCopiedSource({source.get(), item, dir / "src" / item}, copied)));
    EXPECT_EQ(Items(dir / "src"), Without(before, item));
  }
}

void (*g_spoil)(const fs::path& copy) = nullptr;

void SpoilCopy(const ItemAt& copy) { g_spoil(copy.shown); }

// A copy that differs from its source when it is compared, or whose files or
// folders cannot be synced, is refused: nothing of it is left, and the source is
// as it was.
TEST(CheckedCopy, ACopyThatDiffersOrCannotBeSyncedIsRefusedAndLeavesNothing) {
  struct Case {
    const char* what;
    const char* item;
    void (*spoil)(const fs::path& copy);
    int (*sync)(int fd);
    const char* why;
  };
  const Case cases[] = {
      {"a file's bytes", "file.rom", [](const fs::path& copy) { std::ofstream(copy, std::ios::trunc) << "SPOILED"; },
       testing::CountedSync, "differs"},
      {"a file's bytes in a folder", "set",
       [](const fs::path& copy) { (void)WriteFileAtomically(copy / "sub/b.rom", "b"); }, testing::CountedSync,
       "differs"},
      {"a link's text", "set",
       [](const fs::path& copy) {
         fs::remove(copy / "link");
         fs::create_symlink("a.rom", copy / "link");
       },
       testing::CountedSync, "differs"},
      {"a link become a file", "set",
       [](const fs::path& copy) {
         fs::remove(copy / "link");
         (void)WriteFileAtomically(copy / "link", "B");
       },
       testing::CountedSync, "differs"},
      {"an item more", "set", [](const fs::path& copy) { (void)WriteFileAtomically(copy / "more.rom", "M"); },
       testing::CountedSync, "differs"},
      {"an item fewer", "set", [](const fs::path& copy) { fs::remove(copy / "a.rom"); }, testing::CountedSync,
       "differs"},
      {"a file unsynced", "file.rom", nullptr, testing::FailedSyncOf<S_IFREG>, "durable"},
      {"a file in a folder unsynced", "set", nullptr, testing::FailedSyncOf<S_IFREG>, "durable"},
      {"a folder unsynced", "set", nullptr, testing::FailedSyncOf<S_IFDIR>, "durable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    WriteItems(dir, "src");
    fs::create_directories(dir / "copy");
    const Tree before = Items(dir / "src");
    OwnedFd source = OpenFolder(dir / "src"), copy = OpenFolder(dir / "copy");
    g_spoil = c.spoil;
    ScopedHook<void (*)(const ItemAt&)> spoiling(test_seam::beforeCheckedCopyCompared,
                                                 c.spoil != nullptr ? SpoilCopy : nullptr);
    testing::ScopedSync sync(c.sync);
    CopiedItems copied;
    PlatformResult written = WriteCheckedCopy({source.get(), c.item, dir / "src" / c.item},
                                              {copy.get(), c.item, dir / "copy" / c.item}, copied);
    EXPECT_TRUE(Refused(written));
    EXPECT_NE(written.error.find(c.why), std::string::npos) << written.error;
    EXPECT_EQ(Items(dir / "copy"), Tree{});
    EXPECT_EQ(Items(dir / "src"), before);
  }
}

// A failed copy removes only the item it made: one that took the copy's name
// meanwhile (the user's own, where a put-back copies to the user's name) stays.
TEST(CheckedCopy, AFailedCopyLeavesWhatAnotherPutAtItsNameMeanwhile) {
  for (const char* item : {"file.rom", "set"}) {
    SCOPED_TRACE(item);
    testing::TempDir dir;
    WriteItems(dir, "src");
    fs::create_directories(dir / "copy");
    OwnedFd source = OpenFolder(dir / "src"), copy = OpenFolder(dir / "copy");
    g_spoil = [](const fs::path& made) {
      fs::rename(made, made.parent_path().parent_path() / "ours");
      (void)WriteFileAtomically(made, "the user's");
    };
    ScopedHook<void (*)(const ItemAt&)> spoiling(test_seam::beforeCheckedCopyCompared, SpoilCopy);
    CopiedItems copied;
    PlatformResult written =
        WriteCheckedCopy({source.get(), item, dir / "src" / item}, {copy.get(), item, dir / "copy" / item}, copied);
    EXPECT_TRUE(Refused(written));
    EXPECT_EQ(Items(dir / "copy"), (Tree{{item, "file the user's"}}));
  }
}

// What was added to the item or changed in it after its copy stays, with the
// folders that hold it; the rest goes, and the result names what stayed.
TEST(RemoveCopiedSource, RemovesOnlyTheEntriesThatAreAsTheyWereCopied) {
  struct Case {
    const char* what;
    void (*change)(const fs::path& set);
    Tree stays;  // inside the item; empty: it went whole
  };
  const Case cases[] = {
      {"nothing", [](const fs::path&) {}, {}},
      {"a file added to a sub-folder",
       [](const fs::path& set) { (void)WriteFileAtomically(set / "sub/new.rom", "NEW"); },
       {{"sub", "folder"}, {"sub/new.rom", "file NEW"}}},
      {"a folder added",
       [](const fs::path& set) {
         fs::create_directory(set / "more");
         (void)WriteFileAtomically(set / "more/c.rom", "C");
       },
       {{"more", "folder"}, {"more/c.rom", "file C"}}},
      {"a file grown",
       [](const fs::path& set) { (void)WriteFileAtomically(set / "a.rom", "AA"); },
       {{"a.rom", "file AA"}}},
      {"a file written again, its size the same",
       [](const fs::path& set) {
         const struct timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 60, 0}};
         ::utimensat(AT_FDCWD, (set / "a.rom").c_str(), later, 0);
       },
       {{"a.rom", "file A"}}},
      {"a file replaced by another of its name and bytes",
       [](const fs::path& set) { (void)WriteFileAtomically(set / "sub/b.rom", "B"); },
       {{"sub", "folder"}, {"sub/b.rom", "file B"}}},
      {"a link replaced",
       [](const fs::path& set) {
         fs::remove(set / "link");
         fs::create_symlink("a.rom", set / "link");
       },
       {{"link", "link a.rom"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    WriteItems(dir, "src");
    fs::create_directories(dir / "copy");
    OwnedFd source = OpenFolder(dir / "src"), copy = OpenFolder(dir / "copy");
    CopiedItems copied;
    ASSERT_TRUE(
        Done(WriteCheckedCopy({source.get(), "set", dir / "src/set"}, {copy.get(), "set", dir / "copy/set"}, copied)));
    c.change(dir / "src/set");
    PlatformResult removed = RemoveCopiedSource({source.get(), "set", dir / "src/set"}, copied);
    EXPECT_EQ(Items(dir / "src/set"), c.stays);
    EXPECT_EQ(fs::exists(dir / "src/set"), !c.stays.empty());
    if (c.stays.empty()) {
      EXPECT_TRUE(Done(removed));
      continue;
    }
    EXPECT_TRUE(Refused(removed));
    EXPECT_NE(removed.error.find("not removed whole"), std::string::npos) << removed.error;
    EXPECT_NE(removed.error.find((dir / "src/set" / c.stays.begin()->first).string()), std::string::npos)
        << removed.error;
    EXPECT_EQ(dir.Read("src/file.rom"), "FILE") << "nothing beside the item goes";
  }
}

std::string Uid() { return std::to_string(::getuid()); }

// An item on a disk of the test's own whose trash this user cannot use (it is
// open to everyone), so it reaches the home trash by the checked copy.
class ToTheHomeTrash : public ::testing::Test {
 protected:
  // Runs `body` with the disk mounted (in a child with mounts of its own).
  void OnTheDisk(const std::function<void()>& body) {
    testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
      ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
      fs::create_directory(dir / ("disk/.Trash-" + Uid()));
      ::chmod((dir / ("disk/.Trash-" + Uid())).c_str(), 0777);
      WriteItems(dir, "disk/roms");
      body();
    });
  }
  Tree HomeTrash(const char* part) const { return Items(dir / "data/Trash" / part); }

  testing::TempDir dir;
  testing::ScopedTrash trash_{dir / "data"};
};

// A spoiled or unsynced copy is refused: the item stays whole on its disk and
// the home trash holds nothing of it, neither a copy nor a record.
TEST_F(ToTheHomeTrash, ASpoiledOrUnsyncedCopyKeepsTheItemWholeAndTheTrashEmpty) {
  OnTheDisk([&] {
    struct Case {
      const char* what;
      const char* item;
      void (*spoil)(const fs::path& copy);
      int (*sync)(int fd);
    };
    const Case cases[] = {
        {"a file's bytes spoiled", "set", [](const fs::path& copy) { (void)WriteFileAtomically(copy / "a.rom", "X"); },
         testing::CountedSync},
        {"a file unsynced", "set", nullptr, testing::FailedSyncOf<S_IFREG>},
        {"a folder unsynced", "set", nullptr, testing::FailedSyncOf<S_IFDIR>},
        {"its name in the trash unsynced", "file.rom", nullptr, testing::FailedSyncOf<S_IFDIR>},
    };
    const Tree before = Items(dir / "disk/roms");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      g_spoil = c.spoil;
      ScopedHook<void (*)(const ItemAt&)> spoiling(test_seam::beforeCheckedCopyCompared,
                                                   c.spoil != nullptr ? SpoilCopy : nullptr);
      testing::ScopedSync sync(c.sync);
      PlatformResult trashed = MoveToTrash(dir / "disk/roms" / c.item);
      EXPECT_TRUE(Refused(trashed));
      EXPECT_EQ(Items(dir / "disk/roms"), before);
      EXPECT_EQ(HomeTrash("files"), Tree{});
      EXPECT_EQ(HomeTrash("info"), Tree{});
    }
    testing::ScopedSync counted(testing::CountedSync);
    PlatformResult trashed = MoveToTrash(dir / "disk/roms/set");
    ASSERT_TRUE(Done(trashed));
    EXPECT_NE(trashed.note.find("checked copy"), std::string::npos) << trashed.note;
    EXPECT_EQ(HomeTrash("files"), Under(before, "set"));
    EXPECT_EQ(Items(dir / "disk/roms"), Without(before, "set"));
  });
}

// A file added to the item or changed in it between its copy and its removal
// stays where it is, and the result says the item is not trashed whole; the
// trash holds the item as it was copied, with its record.
TEST_F(ToTheHomeTrash, WhatChangesDuringTheCopyStaysAndTheItemIsNotTrashedWhole) {
  OnTheDisk([&] {
    struct Case {
      const char* what;
      void (*change)(const ItemAt& source);
      Tree stays;
    };
    const Case cases[] = {
        {"a file added",
         [](const ItemAt& source) { (void)WriteFileAtomically(source.shown / "sub/new.rom", "NEW"); },
         {{"sub", "folder"}, {"sub/new.rom", "file NEW"}}},
        {"a file changed",
         [](const ItemAt& source) { (void)WriteFileAtomically(source.shown / "a.rom", "CHANGED"); },
         {{"a.rom", "file CHANGED"}}},
    };
    const Tree before = Items(dir / "disk/roms");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      fs::remove_all(dir / "data");
      fs::remove_all(dir / "disk/roms");
      WriteItems(dir, "disk/roms");
      ScopedHook<void (*)(const ItemAt&)> changing(test_seam::beforeCopiedSourceRemoved, c.change);
      PlatformResult trashed = MoveToTrash(dir / "disk/roms/set");
      EXPECT_TRUE(Refused(trashed));
      EXPECT_NE(trashed.error.find("not trashed whole"), std::string::npos) << trashed.error;
      EXPECT_EQ(Items(dir / "disk/roms/set"), c.stays);
      EXPECT_EQ(HomeTrash("files"), Under(before, "set")) << "the trash holds the item as it was copied";
      std::string record = ReadFileBytes(dir / "data/Trash/info/set.trashinfo").value_or("");
      EXPECT_NE(record.find("Path=" + (dir / "disk/roms/set").string() + "\n"), std::string::npos) << record;
    }
  });
}

// A file with two names in the item goes under both: the first name's going
// moves the file's change time, which is no change to what was copied.
TEST_F(ToTheHomeTrash, AFileWithTwoNamesInTheItemGoesUnderBoth) {
  OnTheDisk([&] {
    fs::create_hard_link(dir / "disk/roms/set/a.rom", dir / "disk/roms/set/sub/a2.rom");
    const Tree before = Items(dir / "disk/roms");
    PlatformResult trashed = MoveToTrash(dir / "disk/roms/set");
    ASSERT_TRUE(Done(trashed)) << trashed.error;
    EXPECT_EQ(HomeTrash("files"), Under(before, "set"));
    EXPECT_EQ(Items(dir / "disk/roms"), Without(before, "set"));
  });
}

// A put-back from a trash on another file system is a checked copy too: it
// stands whole before the trash's item and record go, and one that cannot be
// synced leaves the trash as it was.
TEST(PutBackFromTrashAt, AcrossFileSystemsComesBackByACheckedCopy) {
  testing::TempDir dir;
  std::string pattern = "/dev/shm/zentrova-test-XXXXXX";
  struct stat shm {
  }, here{};
  if (::mkdtemp(pattern.data()) == nullptr || ::stat(pattern.c_str(), &shm) != 0 ||
      ::stat(dir.path().c_str(), &here) != 0 || shm.st_dev == here.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const fs::path trash(pattern);
  struct Case {
    const char* what;
    const char* item;
    int (*sync)(int fd);
    bool back;
  };
  const Case cases[] = {
      {"a folder", "set", testing::CountedSync, true},
      {"a file", "file.rom", testing::CountedSync, true},
      {"a folder unsynced", "set", testing::FailedSyncOf<S_IFDIR>, false},
      {"a file whose new name is unsynced", "file.rom", testing::FailedSyncOf<S_IFDIR>, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(trash / "files");
    fs::remove_all(dir / "back");
    WriteItems(dir, "staged");
    fs::create_directories(trash / "files");
    fs::create_directories(trash / "info");
    fs::copy(dir / "staged", trash / "files", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(dir / "staged");
    const Tree before = Items(trash / "files");
    const fs::path record = trash / "info" / (std::string(c.item) + ".trashinfo");
    (void)WriteFileAtomically(record, "[Trash Info]\n");
    fs::create_directories(dir / "back");
    testing::ScopedSync sync(c.sync);
    const OwnedFd back_folder = OpenFolder(dir / "back");
    PlatformResult back = PutBackFromTrashAt({trash / "files" / c.item, record}, back_folder.get(), c.item);
    if (c.back) {
      EXPECT_TRUE(Done(back));
      EXPECT_EQ(Items(dir / "back"), Under(before, c.item));
      EXPECT_EQ(Items(trash / "files"), Without(before, c.item));
      EXPECT_FALSE(fs::exists(record));
    } else {
      EXPECT_TRUE(Refused(back));
      EXPECT_EQ(Items(dir / "back"), Tree{});
      EXPECT_EQ(Items(trash / "files"), before);
      EXPECT_TRUE(fs::exists(record));
    }
  }
  fs::remove_all(trash);
}

}  // namespace
}  // namespace zentrova::platform
