// What a killed run left beside its targets, cleared by the next copy into that
// folder, and nothing else.
#include "platform/stale_temporaries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/file_operations.h"
#include "platform/platform_result_checks.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// A process id no process has: above the highest the system hands out.
std::string GonePid() {
  std::ifstream in("/proc/sys/kernel/pid_max");
  long max = 4194304;
  in >> max;
  return std::to_string(max + 1);
}

// Planted without the layer's writer, which would clear the folder itself.
void Plant(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(StaleTemporaries, TheNextCopyIntoAFolderClearsWhatAKilledRunLeftAndNothingElse) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  const std::string gone = GonePid();
  const std::string live = std::to_string(::getpid());
  const fs::path roms = dir / "roms";
  Plant(dir / "in/new.rom", "NEW");
  // Left by a killed run: a copy, a file being written, an entry, a copied folder.
  Plant(roms / (".big.rom.part-" + gone + "-3"), std::string(4096, 'p'));
  Plant(roms / (".Index.tmp-" + gone + "-0"), "half");
  Plant(roms / (".pacman.rom.unzip-" + gone + "-7"), "entry");
  Plant(roms / (".set.part-" + gone + "-2/inner/file"), "copy");
  // Old folders a killed run had set aside: the name free, and taken again.
  Plant(roms / (".layout.old-" + gone + "-5/user.cfg"), "kept");
  Plant(roms / (".taken.old-" + gone + "-6/user.cfg"), "older");
  Plant(roms / "taken/user.cfg", "newer");
  // Another run's, still under way, and a user's files that only look alike.
  const std::map<std::string, std::string> stays = {
      {".big.rom.part-" + live + "-9", "in use"},
      {".big.rom.part-" + gone, "no serial"},
      {"big.rom.part-" + gone + "-3", "no dot"},
      {".x.partial-" + gone + "-1", "another kind"},
      {".x.part-0" + gone + "-1", "a leading zero"},
      {"readme.txt", "mine"},
  };
  for (const auto& [name, bytes] : stays) Plant(roms / name, bytes);

  ASSERT_TRUE(Done(CopyItem(dir / "in/new.rom", roms / "new.rom")));

  std::map<std::string, std::string> expected = stays;
  expected["new.rom"] = "NEW";
  expected["layout/user.cfg"] = "kept";
  expected["taken/user.cfg"] = "newer";
  EXPECT_EQ(testing::FilesUnder(roms), expected);
  EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"),
            (std::map<std::string, std::string>{{".taken.old-" + gone + "-6/user.cfg", "older"}}))
      << "an old folder whose name is taken goes to the trash, never away";
}

TEST(StaleTemporaries, AFolderIsClearedOncePerProcess) {
  testing::TempDir dir;
  const std::string stale = ".a.tmp-" + GonePid() + "-1";
  ASSERT_TRUE(Done(WriteFileAtomically(dir / "first", "1")));
  Plant(dir / stale, "left after the first write");
  ASSERT_TRUE(Done(WriteFileAtomically(dir / "second", "2")));
  EXPECT_TRUE(fs::exists(dir / stale)) << "a folder is looked through the first time only";
}

}  // namespace
}  // namespace zentrova::platform
