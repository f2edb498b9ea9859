#include "viewer/sheet_fields.h"

#include <gtest/gtest.h>

#include "viewer/viewer_fixture.h"

namespace zentrova::viewer {
namespace {

class SheetFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::CopyViewerFixture(dir.path()); }
  ViewerPaths Paths() const { return DefaultViewerPaths(dir.path().string()); }
  zentrova::testing::TempDir dir;
};

TEST_F(SheetFieldsTest, PacmanHasEveryFieldAndText) {
  LookupResult result = LookUpRom(Paths(), dir.path().string(), "pacman");
  ASSERT_EQ(result.outcome, LookupResult::Outcome::Found) << result.message;
  const SheetFields& f = result.fields;
  EXPECT_EQ(f.rom, "pacman");
  EXPECT_EQ(f.title, "Pac-Man");
  EXPECT_EQ(f.manufacturer, "Namco");
  EXPECT_EQ(f.year, "1980");
  EXPECT_EQ(f.orientation, "90");
  EXPECT_EQ(f.controls, "joy4way");
  EXPECT_EQ(f.driverStatus, "good");
  EXPECT_EQ(f.category, "Maze / Collect");
  EXPECT_EQ(f.driver, "pacman.cpp");
  EXPECT_EQ(f.players, "2P alt");
  EXPECT_EQ(f.savestate, "supported");
  EXPECT_EQ(f.cloneOf, "");
  EXPECT_TRUE(f.gotIt);
  EXPECT_TRUE(f.hiscore);
  EXPECT_TRUE(f.cheat);
  EXPECT_FALSE(f.mature);
  // The entry at offset 0 is read, and its LF line ends are kept.
  EXPECT_EQ(f.history,
            "Pac-Man (c) 1980 Namco.\n{Braces} and \\backslashes\\ stay text; caf\xE9.\nThe year again: #YEAR\n\n"
            "- TRIVIA -\nEat all the dots.");
  EXPECT_EQ(f.mameInfo, "MAME v0.001\r\n\r\nFirst driver of the Namco maze games.");
  EXPECT_EQ(f.notes, "First note line\r\nSecond note line\r\nThird note line");
}

TEST_F(SheetFieldsTest, CloneTagsAndEntryOfAnotherGame) {
  LookupResult puckman = LookUpRom(Paths(), dir.path().string(), "puckman");
  ASSERT_EQ(puckman.outcome, LookupResult::Outcome::Found);
  EXPECT_EQ(puckman.fields.cloneOf, "pacman");
  EXPECT_EQ(puckman.fields.manufacturer, "Namco (Midway license)");
  EXPECT_EQ(puckman.fields.orientation, "0");
  EXPECT_TRUE(puckman.fields.mature);
  EXPECT_FALSE(puckman.fields.gotIt);
  EXPECT_FALSE(puckman.fields.hiscore);
  EXPECT_EQ(puckman.fields.history, "");
  EXPECT_EQ(puckman.fields.notes, "A note of puckman");

  // A year tag reads empty and the later fields still come from their own lists;
  // a history entry naming another game is not shown.
  LookupResult brace = LookUpRom(Paths(), dir.path().string(), "brace");
  ASSERT_EQ(brace.outcome, LookupResult::Outcome::Found);
  EXPECT_EQ(brace.fields.year, "");
  EXPECT_EQ(brace.fields.driverStatus, "imperfect");
  EXPECT_EQ(brace.fields.manufacturer, "{Odd} \\ Maker");
  EXPECT_EQ(brace.fields.history, "");
  EXPECT_FALSE(brace.dropped.empty());
}

TEST_F(SheetFieldsTest, FailuresGiveTheirLogLines) {
  LookupResult upper = LookUpRom(Paths(), dir.path().string(), "PACMAN");
  EXPECT_EQ(upper.outcome, LookupResult::Outcome::RomNotFound);
  EXPECT_EQ(upper.message, "Can't find the rom 'PACMAN' into the index. file.");

  zentrova::testing::TempDir empty;
  LookupResult none = LookUpRom(DefaultViewerPaths(empty.path().string()), empty.path().string(), "pacman");
  EXPECT_EQ(none.outcome, LookupResult::Outcome::NoIndex);
  EXPECT_EQ(none.message, "Can't find the index. file. Please use Zentrova to create it. [END]");

  empty.Write("Index", "");
  LookupResult broken = LookUpRom(DefaultViewerPaths(empty.path().string()), empty.path().string(), "pacman");
  EXPECT_EQ(broken.outcome, LookupResult::Outcome::IndexUnreadable);
}

TEST_F(SheetFieldsTest, DataFilesFallBackToTheViewersFolderAndOffsetsAreChecked) {
  ViewerPaths paths = Paths();
  paths.history = (dir / "nowhere/history.dat").string();
  LookupResult result = LookUpRom(paths, dir.path().string(), "pacman");
  EXPECT_NE(result.fields.history, "");

  // A data file shorter than the index says: no text, no fault.
  dir.Write("short/history.dat", "$info=pacman,\n");
  paths.history = (dir / "short/history.dat").string();
  LookupResult cut = LookUpRom(paths, dir.path().string(), "pacman");
  ASSERT_EQ(cut.outcome, LookupResult::Outcome::Found);
  EXPECT_EQ(cut.fields.history, "");  // an entry without $bio starts after its $info= line
}

TEST_F(SheetFieldsTest, ArtworkPngThenJpgThenGifAndNoEmptyFolder) {
  dir.Write("art/titles/pacman.gif", "g");
  dir.Write("art/snap/pacman.gif", "g");
  dir.Write("art/snap/pacman.jpg", "j");
  dir.Write("art/snap/pacman.png", "p");
  dir.Write("art/flyers/PACMAN.JPG", "j");
  dir.Write("pacman.png", "in the viewer's folder, never a folder of its own");
  std::array<std::string, kImageKinds> folders = {
      (dir / "art/titles/").string(), (dir / "art/snap/").string(), "", "", "", (dir / "art/flyers/").string()};
  auto found = FindArtwork(folders, "pacman");
  EXPECT_EQ(found[0], (dir / "art/titles/pacman.gif").string());
  EXPECT_EQ(found[1], (dir / "art/snap/pacman.png").string());
  EXPECT_EQ(found[2], "");
  EXPECT_EQ(found[5], (dir / "art/flyers/PACMAN.JPG").string());
  auto outside = FindArtwork(folders, "../art/snap/pacman");
  for (const std::string& file : outside) EXPECT_EQ(file, "");
}

}  // namespace
}  // namespace zentrova::viewer
