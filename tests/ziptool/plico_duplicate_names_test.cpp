/*
 * Checks that a request whose files would share one stored name writes nothing: two rom.bin files
 * in different subfolders would both be stored as rom.bin, so RunPlico fails naming it and the old
 * archive stays. FirstDuplicateName returns the first name seen again, or an empty string when
 * none repeats, and it tells names apart by case.
 */
#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "zip/duplicate_names.h"
#include "ziptool/plico_request.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

TEST(PlicoDuplicateNames, TwoFilesOfOneNameWriteNoArchiveAndKeepTheOldOne) {
  testing::TempDir dir;
  dir.Write("roms/pacman/a/rom.bin", "first");
  dir.Write("roms/pacman/b/rom.bin", "second");
  dir.Write("zips/pacman.zip", "old archive");
  PlicoOutcome outcome =
      RunPlico((dir / "zips/pacman.zip").string() + ">" + (dir / "roms/pacman/*.*").string(), dir.path());
  EXPECT_TRUE(outcome.hadRequest);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.error, "two files would be stored as rom.bin; no archive written");
  EXPECT_EQ(dir.Read("zips/pacman.zip"), "old archive");
}

TEST(PlicoDuplicateNames, FirstRepeatedName) {
  auto entries = [](std::vector<std::string> names) {
    std::vector<zip::ZipFile> files;
    for (auto& name : names) {
      zip::ZipFile file;
      file.name = name;
      files.push_back(file);
    }
    return files;
  };
  EXPECT_EQ(FirstDuplicateName(entries({"a", "b", "c"})), "");
  // Both names repeat, and "a" is returned because its second copy comes first.
  EXPECT_EQ(FirstDuplicateName(entries({"a", "b", "a", "b"})), "a");
  EXPECT_EQ(FirstDuplicateName(entries({"A", "a"})), "");  // two files on a case-sensitive disk
  EXPECT_EQ(FirstDuplicateName(entries({})), "");
}

}  // namespace
}  // namespace zentrova
