/*
 * Exercises the file operations used to delete, copy, move and replace files, in temporary trees
 * with a home trash under data. The rule most tests share is this: anything standing at a target
 * is either left in place when its bytes match, or moved to the trash before the new item takes
 * the name. A refused call leaves the files it was given as they were. Results are checked through
 * Done and Refused, and through keptOld, which tells whether an old item went to the trash.
 * TrashedFiles lists the trash afterwards.
 */
#include "platform/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <iterator>
#include <map>

#include "platform/owned_fd.h"
#include "platform/platform_result_checks.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;
using ScopedDataHome = testing::ScopedTrash;

TEST(MoveToTrash, MovesTheItemWithItsRestoreRecord) {
  testing::TempDir dir;
  // For this scope the trash is under dir/data. Items land in data/Trash/files, with their records
  // in data/Trash/info.
  ScopedDataHome home(dir / "data");
  auto file = dir.Write("roms/pac man.zip", "rom");
  ASSERT_TRUE(Done(MoveToTrash(file)));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(dir.Read("data/Trash/files/pac man.zip"), "rom");
  std::string info = dir.Read("data/Trash/info/pac man.zip.trashinfo");
  EXPECT_NE(info.find("[Trash Info]\nPath="), std::string::npos);
  // The space in the name appears percent-encoded in the record, as "pac%20man.zip".
  EXPECT_NE(info.find("pac%20man.zip"), std::string::npos);

  auto again = dir.Write("roms/pac man.zip", "second");
  ASSERT_TRUE(Done(MoveToTrash(again)));
  // The clash is settled by a ".1" suffix on the trash name.
  EXPECT_EQ(dir.Read("data/Trash/files/pac man.zip.1"), "second")
      << "a second item of that name does not replace the first";
}

TEST(MoveToTrash, FailsForAMissingItem) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  EXPECT_TRUE(Refused(MoveToTrash(dir / "none")));
}

TEST(DeletePermanently, RefusesEmptyAndRootPaths) {
  // The empty path and the root are refused; a nested tree below a real folder is removed whole.
  EXPECT_TRUE(Refused(DeletePermanently("")));
  EXPECT_TRUE(Refused(DeletePermanently("/")));
  testing::TempDir dir;
  dir.Write("a/b/c", "x");
  EXPECT_TRUE(Done(DeletePermanently(dir / "a")));
  EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

// A link goes itself, never what it leads to; an item already gone is no failure.
TEST(DeletePermanently, RemovesALinkItselfAndTakesAMissingItemAsGone) {
  testing::TempDir dir;
  dir.Write("elsewhere/keep.txt", "kept");
  std::filesystem::create_symlink(dir / "elsewhere", dir / "link");
  // The link leads to a folder, yet only the link itself is deleted.
  EXPECT_TRUE(Done(DeletePermanently(dir / "link")));
  EXPECT_TRUE(Done(DeletePermanently(dir / "missing")));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "link")));
  EXPECT_EQ(dir.Read("elsewhere/keep.txt"), "kept");
}

// The files of the home trash, by name, with their bytes.
std::map<std::string, std::string> TrashedFiles(const testing::TempDir& dir) {
  // FilesUnder maps names to bytes, so a test can compare the whole trash with one map.
  return testing::FilesUnder(dir / "data/Trash/files");
}

TEST(CopyItem, CopiesFilesAndFoldersAndRefusesItself) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  auto file = dir.Write("src/a.zip", "AAA");
  dir.Write("src/sub/b.txt", "BBB");
  EXPECT_TRUE(Done(CopyItem(file, dir / "dst.zip")));
  EXPECT_EQ(dir.Read("dst.zip"), "AAA");
  // A copy of a file onto itself is refused rather than truncating it.
  EXPECT_TRUE(Refused(CopyItem(file, file)));
  EXPECT_TRUE(Refused(CopyItem(file, dir / "src"))) << "a folder standing at the target is not replaced by a file";
  EXPECT_EQ(dir.Read("src/a.zip"), "AAA");
  EXPECT_TRUE(Done(CopyItem(dir / "src", dir / "tree")));
  EXPECT_EQ(dir.Read("tree/sub/b.txt"), "BBB");
  // A folder copied into its own subfolder is refused.
  EXPECT_TRUE(Refused(CopyItem(dir / "src", dir / "src/inner")));
  EXPECT_TRUE(Refused(CopyItem(dir / "missing", dir / "dst")));
  // No case here met a different old file, so nothing reaches the trash.
  EXPECT_TRUE(TrashedFiles(dir).empty());
}

// Whatever stood at a target before a copy or move is found afterwards at the
// target or in the trash; nothing is half written.
TEST(CopyItem, KeepsADifferentOldFileInTheTrashAndLeavesTheSameBytesAlone) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  auto source = dir.Write("src/a.zip", "NEW");
  dir.Write("dst/a.zip", "OLD");
  dir.Write("same/a.zip", "NEW");
  // dst/a.zip holds different bytes, so it is trashed and keptOld is set. same/a.zip holds equal
  // bytes, so it is left alone and keptOld is false.
  PlatformResult copied = CopyItem(source, dir / "dst/a.zip");
  ASSERT_TRUE(Done(copied));
  EXPECT_TRUE(copied.keptOld);
  EXPECT_EQ(dir.Read("dst/a.zip"), "NEW");
  PlatformResult same = CopyItem(source, dir / "same/a.zip");
  ASSERT_TRUE(Done(same));
  EXPECT_FALSE(same.keptOld);
  EXPECT_EQ(TrashedFiles(dir), (std::map<std::string, std::string>{{"a.zip", "OLD"}}));
  // dst holds only a.zip afterwards.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "dst"), {}), 1) << "no temporary file is left";
}

TEST(CopyItem, AFailedCopyChangesNothingAtAnOccupiedTarget) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  dir.Write("dst/a.zip", "OLD");
  std::filesystem::create_directory(dir / "folder");
  // Three sources that cannot be copied: a missing file, a missing file reached through .., and
  // /dev/zero, a device rather than a regular file.
  for (const auto& source : {dir / "missing.zip", dir / "folder/../missing.zip", std::filesystem::path("/dev/zero")}) {
    EXPECT_TRUE(Refused(CopyItem(source, dir / "dst/a.zip"))) << source;
    EXPECT_EQ(dir.Read("dst/a.zip"), "OLD") << source;
  }
  EXPECT_TRUE(TrashedFiles(dir).empty());
  // dst still holds only a.zip, so a failed copy leaves no temporary file either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "dst"), {}), 1);
}

// The copy of a task that copies many files into one folder, open once.
TEST(CopyFileInto, CopiesByCopyItemsRuleIntoAnOpenFolder) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  const fs::path source = dir.Write("src/a.png", "NEW");
  dir.Write("dst/old.png", "OLD");
  dir.Write("dst/same.png", "NEW");
  fs::create_directories(dir / "dst/folder.png");
  // A named pipe in the source folder must be refused, not read.
  ASSERT_EQ(::mkfifo((dir / "src/pipe.png").c_str(), 0644), 0);
  fs::create_hard_link(source, dir / "src/linked.png");
  fs::create_symlink("a.png", dir / "src/link.png");
  // Each folder is opened once. Each case passes a descriptor, the name inside that folder and the
  // full target path.
  OwnedFd dst(::open((dir / "dst").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  OwnedFd src(::open((dir / "src").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct Case {
    fs::path from;
    // The descriptor of dst or src; the relative path below is chosen by comparing it with
    // dst.get().
    int folder;
    std::string name;
    bool done;
    bool keptOld;
    std::string bytes;  // at the target afterwards, when done
  };
  // The cases run in order in the same folders, so each case meets what earlier cases left there.
  const Case cases[] = {
      {source, dst.get(), "new.png", true, false, "NEW"},
      {source, dst.get(), "old.png", true, true, "NEW"},
      {source, dst.get(), "same.png", true, false, "NEW"},
      {dir / "src/link.png", dst.get(), "linked.png", true, false, "NEW"},  // a link copies what it points to
      {source, src.get(), "linked.png", true, false, "NEW"},                // the source's own inode: left as it is
      {source, src.get(), "a.png", true, false, "NEW"},                     // the source itself
      {dir / "src/pipe.png", dst.get(), "pipe.png", false, false, ""},
      {"/dev/zero", dst.get(), "zero.png", false, false, ""},
      {dir / "src", dst.get(), "tree.png", false, false, ""},
      {dir / "src/missing.png", dst.get(), "missing.png", false, false, ""},
      {source, dst.get(), "folder.png", false, false, ""},  // a folder is never replaced by a file
  };
  for (const Case& c : cases) {
    // The relative path is rebuilt from the descriptor the case used, so Read and exists look
    // where the copy went.
    const std::string relative = (c.folder == dst.get() ? "dst/" : "src/") + c.name;
    const fs::path target = dir / relative;
    PlatformResult copied = CopyFileInto(c.from, {c.folder, c.name, target});
    EXPECT_EQ(copied.ok, c.done) << c.from << " -> " << target << ": " << copied.error;
    EXPECT_EQ(copied.keptOld, c.keptOld) << target;
    if (c.done) {
      EXPECT_EQ(dir.Read(relative), c.bytes) << target;
    } else {
      // On failure the target is either absent or the folder that stood there, never a partial
      // file.
      EXPECT_TRUE(!fs::exists(target) || fs::is_directory(target)) << target;
    }
  }
  EXPECT_EQ(TrashedFiles(dir), (std::map<std::string, std::string>{{"old.png", "OLD"}}));
  // The copies onto linked.png and a.png in src both hit the source's inode, which stays unchanged
  // with its two names.
  EXPECT_EQ(fs::hard_link_count(source), 2u) << "the source and its hard link stay as they were";
  // dst ends with old.png, same.png and folder.png from the start, plus new.png and linked.png
  // from the cases: five.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "dst"), {}), 5) << "no temporary file is left";
}

TEST(CopyItem, AFolderMergesIntoAFolderFileByFile) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  dir.Write("src/a.png", "A2");
  dir.Write("src/sub/b.png", "B");
  dir.Write("dst/a.png", "A1");
  dir.Write("dst/c.png", "C");
  // A folder copied onto a folder merges. a.png is replaced and its old bytes trashed, sub is
  // added, and c.png, absent from src, stays.
  PlatformResult copied = CopyItem(dir / "src", dir / "dst");
  ASSERT_TRUE(Done(copied));
  EXPECT_TRUE(copied.keptOld);
  EXPECT_EQ(dir.Read("dst/a.png"), "A2");
  EXPECT_EQ(dir.Read("dst/sub/b.png"), "B");
  EXPECT_EQ(dir.Read("dst/c.png"), "C");
  EXPECT_EQ(TrashedFiles(dir), (std::map<std::string, std::string>{{"a.png", "A1"}}));
}

TEST(MoveItem, MovesAndRefusesTheSamePlace) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  auto file = dir.Write("a/x.zip", "X");
  // A move onto itself and a folder into its own subfolder are both refused, and leave the file in
  // place.
  EXPECT_TRUE(Refused(MoveItem(file, file)));
  EXPECT_TRUE(Refused(MoveItem(dir / "a", dir / "a/inner")));
  EXPECT_EQ(dir.Read("a/x.zip"), "X");
  std::filesystem::create_directory(dir / "b");
  EXPECT_TRUE(Done(MoveItem(file, dir / "b/x.zip")));
  EXPECT_EQ(dir.Read("b/x.zip"), "X");
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Both roads of a move, the rename and the checked copy across file systems,
// keep the same promise.
TEST(MoveItem, KeepsWhatStoodAtTheTargetOnBothRoads) {
  using Move = PlatformResult (*)(const std::filesystem::path&, const std::filesystem::path&);
  // Each road runs in its own tree, so the trash names below start fresh each time.
  for (Move move : {Move{&MoveItem}, Move{&MoveItemByCopy}}) {
    testing::TempDir dir;
    ScopedDataHome home(dir / "data");
    dir.Write("from/x.zip", "NEW");
    dir.Write("to/x.zip", "OLD");
    PlatformResult moved = move(dir / "from/x.zip", dir / "to/x.zip");
    ASSERT_TRUE(Done(moved));
    EXPECT_TRUE(moved.keptOld);
    EXPECT_EQ(dir.Read("to/x.zip"), "NEW");
    EXPECT_FALSE(std::filesystem::exists(dir / "from/x.zip"));
    std::map<std::string, std::string> trashed = TrashedFiles(dir);
    EXPECT_EQ(trashed["x.zip"], "OLD");
    // Only the copy road trashes the source after copying, so its x.zip lands as x.zip.1 beside
    // the old target's x.zip.
    if (move == &MoveItemByCopy) {
      EXPECT_EQ(trashed["x.zip.1"], "NEW") << "the source goes to the trash, not away";
    }

    // A folder replaces a folder whole; the old one is kept.
    dir.Write("from/layout/a.lay", "A2");
    dir.Write("from/layout/sub/b.png", "B2");
    dir.Write("to/layout/a.lay", "A1");
    dir.Write("to/layout/old.png", "O");
    moved = move(dir / "from/layout", dir / "to/layout");
    ASSERT_TRUE(Done(moved));
    EXPECT_EQ(dir.Read("to/layout/a.lay"), "A2");
    EXPECT_EQ(dir.Read("to/layout/sub/b.png"), "B2");
    // old.png is gone from to/layout, so the folder was replaced whole, not merged as CopyItem
    // does.
    EXPECT_FALSE(std::filesystem::exists(dir / "to/layout/old.png"));
    trashed = TrashedFiles(dir);
    bool oldKept = false;
    for (const auto& [name, bytes] : trashed)
      oldKept = oldKept || (name.find("old.png") != std::string::npos && bytes == "O");
    EXPECT_TRUE(oldKept);
    // to holds only x.zip and layout afterwards.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "to"), {}), 2) << "no folder is left aside";
  }
}

// A link is moved as a link on both roads, as mv moves it: never turned into a
// copy of what it points to.
TEST(MoveItem, KeepsALinkALinkOnBothRoads) {
  using Move = PlatformResult (*)(const std::filesystem::path&, const std::filesystem::path&);
  for (Move move : {Move{&MoveItem}, Move{&MoveItemByCopy}}) {
    SCOPED_TRACE(move == &MoveItem ? "by rename" : "by copy");
    testing::TempDir dir;
    ScopedDataHome home(dir / "data");
    dir.Write("from/pacman.zip", "ROM");
    // The link text is relative, and to has no pacman.zip, so the checks read the link itself
    // rather than follow it.
    std::filesystem::create_symlink("pacman.zip", dir / "from/latest.zip");
    dir.Write("to/latest.zip", "OLD");
    PlatformResult moved = move(dir / "from/latest.zip", dir / "to/latest.zip");
    ASSERT_TRUE(Done(moved));
    EXPECT_TRUE(moved.keptOld);
    ASSERT_TRUE(std::filesystem::is_symlink(dir / "to/latest.zip"));
    EXPECT_EQ(std::filesystem::read_symlink(dir / "to/latest.zip"), "pacman.zip");
    // symlink_status does not follow the link, so this checks that the link itself is gone from
    // from.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "from/latest.zip")));
    EXPECT_EQ(dir.Read("from/pacman.zip"), "ROM") << "what the link points to stays";
    EXPECT_EQ(TrashedFiles(dir)["latest.zip"], "OLD");
    if (move == &MoveItemByCopy) {
      // is_symlink on the trash entry shows the source went to the trash as a link.
      EXPECT_TRUE(std::filesystem::is_symlink(dir / "data/Trash/files/latest.zip.1")) << "the source link is trashed";
    }
  }
}

// A move onto a file with the same bytes leaves that file as it is (the same
// inode, nothing in the trash on the rename road); the source's name goes.
TEST(MoveItem, OntoTheSameBytesLeavesTheTargetAsItIs) {
  using Move = PlatformResult (*)(const std::filesystem::path&, const std::filesystem::path&);
  struct Case {
    const char* what;
    Move move;
    std::map<std::string, std::string> trashed;
  };
  const Case cases[] = {
      {"by rename", &MoveItem, {}},
      {"by copy", &MoveItemByCopy, {{"x.zip", "ROM"}}},  // the source goes to the trash, not away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    ScopedDataHome home(dir / "data");
    dir.Write("from/x.zip", "ROM");
    dir.Write("to/x.zip", "ROM");
    struct stat before {};
    // The target's inode is recorded, so a file left alone can be told from one replaced by equal
    // bytes.
    ASSERT_EQ(::lstat((dir / "to/x.zip").c_str(), &before), 0);
    PlatformResult moved = c.move(dir / "from/x.zip", dir / "to/x.zip");
    ASSERT_TRUE(Done(moved));
    EXPECT_FALSE(moved.keptOld);
    struct stat after {};
    ASSERT_EQ(::lstat((dir / "to/x.zip").c_str(), &after), 0);
    // The same inode number shows the target was not replaced, on either road.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(dir.Read("to/x.zip"), "ROM");
    EXPECT_FALSE(std::filesystem::exists(dir / "from/x.zip"));
    // Only the copy road sends the source to the trash; the rename road leaves the trash empty.
    EXPECT_EQ(TrashedFiles(dir), c.trashed);
  }
}

TEST(MoveItem, AMoveThatCannotKeepTheOldFileChangesNothing) {
  testing::TempDir dir;
  dir.Write("from/x.zip", "NEW");
  dir.Write("to/x.zip", "OLD");
  // A trash that cannot be made: its place is taken by a file.
  dir.Write("data/Trash", "not a folder");
  ScopedDataHome home(dir / "data");
  // Both roads must refuse with an error naming the trash, and leave source and target untouched.
  for (auto move : {&MoveItem, &MoveItemByCopy}) {
    PlatformResult moved = move(dir / "from/x.zip", dir / "to/x.zip");
    EXPECT_TRUE(Refused(moved));
    EXPECT_NE(moved.error.find("trash"), std::string::npos) << moved.error;
    EXPECT_EQ(dir.Read("to/x.zip"), "OLD");
    EXPECT_EQ(dir.Read("from/x.zip"), "NEW");
    // to still holds only x.zip, so no temporary copy was left behind by the refusal.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "to"), {}), 1);
  }
}

TEST(PutInPlace, TakesTheNameOnlyOnceTheOldFileIsKept) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  dir.Write("a.part", "NEW");
  dir.Write("a", "OLD");
  // PutInPlace moves a finished part file onto its name, after trashing the differing old file.
  PlatformResult placed = PutInPlace(dir / "a.part", dir / "a");
  ASSERT_TRUE(Done(placed));
  EXPECT_TRUE(placed.keptOld);
  EXPECT_EQ(dir.Read("a"), "NEW");
  EXPECT_FALSE(std::filesystem::exists(dir / "a.part"));
  dir.Write("b.part", "NEW");
  // b.part now equals a's bytes, so it is dropped rather than swapped in, and nothing more goes to
  // the trash.
  EXPECT_TRUE(Done(PutInPlace(dir / "b.part", dir / "a")));
  EXPECT_FALSE(std::filesystem::exists(dir / "b.part")) << "the same bytes: the finished copy is dropped";
  dir.Write("c.part", "NEW");
  std::filesystem::create_directory(dir / "folder");
  // A folder at the target refuses the placement, and the folder stays.
  EXPECT_TRUE(Refused(PutInPlace(dir / "c.part", dir / "folder")));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
  EXPECT_EQ(TrashedFiles(dir), (std::map<std::string, std::string>{{"a", "OLD"}}));
}

// The program's own files (its game list, its index) are replaced for good, never
// into the trash; a folder in the way is still not taken.
TEST(ReplaceOwnFile, ReplacesWithoutKeepingButNeverAFolder) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  dir.Write("ListXML.new", "NEW");
  dir.Write("ListXML", "OLD");
  // ReplaceOwnFile overwrites without trashing; the trash stays empty through all three calls.
  EXPECT_TRUE(Done(ReplaceOwnFile(dir / "ListXML.new", dir / "ListXML")));
  EXPECT_EQ(dir.Read("ListXML"), "NEW");
  EXPECT_FALSE(std::filesystem::exists(dir / "ListXML.new"));
  dir.Write("Index.new", "INDEX");
  dir.Write("Index/inside", "a folder where the file goes");
  // A folder at the target refuses the call, and both the new file and the folder keep their
  // bytes.
  EXPECT_TRUE(Refused(ReplaceOwnFile(dir / "Index.new", dir / "Index")));
  EXPECT_EQ(dir.Read("Index.new"), "INDEX");
  EXPECT_EQ(dir.Read("Index/inside"), "a folder where the file goes");
  // A missing source is refused, and the current ListXML keeps NEW.
  EXPECT_TRUE(Refused(ReplaceOwnFile(dir / "missing", dir / "ListXML")));
  EXPECT_EQ(dir.Read("ListXML"), "NEW");
  EXPECT_TRUE(TrashedFiles(dir).empty());
}

TEST(SameFileBytes, ComparesBytes) {
  testing::TempDir dir;
  auto a = dir.Write("a", "same bytes");
  auto b = dir.Write("b", "same bytes");
  auto c = dir.Write("c", "same bytez");
  auto d = dir.Write("d", "same");
  // c differs in its last byte and d is a prefix, so equal length and every byte must match; a
  // missing file never compares equal.
  EXPECT_TRUE(SameFileBytes(a, b));
  EXPECT_FALSE(SameFileBytes(a, c));
  EXPECT_FALSE(SameFileBytes(a, d));
  EXPECT_FALSE(SameFileBytes(a, dir / "missing"));
}

TEST(SameFolder, SeesThroughLinksAndSpellingButNeverAFile) {
  testing::TempDir dir;
  namespace fs = std::filesystem;
  auto file = dir.Write("roms/a.zip", "A");
  fs::create_directory(dir / "other");
  fs::create_directory_symlink(dir / "roms", dir / "link");
  struct Case {
    fs::path a, b;
    bool same;
  } cases[] = {{dir / "roms", dir / "roms", true},
               {dir / "roms", dir / "roms/./", true},
               {dir / "roms", dir / "other/../roms", true},
               {dir / "roms", dir / "link", true},
               {dir / "roms", dir / "other", false},
               {dir / "missing", dir / "missing", false},
               {file, file, false}};
  // Spellings with ./ and .., and a directory link, all name roms. A missing folder equals
  // nothing, not even itself, and a file is never a folder.
  for (const Case& c : cases) EXPECT_EQ(SameFolder(c.a, c.b), c.same) << c.a << " " << c.b;
}

// The longest names a file can have: each temporary beside them must still fit.
TEST(LongNames, A255ByteNameIsCopiedReplacedAndMovedInto) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  std::string accented;
  while (accented.size() < 254) accented += "\xc3\xa9";
  size_t done = 0;
  // Names of 241 bytes, 255 single-byte characters, and 255 bytes built mostly of two-byte
  // characters.
  for (const std::string& name : {std::string(241, 'r'), std::string(255, 'r'), accented + "x"}) {
    SCOPED_TRACE(std::to_string(name.size()) + " bytes");
    const std::filesystem::path copied = dir / "copies" / name;
    std::filesystem::create_directories(copied.parent_path());
    std::filesystem::create_directories(dir / "sets");
    auto source = dir.Write("src/" + name, "ROM");
    ASSERT_TRUE(Done(CopyItem(source, copied)));
    EXPECT_EQ(dir.Read("copies/" + name), "ROM");
    // A second copy onto equal bytes must succeed too, on the path where the target is left as it
    // is.
    ASSERT_TRUE(Done(CopyItem(source, copied))) << "onto an equal file";
    ASSERT_TRUE(Done(WriteFileAtomically(copied, "NEW"))) << "written over";
    EXPECT_EQ(dir.Read("copies/" + name), "NEW");
    auto folder = dir.Write("src/set/" + name, "IN A FOLDER");
    // The whole src/set folder is copied to a folder with the long name, so the long name appears
    // twice in the path.
    ASSERT_TRUE(Done(CopyItem(folder.parent_path(), dir / "sets" / name)));
    EXPECT_EQ(dir.Read("sets/" + name + "/" + name), "IN A FOLDER");
    std::filesystem::create_directories(dir / "moves");
    // moved.rom is written again each round, since each move takes it away.
    auto moved = dir.Write("src/moved.rom", "MOVED");
    ASSERT_TRUE(Done(MoveItemByCopy(moved, dir / "moves" / name)))
        << "across file systems (the trash of a 255-byte name itself is the trash's matter)";
    EXPECT_EQ(dir.Read("moves/" + name), "MOVED");
    // copies gains one entry per name, so after each round its count equals the rounds done.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "copies"), {}), ++done)
        << "no temporary stays behind";
  }
}

}  // namespace
}  // namespace zentrova::platform
