/*
 * Checks CopyFileChecked and MoveFileChecked. In each case the target ends with the source's
 * bytes, and a move removes its source. An old target with other bytes goes to the desktop trash
 * and is reported as kept, while one with the same bytes is replaced without the trash. A folder
 * at the target, or a source that does not exist, gives an error and changes nothing.
 */
#include "filetasks/file_transfer.h"

#include <gtest/gtest.h>

#include "filetasks_support.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// The fixture's trash lies under dir/data, so Trash() is dir/data/Trash/files.
class FileTransferTest : public ::testing::Test, public testing::ScratchWithTrash {};

TEST_F(FileTransferTest, WhatStandsAtTheTargetIsKeptOrLeftAsItIs) {
  struct Case {
    const char* name;
    bool move;
    const char* before;  // the target's bytes; null: no file there
    bool trashed;        // the old target is found in the trash
  } cases[] = {
      {"copy, free", false, nullptr, false},     {"copy, same bytes", false, "new", false},
      {"copy, other bytes", false, "old", true}, {"move, free", true, nullptr, false},
      {"move, same bytes", true, "new", false},  {"move, other bytes", true, "old", true},
  };
  // Each case gets its own roundN folder, so no case meets another's source or target.
  int round = 0;
  for (const Case& c : cases) {
    const std::string folder = "round" + std::to_string(round++);
    const fs::path source = dir.Write(folder + "/from/rom.png", "new");
    const fs::path target = dir.path() / folder / "to/rom.png";
    fs::create_directories(target.parent_path());
    if (c.before) dir.Write(folder + "/to/rom.png", c.before);
    TransferOutcome outcome = c.move ? MoveFileChecked(source, target) : CopyFileChecked(source, target);
    EXPECT_EQ(outcome.error, "") << c.name;
    EXPECT_EQ(outcome.oldTargetKept, c.trashed) << c.name;
    EXPECT_EQ(dir.Read(folder + "/to/rom.png"), "new") << c.name;
    EXPECT_EQ(fs::exists(source), !c.move) << c.name;
    // The trashed file keeps its name, rom.png, inside the trash.
    EXPECT_EQ(fs::exists(Trash() / "rom.png"), c.trashed) << c.name;
    if (c.trashed) {
      EXPECT_EQ(dir.Read("data/Trash/files/rom.png"), "old") << c.name;
    }
    // The trash is emptied after each round; otherwise an earlier round's rom.png would make the
    // next case's trash check true.
    fs::remove_all(dir.path() / "data");
  }
}

TEST_F(FileTransferTest, AFolderAtTheTargetOrAMissingSourceFailsAndChangesNothing) {
  const fs::path source = dir.Write("from/rom.png", "new");
  // A folder named like the target file stands in the way.
  fs::create_directories(dir / "to/rom.png");
  for (bool move : {false, true}) {
    std::string error =
        (move ? MoveFileChecked(source, dir / "to/rom.png") : CopyFileChecked(source, dir / "to/rom.png")).error;
    EXPECT_EQ(error, "a folder stands at " + (dir / "to/rom.png").string()) << move;
    EXPECT_EQ(dir.Read("from/rom.png"), "new");
    std::string missing = (move ? MoveFileChecked(dir / "from/gone.png", dir / "to/gone.png")
                                : CopyFileChecked(dir / "from/gone.png", dir / "to/gone.png"))
                              .error;
    // For a source that does not exist, only a non-empty error is required, not its wording.
    EXPECT_NE(missing, "") << move;
  }
  // After all four attempts the folder still stands, nothing was written under to, and no trash
  // folder was even made.
  EXPECT_TRUE(fs::is_directory(dir / "to/rom.png"));
  EXPECT_EQ(testing::FilesUnder(dir / "to"), (std::map<std::string, std::string>{}));
  EXPECT_FALSE(fs::exists(dir / "data/Trash"));
}

}  // namespace
}  // namespace zentrova
