// Zip all, then Unzip all, in one folder with "Delete when done": whatever the
// folder held before, every file's bytes are found afterwards in it or in the trash.
#include <gtest/gtest.h>

#include <set>

#include "filetasks/rom_archive_unzip.h"
#include "filetasks/rom_folder_zip.h"
#include "filetasks_support.h"
#include "unzip/unzip_service.h"
#include "zip/zip_writer.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class ZipUnzipAllKeepTest : public ::testing::Test, public testing::ScratchWithTrash {
 protected:
  // An archive of `files` (paths below a scratch folder, stored with them).
  void MakeArchive(const fs::path& archive, const std::map<std::string, std::string>& files) {
    const fs::path staging = dir / ("staging-" + archive.filename().string());
    for (const auto& [name, bytes] : files) dir.Write(fs::relative(staging / name, dir.path()).string(), bytes);
    fs::path old = fs::current_path();
    fs::current_path(staging);
    zip::ZipWriter writer;
    writer.FileAdd((staging / "*.*").string(), zip::kRelativeToCurrent, true);
    fs::current_path(old);
    ASSERT_TRUE(writer.WriteZip(archive.string(), true)) << writer.LastError();
  }
  Progress progress;
  UnzipService unzip{dir.path(), progress, nullptr};
};

TEST_F(ZipUnzipAllKeepTest, EveryByteThatStoodThereIsInTheFolderOrTheTrash) {
  const fs::path roms = dir / "roms";
  dir.Write("roms/loose.txt", "a loose file");
  // A pack: an archive of folders, with no folder of its name.
  MakeArchive(roms / "pack.zip", {{"snap/pacman.png", "pack snap"}, {"titles/pacman.png", "pack title"}});
  // An archive beside a folder of its name that holds other bytes under one name.
  MakeArchive(roms / "y.zip", {{"a.bin", "y a from the archive"}, {"b.bin", "y b from the archive"}});
  dir.Write("roms/y/a.bin", "y a the user had");
  dir.Write("roms/y/c.bin", "y c the user had");
  // A folder beside an archive of other files.
  MakeArchive(roms / "z.zip", {{"q.bin", "z q of the user's archive"}});
  dir.Write("roms/z/r.bin", "z r of the folder");
  // A folder the zip tool refuses (two files would share a name), beside an
  // archive that unpacks over one of them.
  dir.Write("roms/v/a/x.bin", "v a x of the folder");
  dir.Write("roms/v/b/x.bin", "v b x of the folder");
  MakeArchive(roms / "v.zip", {{"a/x.bin", "v a x of the archive"}});
  // A folder of sub-folders, and one holding a name without a dot.
  dir.Write("roms/galaga/sub/gg1.bin", "galaga sub gg1");
  dir.Write("roms/galaga/gg2.bin", "galaga gg2");
  dir.Write("roms/nodot/README", "a name without a dot");

  std::map<std::string, std::string> before = testing::FilesUnder(roms);
  ASSERT_EQ(before.size(), 13u);

  RomZipReport zipped = ZipRomFolders({roms, roms, true}, PlicoRunner(Plico(), progress), progress);
  EXPECT_EQ(zipped.refused, FolderPairRefusal::None);
  EXPECT_EQ(zipped.trashed, (std::vector<std::string>{"galaga", "nodot", "y", "z"}));
  ASSERT_EQ(testing::LoggedLines(zipped.failures).size(), 1u);
  EXPECT_EQ(testing::LoggedLines(zipped.failures)[0].rfind("v: ", 0), 0u) << testing::LoggedLines(zipped.failures)[0];
  RomUnzipReport unzipped = UnzipRomArchives({roms, roms, true}, unzip, progress);
  EXPECT_EQ(unzipped.refused, FolderPairRefusal::None);
  EXPECT_EQ(testing::LoggedLines(unzipped.failures), std::vector<std::string>{});
  EXPECT_EQ(unzipped.trashed,
            (std::vector<std::string>{"galaga.zip", "nodot.zip", "pack.zip", "v.zip", "y.zip", "z.zip"}));
  EXPECT_EQ(unzipped.keptInTrash, std::vector<std::string>{"v/a/x.bin"});

  // Every file's bytes, before, are found after in the folder or in the trash.
  std::multiset<std::string> after;
  for (const auto& tree : {testing::FilesUnder(roms), testing::FilesUnder(Trash())}) {
    for (const auto& [name, bytes] : tree) after.insert(bytes);
  }
  for (const auto& [name, bytes] : before) EXPECT_GE(after.count(bytes), 1u) << name << " is lost";
  // And what the runs made stands in the folder.
  EXPECT_EQ(dir.Read("roms/v/a/x.bin"), "v a x of the archive");
  EXPECT_EQ(dir.Read("roms/pack/snap/pacman.png"), "pack snap");
  EXPECT_EQ(dir.Read("roms/y/a.bin"), "y a the user had");
  EXPECT_EQ(dir.Read("roms/galaga/gg1.bin"), "galaga sub gg1");
}

}  // namespace
}  // namespace zentrova
