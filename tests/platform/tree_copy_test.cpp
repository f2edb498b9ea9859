// Folders copied and moved by the one tree copier: what a copy carries and
// keeps, what it refuses, what it syncs, and the comparison that lets a moved
// item's source leave.
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/checked_copy.h"
#include "platform/file_operations.h"
#include "platform/place_seam.h"
#include "platform/platform_result_checks.h"
#include "platform/tree_items.h"
#include "support/forked_run.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/stand_in_sync.h"
#include "support/temp_dir.h"
#include "support/without_file_overrides.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

using testing::Items;

// A folder holding a file, links into it, a link out of it to a file with bytes
// of its own, and a link to nothing.
fs::path WriteLinkedFolder(const testing::TempDir& dir) {
  dir.Write("outside.rom", "OUTSIDE");
  dir.Write("src/a.rom", "A");
  dir.Write("src/sub/b.rom", "B");
  fs::create_symlink("../a.rom", dir / "src/sub/up");
  fs::create_symlink(dir / "outside.rom", dir / "src/out");
  fs::create_symlink("missing", dir / "src/dangling");
  fs::create_directory_symlink("sub", dir / "src/subfolder");
  return dir / "src";
}

const std::map<std::string, std::string>& LinkedFolderItems() {
  static const std::map<std::string, std::string> items = {{"a.rom", "file A"},          {"sub", "folder"},
                                                           {"sub/b.rom", "file B"},      {"sub/up", "link ../a.rom"},
                                                           {"dangling", "link missing"}, {"subfolder", "link sub"}};
  return items;
}

// Copied, merged into a folder, or moved across file systems, a folder keeps its
// links as links: the same text, never followed, so the file a link points to
// out of the folder is not copied in as a file.
TEST(TreeCopy, CarriesLinksAsLinksOnEveryRoad) {
  enum class Road { kCopy, kMerge, kMove };
  for (Road road : {Road::kCopy, Road::kMerge, Road::kMove}) {
    SCOPED_TRACE(static_cast<int>(road));
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    fs::path source = WriteLinkedFolder(dir);
    const auto sourceBefore = Items(source);
    std::map<std::string, std::string> expected = LinkedFolderItems();
    expected["out"] = "link " + (dir / "outside.rom").string();
    if (road == Road::kMerge) {
      dir.Write("dst/out", "OLD");  // a file where a link comes: replaced, kept
      fs::create_directories(dir / "dst/sub");
      fs::create_symlink("../a.rom", dir / "dst/sub/up");  // the same link: left alone
      dir.Write("dst/own.rom", "OWN");
      expected["own.rom"] = "file OWN";
    }
    PlatformResult done = road == Road::kMove ? MoveItemByCopy(source, dir / "dst") : CopyItem(source, dir / "dst");
    ASSERT_TRUE(Done(done));
    EXPECT_EQ(Items(dir / "dst"), expected);
    EXPECT_EQ(dir.Read("outside.rom"), "OUTSIDE");
    if (road == Road::kMove) {
      EXPECT_FALSE(fs::exists(source));
      EXPECT_TRUE(fs::is_symlink(dir / "data/Trash/files/src/out")) << "the source goes to the trash whole";
    } else {
      EXPECT_EQ(Items(source), sourceBefore);
    }
    if (road == Road::kMerge) {
      EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), (std::map<std::string, std::string>{{"out", "OLD"}}));
    }
  }
}

// The names of the copies in progress left in `folder`.
std::vector<std::string> Parts(const fs::path& folder) {
  std::vector<std::string> parts;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".part-") != std::string::npos) {
      parts.push_back(entry.path().filename().string());
    }
  }
  return parts;
}

// A FIFO or a socket cannot be carried: the copy fails, names it, and leaves no
// half copy; a move leaves its source whole.
TEST(TreeCopy, AnItemThatIsNotAFileAFolderOrALinkFailsTheCopyAndIsNamed) {
  for (bool fifo : {true, false}) {
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    dir.Write("src/a.rom", "A");
    fs::create_directories(dir / "src/sub");
    fs::path odd = dir / "src/sub/odd";
    if (fifo) {
      ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
    } else {
      int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(odd.string().size(), sizeof address.sun_path);
      std::strcpy(address.sun_path, odd.c_str());
      ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      ::close(sock);
    }
    const auto before = Items(dir / "src");
    fs::create_directories(dir / "merge");
    for (const fs::path& target : {dir / "dst", dir / "merge", dir / "moved"}) {
      PlatformResult done =
          target == dir / "moved" ? MoveItemByCopy(dir / "src", target) : CopyItem(dir / "src", target);
      EXPECT_TRUE(Refused(done)) << target;
      EXPECT_NE(done.error.find(odd.string() + ": it is " + (fifo ? "a FIFO" : "a socket")), std::string::npos)
          << done.error;
      EXPECT_EQ(Items(dir / "src"), before);
    }
    EXPECT_FALSE(fs::exists(dir / "dst"));
    EXPECT_FALSE(fs::exists(dir / "moved"));
    EXPECT_EQ(Parts(dir.path()), std::vector<std::string>{}) << "a half copy is left";
  }
}

void KillAtNaming(test_seam::PlaceStep step) {
  if (step == test_seam::PlaceStep::kNaming) ::raise(SIGKILL);
}

// A file is copied as a file with no name in its target's folder until it takes
// its name: a copy killed just before leaves nothing there, not even a
// temporary for a later run to clear.
TEST(CopyItem, AFileCopyKilledBeforeItTakesItsNameLeavesNothing) {
  testing::TempDir dir;
  testing::ScopedTrash home(dir / "data");
  dir.Write("src/a.rom", "A");
  fs::create_directories(dir / "dst");
  ASSERT_TRUE(testing::RunKilled([&] {
    test_seam::atPlaceStep = KillAtNaming;
    (void)CopyItem(dir / "src/a.rom", dir / "dst/a.rom");
  }));
  EXPECT_EQ(Items(dir / "dst"), (std::map<std::string, std::string>{}));
  EXPECT_EQ(dir.Read("src/a.rom"), "A");
}

// The permissions and modification time of `item`.
std::string ModeAndTime(const fs::path& item) {
  struct stat st {};
  if (::lstat(item.c_str(), &st) != 0) return "missing";
  return std::to_string(st.st_mode & 07777) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

// The same for `root` (as ".") and every file and folder below it (links aside:
// not every file system keeps their times).
std::map<std::string, std::string> ModesAndTimes(const fs::path& root) {
  std::map<std::string, std::string> kept{{".", ModeAndTime(root)}};
  for (const auto& [name, what] : Items(root)) {
    if (!what.starts_with("link")) kept[name] = ModeAndTime(root / name);
  }
  return kept;
}

enum class Road { kMoveFile, kMoveFolder, kCopyFolder };

const char* Named(Road road) {
  return road == Road::kMoveFile ? "a file moved" : road == Road::kMoveFolder ? "a folder moved" : "a folder copied";
}

// `source` to `dir`/dst by `road`.
PlatformResult Carry(Road road, const fs::path& source, const testing::TempDir& dir) {
  return road == Road::kCopyFolder ? CopyItem(source, dir / "dst") : MoveItemByCopy(source, dir / "dst");
}

// A folder moved across file systems or copied, and a file moved, keep the
// permissions and modification time of every file and folder, as mv keeps
// them, whatever the umask.
TEST(TreeCopy, KeepsPermissionsAndTimesOnEveryRoad) {
  const mode_t outerUmask = ::umask(022);
  for (Road road : {Road::kMoveFile, Road::kMoveFolder, Road::kCopyFolder}) {
    SCOPED_TRACE(Named(road));
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    fs::path source = WriteLinkedFolder(dir);
    ::chmod((source / "a.rom").c_str(), 0664);
    ::chmod((source / "sub/b.rom").c_str(), 0600);
    ::chmod((source / "sub").c_str(), 0775);
    time_t when = 1000000000;
    for (const fs::path& item : {source / "a.rom", source / "sub/b.rom", source / "sub", source}) {
      const struct timespec old[2] = {{when, 0}, {when, 123456789}};
      ASSERT_EQ(::utimensat(AT_FDCWD, item.c_str(), old, 0), 0);
      when += 1000;
    }
    if (road == Road::kMoveFile) {
      const std::string before = ModeAndTime(source / "a.rom");
      ASSERT_TRUE(Done(Carry(road, source / "a.rom", dir)));
      EXPECT_EQ(ModeAndTime(dir / "dst"), before);
    } else {
      const auto before = ModesAndTimes(source);
      ASSERT_TRUE(Done(Carry(road, source, dir)));
      EXPECT_EQ(ModesAndTimes(dir / "dst"), before);
    }
  }
  ::umask(outerUmask);
}

// A move across file systems sends its source to the trash, where its bytes
// stay, so neither the copy nor anything else is synced on the way; a folder
// copy leaves its source in place and is not synced either, as cp leaves it.
TEST(TreeCopy, NeitherAMoveNorAFolderCopySyncs) {
  for (Road road : {Road::kMoveFile, Road::kMoveFolder, Road::kCopyFolder}) {
    SCOPED_TRACE(Named(road));
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    const bool folder = road != Road::kMoveFile;
    fs::path source = folder ? WriteLinkedFolder(dir) : dir.Write("src", "SOURCE");
    if (road != Road::kCopyFolder) dir.Write(folder ? "dst/old.rom" : "dst", "OLD");
    const auto before = Items(dir / "src");
    testing::ScopedSync counted(testing::CountedSync);
    ASSERT_TRUE(Done(Carry(road, source, dir)));
    EXPECT_EQ(testing::standInSyncs, 0);
    if (road == Road::kCopyFolder) {
      EXPECT_EQ(Items(source), before);
      EXPECT_EQ(Items(dir / "dst"), before);
    } else if (folder) {
      EXPECT_FALSE(fs::exists(source));
      EXPECT_EQ(Items(dir / "data/Trash/files/src"), before);
      EXPECT_EQ(Items(dir / "dst"), before);
    } else {
      EXPECT_FALSE(fs::exists(source));
      EXPECT_EQ(dir.Read("data/Trash/files/src"), "SOURCE");
      EXPECT_EQ(dir.Read("dst"), "SOURCE");
    }
  }
}

// A folder whose copy cannot take its target's name (a file stands there) is
// refused, and the copy goes whole, read-only folders and all, even for a run
// that cannot pass over permissions; the source and the file stay as they were.
TEST(TreeCopy, ACopyThatCannotTakeItsNameGoesWholeReadOnlyFoldersToo) {
  for (Road road : {Road::kMoveFolder, Road::kCopyFolder}) {
    SCOPED_TRACE(Named(road));
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    fs::path source = WriteLinkedFolder(dir);
    dir.Write("dst", "A FILE");
    ::chmod((source / "sub").c_str(), 0555);
    const auto before = Items(source);
    ASSERT_TRUE(testing::RunToItsEnd([&] {
      if (!testing::DropFileAccessOverrides()) std::exit(2);
      std::exit(Refused(Carry(road, source, dir)) ? 0 : 1);
    }));
    EXPECT_EQ(Items(source), before);
    EXPECT_EQ(dir.Read("dst"), "A FILE");
    EXPECT_EQ(Parts(dir.path()), std::vector<std::string>{}) << "the refused copy is left";
    ::chmod((source / "sub").c_str(), 0755);
  }
}

fs::path g_dir;
void (*g_spoil)(const fs::path& dir, const fs::path& copy) = nullptr;

void Spoil(const ItemAt& copy) { g_spoil(g_dir, copy.shown); }

// A move across file systems lets its source leave only when the copy compares
// equal to it: a copy spoilt after its writing, or a source changed or added to
// while it was copied, leaves the source where it was (with the change) and the
// target as it was, with no copy left beside it.
TEST(MoveItemByCopy, ACopyThatDiffersFromItsSourceChangesNothing) {
  struct Case {
    const char* what;
    bool folder;
    void (*spoil)(const fs::path& dir, const fs::path& copy);
    std::map<std::string, std::string> changedInSource;  // what the change left there
  };
  // How a copy may differ is the checked copy's to tell (checked_copy_test.cpp);
  // here, that the move road asks it and gives up whole.
  const Case cases[] = {
      {"a file's bytes",
       false,
       [](const fs::path&, const fs::path& copy) { std::ofstream(copy, std::ios::trunc) << "S"; },
       {}},
      {"a file's bytes in a folder",
       true,
       [](const fs::path&, const fs::path& copy) { (void)WriteFileAtomically(copy / "sub/b.rom", "b"); },
       {}},
      {"a file added to the source",
       true,
       [](const fs::path& dir, const fs::path&) { (void)WriteFileAtomically(dir / "src/sub/new.rom", "NEW"); },
       {{"src/sub/new.rom", "file NEW"}}},
      {"a file of the source written again",
       false,
       [](const fs::path& dir, const fs::path&) { (void)WriteFileAtomically(dir / "src", "SOURCE2"); },
       {{"src", "file SOURCE2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    fs::path source = c.folder ? WriteLinkedFolder(dir) : dir.Write("src", "SOURCE");
    dir.Write(c.folder ? "dst/old.rom" : "dst", "OLD");
    auto before = Items(dir.path());
    PlatformResult moved;
    {
      g_dir = dir.path();
      g_spoil = c.spoil;
      testing::ScopedHook<void (*)(const ItemAt&)> spoiling(test_seam::beforeCheckedCopyCompared, Spoil);
      moved = MoveItemByCopy(source, dir / "dst");
    }
    EXPECT_TRUE(Refused(moved));
    EXPECT_NE(moved.error.find("differs"), std::string::npos) << moved.error;
    for (const auto& [name, what] : c.changedInSource) before[name] = what;
    EXPECT_EQ(Items(dir.path()), before) << "the source, the target and their folder are as they were";
  }
}

}  // namespace
}  // namespace zentrova::platform
