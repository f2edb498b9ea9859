#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/nameless_file.h"
#include "platform/platform_result_checks.h"
#include "platform/run_record_lines.h"
#include "support/fat_mount.h"
#include "support/forked_run.h"
#include "support/own_mounts.h"
#include "support/scoped_environment.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/stand_in_sync.h"
#include "support/temp_dir.h"
#include "support/trash_contents.h"

namespace zentrova::platform {
namespace {

size_t EntriesIn(const std::filesystem::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(AtomicFileWriter, ReplacesTheFileOnlyOnCommit) {
  testing::TempDir dir;
  auto target = dir.Write("Index", "old");
  {
    AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.ok());
    writer.Write(std::string(200000, 'x'));
    EXPECT_EQ(dir.Read("Index"), "old");  // nothing visible before the commit
  }                                       // abandoned
  EXPECT_EQ(dir.Read("Index"), "old");
  EXPECT_EQ(EntriesIn(dir.path()), 1u) << "the temporary file must not stay behind";

  AtomicFileWriter writer(target);
  writer.Write("new ");
  writer.Write(std::string(100000, 'y'));
  ASSERT_TRUE(Done(writer.Commit()));
  EXPECT_EQ(dir.Read("Index"), "new " + std::string(100000, 'y'));
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(AtomicFileWriter, FailsCleanlyInAMissingFolder) {
  testing::TempDir dir;
  EXPECT_TRUE(Refused(WriteFileAtomically(dir / "missing/file", "x")));
}

TEST(AtomicFileWriter, GivesTheRequestedPermissions) {
  testing::TempDir dir;
  ASSERT_TRUE(Done(WriteFileAtomically(dir / "tool", "#!/bin/sh\n", 0755)));
  struct stat st {};
  ASSERT_EQ(::stat((dir / "tool").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
}

TEST(AtomicFileWriter, KeepsAReplacedUserFileInTheTrashWhenAsked) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  dir.Write("mine.dat", "OLD");
  dir.Write("own.ini", "OLD");
  PlatformResult kept = WriteFileAtomically(dir / "mine.dat", "NEW", 0666, OldFile::kKeepInTrash);
  ASSERT_TRUE(Done(kept));
  EXPECT_TRUE(kept.keptOld);
  PlatformResult same = WriteFileAtomically(dir / "mine.dat", "NEW", 0666, OldFile::kKeepInTrash);
  ASSERT_TRUE(Done(same));
  EXPECT_FALSE(same.keptOld) << "the same bytes are left alone";
  ASSERT_TRUE(Done(WriteFileAtomically(dir / "own.ini", "NEW")));
  EXPECT_EQ(dir.Read("mine.dat"), "NEW");
  EXPECT_EQ(dir.Read("own.ini"), "NEW");
  EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), (std::map<std::string, std::string>{{"mine.dat", "OLD"}}));
}

TEST(ReadFileBytes, ReadsBytesAsTheyAre) {
  testing::TempDir dir;
  std::string bytes("a\r\nb\0c\xe0", 7);
  dir.Write("f", bytes);
  EXPECT_EQ(ReadFileBytes(dir / "f"), bytes);
  EXPECT_FALSE(ReadFileBytes(dir / "none").has_value());
  EXPECT_FALSE(ReadFileBytes(dir.path()).has_value());
}

// The size is asked before anything is read: a sparse file of 4 GiB past the
// limit is refused with EFBIG (reading it would take 4 GiB of memory).
TEST(ReadFileBytes, AFileLongerThanTheLimitIsRefusedUnread) {
  testing::TempDir dir;
  dir.Write("small", "1234");
  EXPECT_EQ(ReadFileBytes(dir / "small", 4), "1234");
  errno = 0;
  EXPECT_FALSE(ReadFileBytes(dir / "small", 3).has_value());
  EXPECT_EQ(errno, EFBIG);
  std::filesystem::path sparse = dir.Write("sparse", "x");
  std::filesystem::resize_file(sparse, uint64_t{4} << 30);
  errno = 0;
  EXPECT_FALSE(ReadFileBytes(sparse, uint64_t{1} << 20).has_value());
  EXPECT_EQ(errno, EFBIG);
}

}  // namespace
}  // namespace zentrova::platform

namespace zentrova::platform {
namespace {

TEST(AtomicFileWriter, AReplacedFileKeepsItsPermissions) {
  testing::TempDir dir;
  auto target = dir.Write("Zentrova.inf", "A=1\r\n");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(Done(WriteFileAtomically(target, "A=2\r\n")));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace zentrova::platform

namespace zentrova::platform {
namespace {

// Once the file has its name, the run's record holds nothing of it: a run killed
// while its writer still lives leaves no entry for a later run to act on.
TEST(AtomicFileWriter, ItsRecordItemIsDoneOnceTheFileHasItsName) {
  for (const OldFile old : {OldFile::kReplace, OldFile::kKeepInTrash}) {
    SCOPED_TRACE(old == OldFile::kReplace ? "replaced" : "kept in the trash");
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    dir.Write("roms/mame.ini", "OLD");  // this process's own record opens before the state folder moves
    testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
    ASSERT_TRUE(testing::RunKilled([&] {
      AtomicFileWriter writer(dir / "roms/mame.ini", 0666, old);
      writer.Write("NEW");
      if (!writer.Commit()) ::_exit(1);
      ::raise(SIGKILL);
    }));
    EXPECT_EQ(dir.Read("roms/mame.ini"), "NEW");
    size_t records = 0;
    for (const auto& record : std::filesystem::directory_iterator(dir / "state/zentrova")) {
      ++records;
      EXPECT_EQ(ReadRecordLines(ReadFileBytes(record.path()).value_or("")).pending.size(), 0u) << record.path();
    }
    EXPECT_EQ(records, 1u) << "the killed run's record";
  }
}

}  // namespace
}  // namespace zentrova::platform

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// The bytes of every trashed item of `trashes` whose path ends in `name`.
std::vector<std::string> TrashedAs(const std::vector<fs::path>& trashes, const std::string& name) {
  std::vector<std::string> found;
  for (const auto& [path, bytes] : testing::TrashedFiles(trashes)) {
    if (path.ends_with("/" + name)) found.push_back(bytes);
  }
  return found;
}

// How the writer is asked to write over an older file, as its callers ask.
struct WriteRoad {
  const char* what;
  WriteOptions options;
};
const WriteRoad kWriteRoads[] = {
    {"the program's own file, synced", {.old = OldFile::kReplace, .durability = Durability::kSyncOnCommit}},
    {"a user's file kept in the trash", {.old = OldFile::kKeepInTrash, .durability = Durability::kLeftToSystem}},
    {"an archive over an older one, synced",
     {.old = OldFile::kKeepInTrash,
      .durability = Durability::kSyncOnCommit,
      .namelessWhenNew = true,
      .namelessOverOld = true}},
};

// A FAT stick through FUSE keeps no permissions (fchmod says "Function not
// implemented"): a write over an older file there still takes its place, and
// keeps the older one in the trash when asked.
TEST(AtomicFileWriter, OnAFatStickAWriteOverAnOlderFileTakesItsPlace) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick");
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const std::vector<fs::path> trashes = {dir / "data/Trash", fat.UsersTrash()};
    int n = 0;
    for (const WriteRoad& road : kWriteRoads) {
      SCOPED_TRACE(road.what);
      const std::string name = "file" + std::to_string(n++) + ".dat";
      const fs::path target = dir.Write("stick/" + name, "OLD");
      AtomicFileWriter writer(target, road.options);
      writer.Write("NEW");
      const PlatformResult result = writer.Commit();
      ASSERT_TRUE(Done(result));
      EXPECT_EQ(dir.Read("stick/" + name), "NEW");
      const bool kept = road.options.old == OldFile::kKeepInTrash;
      EXPECT_EQ(result.keptOld, kept);
      EXPECT_EQ(TrashedAs(trashes, name), kept ? std::vector<std::string>{"OLD"} : std::vector<std::string>{});
    }
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir / "stick")) entries += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, std::size(kWriteRoads)) << "nothing of the runs stays beside the files";
  });
}

// A folder that cannot be synced once the file took its name leaves the file
// written: the result succeeds, keeps what went to the trash, and says in its
// note that the folder was not synced.
TEST(AtomicFileWriter, AFolderNotSyncedAfterTheNameWasTakenLeavesTheFileWritten) {
  for (const WriteRoad& road : kWriteRoads) {
    for (const bool namelessRefused : {false, true}) {
      if (namelessRefused && !road.options.namelessWhenNew) continue;
      SCOPED_TRACE(std::string(road.what) + (namelessRefused ? ", on a disk without nameless files" : ""));
      testing::TempDir dir;
      testing::ScopedTrash trash(dir / "data");
      const fs::path target = dir.Write("roms/file.dat", "OLD");
      PlatformResult result;
      std::string error;
      {
        testing::ScopedHook refused(test_seam::namelessRefused, namelessRefused);
        testing::ScopedSync failing(testing::FailedSyncOf<S_IFDIR>);
        AtomicFileWriter writer(target, road.options);
        writer.Write("NEW");
        result = writer.Commit();
        error = writer.error();
      }
      EXPECT_EQ(dir.Read("roms/file.dat"), "NEW");
      ASSERT_TRUE(Done(result));
      EXPECT_EQ(error, "");
      if (road.options.durability == Durability::kSyncOnCommit) {
        EXPECT_NE(result.note.find("wrote " + target.string() + ", but its folder cannot be synced"),
                  std::string::npos)
            << result.note;
      } else {
        EXPECT_EQ(result.note, "") << "a file left to the system asks for no sync";
      }
      const bool kept = road.options.old == OldFile::kKeepInTrash;
      EXPECT_EQ(result.keptOld, kept);
      std::map<std::string, std::string> trashed;
      if (kept) trashed.emplace("file.dat", "OLD");
      EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), trashed);
    }
  }
}

// Writes `bytes` at the name `name` of the open folder `folderFd` as another
// program would: made aside, then renamed over whatever stands there.
void PutIntruderAt(int folderFd, const std::string& name, const std::string& bytes) {
  const std::string aside = "intruder.part";
  const int fd = ::openat(folderFd, aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
  ASSERT_EQ(::renameat(folderFd, aside.c_str(), folderFd, name.c_str()), 0);
}

test_seam::WriterStep intrudeAt{};
std::string intrudedName;

void IntrudeAtStep(test_seam::WriterStep step, int folderFd, const std::string& name) {
  if (step != intrudeAt || !intrudedName.empty()) return;
  intrudedName = name;
  PutIntruderAt(folderFd, name, "INTRUDER");
}

// A road by which a write fails or is dropped after its file holds a name, and
// another program puts a file at that name meanwhile (at the writer's `step`).
struct IntrudedRoad {
  const char* what;
  test_seam::WriterStep step;
  bool targetMeanwhile;   // a file "OLD" appears at the target after the writer started
  int lateCloseError;     // the nameless file's close reports this
  bool fileSyncFails;     // the file's sync fails before it takes a name
  bool intruderAtTarget;  // the intruder takes the target's name, else the run's temporary one
};

// Runs `road` in a fresh folder: the intruder stays, and nothing of the run.
void ExpectTheIntruderStays(const IntrudedRoad& road) {
  SCOPED_TRACE(road.what);
  testing::TempDir dir;
  fs::create_directories(dir / "out");
  intrudeAt = road.step;
  intrudedName.clear();
  {
    testing::ScopedHook intrude(test_seam::atWriterStep, &IntrudeAtStep);
    testing::ScopedHook lateError(test_seam::namelessCloseError, road.lateCloseError);
    testing::ScopedSync sync(road.fileSyncFails ? testing::FailedSyncOf<S_IFREG> : testing::CountedSync);
    const bool nameless = road.step == test_seam::WriterStep::kNamelessLinked;
    AtomicFileWriter writer(dir / "out/file.dat", WriteOptions{.namelessWhenNew = nameless});
    writer.Write("NEW");
    if (road.targetMeanwhile) dir.Write("out/file.dat", "OLD");
    if (road.lateCloseError != 0 || road.fileSyncFails) {
      EXPECT_TRUE(Refused(writer.Commit()));
    }
  }  // abandoned, where nothing failed before
  ASSERT_FALSE(intrudedName.empty()) << "the step was not reached";
  EXPECT_EQ(intrudedName == "file.dat", road.intruderAtTarget) << intrudedName;
  std::map<std::string, std::string> expected{{intrudedName, "INTRUDER"}};
  if (road.targetMeanwhile) expected.emplace("file.dat", "OLD");
  EXPECT_EQ(testing::FilesUnder(dir / "out"), expected) << "the intruder stays, and nothing of the run";
}

// A close that reports a late write error after the nameless file took the
// target's name removes it only while the name still holds it: a file another
// program put there meanwhile stays.
TEST(AtomicFileWriter, ALateWriteErrorNeverRemovesAFileThatTookTheTargetsNameMeanwhile) {
  ExpectTheIntruderStays({"a late write error after the nameless file took the target's name",
                          test_seam::WriterStep::kNamelessLinked, false, EIO, false, true});
}

// An abandoned write removes its temporary only while the temporary's name still
// holds it, whatever made it abandon the write.
TEST(AtomicFileWriter, AnAbandonedWriteNeverRemovesAFileThatTookItsTemporaryNameMeanwhile) {
  const IntrudedRoad roads[] = {
      {"a late write error after the nameless file took a temporary name", test_seam::WriterStep::kNamelessLinked,
       true, EIO, false, false},
      {"a file sync that fails", test_seam::WriterStep::kAbandoning, false, 0, true, false},
      {"a write abandoned by its caller", test_seam::WriterStep::kAbandoning, false, 0, false, false},
  };
  for (const IntrudedRoad& road : roads) ExpectTheIntruderStays(road);
}

}  // namespace
}  // namespace zentrova::platform
