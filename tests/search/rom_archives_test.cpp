#include "search/rom_archives.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/progress.h"
#include "search_fixture.h"
#include "settings/program_folder.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "support/built_in_texts.h"
#include "support/look_alike_cases.h"
#include "support/stand_in_sync.h"
#include "support/user_tree.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class RomArchivesTest : public ::testing::Test {
 protected:
  RomArchivesTest() : trash(dir / "data") {
    dir.Write("roms/galforce.zip", "galforce bytes");
    dir.Write("roms/brawl.zip", "brawl bytes");
    dir.Write("roms/mazerun.zip", "mazerun bytes");
    fs::create_directories(dir / "copies");
  }
  std::string Roms() const { return (dir / "roms").string() + "/"; }
  std::string Copies() const { return (dir / "copies").string(); }
  bool InRoms(const char* name) const { return fs::exists(dir / "roms" / name); }
  bool InTrash(const char* name) const { return fs::exists(dir / "data/Trash/files" / name); }

  testing::TempDir dir;
  testing::ScopedTrash trash;
  Progress progress;
};

TEST_F(RomArchivesTest, DeleteSendsArchivesToTheTrash) {
  RomFilesReport report = DeleteRomArchives(Roms(), {"galforce", "nothere", "brawl"}, progress);
  EXPECT_EQ(report.done, (std::vector<std::string>{"galforce", "brawl"}));
  EXPECT_EQ(report.missing, (std::vector<std::string>{"nothere"}));
  EXPECT_TRUE(report.failures.empty());
  EXPECT_FALSE(InRoms("galforce.zip"));
  EXPECT_TRUE(InTrash("galforce.zip"));
  EXPECT_EQ(dir.Read("data/Trash/files/brawl.zip"), "brawl bytes");
  EXPECT_TRUE(InRoms("mazerun.zip"));
  EXPECT_EQ(progress.ProgressMax, 3);
  EXPECT_EQ(progress.ProgressValue, 3) << "a missing archive still advances the progress";
}

TEST_F(RomArchivesTest, CopyCopiesTheArchivesOfTheGamesGiven) {
  dir.Write("copies/brawl.zip", "old");
  RomFilesReport report = CopyRomArchives(Roms(), Copies(), {"galforce", "brawl", "nothere"}, progress);
  EXPECT_EQ(report.done, (std::vector<std::string>{"galforce", "brawl"}));
  EXPECT_EQ(dir.Read("copies/galforce.zip"), "galforce bytes");
  EXPECT_EQ(dir.Read("copies/brawl.zip"), "brawl bytes") << "a file of that name is replaced";
  EXPECT_EQ(dir.Read("data/Trash/files/brawl.zip"), "old") << "and kept in the trash";
  EXPECT_EQ(report.replaced, std::vector<std::string>{"brawl.zip"}) << "which the report names";
  EXPECT_TRUE(InRoms("galforce.zip"));
  EXPECT_FALSE(fs::exists(dir / "copies/mazerun.zip"));

  // A second copy finds the same bytes there and leaves them: nothing more is trashed.
  RomFilesReport again = CopyRomArchives(Roms(), Copies(), {"galforce", "brawl"}, progress);
  EXPECT_EQ(again.done, (std::vector<std::string>{"galforce", "brawl"}));
  EXPECT_TRUE(again.replaced.empty());
  EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), (std::map<std::string, std::string>{{"brawl.zip", "old"}}));
}

TEST_F(RomArchivesTest, CopyOrMoveOntoTheRomFolderIsRefused) {
  for (std::string target : {Roms(), (dir / "roms").string(), (dir / "copies/../roms").string()}) {
    RomFilesReport copied = CopyRomArchives(Roms(), target, {"galforce"}, progress);
    EXPECT_EQ(copied.refused, CopyTargetRefusal::RomFolderItself) << target;
    RomFilesReport moved = MoveRomArchives(Roms(), target, {"galforce"}, progress);
    EXPECT_EQ(moved.refused, CopyTargetRefusal::RomFolderItself) << target;
    EXPECT_TRUE(moved.done.empty());
    EXPECT_EQ(dir.Read("roms/galforce.zip"), "galforce bytes");
    EXPECT_FALSE(InTrash("galforce.zip"));
  }
}

// A refused target is a kind; the search window words it in the interface's language.
TEST_F(RomArchivesTest, ARefusedTargetIsWordedInTheInterfaceLanguage) {
  struct Case {
    std::string destination;
    CopyTargetRefusal refusal;
    std::string english, french;
  } cases[] = {
      {Copies(), CopyTargetRefusal::None, "", ""},
      {"", CopyTargetRefusal::NoDestination, "No destination folder is given.",
       "Aucun dossier de destination n'est indiqué."},
      {Roms(), CopyTargetRefusal::RomFolderItself, "The destination is the rom folder itself.",
       "La destination est le dossier des roms lui-même."},
  };
  const UiText english = testing::BuiltInTexts(UiLanguage::English), french = testing::BuiltInTexts(UiLanguage::French);
  for (const Case& c : cases) {
    RomFilesReport report = CopyRomArchives(Roms(), c.destination, {}, progress);
    EXPECT_EQ(report.refused, c.refusal) << c.english;
    EXPECT_EQ(CopyTargetRefusalText(english, report.refused), c.english);
    EXPECT_EQ(CopyTargetRefusalText(french, report.refused), c.french);
  }
}

// A game that failed is a kind with its name; the search window words it in the
// interface's language, and the system's words stay as they were given.
TEST_F(RomArchivesTest, AFailedGameIsWordedInTheInterfaceLanguage) {
  using platform::FailureKind;
  struct Case {
    RomFileFailure failure;
    std::string english, french;
  } cases[] = {
      {{RomFileFailureKind::NotFileName, "../secret", {}},
       "Not a file name: ../secret",
       "Pas un nom de fichier : ../secret"},
      {{RomFileFailureKind::CopyDiffers, "brawl.zip", {}},
       "The copy differs from the archive: brawl.zip",
       "La copie diffère de l'archive : brawl.zip"},
      {{RomFileFailureKind::LookAlikeKept,
        "BRAWL.ZIP",
        {},
        platform::KindFailure(FailureKind::TrashFull, "/c/BRAWL.ZIP").failure},
       "Could not go to the trash, so it stays beside the new copy: BRAWL.ZIP\ncannot delete /c/BRAWL.ZIP: the trash "
       "holds too many items of that name",
       "N'a pas pu aller à la corbeille et reste donc à côté de la nouvelle copie : BRAWL.ZIP\nimpossible de "
       "supprimer /c/BRAWL.ZIP : la corbeille contient trop d'éléments de ce nom"},
      {{RomFileFailureKind::Said,
        "brawl.zip",
        {},
        platform::KindFailure(FailureKind::FolderStandsThere, "/c/brawl.zip").failure},
       "brawl.zip: cannot replace /c/brawl.zip: a folder stands there",
       "brawl.zip : impossible de remplacer /c/brawl.zip : un dossier s'y trouve"},
  };
  const UiText english = testing::BuiltInTexts(UiLanguage::English), french = testing::BuiltInTexts(UiLanguage::French);
  for (const Case& c : cases) {
    EXPECT_EQ(RomFileFailureText(english, c.failure), c.english);
    EXPECT_EQ(RomFileFailureText(french, c.failure), c.french);
  }
}

TEST_F(RomArchivesTest, MoveDeletesOnlySourcesWhoseCopyIsThere) {
  // A folder in the way of brawl.zip makes its copy fail.
  fs::create_directories(dir / "copies/brawl.zip/inside");
  int phases = 0;
  RomFilesReport report =
      MoveRomArchives(Roms(), Copies(), {"galforce", "brawl", "nothere"}, progress, [&] { ++phases; });
  EXPECT_EQ(phases, 1);
  EXPECT_EQ(report.done, (std::vector<std::string>{"galforce"}));
  EXPECT_EQ(report.missing, (std::vector<std::string>{"nothere"}));
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].name, "brawl.zip");
  EXPECT_EQ(dir.Read("copies/galforce.zip"), "galforce bytes");
  EXPECT_TRUE(InTrash("galforce.zip"));
  EXPECT_EQ(dir.Read("roms/brawl.zip"), "brawl bytes") << "a failed copy keeps its source";
  EXPECT_EQ(testing::FilesUnder(dir / "copies/brawl.zip"), (std::map<std::string, std::string>{}))
      << "the folder in the way is not taken for a destination folder";
}

// A moved archive keeps its bytes in the trash, so its copy is left to the
// system as cp leaves one: no sync stands between them, and none can fail the move.
TEST_F(RomArchivesTest, AMoveWaitsForNoSyncAndItsSourcesGoToTheTrash) {
  testing::ScopedSync failing(testing::FailedSync);
  RomFilesReport report = MoveRomArchives(Roms(), Copies(), {"galforce", "brawl"}, progress);
  EXPECT_EQ(report.done, (std::vector<std::string>{"galforce", "brawl"}));
  EXPECT_TRUE(report.failures.empty()) << report.failures.front().detail;
  EXPECT_EQ(dir.Read("copies/brawl.zip"), "brawl bytes");
  EXPECT_EQ(dir.Read("data/Trash/files/galforce.zip"), "galforce bytes");
  EXPECT_FALSE(InRoms("brawl.zip"));
}

TEST_F(RomArchivesTest, ACancelledMoveDeletesNothing) {
  progress.SetYieldHook(
      [this] {
        if (progress.ProgressValue >= 1) progress.CancelRequested = true;
      },
      std::chrono::milliseconds(0));
  int phases = 0;
  RomFilesReport report = MoveRomArchives(Roms(), Copies(), {"galforce", "brawl"}, progress, [&] { ++phases; });
  EXPECT_TRUE(report.cancelled);
  EXPECT_EQ(phases, 0);
  EXPECT_TRUE(InRoms("galforce.zip"));
  EXPECT_TRUE(InRoms("brawl.zip"));
  // The copies made before the cancel are still told, with their sources in place.
  EXPECT_TRUE(report.sourcesKept);
  EXPECT_EQ(report.done, std::vector<std::string>{"galforce"});
  EXPECT_EQ(dir.Read("copies/galforce.zip"), "galforce bytes");
}

// A cancel in the delete pass keeps the archives moved so far.
TEST_F(RomArchivesTest, AMoveCancelledWhileTrashingKeepsWhatItMoved) {
  bool trashing = false;
  progress.SetYieldHook(
      [&] {
        if (trashing && progress.ProgressValue >= 1) progress.CancelRequested = true;
      },
      std::chrono::milliseconds(0));
  RomFilesReport report = MoveRomArchives(Roms(), Copies(), {"galforce", "brawl"}, progress, [&] { trashing = true; });
  EXPECT_TRUE(report.cancelled);
  EXPECT_FALSE(report.sourcesKept);
  EXPECT_EQ(report.done, std::vector<std::string>{"galforce"});
  EXPECT_TRUE(InTrash("galforce.zip"));
  EXPECT_TRUE(InRoms("brawl.zip"));
}

// An archive is found whatever the case of its name, and lands under the game's.
TEST_F(RomArchivesTest, ArchivesAreFoundWithoutRegardToCase) {
  dir.Write("roms/DKONG.ZIP", "dkong bytes");
  dir.Write("roms/Pacman.Zip", "pacman bytes");
  RomFilesReport copied = CopyRomArchives(Roms(), Copies(), {"dkong", "pacman"}, progress);
  EXPECT_EQ(copied.done, (std::vector<std::string>{"dkong", "pacman"}));
  EXPECT_TRUE(copied.missing.empty());
  EXPECT_EQ(testing::FilesUnder(dir / "copies"),
            (std::map<std::string, std::string>{{"dkong.zip", "dkong bytes"}, {"pacman.zip", "pacman bytes"}}));

  fs::remove_all(dir / "copies");
  fs::create_directories(dir / "copies");
  RomFilesReport moved = MoveRomArchives(Roms(), Copies(), {"dkong"}, progress);
  EXPECT_EQ(moved.done, std::vector<std::string>{"dkong"});
  EXPECT_EQ(dir.Read("copies/dkong.zip"), "dkong bytes");
  EXPECT_FALSE(InRoms("DKONG.ZIP"));
  EXPECT_EQ(dir.Read("data/Trash/files/DKONG.ZIP"), "dkong bytes");

  RomFilesReport deleted = DeleteRomArchives(Roms(), {"PACMAN"}, progress);
  EXPECT_EQ(deleted.done, std::vector<std::string>{"PACMAN"});
  EXPECT_TRUE(InTrash("Pacman.Zip"));
}

// A copy or a move lands under the game's own name, "<rom>.zip", whatever the
// spelling of its source; every other spelling of that name in the destination
// goes to the trash and the report names it: one game, one archive.
TEST(RomArchivesUnderTheGamesName, LeaveOneArchiveAndNameWhatWentToTheTrash) {
  for (const bool move : {false, true}) {
    for (const testing::LookAlikeCase& c : testing::LookAlikeCases("dkong.zip", "DKong.Zip")) {
      SCOPED_TRACE(std::string(move ? "move: " : "copy: ") + c.name);
      testing::TempDir dir;
      testing::ScopedTrash trash(dir / "data");
      dir.Write("roms/" + c.source, "new");
      for (const std::string& name : c.destination) dir.Write("copies/" + name, "old " + name);
      Progress progress;
      const std::string roms = (dir / "roms").string();
      const std::string copies = (dir / "copies").string();
      RomFilesReport report = move ? MoveRomArchives(roms, copies, {"dkong"}, progress)
                                   : CopyRomArchives(roms, copies, {"dkong"}, progress);
      EXPECT_EQ(report.done, std::vector<std::string>{"dkong"});
      EXPECT_EQ(report.failures, std::vector<RomFileFailure>{});
      EXPECT_EQ(testing::FilesUnder(dir / "copies"), testing::OneFileNamed("dkong.zip"));
      std::map<std::string, std::string> trashed = testing::OldFilesOf(c);
      if (move) trashed[c.source] = "new";
      EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), trashed);
      EXPECT_EQ(testing::Sorted(report.replaced), testing::Sorted(c.destination));
    }
  }
}

TEST_F(RomArchivesTest, NamesThatCannotBeFilesFailAlone) {
  dir.Write("secret.zip", "outside");
  RomFilesReport report = DeleteRomArchives(Roms(), {"../secret", "galforce"}, progress);
  EXPECT_EQ(report.done, (std::vector<std::string>{"galforce"}));
  EXPECT_EQ(report.failures, (std::vector<RomFileFailure>{{RomFileFailureKind::NotFileName, "../secret", {}}}));
  EXPECT_TRUE(fs::exists(dir / "secret.zip"));
}

// Over a user's tree of pictures, packs, archives and rom folders, into a
// destination with other files of the same names: every file that stood there
// before is found afterwards in the tree or in the trash.
TEST(RomArchivesOfATree, KeepEveryByte) {
  enum class Op { Copy, Move, Delete };
  struct Case {
    const char* name;
    Op op;
    bool folderRoms;  // the roms of the rom folder itself, else the database's
    bool sameFolder;  // the destination is the rom folder
  } cases[] = {
      {"copy", Op::Copy, false, false},
      {"copy, folder roms", Op::Copy, true, false},
      {"move", Op::Move, false, false},
      {"move, folder roms", Op::Move, true, false},
      {"delete", Op::Delete, false, false},
      {"copy onto the rom folder", Op::Copy, false, true},
      {"move onto the rom folder", Op::Move, true, true},
  };
  for (const Case& c : cases) {
    testing::UserTree tree;
    ASSERT_TRUE(tree.Ready()) << c.name;
    std::vector<std::string> roms = tree.DatabaseRoms();
    // The rom folder's roms as the images task lists them: archives, then folders.
    if (c.folderRoms) roms = {"galaga", "mslug", "pacman", "snap", "dkong", "pacman"};
    const std::string romFolder = tree.Library().string();
    const std::string destination = (c.sameFolder ? tree.Library() : tree.Dest()).string();
    Progress progress;
    RomFilesReport report = c.op == Op::Delete ? DeleteRomArchives(romFolder, roms, progress)
                            : c.op == Op::Copy ? CopyRomArchives(romFolder, destination, roms, progress)
                                               : MoveRomArchives(romFolder, destination, roms, progress);
    EXPECT_EQ(report.refused == CopyTargetRefusal::None, !c.sameFolder) << c.name;
    EXPECT_EQ(tree.Changed(), !c.sameFolder) << c.name;
    EXPECT_EQ(tree.Lost(), std::set<std::string>{}) << c.name;
    EXPECT_EQ(tree.LeftEmpty(), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(RomArchivesTest, TheRomFolderSetting) {
  ProgramFolder program(dir.path());
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  EXPECT_EQ(RomFolder(settings, program), dir.path().string() + "/");
  settings.WriteSetting(settings_keys::kRomPath, "");
  EXPECT_EQ(RomFolder(settings, program), dir.path().string() + "/");
  settings.WriteSetting(settings_keys::kRomPath, "/games/roms");
  EXPECT_EQ(RomFolder(settings, program), "/games/roms/");
  settings.WriteSetting(settings_keys::kRomPath, "/games/roms\\");
  EXPECT_EQ(RomFolder(settings, program), "/games/roms\\");
}

}  // namespace
}  // namespace zentrova
