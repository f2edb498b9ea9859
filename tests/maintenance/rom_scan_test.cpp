/*
 * Tests ScanRoms, which marks each game in the database whose rom set is in the rom folder as a
 * .zip archive or a folder of its name. It also unmarks games whose sets went away. The fixture
 * gives every test four unmarked games and a sentinel record before any scan. The result gives a
 * count of available games, or an outcome for a folder that is unset, missing or unreadable, a
 * cancel or an empty database.
 */
#include "maintenance/rom_scan.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "database/game_database.h"
#include "database/game_record.h"
#include "platform/progress.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

class RomScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Clear();
    // All four names exist before the first scan, so FindRomIndex finds each of them in the tests.
    for (const char* rom : {"pacman", "galaxian", "sf2", "mslug"}) db.AddGame(MakeXmlRecord(rom, 0));
    db.SetSentinel(MakeSentinelRecord(0, true));
    std::filesystem::create_directories(dir / "roms");
  }
  // The mark is read from the game's record, where it shows as a trailing '*'.
  bool Marked(const char* rom) { return HasAvailabilityMark(db.Record(db.FindRomIndex(rom))); }
  // Folders are passed with a trailing slash, as the failing folders below are too.
  std::string RomPath() { return (dir / "roms").string() + "/"; }

  testing::TempDir dir;
  GameDatabase db;
  Progress progress;
};

TEST_F(RomScanTest, MarksArchivesAndFoldersOnceAndUnmarksWhatWentAway) {
  dir.Write("roms/pacman.zip", "");
  std::filesystem::create_directory(dir / "roms/pacman");
  std::filesystem::create_directory(dir / "roms/mslug");
  dir.Write("roms/galaxian", "a file without extension is no folder");
  dir.Write("roms/abc", "");
  dir.Write("roms/unknown.zip", "");
  dir.Write("roms/sf2.7z", "");
  // pacman has an archive and a folder yet counts once; galaxian is a plain file, sf2 a .7z, and
  // abc and unknown.zip match no game. So only pacman and mslug count: 2.
  RomScanResult result = ScanRoms(db, RomPath(), progress);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.available, 2);
  EXPECT_TRUE(Marked("pacman"));
  EXPECT_TRUE(Marked("mslug"));
  EXPECT_FALSE(Marked("galaxian"));
  EXPECT_FALSE(Marked("sf2"));
  EXPECT_EQ(db.Record(db.FindRomIndex("pacman")).back(), '*');
  // The character before the last is not '*', so the record carries one mark.
  EXPECT_NE(db.Record(db.FindRomIndex("pacman")).end()[-2], '*') << "one mark only";

  ASSERT_TRUE(ScanRoms(db, RomPath(), progress).ok());
  EXPECT_NE(db.Record(db.FindRomIndex("pacman")).end()[-2], '*') << "a second scan leaves one mark";

  std::filesystem::remove(dir / "roms/pacman.zip");
  std::filesystem::remove(dir / "roms/pacman");
  // With both the archive and the folder gone, the next scan unmarks pacman while mslug stays.
  ASSERT_TRUE(ScanRoms(db, RomPath(), progress).ok());
  EXPECT_FALSE(Marked("pacman"));
  EXPECT_TRUE(Marked("mslug"));
}

TEST_F(RomScanTest, FailuresAndCancelLeaveTheMarksAsTheyWere) {
  dir.Write("roms/pacman.zip", "");
  ASSERT_TRUE(ScanRoms(db, RomPath(), progress).ok());
  dir.Write("roms/sf2.zip", "");
  std::filesystem::remove(dir / "roms/pacman.zip");

  // An empty folder setting and "-1" are both reported as NoRomFolder.
  EXPECT_EQ(ScanRoms(db, "", progress).outcome, RomScanResult::Outcome::NoRomFolder);
  EXPECT_EQ(ScanRoms(db, "-1", progress).outcome, RomScanResult::Outcome::NoRomFolder);
  RomScanResult missing = ScanRoms(db, (dir / "nowhere").string() + "/", progress);
  EXPECT_EQ(missing.outcome, RomScanResult::Outcome::MissingRomFolder);
  EXPECT_EQ(missing.folder, (dir / "nowhere").string() + "/");
  dir.Write("not-a-folder", "");
  RomScanResult unreadable = ScanRoms(db, (dir / "not-a-folder").string() + "/", progress);
  EXPECT_EQ(unreadable.outcome, RomScanResult::Outcome::Unreadable);
  // A path through a plain file fails with ENOTDIR, which the result keeps.
  EXPECT_EQ(unreadable.errorNumber, ENOTDIR);
  progress.CancelRequested = true;
  EXPECT_EQ(ScanRoms(db, RomPath(), progress).outcome, RomScanResult::Outcome::Cancelled);
  // None of the failed or cancelled scans changed a mark: pacman stays marked with its archive
  // gone, and sf2 stays unmarked with its archive present.
  EXPECT_TRUE(Marked("pacman"));
  EXPECT_FALSE(Marked("sf2"));

  GameDatabase empty;
  // Cancel is still requested here, yet an empty database reports NoGames, not Cancelled.
  EXPECT_EQ(ScanRoms(empty, RomPath(), progress).outcome, RomScanResult::Outcome::NoGames);
}

}  // namespace
}  // namespace zentrova
