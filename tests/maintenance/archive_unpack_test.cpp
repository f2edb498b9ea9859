/*
 * Tests the two steps that put an archive's files in place, and the rule for deleting a faulty
 * archive. UnpackArchive opens a zip through the shell's unzip service into a staging folder and
 * can run a check on what it staged. It places the files in the destination and removes the
 * staging folder; the failing cases here leave the old files as they were. MoveTreeInto merges one
 * folder tree into another, and replaced files go to a trash under the XDG data folder set by
 * ScopedTrash. ArchiveMayGo reads an unpack result and says whether reading proved the archive
 * faulty.
 */
#include "maintenance/archive_unpack.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>

#include "download_fixture.h"
#include "support/own_mounts.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

TEST(MoveTreeInto, MergesFoldersAndReplacesFilesWhateverTheirCase) {
  testing::TempDir dir;
  // Replaced files land in xdg-data/Trash/files, where the old history is checked below.
  testing::ScopedTrash trash(dir / "xdg-data");
  dir.Write("new/HISTORY.DAT", "new history");
  dir.Write("new/folders/Catver.ini", "new catver");
  dir.Write("new/lang/fr.txt", "fr");
  dir.Write("data/History.dat", "old history");
  dir.Write("data/Folders/nplayers.ini", "kept");
  // The link points outside the tree and must not be carried into data.
  fs::create_symlink("/etc/passwd", dir / "new/passwd");
  // HISTORY.DAT matches History.dat and folders matches Folders with case ignored, so the existing
  // names are kept and their content is replaced.
  auto result = MoveTreeInto(dir / "new", dir / "data");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(dir.Read("data/History.dat"), "new history");
  EXPECT_EQ(dir.Read("xdg-data/Trash/files/History.dat"), "old history") << "the replaced file is kept";
  EXPECT_FALSE(fs::exists(dir / "data/HISTORY.DAT"));
  EXPECT_EQ(dir.Read("data/Folders/Catver.ini"), "new catver");
  EXPECT_EQ(dir.Read("data/Folders/nplayers.ini"), "kept");
  EXPECT_EQ(dir.Read("data/lang/fr.txt"), "fr");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "data/passwd"))) << "links are left out";
  // Three files were placed: the history, Catver.ini and fr.txt; the link is not counted.
  EXPECT_EQ(result.placed.size(), 3u);
}

// Both ways round, an incoming folder against an existing file and an incoming file against an
// existing folder, must fail and keep the old file.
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
  // The check's message becomes the result's error word for word.
  auto refused = UnpackArchive(f.shell->unzip, f.dir / "good.zip", f.dir / "DataFiles", f.dir / "stage", true,
                               [](const fs::path&) {
                                 return StagedCheck{"not wanted", {}};
                               });
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "not wanted");
  std::string truncated = testing::ZipOf({{"history.dat", std::string(5000, 'x')}, {"cheat.dat", "c"}});
  // Keeps the first 60 and last 200 bytes, so the middle of the 5000-byte entry is gone.
  f.dir.Write("cut.zip", truncated.substr(0, 60) + truncated.substr(truncated.size() - 200));
  auto broken = UnpackArchive(f.shell->unzip, f.dir / "cut.zip", f.dir / "DataFiles", f.dir / "stage", true);
  EXPECT_FALSE(broken.ok);
  // The reader's errors are read into the result and cleared, so they cannot reach a later unpack.
  EXPECT_TRUE(f.shell->unzip.ReaderErrors.empty()) << "read and cleared";
  EXPECT_EQ(f.dir.Read("DataFiles/history.dat"), "old");
  EXPECT_FALSE(fs::exists(f.dir / "DataFiles/cheat.dat"));
  EXPECT_FALSE(fs::exists(f.dir / "stage"));

  // A sound archive run after both failures still works, so nothing left by them gets in the way;
  // the old history goes to the trash.
  auto good = UnpackArchive(f.shell->unzip, f.dir / "good.zip", f.dir / "DataFiles", f.dir / "stage", true);
  EXPECT_TRUE(good.ok) << good.error;
  EXPECT_EQ(f.dir.Read("DataFiles/history.dat"), "new");
  EXPECT_EQ(f.dir.Read("xdg-data/Trash/files/history.dat"), "old");
  EXPECT_FALSE(fs::exists(f.dir / "stage")) << "the staging folder is removed";
}

// Whether an archive may go is decided from what its unpack and the check of
// what it staged found: reading it proved it faulty (a damaged entry, entries
// that clash with one another in either order, a staged file that proves
// malformed), or a disk failed (the staging folder's, one that would not read a
// staged file back), or nothing failed.
TEST(ArchiveMayGo, OnlyAnArchiveThatReadingProvedFaultyGoes) {
  testing::CraftedZip damaged;
  // The declared crc is not the one the data gives, so reading the entry fails.
  damaged.entries.push_back({.name = "history.dat", .data = "new", .crc = 1234});
  // A read failure with EIO, handed back by the check, stands for a disk that would not read a
  // staged file back.
  platform::PlatformFailure unread;
  unread.kind = platform::FailureKind::Read;
  unread.path = "Index";
  unread.err = EIO;
  // mayGo is true only where reading or the check proved the archive faulty; a disk fault or a
  // sound archive keeps it.
  const struct Case {
    const char* what;
    std::string archive;
    StagedCheck check;
    bool fullStaging;
    bool mayGo;
  } cases[] = {
      {"a sound archive", testing::ZipOf({{"history.dat", "new"}}), {}, false, false},
      {"a damaged entry", damaged.Build(), {}, false, true},
      {"a file, then a file below it", testing::ZipOf({{"a", "file"}, {"a/b", "below"}}), {}, false, true},
      {"a file below, then the file", testing::ZipOf({{"a/b", "below"}, {"a", "file"}}), {}, false, true},
      {"a staged file proved malformed", testing::ZipOf({{"history.dat", "new"}}), {"malformed", {}}, false, true},
      {"a staged file its disk would not read back",
       testing::ZipOf({{"history.dat", "new"}}),
       {"unread", unread},
       false,
       false},
      {"a staging folder on a full disk",
       testing::ZipOf({{"history.dat", std::string(256 << 10, 'h')}}),
       {},
       true,
       false},
  };
  // Each case gets its own fixture; only the full-staging case mounts a small disk at "disk", and
  // the others stage in a plain folder of that name.
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    for (const Case& c : cases) {
      testing::DownloadFixture f;
      f.dir.Write("DataFiles/history.dat", "old");
      f.dir.Write("archive.zip", c.archive);
      if (c.fullStaging) {
        ASSERT_TRUE(mounts.NewDisk(f.dir / "disk", "size=64k")) << c.what;
      }
      auto result = UnpackArchive(f.shell->unzip, f.dir / "archive.zip", f.dir / "DataFiles", f.dir / "disk/stage",
                                  true, [&](const fs::path&) { return c.check; });
      EXPECT_EQ(ArchiveMayGo(result), c.mayGo) << c.what << ": " << result.error;
      // Only the sound archive unpacks, and every failure leaves the old history in place.
      EXPECT_EQ(result.ok, std::string(c.what) == "a sound archive") << c.what << ": " << result.error;
      if (!result.ok) {
        EXPECT_EQ(f.dir.Read("DataFiles/history.dat"), "old") << c.what;
      }
      if (c.fullStaging) {
        // The small disk is detached before the case's fixture goes.
        ASSERT_EQ(::umount2((f.dir / "disk").c_str(), MNT_DETACH), 0) << c.what;
      }
    }
  });
  // A cancelled unpack proves nothing either.
  testing::DownloadFixture f;
  f.dir.Write("archive.zip", testing::ZipOf({{"history.dat", "new"}}));
  // Cancel is asked before the unpack starts, so it stops with cancelled set.
  f.shell->progress.CancelRequested = true;
  auto cancelled = UnpackArchive(f.shell->unzip, f.dir / "archive.zip", f.dir / "DataFiles", f.dir / "stage", true);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(ArchiveMayGo(cancelled));
}

// A small archive whose directory repeats one entry many times, or that
// declares more than a data file can be: refused whole, nothing placed.
TEST(UnpackArchive, ArchivesBuiltToFillTheDiskPlaceNothing) {
  testing::DownloadFixture f;
  f.dir.Write("DataFiles/history.dat", "old");
  testing::CraftedZip repeated;
  // Fifty small entries, each under its own name.
  for (int i = 0; i < 50; ++i) repeated.entries.push_back({.name = "copy" + std::to_string(i) + ".dat", .data = "x"});
  std::string bomb = repeated.Build();
  for (size_t i = 1; i < repeated.entries.size(); ++i) {
    // Writes the first entry's local offset into each later directory record, so the directory
    // points fifty times at one entry.
    testing::Poke32(bomb, repeated.centralOffsets[i] + 42, static_cast<uint32_t>(repeated.localOffsets[0]));
  }
  f.dir.Write("repeated.zip", bomb);
  testing::CraftedZip huge;
  // A zip64 entry declaring 5 << 30 bytes, 5120 MB, over the 4096 MB limit the reader reports.
  huge.entries.push_back({.name = "history.dat", .data = "x", .zip64 = true, .declaredSize = uint64_t{5} << 30});
  huge.zip64End = true;
  f.dir.Write("huge.zip", huge.Build());

  struct Case {
    const char* archive;
    const char* says;
  } cases[] = {{"repeated.zip", "Erreur 20"}, {"huge.zip", "limite de 4096 Mo"}};
  for (const auto& c : cases) {
    auto result = UnpackArchive(f.shell->unzip, f.dir / c.archive, f.dir / "DataFiles", f.dir / "stage", true);
    EXPECT_FALSE(result.ok) << c.archive;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << c.archive << ": " << result.error;
    EXPECT_EQ(f.dir.Read("DataFiles/history.dat"), "old") << c.archive;
    EXPECT_FALSE(fs::exists(f.dir / "DataFiles/copy1.dat")) << c.archive;
    EXPECT_FALSE(fs::exists(f.dir / "stage")) << c.archive;
  }
  // The unzip service's output limit must be back at its default after the refused unpacks.
  EXPECT_EQ(f.shell->unzip.OutputLimit, zip::kDefaultOutputLimit) << "the service's own limit is back";
}

// An entry 20,000 folders deep is refused by name, quickly, and nothing is placed.
TEST(UnpackArchive, AnEntryThousandsOfFoldersDeepIsRefused) {
  testing::DownloadFixture f;
  f.dir.Write("DataFiles/history.dat", "old");
  std::string deep;
  // 20000 "a/" segments make a 40000-character folder path for the entry.
  for (int i = 0; i < 20000; ++i) deep += "a/";
  f.dir.Write("deep.zip", testing::ZipOf({{deep + "history.dat", "new"}, {"cheat.dat", "c"}}));
  auto started = std::chrono::steady_clock::now();
  auto result = UnpackArchive(f.shell->unzip, f.dir / "deep.zip", f.dir / "DataFiles", f.dir / "stage", true);
  // The refusal has to come from the name itself, well within ten seconds, not from creating the
  // folders.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("Erreur 9"), std::string::npos) << result.error;
  EXPECT_EQ(f.dir.Read("DataFiles/history.dat"), "old");
  EXPECT_FALSE(fs::exists(f.dir / "DataFiles/cheat.dat"));
  // Not even the first folder of the deep path was created in DataFiles.
  EXPECT_FALSE(fs::exists(f.dir / "DataFiles/a"));
  EXPECT_FALSE(fs::exists(f.dir / "stage"));
}

// A staged tree deeper than any entry may reach moves nothing.
TEST(MoveTreeInto, ATreeTooDeepMovesNothing) {
  testing::TempDir dir;
  fs::path folder = dir / "new";
  // A staged tree 200 folders deep must be refused before anything moves.
  for (int i = 0; i < 200; ++i) folder /= "d";
  fs::create_directories(folder);
  dir.Write("new/top.dat", "top");
  dir.Write("data/top.dat", "old");
  auto result = MoveTreeInto(dir / "new", dir / "data");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("too many folders deep"), std::string::npos) << result.error;
  EXPECT_EQ(dir.Read("data/top.dat"), "old");
  EXPECT_FALSE(fs::exists(dir / "data/d"));

  fs::path fine = dir / "fine";
  // A tree 100 folders deep must still move, so the limit lies between 100 and 200.
  for (int i = 0; i < 100; ++i) fine /= "d";
  fs::create_directories(fine);
  // dir.Write takes a path under the temporary folder, hence the relative path.
  dir.Write((fine / "deep.dat").lexically_relative(dir.path()).string(), "deep");
  auto moved = MoveTreeInto(dir / "fine", dir / "data");
  EXPECT_TRUE(moved.ok) << moved.error;
  EXPECT_EQ(moved.placed.size(), 1u);
}

}  // namespace
}  // namespace zentrova
