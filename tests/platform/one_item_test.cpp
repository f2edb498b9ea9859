// Whether two paths lead to one item is told as the folders list their
// entries, never by device and inode alone: a FAT stick through FUSE ignores
// case, yet shows each spelling of a name an inode number of its own. A move or
// a copy onto another spelling of its own source is refused there, and loses
// nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/file_operations.h"
#include "platform/one_item.h"
#include "platform/owned_fd.h"
#include "platform/platform_result_checks.h"
#include "platform/put_in_place_at.h"
#include "support/as_nobody.h"
#include "support/exfat_mount.h"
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

// A stick of the test's own that ignores case, mounted for `body`.
using OnStick = void (*)(const fs::path& image, const fs::path& where, const std::function<void()>& body);

// An exFAT stick, which folds case beyond ASCII ("É" and "é").
void OnExfatStick(const fs::path& image, const fs::path& where, const std::function<void()>& body) {
  testing::WithExfatStick(image, where, [&](const testing::ExfatMount&) { body(); });
}

// On a stick (FAT unless given), each way of each case is refused, and `file`
// ("m/game.rom" unless given) stays as it was, out of the trash.
void EachIsRefusedLosingNothing(const std::vector<Way>& ways, const std::vector<Case>& cases,
                                OnStick onStick = testing::WithFatStick, const std::string& file = "m/game.rom") {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  onStick(dir / "stick.img", dir / "stick", [&] {
    const std::vector<fs::path> trashes = {dir / "data/Trash", testing::StickTrash(dir / "stick")};
    int n = 0;
    for (const Way& way : ways) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(way.what) + " of " + c.source + " to " + c.target);
        for (const fs::path& trashFolder : trashes) fs::remove_all(trashFolder);
        const fs::path folder = dir / "stick" / ("case" + std::to_string(n++));
        dir.Write(fs::relative(folder / file, dir.path()).string(), "the only copy");
        EXPECT_TRUE(Refused(way.road(folder / c.source, folder / c.target)));
        EXPECT_EQ(testing::FilesUnder(folder), (std::map<std::string, std::string>{{file, "the only copy"}}));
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

// On an exFAT stick, "é" is another spelling of "É", though no ASCII letter
// tells them apart, and each spelling shows an inode number of its own.
TEST(OntoItself, OnAnExfatStickAMoveOrCopyOntoASpellingBeyondAsciiOfItsSourceLosesNothing) {
  EachIsRefusedLosingNothing(
      {
          {"MoveItem", &MoveItem},
          {"MoveItemByCopy", &MoveItemByCopy},
          {"CopyItem", &CopyItem},
          {"MoveIntoPlaceAt", &MoveThroughOpenFolders},
      },
      {
          {"\xC3\x89/\xC3\x89.rom", "\xC3\x89/\xC3\xA9.rom"},  // É/É.rom to É/é.rom
          {"\xC3\x89/\xC3\x89.rom", "\xC3\xA9/\xC3\x89.rom"},  // É/É.rom to é/É.rom
          {"\xC3\x89", "\xC3\xA9"},                            // the folder É to é
      },
      OnExfatStick, "\xC3\x89/\xC3\x89.rom");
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


// A folder of mode 0111: a user who is not root looks names up in it but cannot
// list it, so lookups alone tell whether two spellings there are two items.

// Every folder under `root` (and `root` itself) opened to nobody; then the
// folder `locked` given mode 0111.
void OpenToNobodyBut(const fs::path& root, const fs::path& locked) {
  fs::permissions(root, fs::perms::all);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::all);
  }
  fs::permissions(locked, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
}

// As nobody: `folder` cannot be listed (else the case tells nothing).
void ExpectUnlisted(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator listing(folder, ec);
  EXPECT_TRUE(ec) << folder << " can be listed";
}

struct Pair {
  const char* a;
  const char* b;
  bool one;
  const char* why;
};

TEST(OneItem, InAFolderThatCannotBeReadTwoSpellingsAreTwoItemsWhereLookupsShowTheDiskTellsCaseApart) {
  if (!testing::CanRunAsNobody()) GTEST_SKIP() << "only root can check as a user who is not root";
  testing::TempDir dir;
  const fs::path p = dir / "p";
  for (const char* file : {"m/a.rom", "M/a.rom", "rom/a.rom", "ROM/a.rom", "a.rom", "A.rom", "n/7/z", "N/7/z", "x",
                           "X", "ab", "AB", "Ab"}) {
    dir.Write(std::string("p/") + file, file);
  }
  OpenToNobodyBut(dir.path(), p);
  const Pair pairs[] = {
      {"rom/a.rom", "ROM/a.rom", false, "the third spelling Rom is not found"},
      {"a.rom", "A.rom", false, "the third spelling a.Rom is not found"},
      {"m/a.rom", "M/a.rom", false, "m has no third spelling; in m, A.rom is not found"},
      {"n/7/z", "N/7/z", false, "in n/7, Z is not found"},
      {"ab", "AB", true, "the third spelling Ab stands too: nothing tells"},
      {"x", "X", true, "no third spelling and nothing under it: nothing tells"},
      {"m", "M", true, "no third spelling and no path under it: nothing tells"},
  };
  testing::AsNobody([&] {
    ExpectUnlisted(p);
    for (const Pair& pair : pairs) {
      EXPECT_EQ(IsOneItem(p / pair.a, p / pair.b), pair.one) << pair.a << " and " << pair.b << ": " << pair.why;
    }
  });
}

// On a disk that tells case apart, "m" and "M" in a folder that cannot be read
// are two folders: a file moves or copies from one to the other, and the file
// it replaces goes to the trash.
TEST(OneItem, InAFolderThatCannotBeReadAMoveOrCopyBetweenTwoSpellingsOfAFolderIsCarriedOut) {
  if (!testing::CanRunAsNobody()) GTEST_SKIP() << "only root can check as a user who is not root";
  struct Carried {
    Way way;
    std::map<std::string, std::string> after;
    std::multimap<std::string, std::string> trashed;  // by the name the record gives
  };
  const Carried ways[] = {
      {{"MoveItem", &MoveItem}, {{"M/a.rom", "new"}}, {{"M/a.rom", "old"}}},
      {{"MoveItemByCopy", &MoveItemByCopy}, {{"M/a.rom", "new"}}, {{"M/a.rom", "old"}, {"m/a.rom", "new"}}},
      {{"MoveIntoPlaceAt", &MoveThroughOpenFolders}, {{"M/a.rom", "new"}}, {{"M/a.rom", "old"}}},
      {{"CopyItem", &CopyItem}, {{"m/a.rom", "new"}, {"M/a.rom", "new"}}, {{"M/a.rom", "old"}}},
  };
  for (const Carried& c : ways) {
    SCOPED_TRACE(c.way.what);
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    const fs::path p = dir / "p";
    dir.Write("p/m/a.rom", "new");
    dir.Write("p/M/a.rom", "old");
    fs::create_directories(dir / "data");
    OpenToNobodyBut(dir.path(), p);
    testing::AsNobody([&] {
      ExpectUnlisted(p);
      EXPECT_TRUE(Done(c.way.road(p / "m/a.rom", p / "M/a.rom")));
    });
    fs::permissions(p, fs::perms::owner_all);
    EXPECT_EQ(testing::FilesUnder(p), c.after);
    std::multimap<std::string, std::string> trashed;
    for (const auto& [path, bytes] : testing::TrashedFiles({dir / "data/Trash"})) {
      trashed.emplace(fs::relative(path, p).string(), bytes);
    }
    EXPECT_EQ(trashed, c.trashed);
  }
}

// On a FAT stick, which ignores case, the spellings of a name in a folder that
// cannot be read reach one item: a move or a copy onto another spelling of its
// source is refused, and loses nothing.
TEST(OneItem, OnAFatStickTwoSpellingsInAFolderThatCannotBeReadAreOneItem) {
  if (!testing::CanRunAsNobody()) GTEST_SKIP() << "only root can check as a user who is not root";
  testing::TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick", testing::kFatLookUpOnly);
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const fs::path p = dir / "stick/p";
    const std::map<std::string, std::string> files = {
        {"m/a.rom", "the only copy"}, {"rom/a.rom", "the only rom"}, {"game.rom", "the only game"}};
    for (const auto& [name, bytes] : files) dir.Write("stick/p/" + name, bytes);
    const Pair pairs[] = {
        {"m/a.rom", "M/a.rom", true, "no third spelling of m; in m, A.rom is found"},
        {"rom/a.rom", "ROM/a.rom", true, "the third spelling Rom is found"},
        {"game.rom", "GAME.ROM", true, "the third spelling Game.rom is found"},
        {"m", "M", true, "nothing tells"},
    };
    // Not MoveIntoPlaceAt: every folder of this stick has mode 0111, so nobody cannot open one to read.
    const Way ways[] = {
        {"MoveItem", &MoveItem},
        {"MoveItemByCopy", &MoveItemByCopy},
        {"CopyItem", &CopyItem},
    };
    testing::AsNobody([&] {
      ExpectUnlisted(p);
      for (const Pair& pair : pairs) {
        EXPECT_EQ(IsOneItem(p / pair.a, p / pair.b), pair.one) << pair.a << " and " << pair.b << ": " << pair.why;
      }
      for (const Way& way : ways) {
        const PlatformResult result = way.road(p / "m/a.rom", p / "M/a.rom");
        EXPECT_TRUE(result.failure.kind == FailureKind::MoveOntoItself ||
                    result.failure.kind == FailureKind::CopyOntoItself)
            << way.what << ": " << result.error;
      }
    });
    EXPECT_EQ(testing::FilesUnder(p), files);
  });
}


// A folder below on another file system tells nothing of the folder above: on a
// FAT stick, a small disk that tells case apart stands at "m/7" under one
// spelling, and inside it the stick's own "7/x" again, so "m/7/x/a.rom" and
// "M/7/x/a.rom" are one file of the stick.
TEST(OneItem, OnAFatStickAFolderOfAnotherDiskBelowTellsNothing) {
  if (!testing::CanRunAsNobody()) GTEST_SKIP() << "only root can check as a user who is not root";
  testing::TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    testing::FatMount fat(dir / "stick.img", dir / "stick", testing::kFatLookUpOnly);
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const fs::path p = dir / "stick/p";
    dir.Write("stick/p/m/7/x/a.rom", "the only copy");
    ASSERT_TRUE(mounts.NewDisk(p / "m/7"));
    ASSERT_TRUE(mounts.Bind(p / "M/7/X", p / "m/7/x"));
    testing::AsNobody([&] {
      ExpectUnlisted(p);
      EXPECT_TRUE(IsOneItem(p / "m/7/x/a.rom", p / "M/7/x/a.rom"));
    });
  });
}

}  // namespace
}  // namespace zentrova::platform
