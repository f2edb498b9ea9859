#include "filetasks/artwork_task.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "filetasks/file_task_texts.h"
#include "filetasks_support.h"
#include "support/fat_mount.h"
#include "support/look_alike_cases.h"
#include "support/own_mounts.h"
#include "support/trash_contents.h"
#include "unzip/unzip_service.h"
#include "zip/zip_writer.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class ArtworkTest : public ::testing::Test, public testing::ScratchWithTrash {
 protected:
  ArtworkTest() {
    fs::create_directories(dir / "dest");
    fs::create_directories(dir / "temp");
  }
  void MakePack(const std::string& pack, const std::vector<std::pair<std::string, std::string>>& images) {
    zip::ZipWriter writer;
    for (const auto& [name, bytes] : images) {
      writer.FileAdd(dir.Write("packsrc-" + pack + "/" + name, bytes).string(), zip::kBareName);
    }
    ASSERT_TRUE(writer.WriteZip((dir / "snap" / pack).string(), true)) << writer.LastError();
  }
  ImageTaskRequest Request(bool move, bool packs) { return {2, dir / "snap", dir / "dest", move, packs, dir / "temp"}; }
  Progress progress;
  UnzipService unzip{dir.path(), progress, nullptr};
};

TEST_F(ArtworkTest, TheRomListOfAFolderIsItsArchivesThenItsSubFolders) {
  dir.Write("roms/PACMAN.ZIP", "z");
  dir.Write("roms/Galaga/rom.bin", "r");
  dir.Write("roms/readme.txt", "t");
  dir.Write("roms/.hidden.zip", "h");
  RomNameList list = RomListFromFolder(dir / "roms", progress);
  EXPECT_FALSE(list.cancelled);
  EXPECT_EQ(list.names, (std::vector<std::string>{"pacman", "Galaga"}));
}

TEST_F(ArtworkTest, CopiesFromTheFolderAndFromSnapPacks) {
  dir.Write("snap/PacMan.png", "pac png");
  dir.Write("snap/galaga.gif", "galaga gif");
  dir.Write("snap/other.png", "not listed");
  fs::create_directories(dir / "snap");
  MakePack("snap.zip", {{"mslug.png", "mslug from pack"}, {"unlisted.png", "x"}});
  MakePack("Snap2.zip", {{"dkong.jpg", "dkong from pack 2"}});
  MakePack("titles.zip", {{"qbert.png", "a title, not a snap"}});
  // A picture an earlier run left in the temporary folder is not this run's.
  dir.Write("temp/qbert.png", "stale");
  std::vector<std::string> roms = {"pacman", "galaga", "mslug", "dkong", "qbert", "../escape"};
  ImageTaskReport report = CopyMoveImages(Request(false, true), roms, unzip, progress);
  EXPECT_EQ(testing::FilesUnder(dir / "dest"), (std::map<std::string, std::string>{
                                                   {"pacman.png", "pac png"},
                                                   {"galaga.gif", "galaga gif"},
                                                   {"mslug.png", "mslug from pack"},
                                                   {"dkong.jpg", "dkong from pack 2"},
                                               }));
  EXPECT_EQ(report.failures, (std::vector<ImageFailure>{{ImageFailureKind::NotPlainName, "../escape", {}}}));
  EXPECT_EQ(dir.Read("snap/PacMan.png"), "pac png");
  EXPECT_EQ(dir.Read("temp/qbert.png"), "stale");
  // The scratch folder of the packs is gone, the packs stay.
  EXPECT_EQ(testing::FilesUnder(dir / "temp").size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "snap/snap.zip"));
}

TEST_F(ArtworkTest, MoveTakesLooseImagesAndRefusesTheSameFolder) {
  dir.Write("snap/pacman.png", "pac");
  fs::create_directories(dir / "linked");
  ImageTaskReport report = CopyMoveImages(Request(true, false), {"pacman"}, unzip, progress);
  EXPECT_EQ(report.done, std::vector<std::string>{"pacman.png"});
  EXPECT_FALSE(fs::exists(dir / "snap/pacman.png"));
  EXPECT_EQ(dir.Read("dest/pacman.png"), "pac");

  ImageTaskRequest same = Request(true, false);
  same.destination = dir / "dest/../dest";
  same.source = dir / "dest";
  ImageTaskReport refused = CopyMoveImages(same, {"pacman"}, unzip, progress);
  EXPECT_EQ(refused.refused, ImageTaskRefusal::SameFolder);
  EXPECT_EQ(dir.Read("dest/pacman.png"), "pac");
}

// Two spellings of one picture's name (DKONG.png beside dkong.png) would be one
// picture on a disk that ignores case: one is taken, the other is not written
// onto it, whatever the destination, and stays where it is, named, whether the
// list names the rom in both spellings or, as MAME's does, once in lower case.
// One picture found for two spellings of a rom is taken once; a picture of
// another extension is a picture of its own.
TEST_F(ArtworkTest, ASecondPictureOfOneNameStaysWhereItIsAndIsNamed) {
  using Files = std::map<std::string, std::string>;
  const struct Case {
    const char* name;
    std::vector<std::string> roms;
    Files folder;
    std::vector<std::string> taken;  // of the folder's pictures, in the order taken
    std::vector<std::string> done, leftAside;
    Files destination;
  } cases[] = {
      {"the rom in two spellings",
       {"DKONG", "dkong", "galaga", "GALAGA"},
       {{"DKONG.png", "the upper one"}, {"dkong.png", "the lower one"}, {"Galaga.png", "galaga"}},
       {"DKONG.png", "Galaga.png"},
       {"DKONG.png", "galaga.png"},
       {"dkong.png"},
       {{"DKONG.png", "the upper one"}, {"galaga.png", "galaga"}}},
      {"a lower-case list, the exact spelling taken",
       {"galaga"},
       {{"galaga.png", "the lower one"}, {"GalAga.PNG", "the mixed one"}},
       {"galaga.png"},
       {"galaga.png"},
       {"GalAga.PNG"},
       {{"galaga.png", "the lower one"}}},
      {"a lower-case list, no exact spelling, three spellings and another extension",
       {"dkong", "galaga"},
       {{"GALAGA.png", "the upper one"},
        {"GalAga.PNG", "the mixed one"},
        {"gALAGA.PNG", "the odd one"},
        {"Galaga.JPG", "the jpeg"},
        {"DKONG.png", "dkong"}},
       {"DKONG.png", "GALAGA.png", "Galaga.JPG"},
       {"dkong.png", "galaga.png", "galaga.jpg"},
       {"GalAga.PNG", "gALAGA.PNG"},
       {{"dkong.png", "dkong"}, {"galaga.png", "the upper one"}, {"galaga.jpg", "the jpeg"}}},
  };
  for (const Case& c : cases) {
    for (const bool move : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (move ? ", move" : ", copy"));
      for (const char* folder : {"snap", "dest", "data"}) fs::remove_all(dir / folder);
      fs::create_directories(dir / "dest");
      for (const auto& [name, bytes] : c.folder) dir.Write("snap/" + name, bytes);
      ImageTaskReport report = CopyMoveImages(Request(move, false), c.roms, unzip, progress);
      EXPECT_EQ(report.failures, std::vector<ImageFailure>{});
      EXPECT_EQ(report.done, c.done);
      EXPECT_EQ(report.leftAside, c.leftAside);
      EXPECT_EQ(testing::FilesUnder(dir / "dest"), c.destination);
      Files staying = c.folder;
      if (move) {
        for (const std::string& name : c.taken) staying.erase(name);
      }
      EXPECT_EQ(testing::FilesUnder(dir / "snap"), staying);
      EXPECT_FALSE(fs::exists(Trash()));
    }
  }
}

TEST_F(ArtworkTest, APackPictureNeverReplacesTheFolderPictureJustMoved) {
  dir.Write("snap/pacman.png", "the folder's own");
  dir.Write("snap/galaga.png", "galaga");
  dir.Write("dest/galaga.png", "an older galaga");
  MakePack("snap.zip", {{"pacman.png", "from the pack"}, {"mslug.png", "mslug from the pack"}});
  // A rom folder lists pacman twice when it holds pacman.zip and a folder pacman.
  ImageTaskReport report =
      CopyMoveImages(Request(true, true), {"pacman", "galaga", "mslug", "pacman"}, unzip, progress);
  EXPECT_EQ(report.failures, std::vector<ImageFailure>{});
  EXPECT_EQ(report.skipped, std::vector<std::string>{"pacman.png"});
  EXPECT_EQ(report.replaced, std::vector<std::string>{"galaga.png"});
  EXPECT_EQ(testing::FilesUnder(dir / "dest"), (std::map<std::string, std::string>{
                                                   {"pacman.png", "the folder's own"},
                                                   {"galaga.png", "galaga"},
                                                   {"mslug.png", "mslug from the pack"},
                                               }));
  // The picture it replaced is kept in the trash.
  EXPECT_EQ(dir.Read("data/Trash/files/galaga.png"), "an older galaga");
  EXPECT_FALSE(fs::exists(dir / "snap/pacman.png"));
}

// The paths the trash records under `trash` name, one per item.
std::vector<std::string> RecordedPaths(const fs::path& trash) {
  std::vector<std::string> paths;
  for (const auto& [name, record] : testing::FilesUnder(trash / "info")) {
    const size_t at = record.find("\nPath=");
    if (at != std::string::npos) paths.push_back(record.substr(at + 6, record.find('\n', at + 1) - at - 6));
  }
  return paths;
}

// Pictures unpacked from a pack into the run's temporary folder are the
// program's own: taken across file systems into the destination, none of them
// goes to a trash; only a destination picture they replace does.
TEST_F(ArtworkTest, PackPicturesTakenAcrossDisksNeverGoToTheTrash) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(dir / "disk"));
    fs::create_directories(dir / "disk/temp");
    fs::create_directories(dir / "snap");
    MakePack("snap.zip", {{"pacman.png", "pacman from the pack"}, {"mslug.png", "mslug from the pack"}});
    for (bool move : {false, true}) {
      SCOPED_TRACE(move);
      fs::remove_all(dir / "data");
      fs::remove_all(dir / ("disk/.Trash-" + std::to_string(::getuid())));
      fs::remove_all(dir / "dest");
      dir.Write("dest/mslug.png", "an older mslug");
      ImageTaskRequest request = Request(move, true);
      request.tempFolder = dir / "disk/temp";
      ImageTaskReport report = CopyMoveImages(request, {"pacman", "mslug"}, unzip, progress);
      EXPECT_EQ(report.failures, std::vector<ImageFailure>{});
      EXPECT_EQ(testing::FilesUnder(dir / "dest"), (std::map<std::string, std::string>{
                                                       {"pacman.png", "pacman from the pack"},
                                                       {"mslug.png", "mslug from the pack"},
                                                   }));
      std::vector<std::string> recorded = RecordedPaths(dir / "data/Trash");
      for (const std::string& path : RecordedPaths(dir / ("disk/.Trash-" + std::to_string(::getuid())))) {
        recorded.push_back(path);
      }
      EXPECT_EQ(recorded, std::vector<std::string>{(dir / "dest/mslug.png").string()});
      EXPECT_EQ(testing::FilesUnder(dir / "disk/temp"), (std::map<std::string, std::string>{}));
    }
  });
}

// A FAT stick mounted through FUSE ignores case, yet shows an inode number of its
// own for each spelling: a picture copied from the folder or taken from a pack
// takes the place of the old spelling, which goes to the trash as the stick spelled it.
TEST_F(ArtworkTest, OnAFatStickAPictureTakesThePlaceOfTheOldSpelling) {
  dir.Write("snap/pacman.png", "pacman from the folder");
  MakePack("snap.zip", {{"mslug.png", "mslug from the pack"}});
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick");
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    dir.Write("stick/dest/PACMAN.PNG", "an older pacman");
    dir.Write("stick/dest/MSLUG.PNG", "an older mslug");
    ImageTaskRequest request = Request(false, true);
    request.destination = dir / "stick/dest";
    ImageTaskReport report = CopyMoveImages(request, {"pacman", "mslug"}, unzip, progress);
    EXPECT_EQ(report.failures, std::vector<ImageFailure>{});
    EXPECT_EQ(testing::FilesUnder(request.destination), (std::map<std::string, std::string>{
                                                            {"pacman.png", "pacman from the folder"},
                                                            {"mslug.png", "mslug from the pack"},
                                                        }));
    EXPECT_EQ(testing::Sorted(report.replaced), (std::vector<std::string>{"MSLUG.PNG", "PACMAN.PNG"}));
    const fs::path stickTrash = dir / "stick" / (".Trash-" + std::to_string(::getuid()));
    EXPECT_EQ(testing::TrashedFiles({dir / "data/Trash", stickTrash}),
              (std::multimap<std::string, std::string>{
                  {(request.destination / "MSLUG.PNG").string(), "an older mslug"},
                  {(request.destination / "PACMAN.PNG").string(), "an older pacman"},
              }));
  });
}

// On a FAT stick the folder "m" typed "M" is that very folder, though each
// spelling shows an inode number of its own: a copy or a move from one to the
// other is refused, and each picture stays where it was, out of the trash.
TEST_F(ArtworkTest, OnAFatStickTheSameFolderTypedInAnotherCaseIsRefused) {
  testing::WithFatStick(dir / "stick.img", dir / "stick", [&] {
    dir.Write("stick/m/pacman.png", "the only pacman");
    dir.Write("stick/m/Galaga.PNG", "the only galaga");
    for (const bool move : {true, false}) {
      SCOPED_TRACE(move ? "move" : "copy");
      ImageTaskRequest request = Request(move, false);
      request.source = dir / "stick/m";
      request.destination = dir / "stick/M";
      ImageTaskReport report = CopyMoveImages(request, {"pacman", "galaga"}, unzip, progress);
      EXPECT_EQ(report.refused, ImageTaskRefusal::SameFolder);
      EXPECT_EQ(testing::FilesUnder(dir / "stick/m"), (std::map<std::string, std::string>{
                                                          {"Galaga.PNG", "the only galaga"},
                                                          {"pacman.png", "the only pacman"},
                                                      }));
      EXPECT_EQ(testing::TrashedFiles({dir / "data/Trash", testing::StickTrash(dir / "stick")}),
                (std::multimap<std::string, std::string>{}));
    }
  });
}

// A picture lands under "<rom>.png" whatever the spelling of its source, taken
// from the folder or from a pack; every other spelling of that name in the
// destination goes to the trash and the report names it: one game, one picture.
TEST_F(ArtworkTest, APictureLandsUnderTheRomsNameAndItsLookAlikesGoToTheTrash) {
  enum class From { FolderCopy, FolderMove, Pack };
  for (From from : {From::FolderCopy, From::FolderMove, From::Pack}) {
    for (const testing::LookAlikeCase& c : testing::LookAlikeCases("galaga.png", "GalAga.PNG")) {
      SCOPED_TRACE(std::to_string(static_cast<int>(from)) + ": " + c.name);
      for (const char* folder : {"snap", "dest", "data"}) fs::remove_all(dir / folder);
      if (from == From::Pack) {
        fs::create_directories(dir / "snap");
        MakePack("snap.zip", {{c.source, "new"}});
      } else {
        dir.Write("snap/" + c.source, "new");
      }
      for (const std::string& name : c.destination) dir.Write("dest/" + name, "old " + name);
      ImageTaskReport report =
          CopyMoveImages(Request(from == From::FolderMove, from == From::Pack), {"galaga"}, unzip, progress);
      EXPECT_EQ(report.failures, std::vector<ImageFailure>{});
      EXPECT_EQ(report.done, std::vector<std::string>{"galaga.png"});
      EXPECT_EQ(testing::FilesUnder(dir / "dest"), testing::OneFileNamed("galaga.png"));
      EXPECT_EQ(testing::FilesUnder(Trash()), testing::OldFilesOf(c));
      EXPECT_EQ(testing::Sorted(report.replaced), testing::Sorted(c.destination));
    }
  }
}

// A look-alike the trash refuses stays beside the new picture, and the report
// says so as a kind the window words.
TEST_F(ArtworkTest, ALookAlikeTheTrashRefusesStaysAndIsReported) {
  dir.Write("snap/galaga.png", "new");
  dir.Write("dest/GALAGA.PNG", "old");
  fs::remove_all(dir / "data");
  dir.Write("data", "not a folder: no trash can be made");
  ImageTaskReport report = CopyMoveImages(Request(false, false), {"galaga"}, unzip, progress);
  EXPECT_EQ(report.done, std::vector<std::string>{"galaga.png"});
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].kind, ImageFailureKind::LookAlikeKept);
  EXPECT_EQ(report.failures[0].name, "GALAGA.PNG");
  EXPECT_EQ(testing::FilesUnder(dir / "dest"),
            (std::map<std::string, std::string>{{"GALAGA.PNG", "old"}, {"galaga.png", "new"}}));
}

// The packs' pass steps the progress once per rom, whatever the length of the
// list, and a cancel asked for along the way stops it before the roms that follow.
TEST_F(ArtworkTest, ThePacksPassStepsOncePerRomAndStopsWhenCancelled) {
  fs::create_directories(dir / "snap");
  MakePack("snap.zip", {{"rom10.png", "ten"}, {"rom140.png", "one hundred forty"}});
  std::vector<std::string> roms;
  for (int i = 0; i < 150; ++i) roms.push_back("rom" + std::to_string(i));
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel);
    fs::remove_all(dir / "dest");
    fs::create_directories(dir / "dest");
    Progress run;
    run.SetYieldHook(
        [&] {
          if (cancel && run.ProgressMax == 150 && run.ProgressValue >= 70) run.CancelRequested = true;
        },
        std::chrono::milliseconds(0));
    UnzipService packs{dir.path(), run, nullptr};
    ImageTaskReport report = CopyMoveImages(Request(false, true), roms, packs, run);
    EXPECT_EQ(report.cancelled, cancel);
    EXPECT_EQ(run.ProgressMax, 150);
    if (cancel) {
      EXPECT_LT(run.ProgressValue, 150);
      EXPECT_EQ(testing::FilesUnder(dir / "dest"), (std::map<std::string, std::string>{{"rom10.png", "ten"}}));
    } else {
      EXPECT_EQ(run.ProgressValue, 150);
      EXPECT_EQ(testing::FilesUnder(dir / "dest"),
                (std::map<std::string, std::string>{{"rom10.png", "ten"}, {"rom140.png", "one hundred forty"}}));
    }
  }
}

// A picture that cannot be read (here a FIFO under a picture's name) fails alone,
// copied or moved: the destination's picture of that name stays where it is.
TEST_F(ArtworkTest, APictureThatCannotBeReadLeavesTheDestinationAsItWas) {
  fs::create_directories(dir / "snap");
  ASSERT_EQ(::mkfifo((dir / "snap/pacman.png").c_str(), 0644), 0);
  dir.Write("snap/galaga.png", "galaga");
  dir.Write("dest/pacman.png", "the user's pacman");
  for (bool move : {false, true}) {
    ImageTaskReport report = CopyMoveImages(Request(move, false), {"pacman", "galaga"}, unzip, progress);
    EXPECT_EQ(report.done, std::vector<std::string>{"galaga.png"}) << move;
    ASSERT_EQ(report.failures.size(), 1u) << move;
    EXPECT_EQ(report.failures[0].name, "pacman.png") << report.failures[0].detail;
    EXPECT_EQ(report.failures[0].kind, ImageFailureKind::NotRegularFile) << "said as what it is, " << move;
    EXPECT_TRUE(report.replaced.empty()) << move;
    EXPECT_EQ(testing::FilesUnder(dir / "dest"),
              (std::map<std::string, std::string>{{"pacman.png", "the user's pacman"}, {"galaga.png", "galaga"}}))
        << move;
    EXPECT_TRUE(fs::is_fifo(dir / "snap/pacman.png")) << move;
    EXPECT_FALSE(fs::exists(dir / "data/Trash")) << move;
  }
}

TEST_F(ArtworkTest, APackPastTheOutputLimitIsReportedWithTheLimit) {
  fs::create_directories(dir / "snap");
  MakePack("snap.zip", {{"pacman.png", std::string(5000, 'p')}});
  unzip.OutputLimit = 1000;  // lower than the task's own, so it holds
  ImageTaskReport report = CopyMoveImages(Request(false, true), {"pacman"}, unzip, progress);
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].kind, ImageFailureKind::PackOverLimit);
  EXPECT_EQ(report.failures[0].name, "snap.zip");
  const std::string line = ImageFailureLines(UiLanguage::English, report.failures).at(0);
  EXPECT_NE(line.find("(an artwork pack may unpack to 1000 bytes at most)"), std::string::npos) << line;
  EXPECT_FALSE(fs::exists(dir / "dest/pacman.png"));
  EXPECT_EQ(unzip.OutputLimit, 1000u);
}

TEST_F(ArtworkTest, UnneededImagesAreFoundWithoutRegardToCaseAndTrashed) {
  dir.Write("snap/galaga.png", "g");
  dir.Write("snap/PACMAN.PNG", "p");
  dir.Write("snap/dkong.png", "d");
  dir.Write("snap/dkong.jpg", "j");
  dir.Write("snap/.thumb.png", "hidden");
  std::vector<std::string> roms = {"Galaga", "pacman"};
  std::vector<std::string> unneeded = FindUnneededImages(dir / "snap", roms);
  EXPECT_EQ(unneeded, std::vector<std::string>{"dkong.png"});
  ImageTaskReport report = TrashImages(dir / "snap", unneeded, progress);
  EXPECT_EQ(report.done, unneeded);
  EXPECT_EQ(dir.Read("data/Trash/files/dkong.png"), "d");
  EXPECT_TRUE(fs::exists(dir / "snap/dkong.jpg"));
  EXPECT_TRUE(fs::exists(dir / "snap/galaga.png"));
}

}  // namespace
}  // namespace zentrova
