// Folders copied and moved item by item: what a copy carries, what it refuses,
// and the comparison that lets a moved folder's source leave.
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "platform/file_operations.h"
#include "platform/move_check_seam.h"
#include "platform/place_seam.h"
#include "platform/platform_result_checks.h"
#include "platform/tree_items.h"
#include "support/forked_run.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/stand_in_sync.h"
#include "support/temp_dir.h"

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
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << "a half copy is left";
    }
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

// A move across file systems sends its source to the trash, where its bytes
// stay, so neither the copy nor anything else is synced on the way.
TEST(MoveItemByCopy, SyncsNothingAndSendsItsSourceToTheTrash) {
  for (bool folder : {true, false}) {
    SCOPED_TRACE(folder);
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    fs::path source = folder ? WriteLinkedFolder(dir) : dir.Write("src", "SOURCE");
    dir.Write(folder ? "dst/old.rom" : "dst", "OLD");
    const auto before = Items(dir / "src");
    testing::ScopedSync counted(testing::CountedSync);
    ASSERT_TRUE(Done(MoveItemByCopy(source, dir / "dst")));
    EXPECT_EQ(testing::standInSyncs, 0);
    EXPECT_FALSE(fs::exists(source));
    if (folder) {
      EXPECT_EQ(Items(dir / "data/Trash/files/src"), before);
      EXPECT_EQ(Items(dir / "dst"), before);
    } else {
      EXPECT_EQ(dir.Read("data/Trash/files/src"), "SOURCE");
      EXPECT_EQ(dir.Read("dst"), "SOURCE");
    }
  }
}

// A move across file systems lets its source leave only when the copy compares
// equal to it: a copy spoilt after its writing leaves the source where it was and
// the target as it was.
TEST(MoveItemByCopy, ACopyThatDiffersFromItsSourceChangesNothing) {
  struct Case {
    const char* what;
    bool folder;
    void (*spoil)(const fs::path& copy);
  };
  const Case cases[] = {
      {"a file's bytes", false, [](const fs::path& copy) { (void)WriteFileAtomically(copy, "S"); }},
      {"a file's bytes in a folder", true,
       [](const fs::path& copy) { (void)WriteFileAtomically(copy / "sub/b.rom", "b"); }},
      {"a link's text", true,
       [](const fs::path& copy) {
         fs::remove(copy / "sub/up");
         fs::create_symlink("../b.rom", copy / "sub/up");
       }},
      {"a link become a file", true,
       [](const fs::path& copy) {
         fs::remove(copy / "dangling");
         (void)WriteFileAtomically(copy / "dangling", "");
       }},
      {"an item more", true, [](const fs::path& copy) { (void)WriteFileAtomically(copy / "more", "M"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    testing::ScopedTrash home(dir / "data");
    fs::path source = c.folder ? WriteLinkedFolder(dir) : dir.Write("src", "SOURCE");
    if (c.folder) {
      dir.Write("dst/old.rom", "OLD");
    } else {
      dir.Write("dst", "OLD");
    }
    const auto sourceBefore = Items(dir.path() / "src"), targetBefore = Items(dir.path());
    PlatformResult moved;
    {
      testing::ScopedHook spoiling(test_seam::beforeMoveCopyCompared, c.spoil);
      moved = MoveItemByCopy(source, dir / "dst");
    }
    EXPECT_TRUE(Refused(moved));
    EXPECT_EQ(Items(dir.path()), targetBefore) << "the source, the target and their folder are as they were";
    if (c.folder) {
      EXPECT_EQ(Items(source), sourceBefore);
    }
    EXPECT_EQ(dir.Read(c.folder ? "src/a.rom" : "src"), c.folder ? "A" : "SOURCE");
  }
}

}  // namespace
}  // namespace zentrova::platform
