// Zip all and Unzip all on disks that keep no permissions or cannot sync a
// folder: an archive or a file that stands under its name is reported written,
// with what went to the trash for it.
#include <gtest/gtest.h>

#include "filetasks/rom_archive_unzip.h"
#include "filetasks/rom_folder_zip.h"
#include "filetasks_support.h"
#include "support/exfat_mount.h"
#include "support/fat_mount.h"
#include "support/ntfs_mount.h"
#include "support/own_mounts.h"
#include "support/read_only_stick.h"
#include "support/trash_contents.h"
#include "unzip/unzip_service.h"
#include "zip/archive_test.h"
#include "zip/crafted_zip.h"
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

// From a disk that keeps case apart to a FAT stick, DKONG and dkong (or
// DKONG.ZIP and dkong.zip) would give one archive (one folder) there: the first
// is written and, with Delete when done, its source goes; the second is not
// written onto it, and its source stays, named in the result. Nothing goes to
// the stick's trash, and each source's bytes are in its output or where they were.
TEST_F(ZipUnzipAllDisksTest, OnAFatStickTwoOutputsOfOneNameAreNotWrittenOntoEachOther) {
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick");
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    const std::map<std::string, std::string> bytes = {{"DKONG", "the upper one"}, {"dkong", "the lower one, longer"}};
    for (const auto& [name, held] : bytes) dir.Write("roms/" + name + "/dkong.1", held);
    fs::create_directories(dir / "stick/zips");
    fs::create_directories(dir / "stick/out");
    fs::create_directories(dir / "zips");
    const auto other = [](const std::string& name) { return name == "DKONG" ? "dkong" : "DKONG"; };
    // The one archive or folder on the stick holds `name`'s file.
    const auto holds = [&](const fs::path& archive, const std::string& name) {
      zip::ArchiveTestResult read = zip::TestArchive(archive, nullptr);
      return read.ok && read.entries.size() == 1 && read.entries[0].size == bytes.at(name).size();
    };

    RomZipReport zipped = ZipRomFolders({dir / "roms", dir / "stick/zips", true}, PlicoRunner(Plico(), progress),
                                        progress);
    ASSERT_EQ(zipped.zipped.size(), 1u) << testing::LoggedLines(zipped.failures).size();
    const std::string first = zipped.zipped[0];
    EXPECT_EQ(testing::LoggedLines(zipped.failures),
              std::vector<std::string>{std::string(other(first)) + ": its archive would be the same file as " + first +
                                       ".zip, written by this run; the folder is kept"});
    EXPECT_EQ(zipped.keptInTrash, std::vector<std::string>{});
    EXPECT_EQ(zipped.trashed, std::vector<std::string>{first});
    EXPECT_EQ(dir.Read("roms/" + std::string(other(first)) + "/dkong.1"), bytes.at(other(first)));
    EXPECT_EQ(dir.Read("data/Trash/files/" + first + "/dkong.1"), bytes.at(first));
    EXPECT_EQ(testing::FilesUnder(dir / "stick/zips").size(), 1u);
    EXPECT_TRUE(holds(dir / "stick/zips" / (first + ".zip"), first));

    for (const auto& [name, held] : bytes) {
      dir.Write("roms2/" + name + "/dkong.1", held);
      zip::ZipWriter writer;
      writer.FileAdd((dir / "roms2" / name / "*.*").string(), zip::kBareName);
      ASSERT_TRUE(writer.WriteZip((dir / "zips" / (name == "DKONG" ? "DKONG.ZIP" : "dkong.zip")).string(), true))
          << writer.LastError();
    }
    RomUnzipReport unzipped = UnzipRomArchives({dir / "zips", dir / "stick/out", true}, unzip, progress);
    ASSERT_EQ(unzipped.checked.size(), 1u) << testing::LoggedLines(unzipped.failures).size();
    const std::string extracted = unzipped.checked[0];
    const std::string firstArchive = extracted == "DKONG" ? "DKONG.ZIP" : "dkong.zip";
    const std::string otherArchive = extracted == "DKONG" ? "dkong.zip" : "DKONG.ZIP";
    EXPECT_EQ(testing::LoggedLines(unzipped.failures),
              std::vector<std::string>{otherArchive + ": its folder would be the same as " +
                                       (dir / "stick/out" / extracted).string() + ", where this run extracted " +
                                       firstArchive + "; the archive is kept"});
    EXPECT_EQ(unzipped.keptInTrash, std::vector<std::string>{});
    EXPECT_EQ(unzipped.trashed, std::vector<std::string>{firstArchive});
    EXPECT_TRUE(holds(dir / "zips" / otherArchive, other(extracted)));
    EXPECT_TRUE(holds(dir / "data/Trash/files" / firstArchive, extracted));
    EXPECT_EQ(testing::FilesUnder(dir / "stick/out"),
              (std::map<std::string, std::string>{{extracted + "/dkong.1", bytes.at(extracted)}}));

    EXPECT_TRUE(testing::TrashedFiles({fat.UsersTrash()}).empty());
  });
}

// The sticks that fold case beyond ASCII, each as a user's desktop mounts it:
// NTFS through lowntfs-3g, where É.zip and é.zip show one inode number, and
// exFAT through exfat-fuse, where each spelling shows a number of its own.
enum class FoldingStick { Ntfs, Exfat };

std::string StickName(const ::testing::TestParamInfo<FoldingStick>& info) {
  return info.param == FoldingStick::Ntfs ? "Ntfs" : "Exfat";
}

// Runs `body` with the stick `stick` mounted at `where`, or skips the test.
void WithFoldingStick(FoldingStick stick, const fs::path& image, const fs::path& where,
                      const std::function<void(const testing::FuseStick&)>& body) {
  if (stick == FoldingStick::Ntfs) {
    testing::WithNtfsStick(image, where, [&](const testing::NtfsMount& ntfs) { body(ntfs); });
  } else {
    testing::WithExfatStick(image, where, [&](const testing::ExfatMount& exfat) { body(exfat); });
  }
}

// On a stick that folds case beyond ASCII, É and é (É.zip and é.zip) are one
// archive (one folder), though no ASCII letter tells them apart: the first is
// written and, with Delete when done, its source goes; the second is not
// written onto it, its source stays, named in the result, and the first's
// output keeps the first's bytes.
class ZipUnzipAllCaseBeyondAsciiTest : public ZipUnzipAllDisksTest, public ::testing::WithParamInterface<FoldingStick> {
 protected:
  ZipUnzipAllCaseBeyondAsciiTest() {
    for (const auto& [name, held] : bytes) dir.Write("roms/" + name + "/dkong.1", held);
  }
  std::string Other(const std::string& name) const {
    return name == bytes.begin()->first ? bytes.rbegin()->first : bytes.begin()->first;
  }
  // The archive holds `name`'s file alone.
  bool Holds(const fs::path& archive, const std::string& name) const {
    zip::ArchiveTestResult read = zip::TestArchive(archive, nullptr);
    return read.ok && read.entries.size() == 1 && read.entries[0].size == bytes.at(name).size();
  }
  // É and é in UTF-8, each with bytes of its own.
  const std::map<std::string, std::string> bytes = {{"\xC3\x89", "the upper one"},
                                                    {"\xC3\xA9", "the lower one, longer"}};
};

INSTANTIATE_TEST_SUITE_P(Sticks, ZipUnzipAllCaseBeyondAsciiTest,
                         ::testing::Values(FoldingStick::Ntfs, FoldingStick::Exfat), StickName);

TEST_P(ZipUnzipAllCaseBeyondAsciiTest, ZipAllWritesOneArchiveOfTwoFoldersThatWouldBeOne) {
  WithFoldingStick(GetParam(), dir / "stick.img", dir / "stick", [&](const testing::FuseStick& stick) {
    fs::create_directories(dir / "stick/zips");
    RomZipReport zipped =
        ZipRomFolders({dir / "roms", dir / "stick/zips", true}, PlicoRunner(Plico(), progress), progress);
    ASSERT_EQ(zipped.zipped.size(), 1u) << testing::LoggedLines(zipped.failures).size();
    const std::string first = zipped.zipped[0];
    EXPECT_EQ(testing::LoggedLines(zipped.failures),
              std::vector<std::string>{Other(first) + ": its archive would be the same file as " + first +
                                       ".zip, written by this run; the folder is kept"});
    EXPECT_EQ(zipped.keptInTrash, std::vector<std::string>{});
    EXPECT_EQ(zipped.trashed, std::vector<std::string>{first});
    EXPECT_EQ(dir.Read("roms/" + Other(first) + "/dkong.1"), bytes.at(Other(first)));
    EXPECT_EQ(testing::FilesUnder(dir / "stick/zips").size(), 1u);
    EXPECT_TRUE(Holds(dir / "stick/zips" / (first + ".zip"), first));
    EXPECT_TRUE(testing::TrashedFiles({stick.UsersTrash()}).empty());
  });
}

TEST_P(ZipUnzipAllCaseBeyondAsciiTest, UnzipAllExtractsOneOfTwoArchivesThatWouldShareAFolder) {
  fs::create_directories(dir / "zips");
  for (const auto& [name, held] : bytes) {
    zip::ZipWriter writer;
    writer.FileAdd((dir / "roms" / name / "*.*").string(), zip::kBareName);
    ASSERT_TRUE(writer.WriteZip((dir / "zips" / (name + ".zip")).string(), true)) << writer.LastError();
  }
  WithFoldingStick(GetParam(), dir / "stick.img", dir / "stick", [&](const testing::FuseStick& stick) {
    fs::create_directories(dir / "stick/out");
    RomUnzipReport unzipped = UnzipRomArchives({dir / "zips", dir / "stick/out", true}, unzip, progress);
    ASSERT_EQ(unzipped.checked.size(), 1u) << testing::LoggedLines(unzipped.failures).size();
    const std::string first = unzipped.checked[0];
    EXPECT_EQ(testing::LoggedLines(unzipped.failures),
              std::vector<std::string>{Other(first) + ".zip: its folder would be the same as " +
                                       (dir / "stick/out" / first).string() + ", where this run extracted " + first +
                                       ".zip; the archive is kept"});
    EXPECT_EQ(unzipped.keptInTrash, std::vector<std::string>{});
    EXPECT_EQ(unzipped.trashed, std::vector<std::string>{first + ".zip"});
    EXPECT_TRUE(Holds(dir / "zips" / (Other(first) + ".zip"), Other(first)));
    EXPECT_EQ(testing::FilesUnder(dir / "stick/out").size(), 1u);
    EXPECT_EQ(dir.Read("stick/out/" + first + "/dkong.1"), bytes.at(first));
    EXPECT_TRUE(testing::TrashedFiles({stick.UsersTrash()}).empty());
  });
}

// One archive that holds two entries whose names are one file where they land
// (a.rom and A.rom, É.rom and é.rom, d/x.rom and D/x.rom, on a stick that
// folds case) cannot be extracted whole: it is kept, even with Delete when
// done, and named. The later entry is not written: the earlier one's file keeps
// its bytes, nothing of the run goes to the trash, and no file of the run is
// called one that stood in the destination. Where the destination lists the two
// names as two files, the same archive extracts whole and goes. Most pairs have
// entries of one size, so no size tells that one landed on the other.
class UnzipAllEntriesOfOneNameTest : public ZipUnzipAllDisksTest {
 protected:
  UnzipAllEntriesOfOneNameTest() {
    fs::create_directories(dir / "zips");
    for (const auto& [archive, entries] : archives) {
      testing::CraftedZip zip;
      for (const auto& [name, bytes] : entries) zip.entries.push_back({name, bytes});
      dir.Write("zips/" + archive + ".zip", zip.Build());
    }
  }
  RomUnzipReport Unzip(const fs::path& out) { return UnzipRomArchives({dir / "zips", out, true}, unzip, progress); }
  // Each archive's entries, in the order it holds them.
  const std::map<std::string, std::vector<std::pair<std::string, std::string>>> archives = {
      {"ascii", {{"a.rom", "lower"}, {"A.rom", "UPPER"}}},
      {"beyond", {{"\xC3\x89.rom", "upper"}, {"\xC3\xA9.rom", "lower"}}},  // É.rom, then é.rom
      {"folders", {{"d/x.rom", "first"}, {"D/x.rom", "other"}}},
      {"case", {{"a.rom", std::string(1000, 'l')}, {"A.rom", std::string(1100, 'U')}, {"b.rom", "b"}}},
  };
};

TEST_F(UnzipAllEntriesOfOneNameTest, OnADiskThatTellsCaseApartTheArchiveExtractsWhole) {
  fs::create_directories(dir / "out");
  RomUnzipReport report = Unzip(dir / "out");
  EXPECT_EQ(testing::LoggedLines(report.failures), std::vector<std::string>{});
  EXPECT_EQ(report.checked, (std::vector<std::string>{"ascii", "beyond", "case", "folders"}));
  EXPECT_EQ(report.trashed, (std::vector<std::string>{"ascii.zip", "beyond.zip", "case.zip", "folders.zip"}));
  std::map<std::string, std::string> extracted;
  for (const auto& [archive, entries] : archives) {
    for (const auto& [name, bytes] : entries) extracted[archive + "/" + name] = bytes;
  }
  EXPECT_EQ(testing::FilesUnder(dir / "out"), extracted);
}

class UnzipAllEntriesOfOneNameOnAStickTest : public UnzipAllEntriesOfOneNameTest,
                                             public ::testing::WithParamInterface<FoldingStick> {};

INSTANTIATE_TEST_SUITE_P(Sticks, UnzipAllEntriesOfOneNameOnAStickTest,
                         ::testing::Values(FoldingStick::Ntfs, FoldingStick::Exfat), StickName);

TEST_P(UnzipAllEntriesOfOneNameOnAStickTest, TheArchiveIsKeptAndNamed) {
  WithFoldingStick(GetParam(), dir / "stick.img", dir / "stick", [&](const testing::FuseStick& stick) {
    fs::create_directories(dir / "stick/out");
    RomUnzipReport report = Unzip(dir / "stick/out");
    EXPECT_EQ(testing::LoggedLines(report.failures),
              (std::vector<std::string>{
                  "ascii.zip: the entries a.rom and A.rom are one file on the destination, so one is lost; the "
                  "archive is kept; what it extracted stays in " +
                      (dir / "stick/out/ascii").string() + ": a.rom",
                  "beyond.zip: the entries \xC3\x89.rom and \xC3\xA9.rom are one file on the destination, so one is "
                  "lost; the archive is kept; what it extracted stays in " +
                      (dir / "stick/out/beyond").string() + ": \xC3\x89.rom",
                  "case.zip: the entries a.rom and A.rom are one file on the destination, so one is lost; the "
                  "archive is kept; what it extracted stays in " +
                      (dir / "stick/out/case").string() + ": a.rom, b.rom",
                  "folders.zip: the entries d/x.rom and D/x.rom are one file on the destination, so one is lost; "
                  "the archive is kept; what it extracted stays in " +
                      (dir / "stick/out/folders").string() + ": d/x.rom"}));
    EXPECT_EQ(report.checked, std::vector<std::string>{});
    EXPECT_EQ(report.trashed, std::vector<std::string>{});
    for (const auto& [archive, entries] : archives) {
      zip::ArchiveTestResult kept = zip::TestArchive(dir / "zips" / (archive + ".zip"), nullptr);
      EXPECT_TRUE(kept.ok && kept.entries.size() == entries.size()) << archive;
    }
    EXPECT_EQ(report.keptInTrash, std::vector<std::string>{});
    EXPECT_EQ(testing::TrashedFiles({dir / "data/Trash", stick.UsersTrash()}),
              (std::multimap<std::string, std::string>{}));
    // The earlier entries' files alone, each with its bytes (an NTFS stick lists its names in lower case).
    EXPECT_EQ(testing::FilesUnder(dir / "stick/out").size(), 5u);
    const std::map<std::string, std::string> kept = {{"ascii/a.rom", "lower"},
                                                     {"beyond/\xC3\x89.rom", "upper"},
                                                     {"case/a.rom", std::string(1000, 'l')},
                                                     {"case/b.rom", "b"},
                                                     {"folders/d/x.rom", "first"}};
    for (const auto& [path, bytes] : kept) EXPECT_EQ(dir.Read("stick/out/" + path), bytes) << path;
  });
}

// An entry that replaced an older file of the destination, sent to the trash,
// is a file the run wrote as much as one written where nothing stood: a later
// entry in another spelling of its name is not written over it. The older file
// alone is in the stick's trash, and the archive is kept and named.
TEST_P(UnzipAllEntriesOfOneNameOnAStickTest, ALaterSpellingIsNotWrittenOverAnEntryThatReplacedAnOlderFile) {
  testing::CraftedZip zip;
  zip.entries = {{"a.rom", "the archive's"}, {"A.ROM", "ITS OTHER"}};
  dir.Write("over/pacman.zip", zip.Build());
  WithFoldingStick(GetParam(), dir / "stick.img", dir / "stick", [&](const testing::FuseStick& stick) {
    dir.Write("stick/out/pacman/a.rom", "an older one");
    RomUnzipReport report = UnzipRomArchives({dir / "over", dir / "stick/out", true}, unzip, progress);
    EXPECT_EQ(testing::LoggedLines(report.failures),
              std::vector<std::string>{"pacman.zip: the entries a.rom and A.ROM are one file on the destination, so "
                                       "one is lost; the archive is kept; what it extracted stays in " +
                                       (dir / "stick/out/pacman").string() + ": a.rom"});
    EXPECT_EQ(report.keptInTrash, std::vector<std::string>{"pacman/a.rom"});
    EXPECT_EQ(report.trashed, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(dir / "over/pacman.zip"));
    EXPECT_EQ(testing::FilesUnder(dir / "stick/out"),
              (std::map<std::string, std::string>{{"pacman/a.rom", "the archive's"}}));
    EXPECT_EQ(testing::TrashedFiles({stick.UsersTrash()}),
              (std::multimap<std::string, std::string>{{(dir / "stick/out/pacman/a.rom").string(), "an older one"}}));
    EXPECT_TRUE(testing::TrashedFiles({dir / "data/Trash"}).empty()) << "an item in the home trash";
  });
}

// From a stick mounted read-only, Zip all and Unzip all with Delete when done
// write their outputs, but no source can go: each stays, named with why, and
// the home trash holds no copy of any.
TEST_F(ZipUnzipAllDisksTest, FromAReadOnlyStickEachSourceStaysNamedWithWhyAndNothingIsCopiedToTheTrash) {
  const auto fill = [&] {
    dir.Write("stick/roms/pacman/pacman.6e", "six e");
    dir.Write("stick/roms/pacman/82s123.7f", "colour");
    zip::ZipWriter writer;
    writer.FileAdd((dir / "stick/roms/pacman/*.*").string(), zip::kBareName);
    fs::create_directories(dir / "stick/zips");
    ASSERT_TRUE(writer.WriteZip((dir / "stick/zips/pacman.zip").string(), true)) << writer.LastError();
  };
  testing::WithReadOnlyStick(
      testing::ReadOnlyStickKind::Ntfs, dir / "stick.img", dir / "stick", fill, [&](const testing::FuseStick&) {
        const std::map<std::string, std::string> before = testing::FilesUnder(dir / "stick");
        fs::create_directories(dir / "zips");
        fs::create_directories(dir / "out");
        RomZipReport zipped =
            ZipRomFolders({dir / "stick/roms", dir / "zips", true}, PlicoRunner(Plico(), progress), progress);
        EXPECT_EQ(zipped.zipped, std::vector<std::string>{"pacman"});
        EXPECT_EQ(zipped.trashed, std::vector<std::string>{});
        const std::string folder = (dir / "stick/roms/pacman").string();
        EXPECT_EQ(testing::LoggedLines(zipped.failures),
                  std::vector<std::string>{"pacman: cannot delete " + folder + ": the disk is read-only"});

        RomUnzipReport unzipped = UnzipRomArchives({dir / "stick/zips", dir / "out", true}, unzip, progress);
        EXPECT_EQ(unzipped.checked, std::vector<std::string>{"pacman"});
        EXPECT_EQ(unzipped.trashed, std::vector<std::string>{});
        EXPECT_EQ(testing::LoggedLines(unzipped.failures),
                  std::vector<std::string>{"pacman.zip: cannot delete " + (dir / "stick/zips/pacman.zip").string() +
                                           ": the disk is read-only"});

        EXPECT_EQ(testing::FilesUnder(dir / "stick"), before);
        EXPECT_EQ(testing::FilesUnder(dir / "out/pacman"), testing::FilesUnder(dir / "stick/roms/pacman"));
        EXPECT_FALSE(fs::exists(dir / "data/Trash")) << "a trash was made for the sources";
      });
}

// An exFAT stick refuses a name that holds ":": Unzip all names the folder it
// could not make with the reason the system gave, and keeps the archive.
TEST_F(ZipUnzipAllDisksTest, OnAnExfatStickAFolderNameTheDiskRefusesIsNamedWithTheSystemsReason) {
  MakeRoms(dir / "zips/pac:man.zip");
  testing::WithExfatStick(dir / "stick.img", dir / "stick", [&](const testing::ExfatMount&) {
    fs::create_directories(dir / "stick/out");
    RomUnzipReport report = UnzipRomArchives({dir / "zips", dir / "stick/out", true}, unzip, progress);
    const std::vector<std::string> lines = testing::LoggedLines(report.failures);
    ASSERT_EQ(lines.size(), 1u);
    const std::string lead = "pac:man.zip: cannot make the folder " + (dir / "stick/out/pac:man").string() + ": ";
    EXPECT_EQ(lines[0].rfind(lead, 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), lead.size()) << "no reason given";
    EXPECT_TRUE(report.trashed.empty());
    EXPECT_TRUE(fs::exists(dir / "zips/pac:man.zip"));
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
