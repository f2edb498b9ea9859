// Which trash takes an item, and that it never loses one: a trash folder another
// user could read or steer is never used, an earlier item is never replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform_result_checks.h"
#include "platform/trash.h"
#include "platform/trash_test_support.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kSomeoneElse = 54321;  // no user of the test machine

std::string Uid() { return std::to_string(::getuid()); }

// Unmounts a disk of the test's own when it goes, before its folder goes, so
// that the folder goes whole.
struct UnmountedAtEnd {
  fs::path at;
  ~UnmountedAtEnd() { ::umount2(at.c_str(), MNT_DETACH); }
};

TEST(TrashFolder, UsesOnlyATopTrashThatIsThisUsersOwn) {
  struct Case {
    const char* what;
    // False when this user cannot set the case up: only root gives a file to another user.
    std::function<bool(const fs::path& disk)> prepare;
    std::string trashFolder;  // relative to the disk; empty: the home trash, by copy
  };
  const std::string own = ".Trash-" + Uid();
  const Case cases[] = {
      {"nothing there yet", [](const fs::path&) { return true; }, own},
      {"a shared .Trash with the sticky bit",
       [](const fs::path& disk) {
         fs::create_directory(disk / ".Trash");
         return ::chmod((disk / ".Trash").c_str(), 01777) == 0;
       },
       ".Trash/" + Uid()},
      {"a shared .Trash without the sticky bit",
       [](const fs::path& disk) {
         fs::create_directory(disk / ".Trash");
         return ::chmod((disk / ".Trash").c_str(), 0777) == 0;
       },
       own},
      {"a shared .Trash that is a link to a sticky folder",
       [](const fs::path& disk) {
         fs::create_directory(disk / "sticky");
         ::chmod((disk / "sticky").c_str(), 01777);
         fs::create_directory_symlink(disk / "sticky", disk / ".Trash");
         return true;
       },
       own},
      {"the user's folder in .Trash belongs to someone else",
       [](const fs::path& disk) {
         fs::create_directories(disk / ".Trash" / Uid());
         ::chmod((disk / ".Trash").c_str(), 01777);
         return ::chown((disk / ".Trash" / Uid()).c_str(), kSomeoneElse, kSomeoneElse) == 0;
       },
       own},
      {"its own trash is a link to another user's folder",
       [own](const fs::path& disk) {
         fs::create_directory(disk / "theirs");
         ::chmod((disk / "theirs").c_str(), 0700);
         fs::create_directory_symlink(disk / "theirs", disk / own);
         return true;
       },
       ""},
      {"its own trash was made by someone else",
       [own](const fs::path& disk) {
         fs::create_directory(disk / own);
         ::chmod((disk / own).c_str(), 0777);
         return ::chown((disk / own).c_str(), kSomeoneElse, kSomeoneElse) == 0;
       },
       ""},
      {"its own trash is open to everyone",
       [own](const fs::path& disk) {
         fs::create_directory(disk / own);
         return ::chmod((disk / own).c_str(), 0777) == 0;
       },
       ""},
  };
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    int n = 0;
    for (const Case& c : cases) {
      testing::TempDir dir;
      testing::ScopedTrash trash(dir / "data");
      const fs::path disk = dir / ("disk" + std::to_string(n++));
      ASSERT_TRUE(mounts.NewDisk(disk)) << c.what;
      const UnmountedAtEnd unmount{disk};
      if (!c.prepare(disk)) {
        std::printf("%s: left out, this user cannot give a file to another user\n", c.what);
        continue;
      }
      fs::path item = dir.Write(fs::relative(disk / "roms/pacman.zip", dir.path()).string(), "rom");
      PlatformResult trashed = MoveToTrash(item);
      ASSERT_TRUE(Done(trashed)) << c.what;
      EXPECT_FALSE(fs::exists(item)) << c.what;
      fs::path folder = c.trashFolder.empty() ? dir / "data/Trash" : disk / c.trashFolder;
      EXPECT_EQ(ReadFileBytes(folder / "files/pacman.zip").value_or("<missing>"), "rom") << c.what;
      std::string record = ReadFileBytes(folder / "info/pacman.zip.trashinfo").value_or("");
      EXPECT_NE(record.find("Path=" + item.string() + "\n"), std::string::npos) << c.what << ": " << record;
      EXPECT_EQ(trashed.note.empty(), !c.trashFolder.empty()) << c.what << ": " << trashed.note;
      struct stat st {};
      if (!c.trashFolder.empty() && ::lstat((disk / c.trashFolder).c_str(), &st) == 0) {
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what;
        EXPECT_EQ(st.st_uid, ::getuid()) << c.what;
      }
      if (c.trashFolder.empty() && ::lstat((disk / own).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        EXPECT_EQ(st.st_mode & 0777, 0777u) << c.what << ": a refused trash keeps the mode it had";
      }
      for (const char* decoy : {"theirs", "sticky"}) {
        EXPECT_TRUE(testing::FilesUnder(disk / decoy).empty()) << c.what << ": something went into " << decoy;
      }
    }
  });
}

// Everything below `disk` whose path there starts with ".Trash", relative to it.
std::vector<std::string> TrashFoldersOn(const fs::path& disk) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(disk, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string relative = fs::relative(it->path(), disk).string();
    if (relative.starts_with(".Trash")) found.push_back(relative);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A trash folder this call made and then could not use (its disk, which keeps
// modes, had no room left for what goes inside) does not stay behind, nor does
// one made for an item that then could not go in (room for the folders, none
// for the record): one that stood there before stays. With no room for its
// folders, the item goes to the home trash; with no room for its record, it
// stays where it is.
TEST(TrashFolder, ATrashFolderMadeForNothingDoesNotStay) {
  const std::string own = ".Trash-" + Uid();
  struct Case {
    const char* what;
    bool standing;  // an empty trash folder of the user's, with files/ and info/ when `whole`, stands there before
    bool whole;
    int room;  // folders or files the disk has room for when the item goes
    bool toHomeTrash;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"room for the trash folder alone", false, false, 1, true, {}},
      {"room for the trash folder and its files/", false, false, 2, true, {}},
      {"an empty trash folder stood there, room for its files/", true, false, 1, true, {own}},
      {"room for the trash folder, its files/ and info/, none for the record", false, false, 3, false, {}},
      {"an empty trash folder stood there, room for its files/ and info/ alone", true, false, 2, false, {own}},
      {"a whole trash stood there, no room for the record", true, true, 0, false, {own, own + "/files", own + "/info"}},
  };
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      testing::TempDir dir;
      testing::ScopedTrash trash(dir / "data");
      const fs::path disk = dir / "disk";
      ASSERT_TRUE(mounts.NewDisk(disk, "size=1m,nr_inodes=64,mode=0755"));
      const UnmountedAtEnd unmount{disk};
      const fs::path item = dir.Write("disk/roms/pacman.zip", "rom");
      if (c.standing) {
        ASSERT_EQ(::mkdir((disk / own).c_str(), 0700), 0);
      }
      if (c.whole) {
        ASSERT_EQ(::mkdir((disk / own / "files").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir((disk / own / "info").c_str(), 0700), 0);
      }
      int fillers = 0;
      while (::mkdir((disk / ("filler" + std::to_string(fillers))).c_str(), 0700) == 0) ++fillers;
      ASSERT_EQ(errno, ENOSPC);
      for (int i = 0; i < c.room; ++i) {
        ASSERT_EQ(::rmdir((disk / ("filler" + std::to_string(i))).c_str()), 0);
      }
      PlatformResult trashed = MoveToTrash(item);
      if (c.toHomeTrash) {
        ASSERT_TRUE(Done(trashed));
        EXPECT_NE(trashed.note, "");
        EXPECT_EQ(dir.Read("data/Trash/files/pacman.zip"), "rom");
      } else {
        ASSERT_TRUE(Refused(trashed));
        EXPECT_EQ(trashed.failure.kind, FailureKind::TrashRecord) << trashed.error;
        EXPECT_EQ(trashed.failure.err, ENOSPC) << trashed.error;
        EXPECT_EQ(dir.Read("disk/roms/pacman.zip"), "rom");
        EXPECT_FALSE(fs::exists(dir / "data/Trash")) << "the item went to the home trash";
      }
      EXPECT_EQ(TrashFoldersOn(disk), c.left);
    }
  });
}

TEST(TrashFolder, TheHomeTrashIsMadePrivate) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  ASSERT_TRUE(Done(MoveToTrash(dir.Write("a.zip", "a"))));
  for (const char* folder : {"data/Trash", "data/Trash/files", "data/Trash/info"}) {
    struct stat st {};
    ASSERT_EQ(::lstat((dir / folder).c_str(), &st), 0) << folder;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
}

TEST(TrashFolder, NeverReplacesAnEarlierItemEvenOneWithoutItsRecord) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  dir.Write("data/Trash/files/a.rom", "earlier, its record lost");
  dir.Write("data/Trash/info/b.rom.trashinfo", "[Trash Info]\nPath=/elsewhere/b.rom\n");
  ASSERT_TRUE(Done(MoveToTrash(dir.Write("roms/a.rom", "new a"))));
  ASSERT_TRUE(Done(MoveToTrash(dir.Write("roms/b.rom", "new b"))));
  EXPECT_EQ(dir.Read("data/Trash/files/a.rom"), "earlier, its record lost");
  EXPECT_EQ(dir.Read("data/Trash/files/a.rom.1"), "new a");
  EXPECT_EQ(dir.Read("data/Trash/files/b.rom.1"), "new b");
  EXPECT_NE(dir.Read("data/Trash/info/a.rom.1.trashinfo").find("/roms/a.rom\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "data/Trash/info/a.rom.trashinfo")) << "no record for an item that is not there";
}

TEST(TrashFolder, AFullDiskIsNamedAsTheCauseOfAFailedRecord) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
    fs::path item = dir.Write("disk/a.zip", "a");
    fs::create_directories(dir / ("disk/.Trash-" + Uid()) / "info");  // the trash stands; only bytes are short
    fs::create_directories(dir / ("disk/.Trash-" + Uid()) / "files");
    ::chmod((dir / ("disk/.Trash-" + Uid())).c_str(), 0700);
    int fill = ::open((dir / "disk/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fill, 0);
    std::string block(1 << 16, 'x');
    while (::write(fill, block.data(), block.size()) > 0) {}
    while (::write(fill, block.data(), 1) > 0) {}
    ::close(fill);
    PlatformResult trashed = MoveToTrash(item);
    EXPECT_TRUE(Refused(trashed));
    EXPECT_NE(trashed.error.find(std::strerror(ENOSPC)), std::string::npos) << trashed.error;
    EXPECT_EQ(dir.Read("disk/a.zip"), "a");
  });
}

// Why no trash can take an item is a kind with its values, each trash's own:
// the window words it in the interface's language.
TEST(TrashFolder, WhyNoTrashCanTakeAnItemIsAKindWithItsValues) {
  const auto kind = [](FailureKind k, const fs::path& path) {
    return PlatformFailure{k, path.string(), {}, 0, {}, {}, {}};
  };
  {
    // The item's disk is the home trash's, and the home trash is a link.
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(dir / "data");
    fs::create_directory_symlink(dir / "elsewhere", dir / "data/Trash");
    const fs::path item = dir.Write("roms/pacman.zip", "rom");
    PlatformResult trashed = MoveToTrash(item);
    ASSERT_TRUE(Refused(trashed));
    PlatformFailure expected = kind(FailureKind::NoTrashFolder, item);
    expected.inner.push_back(kind(FailureKind::NotAFolder, dir / "data/Trash"));
    EXPECT_EQ(trashed.failure, expected) << trashed.error;
    EXPECT_EQ(trashed.error, "cannot delete " + item.string() + ": no trash folder can be used (" +
                                 (dir / "data/Trash").string() + " is not a folder (a link or a file stands there))");
    EXPECT_EQ(dir.Read("roms/pacman.zip"), "rom");
  }
  // Another disk whose trash is open to others, and the home trash a file.
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
    const fs::path own = dir / ("disk/.Trash-" + Uid());
    fs::create_directory(own);
    ASSERT_EQ(::chmod(own.c_str(), 0777), 0);
    dir.Write("data/Trash", "a file");
    const fs::path item = dir.Write("disk/roms/pacman.zip", "rom");
    PlatformResult trashed = MoveToTrash(item);
    ASSERT_TRUE(Refused(trashed));
    PlatformFailure reasons = kind(FailureKind::WritableByOthers, own);
    reasons.also.push_back(kind(FailureKind::NotAFolder, dir / "data/Trash"));
    PlatformFailure expected = kind(FailureKind::NoTrashTakesIt, item);
    expected.inner.push_back(reasons);
    EXPECT_EQ(trashed.failure, expected) << trashed.error;
    EXPECT_EQ(dir.Read("disk/roms/pacman.zip"), "rom");
  });
}

}  // namespace
}  // namespace zentrova::platform
