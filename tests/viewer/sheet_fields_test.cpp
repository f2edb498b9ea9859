#include "viewer/sheet_fields.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "viewer/viewer_fixture.h"

namespace zentrova::viewer {
namespace {

namespace fs = std::filesystem;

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
  // Case counts; a rom the index holds in another case is named.
  const std::pair<const char*, const char*> notFound[] = {
      {"PACMAN",
       "Can't find the rom 'PACMAN' into the index. file. Rom names count their letter case: did you mean 'pacman'?"},
      {"nosuchgame", "Can't find the rom 'nosuchgame' into the index. file."},
  };
  for (const auto& [rom, message] : notFound) {
    LookupResult result = LookUpRom(Paths(), dir.path().string(), rom);
    EXPECT_EQ(result.outcome, LookupResult::Outcome::RomNotFound) << rom;
    EXPECT_EQ(result.message, message);
  }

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
  std::array<std::string, kImageKindCount> folders = {
      (dir / "art/titles/").string(), (dir / "art/snap/").string(), "", "", "", (dir / "art/flyers/").string()};
  auto found = FindArtwork(folders, "pacman");
  EXPECT_EQ(found[0], (dir / "art/titles/pacman.gif").string());
  EXPECT_EQ(found[1], (dir / "art/snap/pacman.png").string());
  EXPECT_EQ(found[2], "");
  EXPECT_EQ(found[5], (dir / "art/flyers/PACMAN.JPG").string());
  auto outside = FindArtwork(folders, "../art/snap/pacman");
  for (const std::string& file : outside) EXPECT_EQ(file, "");
}

TEST_F(SheetFieldsTest, WithoutTheRomsOwnFileMameSnapshotsInItsFolderAreTaken) {
  // Each kind's folder holds only a folder per rom, as MAME writes its snapshots.
  const struct {
    std::vector<std::string> files;  // in the rom's folder of the kind
    std::string expected;            // "" when none counts
  } cases[] = {
      {{"0002.png", "0001.png", "0010.png"}, "0001.png"},
      {{"0003.jpg", "0007.png"}, "0003.jpg"},
      {{"0004.jpg", "0004.png"}, "0004.png"},
      {{"0000.PNG"}, "0000.PNG"},
      {{"snap.png", "001.png", "00001.png", "0001.gif", "0001.png.bak", "00a1.png"}, ""},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    std::string folder = "snaps" + std::to_string(n) + "/";
    for (const std::string& file : cases[n].files) dir.Write(folder + "pacman/" + file, "p");
    std::array<std::string, kImageKindCount> folders{};
    folders[1] = (dir / folder).string();
    auto found = FindArtwork(folders, "pacman");
    EXPECT_EQ(found[1], cases[n].expected.empty() ? "" : (dir / folder / "pacman" / cases[n].expected).string()) << n;
  }
  // The rom's own file comes first; a numbered folder entry that is no file is passed over.
  dir.Write("own/pacman.jpg", "j");
  dir.Write("own/pacman/0000.png", "p");
  fs::create_directories(dir / "dirs/pacman/0000.png");
  dir.Write("dirs/pacman/0001.jpg", "j");
  std::array<std::string, kImageKindCount> folders = {(dir / "own/").string(), (dir / "dirs/").string()};
  auto found = FindArtwork(folders, "pacman");
  EXPECT_EQ(found[0], (dir / "own/pacman.jpg").string());
  EXPECT_EQ(found[1], (dir / "dirs/pacman/0001.jpg").string());
}

// A FIFO named as a picture is no picture (the viewer would wait on it for
// good): the real file is taken, a snapshot of a higher number or the rom's
// picture spelt in another case.
TEST_F(SheetFieldsTest, FifosNamedAsPicturesArePassedOver) {
  dir.Write("art/snap/pacman/0004.png", "p");
  ASSERT_EQ(::mkfifo((dir / "art/snap/pacman/0001.jpg").c_str(), 0600), 0);
  dir.Write("art/titles/PACMAN.png", "p");
  ASSERT_EQ(::mkfifo((dir / "art/titles/pacman.png").c_str(), 0600), 0);
  std::array<std::string, kImageKindCount> folders = {(dir / "art/titles/").string(), (dir / "art/snap/").string()};
  auto found = FindArtwork(folders, "pacman");
  EXPECT_EQ(found[0], (dir / "art/titles/PACMAN.png").string());
  EXPECT_EQ(found[1], (dir / "art/snap/pacman/0004.png").string());
}

}  // namespace
}  // namespace zentrova::viewer
