#include "maintenance/archive_unpack.h"

#include <gtest/gtest.h>

#include "download_fixture.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

TEST(MoveTreeInto, MergesFoldersAndReplacesFilesWhateverTheirCase) {
  testing::TempDir dir;
  dir.Write("new/HISTORY.DAT", "new history");
  dir.Write("new/folders/Catver.ini", "new catver");
  dir.Write("new/lang/fr.txt", "fr");
  dir.Write("data/History.dat", "old history");
  dir.Write("data/Folders/nplayers.ini", "kept");
  fs::create_symlink("/etc/passwd", dir / "new/passwd");
  auto result = MoveTreeInto(dir / "new", dir / "data");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(dir.Read("data/History.dat"), "new history");
  EXPECT_FALSE(fs::exists(dir / "data/HISTORY.DAT"));
  EXPECT_EQ(dir.Read("data/Folders/Catver.ini"), "new catver");
  EXPECT_EQ(dir.Read("data/Folders/nplayers.ini"), "kept");
  EXPECT_EQ(dir.Read("data/lang/fr.txt"), "fr");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "data/passwd"))) << "links are left out";
  EXPECT_EQ(result.placed.size(), 3u);
}

TEST(MoveTreeInto, AFileAndAFolderOfOneNameIsAFailure) {
  struct Case {
    const char* incoming;
    const char* existing;
  } cases[] = {{"new/a/b.txt", "data/a"}, {"new/a", "data/a/b.txt"}};
  for (const auto& c : cases) {
    testing::TempDir dir;
    dir.Write(c.incoming, "new");
    dir.Write(c.existing, "old");
    auto result = MoveTreeInto(dir / "new", dir / "data");
    EXPECT_FALSE(result.ok) << c.incoming;
    EXPECT_FALSE(result.error.empty()) << c.incoming;
    EXPECT_EQ(dir.Read(c.existing), "old") << c.incoming;
  }
}

TEST(UnpackArchive, ARefusedOrBrokenArchiveChangesNothing) {
  testing::DownloadFixture f;
  f.dir.Write("DataFiles/history.dat", "old");
  f.dir.Write("good.zip", testing::ZipOf({{"history.dat", "new"}}));
  auto refused = UnpackArchive(f.shell->unzip, f.dir / "good.zip", f.dir / "DataFiles", f.dir / "stage", true,
                               [](const fs::path&) { return std::string("not wanted"); });
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "not wanted");
  std::string truncated = testing::ZipOf({{"history.dat", std::string(5000, 'x')}, {"cheat.dat", "c"}});
  f.dir.Write("cut.zip", truncated.substr(0, 60) + truncated.substr(truncated.size() - 200));
  auto broken = UnpackArchive(f.shell->unzip, f.dir / "cut.zip", f.dir / "DataFiles", f.dir / "stage", true);
  EXPECT_FALSE(broken.ok);
  EXPECT_TRUE(f.shell->unzip.UnzipError.empty()) << "read and cleared";
  EXPECT_EQ(f.dir.Read("DataFiles/history.dat"), "old");
  EXPECT_FALSE(fs::exists(f.dir / "DataFiles/cheat.dat"));
  EXPECT_FALSE(fs::exists(f.dir / "stage"));

  auto good = UnpackArchive(f.shell->unzip, f.dir / "good.zip", f.dir / "DataFiles", f.dir / "stage", true);
  EXPECT_TRUE(good.ok) << good.error;
  EXPECT_EQ(f.dir.Read("DataFiles/history.dat"), "new");
}

}  // namespace
}  // namespace zentrova
