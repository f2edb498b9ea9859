// Zip all and Unzip all on disks that keep no permissions or cannot sync a
// folder: an archive or a file that stands under its name is reported written,
// with what went to the trash for it.
#include <gtest/gtest.h>

#include "filetasks/rom_archive_unzip.h"
#include "filetasks/rom_folder_zip.h"
#include "filetasks_support.h"
#include "support/fat_mount.h"
#include "support/own_mounts.h"
#include "support/trash_contents.h"
#include "unzip/unzip_service.h"
#include "zip/zip_writer.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class ZipUnzipAllDisksTest : public ::testing::Test, public testing::ScratchWithTrash {
 protected:
  // Roms of one game in `roms/pacman`, and an archive of them at `archive` when given.
  void MakeRoms(const fs::path& archive = {}) {
    dir.Write("roms/pacman/pacman.6e", "new six e");
    dir.Write("roms/pacman/82s123.7f", "new colour");
    if (archive.empty()) return;
    fs::create_directories(archive.parent_path());
    zip::ZipWriter writer;
    writer.FileAdd((dir / "roms/pacman/*.*").string(), zip::kBareName);
    ASSERT_TRUE(writer.WriteZip(archive.string(), true)) << writer.LastError();
  }
  Progress progress;
  UnzipService unzip{dir.path(), progress, nullptr};
};

// A FAT stick through FUSE keeps no permissions: Zip all's archive over an older
// one and Unzip all's file over an older one both take their places there, and
// the older ones are in the trash.
TEST_F(ZipUnzipAllDisksTest, OnAFatStickTheyWriteOverOlderFiles) {
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick");
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const std::vector<fs::path> trashes = {dir / "data/Trash", fat.UsersTrash()};
    MakeRoms(dir / "zips/pacman.zip");
    dir.Write("stick/zips/pacman.zip", "an older archive");
    dir.Write("stick/out/pacman/pacman.6e", "an older six e");

    RomZipReport zipped = ZipRomFolders({dir / "roms", dir / "stick/zips", false}, PlicoRunner(Plico(), progress),
                                        progress);
    EXPECT_EQ(testing::LoggedLines(zipped.failures), std::vector<std::string>{});
    EXPECT_EQ(zipped.zipped, std::vector<std::string>{"pacman"});
    EXPECT_EQ(zipped.keptInTrash, std::vector<std::string>{"pacman.zip"});
    EXPECT_EQ(CheckArchiveAgainstFolder(dir / "stick/zips/pacman.zip", dir / "roms/pacman", nullptr).kind,
              RomArchiveFailureKind::None);

    RomUnzipReport unzipped = UnzipRomArchives({dir / "zips", dir / "stick/out", false}, unzip, progress);
    EXPECT_EQ(testing::LoggedLines(unzipped.failures), std::vector<std::string>{});
    EXPECT_EQ(unzipped.keptInTrash, std::vector<std::string>{"pacman/pacman.6e"});
    EXPECT_EQ(testing::FilesUnder(dir / "stick/out"),
              (std::map<std::string, std::string>{{"pacman/pacman.6e", "new six e"},
                                                  {"pacman/82s123.7f", "new colour"}}));

    std::multiset<std::string> trashed;
    for (const auto& [path, bytes] : testing::TrashedFiles(trashes)) trashed.insert(bytes);
    EXPECT_EQ(trashed, (std::multiset<std::string>{"an older archive", "an older six e"}));
  });
}

// A Plico whose folder cannot be synced once the archive took its name: the
// archive stands, so Zip all counts it written, names the older archive it sent
// to the trash, passes on what Plico told, and lets the folder go once read back.
TEST_F(ZipUnzipAllDisksTest, AnArchiveWhoseFolderIsNotSyncedIsWritten) {
  MakeRoms();
  dir.Write("zips/pacman.zip", "an older archive");
  RomZipReport report =
      ZipRomFolders({dir / "roms", dir / "zips", true}, PlicoRunner(ZENTROVA_PLICO_UNSYNCED_FOLDERS, progress),
                    progress);
  EXPECT_EQ(testing::LoggedLines(report.failures), std::vector<std::string>{});
  EXPECT_EQ(report.zipped, std::vector<std::string>{"pacman"});
  EXPECT_EQ(report.keptInTrash, std::vector<std::string>{"pacman.zip"});
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_EQ(report.notes[0], "pacman.zip: wrote " + (dir / "zips/pacman.zip").string() +
                                 ", but its folder cannot be synced: Input/output error");
  EXPECT_EQ(report.trashed, std::vector<std::string>{"pacman"}) << "its archive read back as the folder";
  EXPECT_EQ(dir.Read("data/Trash/files/pacman.zip"), "an older archive");
}

}  // namespace
}  // namespace zentrova
