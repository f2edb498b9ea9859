// The images task and the copy tasks over a user's tree of loose pictures, packs,
// rom archives and rom folders, into a destination that holds other files of the
// same names: whatever each run does, every file that stood there before is found
// afterwards in the tree or in the trash.
#include <gtest/gtest.h>

#include "filetasks/artwork_task.h"
#include "filetasks/copy_task.h"
#include "support/user_tree.h"
#include "unzip/unzip_service.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

enum class Roms { Database, Folder };

TEST(EveryByteKept, ImagesTask) {
  enum class Op { Copy, Move, DeleteUnneeded };
  struct Case {
    const char* name;
    Op op;
    Roms roms;
    bool sameFolder;  // the source is the destination
  } cases[] = {
      {"copy, database roms", Op::Copy, Roms::Database, false},
      {"copy, folder roms", Op::Copy, Roms::Folder, false},
      {"move, database roms", Op::Move, Roms::Database, false},
      {"move, folder roms", Op::Move, Roms::Folder, false},
      {"delete unneeded, database roms", Op::DeleteUnneeded, Roms::Database, false},
      {"delete unneeded, folder roms", Op::DeleteUnneeded, Roms::Folder, false},
      {"copy onto itself", Op::Copy, Roms::Database, true},
      {"move onto itself", Op::Move, Roms::Folder, true},
  };
  for (const Case& c : cases) {
    testing::UserTree tree;
    ASSERT_TRUE(tree.Ready()) << c.name;
    Progress progress;
    UnzipService unzip(tree.dir.path(), progress, nullptr);
    std::vector<std::string> roms = tree.DatabaseRoms();
    if (c.roms == Roms::Folder) roms = RomListFromFolder(tree.Library(), progress).names;
    ImageTaskReport report;
    if (c.op == Op::DeleteUnneeded) {
      report = TrashImages(tree.Library(), FindUnneededImages(tree.Library(), roms), progress);
    } else {
      ImageTaskRequest request{2, tree.Library(), c.sameFolder ? tree.Library() : tree.Dest(),
                               c.op == Op::Move, true, tree.Temp()};
      report = CopyMoveImages(request, roms, unzip, progress);
    }
    EXPECT_EQ(report.refused == ImageTaskRefusal::None, !c.sameFolder) << c.name;
    EXPECT_EQ(tree.Changed(), !c.sameFolder) << c.name;
    EXPECT_EQ(tree.Lost(), std::set<std::string>{}) << c.name;
    EXPECT_EQ(tree.LeftEmpty(), std::vector<std::string>{}) << c.name;
  }
}

TEST(EveryByteKept, CopyTasks) {
  struct Case {
    const char* name;
    CopyAction action;
    std::string extension;
    NameListKind compare;
    bool sameFolder;
  } cases[] = {
      {"copy archives", CopyAction::Copy, "zip", NameListKind::FilesOfFolder, false},
      {"move archives", CopyAction::Move, "zip", NameListKind::FilesOfFolder, false},
      {"delete archives", CopyAction::Delete, "zip", NameListKind::FilesOfFolder, false},
      {"copy pictures of the rom folders", CopyAction::Copy, "png", NameListKind::SubFolders, false},
      {"move pictures", CopyAction::Move, "png", NameListKind::FilesOfFolder, false},
      {"copy rom folders' archives onto itself", CopyAction::Copy, "zip", NameListKind::SubFolders, true},
      {"move archives onto itself", CopyAction::Move, "zip", NameListKind::FilesOfFolder, true},
      {"delete archives, source = destination", CopyAction::Delete, "zip", NameListKind::FilesOfFolder, true},
  };
  for (const Case& c : cases) {
    testing::UserTree tree;
    ASSERT_TRUE(tree.Ready()) << c.name;
    tree.dir.Write("list.txt", "pacman\r\ngalaga\r\nmslug\r\nqbert\r\ndkong\r\n");
    CopyTaskRequest request;
    request.romList = {NameListKind::File, tree.dir / "list.txt", {}};
    request.compareList = {c.compare, tree.Library(), c.extension};
    request.source = tree.Library();
    request.destination = c.sameFolder ? tree.Library() : tree.Dest();
    request.extension = c.extension;
    request.action = c.action;
    Progress progress;
    CopyTaskReport report = RunCopyTask(request, [](std::string_view, bool) {}, progress);
    const bool refused = c.sameFolder && c.action != CopyAction::Delete;
    EXPECT_EQ(report.outcome == CopyTaskReport::Outcome::Refused, refused) << c.name;
    EXPECT_EQ(tree.Changed(), !refused) << c.name;
    EXPECT_EQ(tree.Lost(), std::set<std::string>{}) << c.name;
    EXPECT_EQ(tree.LeftEmpty(), std::vector<std::string>{}) << c.name;
  }
}

}  // namespace
}  // namespace zentrova
