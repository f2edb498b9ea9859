// A put-in-place and a move never replace what stands at their target: killed
// at any step, raced by other runs, or met by a file that appears at the last
// moment, every byte is found afterwards at its place, at the target or in the
// trash.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/file_identity.h"
#include "platform/file_operations.h"
#include "platform/nameless_file.h"
#include "platform/owned_fd.h"
#include "platform/place_seam.h"
#include "platform/platform_result_checks.h"
#include "platform/put_in_place_at.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
using test_seam::PlaceStep;

// Puts the item `source` at `target`, by one of the roads under test.
using Placing = PlatformResult (*)(const fs::path& source, const fs::path& target);

PlatformResult PutBesideThenInPlace(const fs::path& source, const fs::path& target) {
  const fs::path finished = target.parent_path() / ("." + target.filename().string() + ".part");
  fs::copy_file(source, finished);
  return PutInPlace(finished, target);
}

PlatformResult PutBesideThenInPlaceAt(const fs::path& source, const fs::path& target) {
  const std::string finished = "." + target.filename().string() + ".part";
  fs::copy_file(source, target.parent_path() / finished);
  OwnedFd folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat made {};
  if (::fstatat(folder.get(), finished.c_str(), &made, AT_SYMLINK_NOFOLLOW) != 0)
    return KindFailure(FailureKind::Write, finished, errno);
  PlatformResult placed =
      PutItemInPlaceAt({folder.get(), finished, {}}, {folder.get(), target.filename().string(), {}});
  if (!placed) (void)RemoveOwnFileAt(folder.get(), finished, made);  // ours, while its name holds it
  return placed;
}

PlatformResult CopyIntoOpenFolder(const fs::path& source, const fs::path& target) {
  OwnedFd folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return CopyFileInto(source, {folder.get(), target.filename().string(), target});
}

PlatformResult WriteKeepingTheOld(const fs::path& source, const fs::path& target) {
  return WriteFileAtomically(target, ReadFileBytes(source).value_or(""), 0666, OldFile::kKeepInTrash);
}

PlatformResult WriteNamelessKeepingTheOld(const fs::path& source, const fs::path& target) {
  AtomicFileWriter writer(target, WriteOptions{.old = OldFile::kKeepInTrash, .namelessWhenNew = true});
  writer.Write(ReadFileBytes(source).value_or(""));
  return writer.Commit();
}

// Writes `bytes` as the new file `path`, without any code under test.
void WriteRaw(const fs::path& path, const std::string& bytes) {
  OwnedFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd) (void)!::write(fd.get(), bytes.data(), bytes.size());
}

// A test folder with a trash of its own, a source folder "from" and a target
// folder "to": the item placed is the file "x.zip", or the folder "set" that
// holds "a.rom".
struct Scene {
  explicit Scene(bool folder = false) : item(folder ? "set/a.rom" : "x.zip"), placed(folder ? "set" : "x.zip") {
    dir.Write("from/" + item, "NEW");
    fs::create_directories(dir / "to");
  }
  fs::path Source() const { return dir / "from" / placed; }
  fs::path Target() const { return dir / "to" / placed; }
  void WriteOld() const { dir.Write("to/" + item, "OLD"); }

  // Where `bytes` are found: as the item at the source or at the target, or
  // anywhere in the trash.
  std::set<std::string> PlacesOf(const std::string& bytes, const std::string& name = {}) const {
    const std::string file = name.empty() ? item : name;
    std::set<std::string> places;
    if (fs::is_regular_file(fs::symlink_status(dir / "from" / file)) && dir.Read("from/" + file) == bytes) {
      places.insert("source");
    }
    if (fs::is_regular_file(fs::symlink_status(dir / "to" / item)) && dir.Read("to/" + item) == bytes) {
      places.insert("target");
    }
    for (const auto& [trashed, held] : testing::FilesUnder(dir / "data/Trash/files")) {
      if (held == bytes) places.insert("trash");
    }
    return places;
  }

  testing::TempDir dir;
  testing::ScopedTrash trash{dir / "data"};
  std::string item;
  std::string placed;
};

// The seam hook, and what the rename takes as refused, for one call of a test.
struct ScopedSeam {
  ScopedSeam(void (*hook)(PlaceStep), test_seam::RenameRefusal refused = test_seam::RenameRefusal::kNone)
      : hooked(test_seam::atPlaceStep, hook), refusal(test_seam::refusedRename, refused) {}
  testing::ScopedHook<void (*)(PlaceStep)> hooked;
  testing::ScopedHook<test_seam::RenameRefusal> refusal;
};

// Runs `place` in a forked child whose seam hook is `hook`; the child's pid.
pid_t StartChild(void (*hook)(PlaceStep), Placing place, const fs::path& source, const fs::path& target) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  test_seam::atPlaceStep = hook;
  ::_exit(place(source, target) ? 0 : 1);
}

int WaitFor(pid_t pid) {
  int status = -1;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return status;
}

// The step a child kills itself at, and at which visit of it.
PlaceStep killStep = PlaceStep::kNaming;
int killVisit = 0;
int visits = 0;

void KillAtStep(PlaceStep step) {
  if (step == killStep && ++visits == killVisit) ::raise(SIGKILL);
}

TEST(KilledMove, EveryByteIsFoundAfterAKillAtAnyStepAndTheNextWrite) {
  struct Case {
    const char* what;
    Placing move;
    bool folder;
    PlaceStep step;
    int visit;
    test_seam::RenameRefusal refused = test_seam::RenameRefusal::kNone;
  };
  using test_seam::RenameRefusal;
  const Case cases[] = {
      {"a move, before its first rename", &MoveItem, false, PlaceStep::kNaming, 1},
      {"a move, before the old file goes to the trash", &MoveItem, false, PlaceStep::kTrashingOld, 1},
      {"a move, with the old file in the trash", &MoveItem, false, PlaceStep::kOldTrashed, 1},
      {"a move, before its second rename", &MoveItem, false, PlaceStep::kNaming, 2},
      {"a folder move, with the old folder in the trash", &MoveItem, true, PlaceStep::kOldTrashed, 1},
      {"a move by copy, before the copy takes the name", &MoveItemByCopy, false, PlaceStep::kNaming, 1},
      {"a move by copy, before the old file goes to the trash", &MoveItemByCopy, false, PlaceStep::kTrashingOld, 1},
      {"a move by copy, with the old file in the trash", &MoveItemByCopy, false, PlaceStep::kOldTrashed, 1},
      // File systems without the no-replace flag: the item is linked to its
      // target, then its own name goes; without links, looked for then renamed.
      {"a move without the flag, holding both names", &MoveItem, false, PlaceStep::kLinked, 1,
       RenameRefusal::kNoReplaceFlag},
      {"a move by copy without the flag, holding both names", &MoveItemByCopy, false, PlaceStep::kLinked, 1,
       RenameRefusal::kNoReplaceFlag},
      {"a move without links, with the old file in the trash", &MoveItem, false, PlaceStep::kOldTrashed, 1,
       RenameRefusal::kFlagAndLinks},
      {"a move by copy without links, with the old file in the trash", &MoveItemByCopy, false, PlaceStep::kOldTrashed,
       1, RenameRefusal::kFlagAndLinks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene(c.folder);
    scene.WriteOld();
    killStep = c.step;
    killVisit = c.visit;
    visits = 0;
    int status = -1;
    {
      ScopedSeam refusal(nullptr, c.refused);  // the child takes the hook, and the refusal with its memory
      status = WaitFor(StartChild(&KillAtStep, c.move, scene.Source(), scene.Target()));
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the step is never reached";

    // The next run writes into both folders.
    ASSERT_TRUE(Done(WriteFileAtomically(scene.dir / "to/later.txt", "later")));
    ASSERT_TRUE(Done(CopyItem(scene.dir / "to/later.txt", scene.dir / "from/later.txt")));

    EXPECT_FALSE(scene.PlacesOf("NEW").empty()) << "the moved file is lost";
    std::set<std::string> old = scene.PlacesOf("OLD");
    EXPECT_FALSE(old.empty()) << "the old file is lost";
    EXPECT_EQ(old.count("source"), 0u);
  }
}

// A child's seam hook that holds each step open a while, as a large file's
// comparison or a slow trash would.
void DwellAtStep(PlaceStep step) {
  if (step == PlaceStep::kOldTrashed) ::usleep(10000);
}

TEST(ConcurrentPlacing, SixRunsIntoOneNameLoseNothing) {
  struct Case {
    const char* what;
    Placing place;
  };
  const Case cases[] = {
      {"moves", &MoveItem},
      {"moves by copy", &MoveItemByCopy},
      {"copies", &CopyItem},
      {"writes that keep the old file", &WriteKeepingTheOld},
  };
  constexpr int kRuns = 6;
  constexpr int kRounds = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    std::vector<std::string> lost;
    for (int round = 0; round < kRounds; ++round) {
      const std::string tag = "round " + std::to_string(round);
      scene.dir.Write("to/x.zip", tag + " old");
      for (int run = 0; run < kRuns; ++run) {
        scene.dir.Write("from/" + std::to_string(run), tag + " run " + std::to_string(run));
      }
      std::vector<pid_t> children;
      for (int run = 0; run < kRuns; ++run) {
        children.push_back(StartChild(&DwellAtStep, c.place, scene.dir / "from" / std::to_string(run), scene.Target()));
        ::usleep(1000);  // the runs start one after another, each while the others are at work
      }
      std::vector<int> statuses;
      for (pid_t child : children) statuses.push_back(WaitFor(child));
      if (scene.PlacesOf(tag + " old").empty()) lost.push_back(tag + " old");
      for (int run = 0; run < kRuns; ++run) {
        const int status = statuses[static_cast<size_t>(run)];
        ASSERT_TRUE(WIFEXITED(status));
        const std::string bytes = tag + " run " + std::to_string(run);
        std::set<std::string> places = scene.PlacesOf(bytes, std::to_string(run));
        // A run that says ok put its bytes at the target; one that failed kept its source.
        bool kept =
            WEXITSTATUS(status) == 0 ? places.count("target") + places.count("trash") > 0 : places.count("source") > 0;
        if (!kept) lost.push_back(bytes);
      }
    }
    EXPECT_EQ(lost, std::vector<std::string>{});
  }
}

// Where a file appears at the target between two steps of a test, and what it is.
fs::path intruderAt;
bool intruderIsFolder = false;
PlaceStep intrudeStep = PlaceStep::kNaming;
bool intruded = false;

void IntrudeAtStep(PlaceStep step) {
  if (step != intrudeStep || intruded) return;
  intruded = true;
  if (intruderIsFolder) {
    fs::create_directory(intruderAt);
    WriteRaw(intruderAt / "a.rom", "INTRUDER");
  } else {
    WriteRaw(intruderAt, "INTRUDER");
  }
}

TEST(NameTakenMeanwhile, AFileThatAppearsAtTheTargetIsKeptAndTheResultSaysSo) {
  struct Case {
    const char* what;
    Placing place;
    bool oldStands;
    PlaceStep step;
    bool folder = false;
    test_seam::RenameRefusal refused = test_seam::RenameRefusal::kNone;
  };
  const Case cases[] = {
      {"a move over an old file", &MoveItem, true, PlaceStep::kOldTrashed},
      {"a move onto a free name", &MoveItem, false, PlaceStep::kNaming},
      {"a move by copy over an old file", &MoveItemByCopy, true, PlaceStep::kOldTrashed},
      {"a copy over an old file", &CopyItem, true, PlaceStep::kOldTrashed},
      {"a copy onto a free name", &CopyItem, false, PlaceStep::kNaming},
      {"a copy into an open folder over an old file", &CopyIntoOpenFolder, true, PlaceStep::kOldTrashed},
      {"a copy into an open folder onto a free name", &CopyIntoOpenFolder, false, PlaceStep::kNaming},
      {"PutInPlace over an old file", &PutBesideThenInPlace, true, PlaceStep::kOldTrashed},
      {"PutItemInPlaceAt over an old file", &PutBesideThenInPlaceAt, true, PlaceStep::kOldTrashed},
      {"PutItemInPlaceAt onto a free name", &PutBesideThenInPlaceAt, false, PlaceStep::kNaming},
      {"a write over an old file", &WriteKeepingTheOld, true, PlaceStep::kOldTrashed},
      {"a nameless write onto a free name", &WriteNamelessKeepingTheOld, false, PlaceStep::kNaming},
      {"a folder move over an old folder", &MoveItem, true, PlaceStep::kOldTrashed, true},
      {"a copy over an old file, without the flag", &CopyItem, true, PlaceStep::kOldTrashed, false,
       test_seam::RenameRefusal::kNoReplaceFlag},
      {"a move onto a free name, without the flag", &MoveItem, false, PlaceStep::kNaming, false,
       test_seam::RenameRefusal::kNoReplaceFlag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene(c.folder);
    if (c.oldStands) scene.WriteOld();
    intruderAt = scene.Target();
    intruderIsFolder = c.folder;
    intrudeStep = c.step;
    intruded = false;
    PlatformResult result;
    {
      ScopedSeam seam(&IntrudeAtStep, c.refused);
      result = c.place(scene.Source(), scene.Target());
    }
    EXPECT_TRUE(intruded) << "the step is never reached";
    ASSERT_TRUE(Done(result));
    EXPECT_TRUE(result.keptOld) << "the result says what went to the trash";
    EXPECT_EQ(scene.dir.Read("to/" + scene.item), "NEW");
    EXPECT_EQ(scene.PlacesOf("INTRUDER"), std::set<std::string>{"trash"}) << "never written over";
    if (c.oldStands) {
      EXPECT_EQ(scene.PlacesOf("OLD"), std::set<std::string>{"trash"});
    }
  }
}

PlatformResult CopyWithoutNamelessFiles(const fs::path& source, const fs::path& target) {
  testing::ScopedHook refused(test_seam::namelessRefused, true);
  return CopyItem(source, target);
}

// Where the run's own finished item ("to/.x.zip.part...") is replaced by an
// intruder, at which step, and the name it took.
fs::path ownFolder;
PlaceStep replaceStep = PlaceStep::kNaming;
fs::path replacedAt;

void ReplaceOwnItemOnce(PlaceStep step) {
  if (step != replaceStep || !replacedAt.empty()) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(ownFolder)) {
    if (entry.path().filename().string().rfind(".x.zip.part", 0) == 0) replacedAt = entry.path();
  }
  if (replacedAt.empty()) return;
  // Written while the run's item still stands, so that it never takes over its inode number.
  WriteRaw(ownFolder / "intruder", "INTRUDER");
  fs::rename(ownFolder / "intruder", replacedAt);
}

// A run removes its own finished item, where it fails or where an equal file
// stands at the target, only while the name still holds that item: a file put
// in its place meanwhile is someone else's, and stays.
TEST(OwnItemReplacedMeanwhile, TheFileThatTookItsNameStays) {
  struct Case {
    const char* what;
    Placing place;
    const char* old;  // what stands at the target: a folder "set", or a file of these bytes
    PlaceStep step;
    bool placed;
  };
  const Case cases[] = {
      {"PutInPlace that fails", &PutBesideThenInPlace, "set", PlaceStep::kNaming, false},
      {"a copy without nameless files that fails", &CopyWithoutNamelessFiles, "set", PlaceStep::kNaming, false},
      {"PutItemInPlaceAt onto the same bytes", &PutBesideThenInPlaceAt, "NEW", PlaceStep::kCompared, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    if (std::string(c.old) == "set") {
      fs::create_directories(scene.Target());
      WriteRaw(scene.Target() / "a.rom", "OLD");
    } else {
      WriteRaw(scene.Target(), c.old);
    }
    ownFolder = scene.dir / "to";
    replaceStep = c.step;
    replacedAt.clear();
    PlatformResult result;
    {
      ScopedSeam seam(&ReplaceOwnItemOnce);
      result = c.place(scene.Source(), scene.Target());
    }
    ASSERT_FALSE(replacedAt.empty()) << "the step is never reached";
    EXPECT_EQ(static_cast<bool>(result), c.placed) << result.error;
    EXPECT_EQ(ReadFileBytes(replacedAt).value_or("<gone>"), "INTRUDER");
    EXPECT_EQ(scene.PlacesOf("INTRUDER"), std::set<std::string>{}) << "nowhere else";
    EXPECT_EQ(scene.dir.Read(std::string("to/") + (std::string(c.old) == "set" ? "x.zip/a.rom" : "x.zip")),
              std::string(c.old) == "set" ? "OLD" : c.old);
  }
}

// Where the finished item goes away between two steps of a test.
fs::path vanishing;

void RemoveAtOldTrashed(PlaceStep step) {
  if (step == PlaceStep::kOldTrashed) fs::remove_all(vanishing);
}

TEST(FailedRename, TheOldItemIsPutBackFromTheTrash) {
  struct Case {
    const char* what;
    Placing place;
    bool folder;
  };
  const Case cases[] = {
      {"a moved file", &MoveItem, false},
      {"a moved folder", &MoveItem, true},
      {"a finished copy", &PutBesideThenInPlace, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene(c.folder);
    scene.WriteOld();
    vanishing = c.place == &MoveItem ? scene.Source() : scene.dir / "to/.x.zip.part";
    PlatformResult result;
    {
      ScopedSeam seam(&RemoveAtOldTrashed);
      result = c.place(scene.Source(), scene.Target());
    }
    EXPECT_TRUE(Refused(result));
    EXPECT_EQ(scene.dir.Read("to/" + scene.item), "OLD") << "back at its place";
    EXPECT_TRUE(testing::FilesUnder(scene.dir / "data/Trash/files").empty());
    EXPECT_TRUE(testing::FilesUnder(scene.dir / "data/Trash/info").empty()) << "its record goes with it";
  }
}

}  // namespace
}  // namespace zentrova::platform
