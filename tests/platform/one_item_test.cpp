// Whether two paths lead to one item is told as the folders list their
// entries, never by device and inode alone: a FAT stick through FUSE ignores
// case, yet shows each spelling of a name an inode number of its own. A move or
// a copy onto another spelling of its own source is refused there, and loses
// nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/file_operations.h"
#include "platform/owned_fd.h"
#include "platform/platform_result_checks.h"
#include "platform/put_in_place_at.h"
#include "support/fat_mount.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "support/trash_contents.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

TEST(SameFolder, TellsSpellingsOfOneFolderFromTwoFoldersAsTheDiskListsThem) {
  testing::TempDir dir;
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // The test's own disk tells case apart: "snap" and "SNAP" are two folders.
  dir.Write("disk/Roms/snap/pacman.png", "P");
  dir.Write("disk/Roms/SNAP/pacman.png", "P");
  const Case apart[] = {
      {"Roms/snap", "Roms/snap", true},
      {"Roms/snap", "Roms/SNAP", false},
      {"Roms/snap", "Roms/SNAP/../snap", true},
  };
  for (const Case& c : apart) {
    EXPECT_EQ(SameFolder(dir / "disk" / c.a, dir / "disk" / c.b), c.same)
        << "on a disk that tells case apart: " << c.a << " " << c.b;
  }
  testing::WithFatStick(dir / "stick.img", dir / "stick", [&] {
    dir.Write("stick/Roms/snap/pacman.png", "P");
    fs::create_directories(dir / "stick/other");
    const Case ignoring[] = {
        {"Roms/snap", "Roms/snap", true},
        {"Roms/snap", "ROMS/SNAP", true},
        {"roms/Snap", "Roms/snap/../SNAP", true},
        {"Roms", "rOMS", true},
        {"Roms/snap", "other", false},
        {"Roms/snap", "Roms", false},
        {"Roms/snap/pacman.png", "ROMS/SNAP/PACMAN.PNG", false},  // one item, but no folder
    };
    for (const Case& c : ignoring) {
      EXPECT_EQ(SameFolder(dir / "stick" / c.a, dir / "stick" / c.b), c.same)
          << "on a FAT stick: " << c.a << " " << c.b;
    }
  });
}

// The user's move (or copy) of `source` to `target`, by one of the roads under test.
using Road = PlatformResult (*)(const fs::path& source, const fs::path& target);

PlatformResult MoveThroughOpenFolders(const fs::path& source, const fs::path& target) {
  OwnedFd from(::open(source.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  OwnedFd to(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  bool crossDevice = false;
  return MoveIntoPlaceAt({from.get(), source.filename().string(), source},
                         {to.get(), target.filename().string(), target}, crossDevice);
}

struct Way {
  const char* what;
  Road road;
};

struct Case {
  const char* source;
  const char* target;
};

// On a FAT stick, each way of each case is refused, and "m/game.rom" stays as it
// was, out of the trash.
void EachIsRefusedLosingNothing(const std::vector<Way>& ways, const std::vector<Case>& cases) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::WithFatStick(dir / "stick.img", dir / "stick", [&] {
    const std::vector<fs::path> trashes = {dir / "data/Trash", testing::StickTrash(dir / "stick")};
    int n = 0;
    for (const Way& way : ways) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(way.what) + " of " + c.source + " to " + c.target);
        for (const fs::path& trashFolder : trashes) fs::remove_all(trashFolder);
        const fs::path folder = dir / "stick" / ("case" + std::to_string(n++));
        dir.Write(fs::relative(folder / "m/game.rom", dir.path()).string(), "the only copy");
        EXPECT_TRUE(Refused(way.road(folder / c.source, folder / c.target)));
        EXPECT_EQ(testing::FilesUnder(folder), (std::map<std::string, std::string>{{"m/game.rom", "the only copy"}}));
        EXPECT_EQ(testing::TrashedFiles(trashes), (std::multimap<std::string, std::string>{}));
      }
    }
  });
}

TEST(OntoItself, OnAFatStickAMoveOrCopyOntoAnotherSpellingOfItsSourceLosesNothing) {
  EachIsRefusedLosingNothing(
      {
          {"MoveItem", &MoveItem},
          {"MoveItemByCopy", &MoveItemByCopy},
          {"CopyItem", &CopyItem},
          {"MoveIntoPlaceAt", &MoveThroughOpenFolders},
      },
      {
          {"m/game.rom", "m/GAME.ROM"},  // its own folder, its name in another case
          {"m/game.rom", "M/game.rom"},  // its own name, its folder in another case
          {"m/game.rom", "M/Game.Rom"},
          {"m/game.rom", "m/game.rom"},  // the very path
          {"m", "M"},                    // a folder
      });
}

// A folder copied or moved into another spelling of itself would go into its
// own copy, or out of every folder's reach.
TEST(IntoItself, OnAFatStickAFolderMovedOrCopiedIntoAnotherSpellingOfItselfLosesNothing) {
  EachIsRefusedLosingNothing(
      {
          {"MoveItem", &MoveItem},
          {"MoveItemByCopy", &MoveItemByCopy},
          {"CopyItem", &CopyItem},
      },
      {
          {"m", "M/sub"},
          {"m", "m/sub"},
      });
}

}  // namespace
}  // namespace zentrova::platform
