// What a run leaves when it is killed, cleared by a later run through the
// killed run's record, and nothing else: not a user's file that only looks like
// a temporary, not a live run's work, not an item that took a recorded name.
#include "platform/run_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/checked_copy.h"
#include "platform/file_identity.h"
#include "platform/file_operations.h"
#include "platform/mount_id.h"
#include "platform/nameless_file.h"
#include "platform/owned_fd.h"
#include "platform/place_seam.h"
#include "platform/platform_result_checks.h"
#include "platform/recorded_file.h"
#include "platform/recorded_folder.h"
#include "platform/run_record_lines.h"
#include "platform/run_record_sweep.h"
#include "platform/temporary_name.h"
#include "platform/trash.h"
#include "platform/tree_removal.h"
#include "support/disk_uuid_links.h"
#include "support/fat_mount.h"
#include "support/forked_run.h"
#include "support/own_mounts.h"
#include "support/pid_namespace_run.h"
#include "support/scoped_environment.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "support/without_file_overrides.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// Records the temporary at `item`, which already stands, as a run records what
// it makes: entered, then known by its device and inode.
RecordedItem RecordStanding(const fs::path& item) {
  RecordedItem recorded = RecordMaking(item);
  struct stat st {};
  if (::lstat(item.c_str(), &st) == 0) (void)recorded.Made(st);
  return recorded;
}

// Puts `item` back at `target` as a failed replacement does: into the target's
// open folder.
PlatformResult PutBackAt(const TrashedItem& item, const fs::path& target) {
  const OwnedFd folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return PutBackFromTrashAt(item, folder.get(), target.filename().string());
}

// Written straight, not through the program's writer.
void Plant(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The names in `folder` that start with a dot.
std::vector<std::string> HiddenNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name[0] == '.') names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A test's own run records folder and trash. This process's own record opens
// before the records folder moves, so that only the test's children keep
// records in it.
class RunRecordTest : public ::testing::Test {
 protected:
  RunRecordTest() {
    (void)dir.Write("first-write-of-this-process", "");
    state.emplace("XDG_STATE_HOME", (dir / "state").string());
    fs::create_directories(Roms());
    fs::create_directories(dir / "elsewhere");
  }

  fs::path Roms() const { return dir / "roms"; }
  fs::path Records() const { return dir / "state/zentrova"; }
  // The record files of the test's runs.
  std::vector<fs::path> RecordFiles() const {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(Records(), ec), end; !ec && it != end; it.increment(ec)) {
      files.push_back(it->path());
    }
    return files;
  }
  // The record file of the run with process id `pid`.
  fs::path RecordOf(pid_t pid) const {
    for (const fs::path& file : RecordFiles()) {
      if (file.filename().string().starts_with(std::to_string(pid) + "-")) return file;
    }
    return {};
  }

  // Each work that makes a recorded temporary, from dir/in into Roms(), and
  // the kind of failure it says when the record refuses that temporary.
  struct TemporaryWork {
    const char* what;
    std::function<PlatformResult()> work;
    FailureKind kind = FailureKind::TemporaryNotRecorded;
  };
  std::vector<TemporaryWork> TemporaryWorks() const {
    return {
        {"the writer's temporary", [&] { return WriteFileAtomically(Roms() / "game.lst", "a list"); }},
        {"a file copy's part on the named road",
         [&] {
           testing::ScopedHook refused(test_seam::namelessRefused, true);
           return CopyItem(dir / "in/snap.png", Roms() / "snap.png");
         }},
        {"a move's checked copy, a folder", [&] { return MoveItemByCopy(dir / "in/set", Roms() / "set"); }},
        {"a move's checked copy, a file", [&] { return MoveItemByCopy(dir / "in/snap.png", Roms() / "snap.png"); }},
        {"a work folder",
         [&] {
           RecordedItem record;
           if (!MakeRecordedWorkFolder(Roms(), record).empty()) return PlatformResult::Success();
           return ErrnoFailure(FailureKind::Create, Roms().string(), errno);  // it says why by errno alone
         },
         FailureKind::Create},
    };
  }

  testing::TempDir dir;
  testing::ScopedTrash trash{dir / "data"};
  std::optional<testing::ScopedEnvironment> state;
};

TEST_F(RunRecordTest, AUsersFilesNamedLikeTemporariesAreNeverTouched) {
  const std::map<std::string, std::string> users = {
      {".notes.txt.tmp-4000000-0a1b2c3d-0", "my notes"},
      {".photos.part-4000001-7/cat.jpg", "a cat"},
      {".thesis.old-4000002-0/thesis.tex", "chapter one"},
      {".new.rom.part-4000003-1", "looks like a copy of new.rom"},
  };
  for (const auto& [name, bytes] : users) Plant(Roms() / name, bytes);
  Plant(dir / "in/new.rom", "NEW");
  Plant(dir / "in/moved.rom", "MOVED");
  ASSERT_TRUE(testing::RunToItsEnd([&] {
    (void)CopyItem(dir / "in/new.rom", Roms() / "new.rom");
    (void)MoveItem(dir / "in/moved.rom", Roms() / "moved.rom");
    (void)WriteFileAtomically(Roms() / "index.dat", "INDEX");
  }));
  (void)ClearFinishedRuns();
  std::map<std::string, std::string> expected = users;
  expected["new.rom"] = "NEW";
  expected["moved.rom"] = "MOVED";
  expected["index.dat"] = "INDEX";
  EXPECT_EQ(testing::FilesUnder(Roms()), expected);
  EXPECT_TRUE(testing::FilesUnder(dir / "data").empty()) << "nothing of the user's went to the trash";
  EXPECT_TRUE(RecordFiles().empty()) << "a run that ended leaves no record";
}

TEST_F(RunRecordTest, AKilledRunsItemsAreClearedOrGivenBackByTheNextRunAsItStarts) {
  struct Case {
    const char* next;
    bool onItsOwnThread;  // as a program with a window clears, else as Plico does
  } cases[] = {{"window-program", true}, {"plico", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    const fs::path roms = Roms() / c.next;
    Plant(roms / "thesis/thesis.tex", "chapter one");
    Plant(roms / "photos/cat.jpg", "a cat");
    Plant(roms / "in/set/a.rom", "A");
    ASSERT_TRUE(testing::RunKilled([&] {
      AtomicFileWriter writer(roms / "game.lst");
      writer.Write("half a list");
      RecordedItem thesis = RecordSetAside(roms / "thesis", roms / ".thesis.old-1-0a1b2c3d-0");
      fs::rename(roms / "thesis", roms / ".thesis.old-1-0a1b2c3d-0");
      RecordedItem photos = RecordSetAside(roms / "photos", roms / ".photos.old-1-0a1b2c3d-1");
      fs::rename(roms / "photos", roms / ".photos.old-1-0a1b2c3d-1");
      Plant(roms / "photos", "new photos in its place");
      test_seam::beforeCheckedCopyCompared = [](const ItemAt&) { ::raise(SIGKILL); };
      (void)MoveItemByCopy(roms / "in/set", roms / "set");
    }));
    ASSERT_EQ(HiddenNames(roms).size(), 4u) << "a file being written, two items set aside, a copy";
    // A run's first record is no time to clear: it may be deep in a task.
    ASSERT_TRUE(testing::RunToItsEnd([&] { (void)WriteFileAtomically(dir / "elsewhere/settings.ini", "x"); }));
    ASSERT_EQ(HiddenNames(roms).size(), 4u) << "cleared by the first record of the next run";

    SweptRuns swept;
    if (c.onItsOwnThread) {
      FinishedRunsClearing clearing;
      swept = clearing.Wait();
    } else {
      swept = ClearFinishedRuns();
    }
    EXPECT_EQ(swept.records, 1);
    EXPECT_EQ(swept.removed, 2);
    EXPECT_EQ(swept.restored, 1);
    EXPECT_EQ(swept.trashed, 1);
    EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
    EXPECT_EQ(testing::FilesUnder(roms),
              (std::map<std::string, std::string>{
                  {"in/set/a.rom", "A"}, {"photos", "new photos in its place"}, {"thesis/thesis.tex", "chapter one"}}));
    EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"),
              (std::map<std::string, std::string>{{"photos/cat.jpg", "a cat"}}));
    EXPECT_NE(dir.Read("data/Trash/info/photos.trashinfo").find("\nPath=" + (roms / "photos").string() + "\n"),
              std::string::npos)
        << "trashed under the name it had, never its aside name: " << dir.Read("data/Trash/info/photos.trashinfo");
    EXPECT_TRUE(RecordFiles().empty());
    fs::remove_all(dir / "data");
  }
}

// A run killed in the instant after it made a temporary and before the record
// has the temporary's device and inode leaves it to the next run all the same:
// the record named it before it was made.
TEST_F(RunRecordTest, ATemporaryKilledAsItIsMadeIsClearedByTheNextRun) {
  struct Case {
    const char* what;
    const char* made;  // the kind of name the temporary has
    bool nameless;     // the disk could give the file no name of its own (FAT, no /proc)
    std::function<void(const fs::path& in)> work;
  };
  const Case cases[] = {
      {"a move across disks: the checked copy's part file", ".part-", false,
       [&](const fs::path& in) { (void)MoveItemByCopy(in / "snap.png", Roms() / "snap.png"); }},
      {"a folder copy: its part folder", ".part-", false,
       [&](const fs::path& in) { (void)CopyItem(in / "set", Roms() / "set"); }},
      {"a file copy on the named road", ".part-", true,
       [&](const fs::path& in) { (void)CopyItem(in / "snap.png", Roms() / "snap.png"); }},
      {"the writer's temporary on the named road, as Plico writes an archive", ".tmp-", true,
       [&](const fs::path&) {
         AtomicFileWriter writer(Roms() / "pacman.zip", WriteOptions{.namelessWhenNew = true});
         writer.Write("PK");
       }},
      {"the writer's temporary", ".tmp-", false,
       [&](const fs::path&) {
         AtomicFileWriter writer(Roms() / "game.lst");
         writer.Write("half a list");
       }},
  };
  Plant(Roms() / "notes.txt", "my notes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path in = dir / "in";
    Plant(in / "snap.png", "a snap");
    Plant(in / "set/a.rom", "A");
    ASSERT_TRUE(testing::RunKilled([&] {
      test_seam::namelessRefused = c.nameless;
      test_seam::beforeTemporaryIdentified = [](const std::string&) { ::raise(SIGKILL); };
      c.work(in);
    }));
    const std::vector<std::string> left = HiddenNames(Roms());
    ASSERT_EQ(left.size(), 1u) << "killed as the temporary was made";
    EXPECT_NE(left[0].find(c.made), std::string::npos) << left[0];

    SweptRuns swept = ClearFinishedRuns();
    EXPECT_EQ(swept.removed, 1);
    EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
    EXPECT_TRUE(HiddenNames(Roms()).empty());
    EXPECT_EQ(testing::FilesUnder(Roms()), (std::map<std::string, std::string>{{"notes.txt", "my notes"}}));
    EXPECT_EQ(testing::FilesUnder(in), (std::map<std::string, std::string>{{"set/a.rom", "A"}, {"snap.png", "a snap"}}))
        << "the source stays where it was";
    EXPECT_TRUE(RecordFiles().empty());
    for (const std::string& name : HiddenNames(Roms())) fs::remove_all(Roms() / name);  // each case on its own
    fs::remove_all(in);
  }
}

// The instant a temporary file is created, the record names it already: a run
// killed right then leaves nothing the next run does not clear.
TEST_F(RunRecordTest, ATemporaryFileKilledTheInstantItIsCreatedIsClearedByTheNextRun) {
  struct Case {
    const char* what;
    std::function<void()> work;
  };
  const Case cases[] = {
      {"the writer's temporary", [&] { (void)WriteFileAtomically(Roms() / "game.lst", "a list"); }},
      {"a file copy's part on the named road",
       [&] {
         test_seam::namelessRefused = true;
         (void)CopyItem(dir / "in/snap.png", Roms() / "snap.png");
       }},
  };
  Plant(dir / "in/snap.png", "a snap");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testing::RunKilled([&] {
      test_seam::atTemporaryStep = [](test_seam::TemporaryStep step, const std::string&) {
        if (step == test_seam::TemporaryStep::kCreated) ::raise(SIGKILL);
      };
      c.work();
    }));
    ASSERT_EQ(HiddenNames(Roms()).size(), 1u) << "killed as the file was created";
    SweptRuns swept = ClearFinishedRuns();
    EXPECT_EQ(swept.removed, 1);
    EXPECT_TRUE(HiddenNames(Roms()).empty());
    EXPECT_TRUE(RecordFiles().empty());
    for (const std::string& name : HiddenNames(Roms())) fs::remove_all(Roms() / name);  // each case on its own
  }
}

// The item whose made line the record refused, held open to see what became of it.
int refusedItem = -1;

// Refuses the record's making lines, or its made lines, as a full disk does,
// holding the item a made line names.
template <bool kMadeLine>
int RefuseRecordLine(const std::string& line) {
  const ReadRecord read = ReadRecordLines(line);
  if (read.pending.size() != 1 || read.pending[0].identified != kMadeLine) return 0;
  if (kMadeLine) {
    const fs::path item = fs::path(read.pending[0].folder) / read.pending[0].name;
    refusedItem = ::open(item.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  return ENOSPC;
}

// `failure`, or the one it carries, of `kind`; none when there is none.
const PlatformFailure* Carried(const PlatformFailure& failure, FailureKind kind) {
  if (failure.kind == kind) return &failure;
  for (const PlatformFailure& inner : failure.inner) {
    if (const PlatformFailure* found = Carried(inner, kind)) return found;
  }
  return nullptr;
}

// A temporary is written into only once its identity is in the record. When
// the record cannot take the line before it is made, it is not made; when it
// cannot take its identity once made (a full disk), it goes at once, empty, by
// that identity: either way its work fails and says why, and the folder is as
// it was.
TEST_F(RunRecordTest, ATemporaryTheRecordCannotTakeIsNeverWrittenIntoAndItsWorkFails) {
  const std::pair<const char*, int (*)(const std::string&)> refusals[] = {{"its making line", &RefuseRecordLine<false>},
                                                                          {"its made line", &RefuseRecordLine<true>}};
  for (const auto& [line, refuse] : refusals) {
    for (const TemporaryWork& c : TemporaryWorks()) {
      SCOPED_TRACE(std::string(c.what) + ", refused " + line);
      Plant(dir / "in/snap.png", "a snap");
      Plant(dir / "in/set/a.rom", "A");
      refusedItem = -1;
      PlatformResult result;
      {
        testing::ScopedHook hook(test_seam::recordLineRefused, refuse);
        result = c.work();
      }
      EXPECT_FALSE(result.ok);
      const PlatformFailure* why = Carried(result.failure, c.kind);
      EXPECT_NE(why, nullptr) << result.error;
      if (why != nullptr) {
        EXPECT_EQ(why->err, ENOSPC) << result.error;
      }
      EXPECT_TRUE(fs::is_empty(Roms())) << "nothing made is left";
      EXPECT_EQ(testing::FilesUnder(dir / "in"),
                (std::map<std::string, std::string>{{"set/a.rom", "A"}, {"snap.png", "a snap"}}));
      struct stat st {};
      if (refuse == &RefuseRecordLine<true> && ::fstat(refusedItem, &st) == 0) {
        EXPECT_EQ(st.st_nlink, 0u) << "it went";
        if (S_ISREG(st.st_mode)) {
          EXPECT_EQ(st.st_size, 0) << "nothing was written into it";
        }
      } else {
        EXPECT_NE(refuse, &RefuseRecordLine<true>) << "made, then refused its identity";
      }
      if (refusedItem >= 0) ::close(refusedItem);
      for (const auto& entry : fs::directory_iterator(Roms())) fs::remove_all(entry.path());  // each case on its own
      fs::remove_all(dir / "in");
    }
  }
}

// Where the item a refused made line names is moved aside, and what took its
// name before the refusal, as another program may.
fs::path movedAside;
struct stat tookTheName {};

// Refuses the record's made lines, as a full disk does, once the item a line
// names has left its name to another: a file with bytes, or an empty folder
// where the item is a folder.
int RefuseMadeLineOfANameTakenMeanwhile(const std::string& line) {
  const ReadRecord read = ReadRecordLines(line);
  if (read.pending.size() != 1 || !read.pending[0].identified) return 0;
  const fs::path item = fs::path(read.pending[0].folder) / read.pending[0].name;
  const bool folder = fs::is_directory(fs::symlink_status(item));
  fs::rename(item, movedAside);  // kept alive, so its inode number is not given again
  if (folder) {
    fs::create_directory(item);
  } else {
    std::ofstream(item, std::ios::binary) << "another program's";
  }
  EXPECT_EQ(::lstat(item.c_str(), &tookTheName), 0);
  return ENOSPC;
}

// A temporary whose identity the record refused goes by that identity alone:
// what took its name between its making and its removal stays.
TEST_F(RunRecordTest, ATemporaryTheRecordCannotTakeIsRemovedByItsIdentityNeverByItsName) {
  movedAside = dir / "moved-aside";
  for (const TemporaryWork& c : TemporaryWorks()) {
    SCOPED_TRACE(c.what);
    Plant(dir / "in/snap.png", "a snap");
    Plant(dir / "in/set/a.rom", "A");
    tookTheName = {};
    PlatformResult result;
    {
      testing::ScopedHook hook(test_seam::recordLineRefused, &RefuseMadeLineOfANameTakenMeanwhile);
      result = c.work();
    }
    EXPECT_FALSE(result.ok);
    ASSERT_TRUE(fs::exists(fs::symlink_status(movedAside))) << "the item was made, then refused its identity";
    const std::vector<std::string> all = [&] {
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator(Roms())) names.push_back(entry.path().filename().string());
      return names;
    }();
    EXPECT_EQ(all.size(), 1u) << "the name the other item took, alone";
    struct stat now {};
    if (all.size() == 1 && ::lstat((Roms() / all[0]).c_str(), &now) == 0) {
      EXPECT_TRUE(SameItem(now, tookTheName)) << "what took the name stays";
      if (S_ISREG(now.st_mode)) {
        EXPECT_EQ(dir.Read("roms/" + all[0]), "another program's");
      }
    }
    fs::remove_all(movedAside);
    for (const auto& entry : fs::directory_iterator(Roms())) fs::remove_all(entry.path());  // each case on its own
    fs::remove_all(dir / "in");
  }
}

// Refuses a made line as a full disk does, once something else has put a file
// into the folder it names: a folder that then cannot go empty.
int RefuseMadeLineOfAFolderFilledMeanwhile(const std::string& line) {
  const ReadRecord read = ReadRecordLines(line);
  if (read.pending.size() != 1 || !read.pending[0].identified) return 0;
  std::ofstream(fs::path(read.pending[0].folder) / read.pending[0].name / "another program's.txt") << "theirs";
  return ENOSPC;
}

// A folder the record cannot identify, and that cannot go because something
// went into it meanwhile, stays named by its making line: the run's record
// outlives the run, and the next start names the folder for the user instead
// of a record that forgot it.
TEST_F(RunRecordTest, ARefusedFolderThatCannotGoStaysNamedForALaterStart) {
  ASSERT_TRUE(testing::RunToItsEnd([&] {
    testing::ScopedHook hook(test_seam::recordLineRefused, &RefuseMadeLineOfAFolderFilledMeanwhile);
    RecordedItem record;
    if (!MakeRecordedWorkFolder(Roms(), record).empty()) std::_Exit(2);  // refused, it must fail
  }));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(Roms())) left.push_back(entry.path().filename().string());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(dir.Read("roms/" + left[0] + "/another program's.txt"), "theirs");
  ASSERT_EQ(RecordFiles().size(), 1u) << "the record outlives the run";
  const SweptRuns swept = ClearFinishedRuns();
  EXPECT_EQ(swept.unproven, std::vector<std::string>{(Roms() / left[0]).string()});
  EXPECT_EQ(dir.Read("roms/" + left[0] + "/another program's.txt"), "theirs");
}

// A file written without a name takes a temporary one when its target was
// taken meanwhile: never one the record cannot take.
TEST_F(RunRecordTest, ANamelessFileTakesNoTemporaryNameTheRecordCannotTake) {
  AtomicFileWriter writer(Roms() / "game.lst", WriteOptions{.namelessWhenNew = true});
  if (!HiddenNames(Roms()).empty()) GTEST_SKIP() << "this disk makes no nameless files";
  writer.Write("a list");
  Plant(Roms() / "game.lst", "put there meanwhile");
  PlatformResult result;
  {
    testing::ScopedHook hook(test_seam::recordLineRefused, &RefuseRecordLine<true>);
    result = writer.Commit();
  }
  EXPECT_FALSE(result.ok);
  const PlatformFailure* why = Carried(result.failure, FailureKind::TemporaryNotRecorded);
  EXPECT_NE(why, nullptr) << result.error;
  if (why != nullptr) {
    EXPECT_EQ(why->err, ENOSPC) << result.error;
  }
  EXPECT_EQ(testing::FilesUnder(Roms()), (std::map<std::string, std::string>{{"game.lst", "put there meanwhile"}}));
}

// Sandboxed starts that share one home run with the same process id, each in a
// pid namespace of its own: their temporaries' names differ all the same, so
// the clearing of one's killed run never takes the other's live temporary for
// what the killed run was making.
TEST_F(RunRecordTest, RunsOfTheSameProcessIdInSeparatePidNamespacesNeverShareATemporarysName) {
  // Killed between its entry and its create: its record names a file that never came.
  testing::PidNamespaceRun killed(
      [&] {
        test_seam::atTemporaryStep = [](test_seam::TemporaryStep step, const std::string&) {
          if (step == test_seam::TemporaryStep::kCreating) ::_exit(0);
        };
        AtomicFileWriter writer(Roms() / "game.zip");
      },
      [] { return 1; });
  if (killed.End() == testing::PidNamespaceRun::kRefused) GTEST_SKIP() << "the kernel refuses a pid namespace";
  ASSERT_EQ(RecordFiles().size(), 1u);
  const std::vector<RecordedEntry> making = ReadRecordLines(*ReadFileBytes(RecordFiles().front())).pending;
  ASSERT_EQ(making.size(), 1u);
  ASSERT_TRUE(HiddenNames(Roms()).empty());

  std::unique_ptr<AtomicFileWriter> writer;
  testing::PidNamespaceRun live(
      [&] {
        writer = std::make_unique<AtomicFileWriter>(Roms() / "game.zip");
        writer->Write("PK");
      },
      [&] { return writer->Commit() ? 0 : 1; });
  ASSERT_TRUE(live.Started());
  const std::vector<std::string> writing = HiddenNames(Roms());
  ASSERT_EQ(writing.size(), 1u);
  EXPECT_NE(writing[0], making[0].name) << "the same process id, another name";

  (void)ClearFinishedRuns();
  EXPECT_EQ(HiddenNames(Roms()), writing) << "the live run's temporary stays";
  EXPECT_EQ(live.End(), 0) << "the live run's file takes its name";
  EXPECT_EQ(dir.Read("roms/game.zip"), "PK");
}

// The same on a FAT stick, whose times are kept to the even second: what Plico
// writes there and what a move onto it copies, each killed as it was made.
TEST_F(RunRecordTest, ATemporaryKilledAsItIsMadeOnAFatStickIsClearedByTheNextRun) {
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick");
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const fs::path stick = dir / "stick";
    Plant(stick / "notes.txt", "my notes");
    const std::function<void()> works[] = {
        [&] {
          AtomicFileWriter writer(stick / "pacman.zip", WriteOptions{.namelessWhenNew = true});
          writer.Write("PK");
        },
        [&] { (void)MoveItem(dir / "in/snap.png", stick / "snap.png"); },
    };
    for (const std::function<void()>& work : works) {
      Plant(dir / "in/snap.png", "a snap");
      ASSERT_TRUE(testing::RunKilled([&] {
        test_seam::beforeTemporaryIdentified = [](const std::string&) { ::raise(SIGKILL); };
        work();
      }));
      ASSERT_EQ(HiddenNames(stick).size(), 1u) << "killed as the temporary was made";
      SweptRuns swept = ClearFinishedRuns();
      EXPECT_EQ(swept.removed, 1);
      EXPECT_EQ(testing::FilesUnder(stick), (std::map<std::string, std::string>{{"notes.txt", "my notes"}}));
      EXPECT_EQ(dir.Read("in/snap.png"), "a snap");
      for (const std::string& name : HiddenNames(stick)) fs::remove_all(stick / name);  // each case on its own
    }
  });
}

// A program that ends while its start-up clearing runs stops it: what it has
// not taken up waits for a later run.
TEST_F(RunRecordTest, AClearingAskedToStopLeavesTheRestForALaterRun) {
  ASSERT_TRUE(testing::RunKilled([&] {
    AtomicFileWriter writer(Roms() / "game.lst");
    writer.Write("half a list");
    ::raise(SIGKILL);
  }));
  ASSERT_EQ(HiddenNames(Roms()).size(), 1u);
  const std::atomic<bool> stopped{true};
  OwnedFd folder(OpenRunRecordFolder(Records()));
  EXPECT_EQ(SweepRunRecordsAt(folder.get(), &stopped).records, 0);
  EXPECT_EQ(HiddenNames(Roms()).size(), 1u);
  EXPECT_EQ(ClearFinishedRuns().records, 1);
  EXPECT_TRUE(HiddenNames(Roms()).empty());
}

TEST_F(RunRecordTest, ARecordWhoseRunHoldsItsLockIsLeftAloneWhateverItsProcessId) {
  Plant(Roms() / "thesis/thesis.tex", "chapter one");
  testing::LiveRun live([&] {
    (new AtomicFileWriter(Roms() / "game.lst"))->Write("being written");
    new RecordedItem(RecordSetAside(Roms() / "thesis", Roms() / ".thesis.old-1-0a1b2c3d-0"));
    fs::rename(Roms() / "thesis", Roms() / ".thesis.old-1-0a1b2c3d-0");
  });
  ASSERT_TRUE(live.Started());
  // Named for a process that does not run here, as a run of another pid
  // namespace sharing the disk would be.
  const fs::path record = RecordOf(live.pid());
  ASSERT_FALSE(record.empty());
  fs::rename(record, Records() / ("4194305-0000000000000000" + std::string(kRunRecordSuffix)));
  const std::vector<std::string> made = HiddenNames(Roms());
  ASSERT_EQ(made.size(), 2u);

  SweptRuns alive = ClearFinishedRuns();
  EXPECT_EQ(alive.alive, 1);
  EXPECT_EQ(alive.records, 0);
  EXPECT_EQ(HiddenNames(Roms()), made) << "a live run's work is never cleared";

  live.End();
  SweptRuns over = ClearFinishedRuns();
  EXPECT_EQ(over.records, 1);
  EXPECT_EQ(over.removed, 1);
  EXPECT_EQ(over.restored, 1);
  EXPECT_TRUE(HiddenNames(Roms()).empty());
  EXPECT_EQ(testing::FilesUnder(Roms()), (std::map<std::string, std::string>{{"thesis/thesis.tex", "chapter one"}}));
}

// Each entry a run writes tells the disk its item's folder lay on, by its
// device number and, where the system lists one, its file system's UUID,
// whether that folder was the top of its disk, and, once made, what kind of
// item it is: what a later start needs to tell a stick that is away, or
// another in its place, from a folder gone.
TEST_F(RunRecordTest, EachEntryTellsTheDiskItsFolderLayOnAndItsItemsKind) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path stick = dir / "stick";
    ASSERT_TRUE(mounts.NewDisk(stick));
    // The stick's UUID listed, the other disk's not; where no device node can
    // be made (not root), none at all.
    testing::DiskUuidLinks links(dir / "dev");
    struct stat mounted {};
    ASSERT_EQ(::stat(stick.c_str(), &mounted), 0);
    const std::string stickUuid = links.Link("AAAA-1111", mounted.st_dev) ? "AAAA-1111" : "";
    Plant(Roms() / "thesis/thesis.tex", "chapter one");
    testing::LiveRun live([&] {
      test_seam::diskUuidLinks = links.Folder().c_str();
      const int file = ::open((stick / ".a.lay.tmp-1-0a1b2c3d-0").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      new RecordedItem(RecordStanding(stick / ".a.lay.tmp-1-0a1b2c3d-0"));
      ::close(file);
      new RecordedItem(RecordMaking(Roms() / ".b.lay.tmp-1-0a1b2c3d-1"));
      new RecordedItem(RecordSetAside(Roms() / "thesis", Roms() / ".thesis.old-1-0a1b2c3d-0"));
      fs::rename(Roms() / "thesis", Roms() / ".thesis.old-1-0a1b2c3d-0");
    });
    ASSERT_TRUE(live.Started());
    const std::string text = dir.Read(RecordOf(live.pid()).lexically_relative(dir.path()).string());
    const ReadRecord read = ReadRecordLines(text);
    ASSERT_EQ(read.pending.size(), 3u) << text;
    struct stat stickStat {
    }, romsStat{};
    ASSERT_EQ(::stat(stick.c_str(), &stickStat), 0);
    ASSERT_EQ(::stat(Roms().c_str(), &romsStat), 0);
    const struct {
      uint64_t device;
      bool top;
      uint32_t type;
      std::string uuid;
    } expected[] = {{stickStat.st_dev, true, S_IFREG, stickUuid},
                    {romsStat.st_dev, false, 0, ""},
                    {romsStat.st_dev, false, S_IFDIR, ""}};
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(read.pending[i].name);
      EXPECT_TRUE(read.pending[i].placed);
      EXPECT_EQ(read.pending[i].folderDevice, expected[i].device);
      EXPECT_EQ(read.pending[i].folderIsMountTop, expected[i].top);
      EXPECT_EQ(read.pending[i].type, expected[i].type);
      EXPECT_EQ(read.pending[i].diskUuid, expected[i].uuid);
    }
  });
}

// Each recorded name now holds another item than the one recorded, as after a
// disk numbered its items anew or a folder came back from a backup. A
// temporary whose exact name carries its run's tag, of its recorded type, is
// still the run's and goes; one of the older form, without a tag, and an item
// set aside under such a name outside the program's holder cannot be told:
// each stays, named for the user, and its entry waits in the record.
TEST_F(RunRecordTest, AnItemWhoseNameNowHoldsAnotherGoesOnlyWhenItsNameTellsIt) {
  Plant(Roms() / "thesis/thesis.tex", "chapter one");
  ASSERT_TRUE(testing::RunKilled([&] {
    AtomicFileWriter writer(Roms() / "game.lst");
    writer.Write("half a list");
    fs::create_directory(Roms() / ".set.part-1-0");
    RecordedItem part = RecordStanding(Roms() / ".set.part-1-0");
    RecordedItem thesis = RecordSetAside(Roms() / "thesis", Roms() / ".thesis.old-1-0");
    fs::rename(Roms() / "thesis", Roms() / ".thesis.old-1-0");
    ::raise(SIGKILL);
  }));
  // Made while the first still stood, so that it cannot have the same inode.
  std::map<std::string, std::string> expected;
  std::vector<std::string> untold;
  std::string tagged;
  for (const std::string& name : HiddenNames(Roms())) {
    const bool folder = fs::is_directory(Roms() / name);
    const fs::path replacement = dir / "replacement";
    if (folder) {
      Plant(replacement / "own.txt", "the " + name + " now");
      fs::rename(Roms() / name, dir / ("kept" + name));
    } else {
      Plant(replacement, "the " + name + " now");
    }
    fs::rename(replacement, Roms() / name);
    if (folder) {
      expected[name + "/own.txt"] = "the " + name + " now";
      untold.push_back((Roms() / name).string());
    } else {
      tagged = name;
    }
  }
  ASSERT_EQ(untold.size(), 2u);
  ASSERT_TRUE(HasTaggedTemporaryForm(tagged)) << tagged;

  for (int start = 0; start < 2; ++start) {
    SweptRuns swept = ClearFinishedRuns();
    EXPECT_EQ(swept.records, 0) << "kept for a later start";
    EXPECT_EQ(swept.removed, start == 0 ? 1 : 0) << "the tagged temporary goes, once";
    EXPECT_EQ(swept.restored + swept.trashed, 0);
    std::sort(swept.unproven.begin(), swept.unproven.end());
    EXPECT_EQ(swept.unproven, untold);
    EXPECT_EQ(testing::FilesUnder(Roms()), expected);
    EXPECT_TRUE(testing::FilesUnder(dir / "data").empty());
  }
}

// What the record names under its run's tag but the clearing cannot take is
// never dropped unsaid: a holder that holds what no entry names, and an item
// of another kind than the recorded one at a tagged name, stay named as
// unproven; a holder that cannot be removed (a disk mounted on it) is named as
// a failure. Each keeps its entry for a later start.
TEST_F(RunRecordTest, WhatATaggedNameHoldsButTheClearingCannotTakeStaysNamedWithItsEntry) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const std::string fullHolder = ".zentrova-old-4000000-0a1b2c3d-1";
    const std::string busyHolder = ".zentrova-old-4000000-0a1b2c3d-2";
    const std::string fileNowFolder = ".a.rom.part-4000000-0a1b2c3d-3";
    const std::string folderNowFile = ".set.part-4000000-0a1b2c3d-4";
    Plant(Roms() / fullHolder / "notes.txt", "the user's notes");
    ASSERT_TRUE(mounts.NewDisk(Roms() / busyHolder));
    Plant(Roms() / fileNowFolder / "a.rom", "the user's rom");
    Plant(Roms() / folderNowFile, "the user's set");
    struct Recorded {
      std::string name;
      RecordedKind kind;
      mode_t type;
    } recorded[] = {{fullHolder, RecordedKind::kHolder, S_IFDIR},
                    {busyHolder, RecordedKind::kHolder, S_IFDIR},
                    {fileNowFolder, RecordedKind::kTemporary, S_IFREG},
                    {folderNowFile, RecordedKind::kTemporary, S_IFDIR}};
    struct stat roms {};
    ASSERT_EQ(::stat(Roms().c_str(), &roms), 0);
    std::string record;
    uint64_t id = 0;
    for (const Recorded& r : recorded) {
      struct stat st {};
      ASSERT_EQ(::lstat((Roms() / r.name).c_str(), &st), 0) << r.name;
      RecordedEntry entry{
          ++id,   r.kind, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), Roms().string(),
          r.name, {}};
      entry.placed = true;
      entry.folderDevice = static_cast<uint64_t>(roms.st_dev);
      entry.type = r.type;
      record += EntryLine(entry);
    }
    fs::create_directories(Records());
    const fs::path recordFile = Records() / ("4000000-0000000000000000" + std::string(kRunRecordSuffix));
    std::ofstream(recordFile, std::ios::binary) << record;
    const std::map<std::string, std::string> before = testing::FilesUnder(Roms());

    for (int start = 0; start < 2; ++start) {
      SweptRuns swept = ClearFinishedRuns();
      std::sort(swept.unproven.begin(), swept.unproven.end());
      EXPECT_EQ(swept.unproven,
                (std::vector<std::string>{(Roms() / fileNowFolder).string(), (Roms() / folderNowFile).string(),
                                          (Roms() / fullHolder).string()}));
      ASSERT_EQ(swept.failures.size(), 1u);
      EXPECT_TRUE(swept.failures[0].starts_with((Roms() / busyHolder).string() + ": cannot be removed"))
          << swept.failures[0];
      EXPECT_EQ(swept.removed, 0);
      EXPECT_EQ(testing::FilesUnder(Roms()), before);
      EXPECT_EQ(ReadRecordLines(*ReadFileBytes(recordFile)).pending.size(), std::size(recorded)) << "kept, each";
    }
  });
}

TEST_F(RunRecordTest, SpoiltAndTornLinesArePassedOver) {
  Plant(Roms() / "notes.txt", "my notes");
  Plant(Roms() / "photos/cat.jpg", "a cat");
  testing::LiveRun killed([&] { (new AtomicFileWriter(Roms() / "game.lst"))->Write("half a list"); });
  ASSERT_TRUE(killed.Started());
  const fs::path record = RecordOf(killed.pid());
  ASSERT_FALSE(record.empty());
  killed.End();
  // Lines that would name the user's items, were they read: one whose checksum
  // does not hold, and a last one cut short by the kill.
  auto entryFor = [&](const std::string& name) {
    struct stat st {};
    EXPECT_EQ(::lstat((Roms() / name).c_str(), &st), 0);
    return RecordedEntry{900,
                         RecordedKind::kTemporary,
                         static_cast<uint64_t>(st.st_dev),
                         static_cast<uint64_t>(st.st_ino),
                         Roms().string(),
                         name,
                         {}};
  };
  std::string spoilt = MadeLine(entryFor("notes.txt"));
  spoilt[spoilt.size() - 2] = spoilt[spoilt.size() - 2] == '0' ? '1' : '0';
  const std::string whole = MadeLine(entryFor("photos"));
  std::ofstream(record, std::ios::app | std::ios::binary) << spoilt << whole.substr(0, whole.size() - 3);

  SweptRuns swept = ClearFinishedRuns();
  EXPECT_EQ(swept.dropped, 2);
  EXPECT_EQ(swept.removed, 1) << "the run's own temporary";
  EXPECT_EQ(testing::FilesUnder(Roms()),
            (std::map<std::string, std::string>{{"notes.txt", "my notes"}, {"photos/cat.jpg", "a cat"}}));
  EXPECT_TRUE(RecordFiles().empty());
}

TEST_F(RunRecordTest, AKilledCopyIntoTheHomeTrashIsClearedByTheNextRun) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    // A disk whose own trash cannot be made: its items reach the home trash by a checked copy.
    ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
    Plant(dir / "disk" / (".Trash-" + std::to_string(::getuid())), "a file where the trash would be");
    Plant(dir / "disk/big.rom", std::string(2 << 20, 'b'));
    ASSERT_TRUE(testing::RunKilled([&] {
      // Killed once the copy has its first megabyte.
      const struct rlimit limit = {1 << 20, 1 << 20};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
      (void)MoveToTrash(dir / "disk/big.rom");
    }));
    const std::map<std::string, std::string> half = testing::FilesUnder(dir / "data/Trash/files");
    ASSERT_EQ(half.size(), 1u);
    EXPECT_EQ(half.begin()->second.size(), size_t{1} << 20) << half.begin()->first;

    SweptRuns swept = ClearFinishedRuns();
    EXPECT_EQ(swept.removed, 1);
    EXPECT_TRUE(testing::FilesUnder(dir / "data/Trash").empty());
    EXPECT_EQ(fs::file_size(dir / "disk/big.rom"), size_t{2} << 20) << "the item stays where it was";
  });
}

// A put-back from a trash on another disk copies under a name of its own and
// gives the copy the user's name only once whole: killed midway, that name
// never holds part of a copy, and the next run clears the part alone.
TEST_F(RunRecordTest, AKilledPutBackByCopyNeverLeavesPartOfItUnderTheUsersName) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
    Plant(dir / "disk" / (".Trash-" + std::to_string(::getuid())), "a file where the trash would be");
    Plant(dir / "disk/big.rom", std::string(2 << 20, 'b'));
    TrashedItem trashed;
    ASSERT_TRUE(Done(MoveToTrash(dir / "disk/big.rom", &trashed)));
    ASSERT_TRUE(testing::RunKilled([&] {
      // Killed once the copy has its first megabyte.
      const struct rlimit limit = {1 << 20, 1 << 20};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
      (void)PutBackAt(trashed, dir / "disk/big.rom");
    }));
    EXPECT_FALSE(fs::exists(dir / "disk/big.rom")) << "part of a copy under the user's name";
    ASSERT_EQ(HiddenNames(dir / "disk").size(), 2u) << "the disk's would-be trash, and the part";

    SweptRuns swept = ClearFinishedRuns();
    EXPECT_EQ(swept.removed, 1);
    EXPECT_EQ(testing::FilesUnder(dir / "disk").size(), 1u) << "only the file where the trash would be";
    EXPECT_EQ(fs::file_size(trashed.file), size_t{2} << 20) << "the item stays in the trash";
    EXPECT_TRUE(fs::exists(trashed.record));
    EXPECT_TRUE(Done(PutBackAt(trashed, dir / "disk/big.rom")));
    EXPECT_EQ(fs::file_size(dir / "disk/big.rom"), size_t{2} << 20);
    EXPECT_EQ(HiddenNames(dir / "disk").size(), 1u);
  });
}

// A checked copy keeps its source's read-only folders: a killed one is cleared
// whole all the same, by a run that cannot pass over permissions.
TEST_F(RunRecordTest, AKilledCopyWithReadOnlyFoldersIsClearedWhole) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
    Plant(dir / "disk" / (".Trash-" + std::to_string(::getuid())), "a file where the trash would be");
    Plant(dir / "disk/set/locked/a.rom", "A");
    fs::permissions(dir / "disk/set/locked", fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_TRUE(testing::RunKilled([&] {
      test_seam::beforeCheckedCopyCompared = [](const ItemAt&) { ::raise(SIGKILL); };
      (void)MoveToTrash(dir / "disk/set");
    }));
    ASSERT_FALSE(testing::FilesUnder(dir / "data/Trash/files").empty()) << "the copy is under way when killed";

    ASSERT_TRUE(testing::RunToItsEnd([] {
      if (!testing::DropFileAccessOverrides()) std::exit(2);
      std::exit(ClearFinishedRuns().removed == 1 ? 0 : 1);
    }));
    EXPECT_TRUE(testing::FilesUnder(dir / "data/Trash").empty());
    EXPECT_EQ(dir.Read("disk/set/locked/a.rom"), "A") << "the item stays where it was";
  });
}

TEST_F(RunRecordTest, ALongRunsRecordStaysSmall) {
  testing::LiveRun live([&] {
    for (int i = 0; i < 3000; ++i) {
      AtomicFileWriter writer(Roms() / "settings.ini", WriteOptions{.durability = Durability::kLeftToSystem});
      writer.Write(std::to_string(i));
      (void)writer.Commit();
    }
  });
  ASSERT_TRUE(live.Started());
  const fs::path record = RecordOf(live.pid());
  ASSERT_FALSE(record.empty());
  EXPECT_LE(fs::file_size(record), 80u << 10) << "every temporary is done; the record need not grow";
  EXPECT_EQ(dir.Read("roms/settings.ini"), "2999");
}

// A record that names what the program never makes, spoilt or written by hand,
// never has a user's item removed, moved or trashed, even with the item's own
// device and inode; what it names under the program's own names, with its
// run's tag, is cleared; an older run's untagged names stay, named.
TEST_F(RunRecordTest, ARecordTouchesOnlyItemsNamedAsTheProgramNamesItsOwn) {
  enum class Fate { kForeign, kGoes, kUnproven };
  struct Case {
    const char* what;
    RecordedKind kind;
    std::string name;  // a folder when it ends with "/"
    Fate fate;
    std::string back = {};
  };
  const fs::path backup = dir / "backup/files/song.mp3";  // a folder named as a trash names its own
  const Case cases[] = {
      {"a user's photo", RecordedKind::kTemporary, "photo.jpg", Fate::kForeign},
      {"a user's folder", RecordedKind::kTemporary, "photos/", Fate::kForeign},
      {"a user's empty folder", RecordedKind::kHolder, "empty/", Fate::kForeign},
      {"a user's file under a name to go back to", RecordedKind::kSetAside, "notes.txt", Fate::kForeign,
       (dir / "elsewhere/notes.txt").string()},
      {"a user's file linked to another of the user's", RecordedKind::kLinked, "song.mp3", Fate::kForeign,
       backup.string()},
      {"a copy not yet in place", RecordedKind::kTemporary, ".photo.jpg.part-4000000-0a1b2c3d-0", Fate::kGoes},
      {"a file being written, its target cut", RecordedKind::kTemporary, ".long~tmp-4000000-0a1b2c3d-3", Fate::kGoes},
      {"a folder of old layouts", RecordedKind::kHolder, ".zentrova-old-4000000-0a1b2c3d-2/", Fate::kGoes},
      {"a private work folder", RecordedKind::kTemporary, "zentrova-Ab12Cd/", Fate::kGoes},
      {"a layout install's staging folder", RecordedKind::kTemporary, ".zentrova-install-4000000-0a1b2c3d-4/",
       Fate::kGoes},
      {"an older run's copy", RecordedKind::kTemporary, ".photo.jpg.part-4000000-0", Fate::kUnproven},
      {"an older run's folder of old layouts", RecordedKind::kHolder, ".zentrova-old-2/", Fate::kUnproven},
      {"an older run's staging folder", RecordedKind::kTemporary, ".zentrova-install/", Fate::kUnproven},
  };
  fs::create_directories(Records());
  fs::create_directories(backup.parent_path());
  std::string record;
  std::map<std::string, std::string> users;
  std::vector<std::string> unproven;
  uint64_t id = 0;
  for (const Case& c : cases) {
    const bool folder = c.name.back() == '/';
    const std::string name = folder ? c.name.substr(0, c.name.size() - 1) : c.name;
    if (c.kind == RecordedKind::kHolder) {
      fs::create_directory(Roms() / name);
    } else {
      Plant(Roms() / (folder ? name + "/inside.txt" : name), c.what);
      if (c.fate != Fate::kGoes) users[folder ? name + "/inside.txt" : name] = c.what;
    }
    if (c.fate == Fate::kUnproven) unproven.push_back((Roms() / name).string());
    if (c.kind == RecordedKind::kLinked) fs::create_hard_link(Roms() / name, backup);
    struct stat st {};
    ASSERT_EQ(::lstat((Roms() / name).c_str(), &st), 0);
    record += MadeLine({++id, c.kind, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                        Roms().string(), name, c.back});
  }
  // The record of a run that is over: no one holds its lock.
  std::ofstream(Records() / ("4000000-0000000000000000" + std::string(kRunRecordSuffix)), std::ios::binary) << record;

  SweptRuns swept = ClearFinishedRuns();
  EXPECT_EQ(swept.foreign, 5);
  EXPECT_EQ(swept.removed, 5);
  EXPECT_EQ(swept.restored + swept.trashed + swept.unlinked, 0);
  std::sort(swept.unproven.begin(), swept.unproven.end());
  std::sort(unproven.begin(), unproven.end());
  EXPECT_EQ(swept.unproven, unproven) << "named for the user, though they hold the recorded device and inode";
  EXPECT_EQ(testing::FilesUnder(Roms()), users);
  for (const Case& c : cases) {
    const std::string name = c.name.back() == '/' ? c.name.substr(0, c.name.size() - 1) : c.name;
    EXPECT_EQ(fs::exists(fs::symlink_status(Roms() / name)), c.fate != Fate::kGoes) << c.what;
  }
  EXPECT_EQ(fs::hard_link_count(backup), 2u) << "the user's two names stay";
  EXPECT_FALSE(fs::exists(dir / "elsewhere/notes.txt"));
  EXPECT_TRUE(testing::FilesUnder(dir / "data").empty()) << "nothing of the user's went to the trash";
  EXPECT_EQ(RecordFiles().size(), 1u) << "the older runs' entries stay for a later start";
}

// An entry written just before its item was made, whose run was killed before
// the item's device and inode followed, names only a folder, a name and a time:
// what stands at that name goes only when it is what the run made then, an empty
// file or folder or a link of the program's own form, changed about then.
// Anything else there is the user's and stays. What has the program's form but
// is not proven stays with its entry, named for the user, and each later start
// reads that record again without writing it, until the name is free.
TEST_F(RunRecordTest, AnItemRecordedAsItWasMadeGoesOnlyWhenItIsWhatTheRunMadeThen) {
  constexpr int64_t kHour = int64_t{3600} * 1'000'000'000;
  enum class Fate { kGoes, kUnproven, kForeign };
  struct Case {
    const char* what;
    std::string name;
    std::function<void(const fs::path&)> stand;  // what stands at the name
    Fate fate;
    int64_t recordedAgo = 0;  // how long before now the entry was written
    RecordedKind kind = RecordedKind::kTemporary;
  };
  const auto emptyFile = [](const fs::path& p) { Plant(p, ""); };
  const auto emptyFolder = [](const fs::path& p) { fs::create_directory(p); };
  const Case cases[] = {
      {"the run's empty part file", ".pacman.zip.part-4000000-0a1b2c3d-0", emptyFile, Fate::kGoes},
      {"an older run's empty part file, named with no tag", ".pacman.zip.part-4000000-0", emptyFile, Fate::kUnproven},
      {"the run's empty folder", "zentrova-Ab12Cd", emptyFolder, Fate::kGoes},
      {"the run's link", ".cover.png.part-4000000-0a1b2c3d-1",
       [](const fs::path& p) { fs::create_symlink("cover.png", p); }, Fate::kGoes},
      {"the run's empty folder for old layouts", ".zentrova-old-4000000-0a1b2c3d-3", emptyFolder, Fate::kGoes, 0,
       RecordedKind::kHolder},
      {"the run's empty file, named with a tag", ".game.zip.tmp-2-0a1b2c3d-0", emptyFile, Fate::kGoes},
      {"an empty file where a folder for old layouts was to be", ".zentrova-old-4000000-0a1b2c3d-4", emptyFile,
       Fate::kUnproven, 0, RecordedKind::kHolder},
      {"a file with bytes in it", ".notes.txt.tmp-4000000-0a1b2c3d-2", [](const fs::path& p) { Plant(p, "my notes"); },
       Fate::kUnproven},
      {"an empty file made an hour after the entry", ".a.rom.part-4000000-0a1b2c3d-3", emptyFile, Fate::kUnproven,
       kHour},
      {"an empty file made an hour before the entry", ".b.rom.part-4000000-0a1b2c3d-4", emptyFile, Fate::kUnproven,
       -kHour},
      {"a folder holding a file", ".set.part-4000000-0a1b2c3d-5", [](const fs::path& p) { Plant(p / "a.rom", "A"); },
       Fate::kUnproven},
      {"an empty file of two names", ".c.rom.part-4000000-0a1b2c3d-6",
       [&](const fs::path& p) {
         Plant(p, "");
         fs::create_hard_link(p, dir / "elsewhere/c.rom");
       },
       Fate::kUnproven},
      {"an empty file of another form", "photo.jpg", emptyFile, Fate::kForeign},
      {"an empty file recorded as set aside", ".d.rom.old-4000000-0a1b2c3d-7", emptyFile, Fate::kForeign, 0,
       RecordedKind::kSetAside},
  };
  fs::create_directories(Records());
  const int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string record;
  uint64_t id = 0;
  for (const Case& c : cases) {
    c.stand(Roms() / c.name);
    RecordedEntry entry{++id, c.kind, 0, 0, Roms().string(), c.name, {}};
    entry.identified = false;
    entry.makingTime = now - c.recordedAgo;
    record += MakingLine(entry);
  }
  std::map<std::string, std::string> users = testing::FilesUnder(Roms());
  std::vector<std::string> unproven;
  for (const Case& c : cases) {
    if (c.fate == Fate::kGoes) users.erase(c.name);
    if (c.fate == Fate::kUnproven) unproven.push_back((Roms() / c.name).string());
  }
  const fs::path recordFile = Records() / ("4000000-0000000000000000" + std::string(kRunRecordSuffix));
  std::ofstream(recordFile, std::ios::binary) << record;

  SweptRuns swept = ClearFinishedRuns();
  EXPECT_EQ(swept.removed, 5);
  EXPECT_EQ(swept.foreign, 2);
  EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
  std::sort(swept.unproven.begin(), swept.unproven.end());
  std::sort(unproven.begin(), unproven.end());
  EXPECT_EQ(swept.unproven, unproven) << "named for the user";
  for (const Case& c : cases) {
    EXPECT_EQ(fs::exists(fs::symlink_status(Roms() / c.name)), c.fate != Fate::kGoes) << c.what;
  }
  EXPECT_EQ(testing::FilesUnder(Roms()), users);
  // The record keeps the unproven entries alone, for a later start.
  ASSERT_EQ(RecordFiles(), std::vector<fs::path>{recordFile});
  const auto keptNames = [&] {
    std::vector<std::string> names;
    for (const RecordedEntry& entry : ReadRecordLines(*ReadFileBytes(recordFile)).pending) {
      names.push_back((fs::path(entry.folder) / entry.name).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ(keptNames(), unproven);

  // A later start names them again and leaves the record as it was: a time
  // set far back shows any write.
  const struct timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, recordFile.c_str(), longAgo, 0), 0);
  SweptRuns again = ClearFinishedRuns();
  EXPECT_EQ(again.unproven.size(), unproven.size());
  EXPECT_EQ(again.removed, 0);
  struct stat after {};
  ASSERT_EQ(::stat(recordFile.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, longAgo[1].tv_sec) << "a record holding only unproven items is not written";
  EXPECT_EQ(keptNames(), unproven);
  EXPECT_EQ(testing::FilesUnder(Roms()), users);

  // Once the user removed them, their names are free: the entries, and the record, go.
  for (const std::string& item : unproven) fs::remove_all(item);
  SweptRuns freed = ClearFinishedRuns();
  EXPECT_TRUE(freed.unproven.empty());
  EXPECT_EQ(freed.records, 1);
  EXPECT_TRUE(RecordFiles().empty());
}

// On a file system without a never-replacing rename, an item goes to the trash
// by a link and then the removal of its own name: killed between the two, it
// stands in both places, and the next run leaves it in the trash alone, so that
// a restore finds its place free.
TEST_F(RunRecordTest, AnItemKilledOnItsWayIntoTheTrashByALinkIsLeftInTheTrashAlone) {
  Plant(Roms() / "photo.jpg", "a photo");
  ASSERT_TRUE(testing::RunKilled([&] {
    test_seam::refusedRename = test_seam::RenameRefusal::kNoReplaceFlag;
    test_seam::atPlaceStep = [](test_seam::PlaceStep step) {
      if (step == test_seam::PlaceStep::kLinked) ::raise(SIGKILL);
    };
    (void)MoveToTrash(Roms() / "photo.jpg");
  }));
  const fs::path trashed = dir / "data/Trash/files/photo.jpg";
  ASSERT_EQ(fs::hard_link_count(trashed), 2u) << "killed holding both names";

  SweptRuns swept = ClearFinishedRuns();
  EXPECT_EQ(swept.unlinked, 1);
  EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
  EXPECT_FALSE(fs::exists(Roms() / "photo.jpg"));
  EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"),
            (std::map<std::string, std::string>{{"photo.jpg", "a photo"}}));
  EXPECT_NE(dir.Read("data/Trash/info/photo.jpg.trashinfo").find("\nPath=" + (Roms() / "photo.jpg").string() + "\n"),
            std::string::npos);
  EXPECT_TRUE(Done(PutBackAt({trashed, dir / "data/Trash/info/photo.jpg.trashinfo"}, Roms() / "photo.jpg")));
  EXPECT_EQ(dir.Read("roms/photo.jpg"), "a photo");
  EXPECT_TRUE(RecordFiles().empty());
}

// The tree of a killed run's folder is removed on its own file system only: a
// disk mounted inside it keeps what it holds.
TEST_F(RunRecordTest, AKilledRunsFolderIsRemovedWithoutLeavingItsFileSystem) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path part = Roms() / ".set.part-4000000-0a1b2c3d-0";
    Plant(part / "a.rom", "A");
    ASSERT_TRUE(mounts.NewDisk(part / "disk"));
    Plant(part / "disk/photos/cat.jpg", "a cat");
    ASSERT_TRUE(testing::RunKilled([&] {
      RecordedItem recorded = RecordStanding(part);
      ::raise(SIGKILL);
    }));
    SweptRuns swept = ClearFinishedRuns();
    EXPECT_EQ(swept.failures.size(), 1u) << "the folder stays for the disk inside it";
    EXPECT_EQ(testing::FilesUnder(Roms()),
              (std::map<std::string, std::string>{{".set.part-4000000-0a1b2c3d-0/disk/photos/cat.jpg", "a cat"}}));
  });
}

// A user's folder shown inside a killed run's folder by a bind mount has the
// device number of the run's folder: the removal stays on its own mount all the
// same, told by mount ids, whichever way the kernel gives them. Where no way is
// left, no folder inside the run's folder is entered.
TEST_F(RunRecordTest, AUsersFolderBoundInsideAKilledRunsFolderKeepsItsFiles) {
  const std::map<std::string, std::string> users = {{"photos/cat.jpg", "a cat"}, {"notes.txt", "my notes"}};
  for (const auto& [name, bytes] : users) Plant(dir / "user" / name, bytes);
  struct Case {
    unsigned waysMissing;  // to a mount id (mount_id.h): statx's, then the handle's, then /proc's
    bool innerFolderGoes;
  };
  const Case cases[] = {{0b000, true}, {0b001, true}, {0b011, true}, {0b111, false}};
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    for (const Case& c : cases) {
      SCOPED_TRACE("ways to a mount id missing: " + std::to_string(c.waysMissing));
      testing::ScopedHook ways(test_seam::mountIdWaysMissing, c.waysMissing);
      const fs::path part = Roms() / ".set.part-4000000-0a1b2c3d-0";
      Plant(part / "a.rom", "A");
      Plant(part / "inner/b.rom", "B");
      ASSERT_TRUE(mounts.Bind(dir / "user", part / "shown"));
      ASSERT_TRUE(testing::RunKilled([&] {
        RecordedItem recorded = RecordStanding(part);
        ::raise(SIGKILL);
      }));
      SweptRuns swept = ClearFinishedRuns();
      EXPECT_EQ(swept.failures.size(), 1u) << "the folder stays for the mount inside it";
      EXPECT_EQ(testing::FilesUnder(dir / "user"), users);
      std::map<std::string, std::string> left;
      for (const auto& [name, bytes] : users) left["shown/" + name] = bytes;
      if (!c.innerFolderGoes) left["inner/b.rom"] = "B";
      EXPECT_EQ(testing::FilesUnder(part), left);
      EXPECT_EQ(RecordFiles().size(), 1u) << "the folder waits in its record for a later run";

      ASSERT_EQ(::umount((part / "shown").c_str()), 0);
      fs::remove_all(part);
      for (const fs::path& record : RecordFiles()) fs::remove(record);
    }
  });
}

std::atomic<bool> clearingStop{false};
std::atomic<int> removedSoFar{0};
std::atomic<bool> clearingUnderWay{false};

// Sets the sweep's stop once a hundred items went.
void StopAfterAHundred(const std::atomic<bool>*) {
  if (++removedSoFar == 100) clearingStop = true;
}

// Tells the test the clearing is under way, and waits, at most a minute, for
// the stop that the clearing's owner sets at its end.
void AwaitTheOwnersStop(const std::atomic<bool>* stop) {
  clearingUnderWay = true;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!stop->load() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
}

// A program that ends while its start-up clearing works inside a large folder
// of a killed run stops it there: the clearing returns before the folder is
// gone, and the folder, and what else its record lists, wait in that record for
// a later run, which clears them.
TEST_F(RunRecordTest, AClearingAskedToStopInsideALargeFolderLeavesTheRestInItsRecord) {
  constexpr int kFiles = 2000;
  struct Case {
    const char* stopper;
    bool onItsOwnThread;  // stopped by the end of a FinishedRunsClearing, else by the sweep's own stop
  } cases[] = {{"the sweep's stop", false}, {"the end of the clearing's owner", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopper);
    const fs::path part = Roms() / ".set.part-4000000-0a1b2c3d-0";
    const fs::path list = Roms() / ".game.lst.tmp-4000000-0a1b2c3d-1";
    for (int i = 0; i < kFiles; ++i) Plant(part / ("d" + std::to_string(i % 4)) / (std::to_string(i) + ".rom"), "R");
    Plant(list, "half a list");
    ASSERT_TRUE(testing::RunKilled([&] {
      RecordedItem folder = RecordStanding(part);
      RecordedItem file = RecordStanding(list);
      ::raise(SIGKILL);
    }));
    clearingStop = false;
    removedSoFar = 0;
    clearingUnderWay = false;
    if (c.onItsOwnThread) {
      testing::ScopedHook hook(test_seam::afterTreeItemRemoved, &AwaitTheOwnersStop);
      FinishedRunsClearing clearing;
      const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
      while (!clearingUnderWay && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
      ASSERT_TRUE(clearingUnderWay);
    } else {
      testing::ScopedHook hook(test_seam::afterTreeItemRemoved, &StopAfterAHundred);
      OwnedFd records(OpenRunRecordFolder(Records()));
      SweptRuns stopped = SweepRunRecordsAt(records.get(), &clearingStop);
      EXPECT_EQ(stopped.records, 0);
      EXPECT_EQ(stopped.removed, 0);
      EXPECT_TRUE(stopped.failures.empty()) << "a stop is no failure";
    }
    const size_t left = testing::FilesUnder(part).size();
    EXPECT_GT(left, 0u) << "the clearing returned before the folder was gone";
    EXPECT_LT(left, static_cast<size_t>(kFiles)) << "it was stopped inside the folder";
    EXPECT_EQ(dir.Read("roms/.game.lst.tmp-4000000-0a1b2c3d-1"), "half a list");
    ASSERT_EQ(RecordFiles().size(), 1u);
    std::vector<std::string> kept;
    for (const RecordedEntry& entry : ReadRecordLines(*ReadFileBytes(RecordFiles().front())).pending) {
      kept.push_back(entry.name);
    }
    EXPECT_EQ(kept, (std::vector<std::string>{part.filename(), list.filename()}));

    SweptRuns later = ClearFinishedRuns();
    EXPECT_EQ(later.records, 1);
    EXPECT_EQ(later.removed, 2);
    EXPECT_FALSE(fs::exists(part));
    EXPECT_FALSE(fs::exists(list));
    EXPECT_TRUE(RecordFiles().empty());
  }
}

// An older record kept no item's type: its entries are confirmed by their
// device and inode. Where a recorded name now holds an item of another type,
// with other numbers (a folder where the run made a file, a file where it made
// a folder), the item stays, named for the user, and its entry waits; the
// items still the ones recorded go, or get their name back.
TEST_F(RunRecordTest, AnOlderRecordsEntryIsNeverTakenForAnItemOfAnotherType) {
  struct Case {
    const char* what;
    RecordedKind kind;
    std::string folder;  // in Roms()
    std::string name;
    bool madeAFolder;  // what the run made or set aside there
    bool nowAnother;   // the name now holds an item of the other type, other numbers
  } const cases[] = {
      {"a temporary file, now a folder", RecordedKind::kTemporary, "", ".a.rom.part-4000000-0a1b2c3d-3", false, true},
      {"a temporary folder, now a file", RecordedKind::kTemporary, "", ".set.part-4000000-0a1b2c3d-4", true, true},
      {"a layout set aside, now a folder", RecordedKind::kSetAside, ".zentrova-old-4000000-0a1b2c3d-5", "pacman.zip",
       false, true},
      {"a temporary file still the one recorded", RecordedKind::kTemporary, "", ".b.rom.part-4000000-0a1b2c3d-6", false,
       false},
      {"a layout set aside still the one recorded", RecordedKind::kSetAside, ".zentrova-old-4000000-0a1b2c3d-7",
       "galaga.zip", false, false},
  };
  std::string record;
  uint64_t id = 0;
  std::map<std::string, std::string> expected;
  std::vector<std::string> unproven;
  for (const Case& c : cases) {
    const fs::path item = Roms() / c.folder / c.name;
    const std::string relative = (fs::path(c.folder) / c.name).relative_path().string();
    if (c.madeAFolder) {
      fs::create_directories(item);
    } else {
      Plant(item, "the run's " + c.name);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(item.c_str(), &st), 0) << item;
    const std::string back = c.kind == RecordedKind::kSetAside ? (Roms() / c.name).string() : std::string();
    // As an older version wrote it: a made line, no place line with a type.
    record += MadeLine({++id, c.kind, static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                        item.parent_path().string(), c.name, back});
    if (!c.nowAnother) {
      if (c.kind == RecordedKind::kSetAside) expected[c.name] = "the run's " + c.name;  // its name back
      continue;
    }
    // Made while the first still stands, so that it cannot have its numbers.
    const fs::path replacement = dir / "replacement";
    if (c.madeAFolder) {
      Plant(replacement, "the user's " + c.name);
      expected[relative] = "the user's " + c.name;
    } else {
      Plant(replacement / "notes.txt", "the user's notes");
      expected[relative + "/notes.txt"] = "the user's notes";
    }
    fs::rename(item, dir / "elsewhere" / c.name);
    fs::rename(replacement, item);
    unproven.push_back(item.string());
  }
  std::sort(unproven.begin(), unproven.end());
  fs::create_directories(Records());
  const fs::path recordFile = Records() / ("4000000-0000000000000000" + std::string(kRunRecordSuffix));
  std::ofstream(recordFile, std::ios::binary) << record;

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    SweptRuns swept = ClearFinishedRuns();
    std::sort(swept.unproven.begin(), swept.unproven.end());
    EXPECT_EQ(swept.unproven, unproven) << "named for the user";
    EXPECT_EQ(swept.removed, start == 0 ? 1 : 0);
    EXPECT_EQ(swept.restored, start == 0 ? 1 : 0);
    EXPECT_EQ(swept.trashed, 0);
    EXPECT_TRUE(swept.failures.empty()) << swept.failures.front();
    EXPECT_EQ(testing::FilesUnder(Roms()), expected);
    EXPECT_EQ(ReadRecordLines(*ReadFileBytes(recordFile)).pending.size(), unproven.size()) << "kept, each";
  }
  EXPECT_TRUE(testing::FilesUnder(dir / "data").empty()) << "nothing went to the trash";
}

}  // namespace
}  // namespace zentrova::platform
