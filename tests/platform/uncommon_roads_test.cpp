// The roads a user meets only after an error or on some file systems: a write
// error that close reports late, a disk that makes no nameless files, a system
// without /proc, a folder that refuses a name, a file changed while compared.
// On each, nothing a user has is lost, and the result says where things are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "platform/folder_listing.h"
#include "platform/nameless_file.h"
#include "platform/owned_fd.h"
#include "platform/place_seam.h"
#include "platform/platform_result_checks.h"
#include "platform/temporary_name.h"
#include "support/forked_run.h"
#include "support/own_mounts.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "support/without_file_overrides.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
using test_seam::PlaceStep;

ino_t InodeOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

size_t EntriesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Writes `bytes` as the file `path`, without any code under test.
void WriteRaw(const fs::path& path, const std::string& bytes) {
  OwnedFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  ASSERT_TRUE(fd) << path;
  ASSERT_EQ(::write(fd.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Where a file appears at the target, and at which step: once the old one is in
// the trash, or in place of the run's own file once that took the name.
fs::path intruderAt;
PlaceStep intrudeStep = PlaceStep::kOldTrashed;

void IntrudeOnce(PlaceStep step) {
  if (step != intrudeStep || intruderAt.empty()) return;
  fs::remove(intruderAt);
  WriteRaw(intruderAt, "INTRUDER");
  intruderAt.clear();
}

// A copy or a kept-old write of "NEW" to dst/x.zip, as `road` names it. The old
// file `old` (none when null) is put at the target before the copy, or after the
// writer made its nameless file; `oldInode` learns its inode.
PlatformResult WriteNew(const std::string& road, const testing::TempDir& dir, const char* old, ino_t& oldInode) {
  const fs::path target = dir / "dst/x.zip";
  auto putOld = [&] {
    if (old) WriteRaw(target, old);
    oldInode = InodeOf(target);
  };
  if (road == "copy") {
    const fs::path source = dir.Write("src/x.zip", "NEW");
    putOld();
    return CopyItem(source, target);
  }
  AtomicFileWriter writer(target, WriteOptions{.old = OldFile::kKeepInTrash, .namelessWhenNew = true});
  writer.Write("NEW");
  putOld();
  return writer.Commit();
}

// A close that reports a write error after the nameless file took its name
// (as a network file system does) takes back only what the run made: the user's
// file with the same bytes stays, a different one comes back from the trash, a
// file that took the name from the run's own stays, and what stays in the trash
// is said.
TEST(LateWriteError, TakesBackOnlyWhatTheRunMade) {
  struct Case {
    const char* old;  // what stood at the target; null: nothing
    bool intruder;    // a file appears at the target, at the step below
    const char* after;
    std::map<std::string, std::string> trashed;
    PlaceStep step = PlaceStep::kOldTrashed;
  };
  const Case cases[] = {
      {nullptr, false, nullptr, {}},
      {"NEW", false, "NEW", {}},
      {"OLD", false, "OLD", {}},
      {"OLD", true, "INTRUDER", {{"x.zip", "OLD"}}},
      {nullptr, true, "INTRUDER", {}, PlaceStep::kNamed},
      {"OLD", true, "INTRUDER", {{"x.zip", "OLD"}}, PlaceStep::kNamed},
  };
  for (const std::string road : {"copy", "write"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(road + " onto " + (c.old ? c.old : "a free name") +
                   (!c.intruder                        ? ""
                    : c.step == PlaceStep::kOldTrashed ? ", name taken again"
                                                       : ", the new file replaced"));
      testing::TempDir dir;
      testing::ScopedTrash trash(dir / "data");
      fs::create_directories(dir / "dst");
      intruderAt = c.intruder ? dir / "dst/x.zip" : fs::path();
      intrudeStep = c.step;
      PlatformResult result;
      ino_t old = 0;
      {
        testing::ScopedHook lateError(test_seam::namelessCloseError, EIO);
        testing::ScopedHook intrude(test_seam::atPlaceStep, &IntrudeOnce);
        result = WriteNew(road, dir, c.old, old);
      }
      EXPECT_TRUE(intruderAt.empty()) << "the step is never reached";
      EXPECT_TRUE(Refused(result));
      EXPECT_NE(result.error.find("Input/output error"), std::string::npos) << result.error;
      EXPECT_EQ(result.keptOld, !c.trashed.empty()) << "keptOld says what stays in the trash";
      if (c.after) {
        EXPECT_EQ(dir.Read("dst/x.zip"), c.after);
      } else {
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "dst/x.zip"))) << "no broken copy stays";
      }
      if (c.old && !c.intruder) {
        EXPECT_EQ(InodeOf(dir / "dst/x.zip"), old) << "the user's own file";
      }
      EXPECT_EQ(EntriesIn(dir / "dst"), c.after ? 1u : 0u) << "nothing of the run stays";
      EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), c.trashed);
    }
  }
}

// The name a part file of `target` gets after `taken`, one of TemporaryName's.
std::string NextPartName(const std::string& taken) {
  const size_t serial = taken.rfind('-') + 1;
  return taken.substr(0, serial) + std::to_string(std::stoul(taken.substr(serial)) + 1);
}

// A disk without nameless files (FAT, some FUSE): a user's file that carries the
// next part name is passed over, never taken for the run's own.
TEST(WithoutNamelessFiles, AUsersFileNamedLikeThePartStaysAndTheCopyIsMade) {
  for (const bool intoOpenFolder : {false, true}) {
    SCOPED_TRACE(intoOpenFolder ? "CopyFileInto" : "CopyItem");
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    const fs::path source = dir.Write("src/g.rom", "ROM");
    fs::create_directories(dir / "dst");
    testing::ScopedHook refused(test_seam::namelessRefused, true);
    const std::string users = NextPartName(TemporaryName("g.rom", TemporaryKind::kPart));
    WriteRaw(dir / "dst" / users, "USER'S");
    PlatformResult copied;
    if (intoOpenFolder) {
      OwnedFd folder(::open((dir / "dst").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      copied = CopyFileInto(source, {folder.get(), "g.rom", dir / "dst/g.rom"});
    } else {
      copied = CopyItem(source, dir / "dst/g.rom");
    }
    ASSERT_TRUE(Done(copied));
    EXPECT_EQ(dir.Read("dst/g.rom"), "ROM");
    EXPECT_EQ(dir.Read("dst/" + users), "USER'S");
    EXPECT_EQ(EntriesIn(dir / "dst"), 2u) << "no part stays behind";
  }
}

// Where /proc is not mounted (a container, a chroot): a copy takes the named
// road, and an old file at the target still goes to the trash, recorded where
// it stood.
TEST(WithoutProc, CopiesOntoAFreeAndATakenNameAndKeepsTheOldFile) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  const fs::path source = dir.Write("src/x.zip", "NEW");
  dir.Write("dst/taken.zip", "OLD");
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
    if (::mount("tmpfs", "/proc", "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "/proc cannot be covered here";
    ASSERT_FALSE(fs::exists("/proc/self")) << "an empty /proc";

    for (const fs::path& folder : {dir / "dst", dir / "disk"}) {
      OwnedFd open(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      EXPECT_EQ(PathOfOpenFolder(open.get()), fs::canonical(folder)) << "found by climbing, across a mount";
    }
    ASSERT_TRUE(Done(CopyItem(source, dir / "dst/free.zip")));
    PlatformResult over = CopyItem(source, dir / "dst/taken.zip");
    ASSERT_TRUE(Done(over));
    EXPECT_TRUE(over.keptOld);
    AtomicFileWriter writer(dir / "disk/page.html", WriteOptions{.namelessWhenNew = true});
    writer.Write("PAGE");
    ASSERT_TRUE(Done(writer.Commit()));
    EXPECT_EQ(dir.Read("dst/free.zip"), "NEW");
    EXPECT_EQ(dir.Read("dst/taken.zip"), "NEW");
    EXPECT_EQ(dir.Read("disk/page.html"), "PAGE");
    EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"),
              (std::map<std::string, std::string>{{"taken.zip", "OLD"}}));
    const std::string record = dir.Read("data/Trash/info/taken.zip.trashinfo");
    EXPECT_NE(record.find("Path=" + (fs::canonical(dir.path()) / "dst/taken.zip").string() + "\n"), std::string::npos)
        << record;
    EXPECT_EQ(EntriesIn(dir / "dst"), 2u) << "no part stays behind";
  });
}

// A move that the file system refuses names the folder that refused: the one it
// leaves, or the one it goes into. Nothing moves.
TEST(RefusedName, TheFolderThatRefusesIsNamed) {
  for (const std::string locked : {"from", "to"}) {
    SCOPED_TRACE("a read-only " + locked);
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    dir.Write("from/x.zip", "ROM");
    fs::create_directories(dir / "to");
    fs::permissions(dir / locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(testing::RunToItsEnd([&] {
      if (!testing::DropFileAccessOverrides()) std::exit(2);
      PlatformResult moved = MoveItem(dir / "from/x.zip", dir / "to/x.zip");
      EXPECT_TRUE(Refused(moved));
      EXPECT_NE(moved.error.find("cannot write into " + (dir / locked).string() + ": Permission denied"),
                std::string::npos)
          << moved.error;
      std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }));
    EXPECT_EQ(dir.Read("from/x.zip"), "ROM");
    EXPECT_FALSE(fs::exists(dir / "to/x.zip"));
  }
}

// The file whose time changes at the comparison step, and its new time.
fs::path touchedAt;

void TouchWhenCompared(PlaceStep step) {
  if (step != PlaceStep::kCompared || touchedAt.empty()) return;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  (void)::utimensat(AT_FDCWD, touchedAt.c_str(), times, AT_SYMLINK_NOFOLLOW);
  touchedAt.clear();
}

// A move onto a file with the same bytes drops the source's name only while
// neither file changed since they were compared: a file changed meanwhile is a
// different file, and nothing of either is lost.
TEST(MoveOntoTheSameBytes, AFileChangedSinceTheComparisonIsNotDropped) {
  for (const std::string changed : {"from", "to"}) {
    SCOPED_TRACE("the " + changed + " file changes");
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    const ino_t source = InodeOf(dir.Write("from/x.zip", "ROM"));
    const ino_t old = InodeOf(dir.Write("to/x.zip", "ROM"));
    touchedAt = dir / changed / "x.zip";
    PlatformResult moved;
    {
      testing::ScopedHook hook(test_seam::atPlaceStep, &TouchWhenCompared);
      moved = MoveItem(dir / "from/x.zip", dir / "to/x.zip");
    }
    EXPECT_TRUE(touchedAt.empty()) << "the step is never reached";
    EXPECT_TRUE(InodeOf(dir / "from/x.zip") == source || InodeOf(dir / "to/x.zip") == source)
        << "the source stands at its place or at the target";
    EXPECT_TRUE(InodeOf(dir / "to/x.zip") == old || InodeOf(dir / "data/Trash/files/x.zip") == old)
        << "the old file stands at the target or in the trash";
    EXPECT_TRUE(!moved || moved.keptOld) << "the move never says it dropped an equal file";
  }
}

}  // namespace
}  // namespace zentrova::platform
