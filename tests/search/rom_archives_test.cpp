/*
 * Exercises deleting, copying and moving the zip archives of named games between a rom folder and
 * a destination, and the wording of refusals and failures. Each test writes its files under a
 * TempDir and roots the trash at its "data" folder through ScopedTrash, so trashed items can be
 * read back from data/Trash/files. Hooks reach into the runs: a Progress yield hook cancels at
 * chosen turns, a move's callback runs between its copying and trashing passes, a CopyReadBack
 * judges whether a copy read back equal, and a place-step seam rewrites a source mid-copy. The
 * RomFilesReport returned sorts the games named into done, missing, failed, kept and untouched
 * lists.
 */
#include "search/rom_archives.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/place_seam.h"
#include "platform/progress.h"
#include "platform/regular_file.h"
#include "search_fixture.h"
#include "settings/program_folder.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "support/built_in_texts.h"
#include "support/fat_mount.h"
#include "support/look_alike_cases.h"
#include "support/own_mounts.h"
#include "support/scoped_hook.h"
#include "support/stand_in_sync.h"
#include "support/trash_contents.h"
#include "support/user_tree.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// Holds three archives in roms, an empty copies folder and one Progress whose count carries over
// between runs in a test.
class RomArchivesTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so dir exists before trash is rooted at a path under
  // it.
  RomArchivesTest() : trash(dir / "data") {
    dir.Write("roms/galforce.zip", "galforce bytes");
    dir.Write("roms/brawl.zip", "brawl bytes");
    dir.Write("roms/mazerun.zip", "mazerun bytes");
    fs::create_directories(dir / "copies");
  }
  // Roms() ends in "/" while Copies() does not, so the runs meet both forms of a folder path.
  std::string Roms() const { return (dir / "roms").string() + "/"; }
  std::string Copies() const { return (dir / "copies").string(); }
  bool InRoms(const char* name) const { return fs::exists(dir / "roms" / name); }
  // A trashed file lands under data/Trash/files by its own name, with an info record beside it.
  bool InTrash(const char* name) const { return fs::exists(dir / "data/Trash/files" / name); }

  testing::TempDir dir;
  testing::ScopedTrash trash;
  Progress progress;
};

TEST_F(RomArchivesTest, DeleteSendsArchivesToTheTrash) {
  // Names are handled in the order given and each goes to done or missing. ProgressMax is the
  // count of names asked for, 3 here.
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
  // brawl.zip already stands in copies with other bytes, so this copy must replace it.
  dir.Write("copies/brawl.zip", "old");
  RomFilesReport report = CopyRomArchives(Roms(), Copies(), {"galforce", "brawl", "nothere"}, progress);
  EXPECT_EQ(report.done, (std::vector<std::string>{"galforce", "brawl"}));
  EXPECT_EQ(dir.Read("copies/galforce.zip"), "galforce bytes");
  EXPECT_EQ(dir.Read("copies/brawl.zip"), "brawl bytes") << "a file of that name is replaced";
  EXPECT_EQ(dir.Read("data/Trash/files/brawl.zip"), "old") << "and kept in the trash";
  // replaced names the archive file that went to the trash, not the game.
  EXPECT_EQ(report.replaced, std::vector<std::string>{"brawl.zip"}) << "which the report names";
  EXPECT_TRUE(InRoms("galforce.zip"));
  EXPECT_FALSE(fs::exists(dir / "copies/mazerun.zip"));

  // A second copy finds the same bytes there and leaves them: nothing more is trashed.
  RomFilesReport again = CopyRomArchives(Roms(), Copies(), {"galforce", "brawl"}, progress);
  // The second run still counts both games as done. Because the bytes already match, nothing is
  // replaced and the trash still holds only the first "old".
  EXPECT_EQ(again.done, (std::vector<std::string>{"galforce", "brawl"}));
  EXPECT_TRUE(again.replaced.empty());
  EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), (std::map<std::string, std::string>{{"brawl.zip", "old"}}));
}

TEST_F(RomArchivesTest, CopyOrMoveOntoTheRomFolderIsRefused) {
  // All three spellings name the rom folder: with a slash, without one, and through "copies/..".
  // Each run is refused before any archive is touched.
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
  // No games are named, so only the destination check runs. None words as an empty text.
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
  // BuiltInTexts gives a UiText per language, and the same refusal kind yields each language's
  // sentence.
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
  // A failure is a kind, the archive's name, an optional trash path and an optional platform
  // failure. The text is the kind's sentence with the name, then the trash line when a path is
  // given, then the platform's own words. Said is the exception: it gives the name and the
  // platform's words on one line.
  struct Case {
    RomFileFailure failure;
    std::string english, french;
  } cases[] = {
      {{RomFileFailureKind::NotFileName, "../secret", {}},
       "Not a file name: ../secret",
       "Pas un nom de fichier : ../secret"},
      {{RomFileFailureKind::CopyDiffers, "brawl.zip", {}},
       "The copy differed from the archive and was taken back: brawl.zip",
       "La copie différait de l'archive et a été retirée : brawl.zip"},
      {{RomFileFailureKind::CopyDiffersOldInTrash, "brawl.zip", "/t/Trash/files/brawl.zip",
        platform::KindFailure(FailureKind::PutBackIs, "brawl.zip", 0, "/t/Trash/files/brawl.zip").failure},
       "The copy differed from the archive and was taken back: brawl.zip\nThe file it replaced is in the trash: "
       "/t/Trash/files/brawl.zip\ncannot put brawl.zip back from the trash (it is /t/Trash/files/brawl.zip)",
       "La copie différait de l'archive et a été retirée : brawl.zip\nLe fichier qu'elle a remplacé est dans la "
       "corbeille : /t/Trash/files/brawl.zip\nimpossible de remettre brawl.zip en place depuis la corbeille (il "
       "s'agit de /t/Trash/files/brawl.zip)"},
      {{RomFileFailureKind::CopyDiffersStands, "brawl.zip", "/t/Trash/files/brawl.zip",
        platform::KindFailure(FailureKind::Remove, "/c/brawl.zip").failure},
       "A copy that differs from the archive stands in the destination: brawl.zip\nThe file it replaced is in the "
       "trash: /t/Trash/files/brawl.zip\ncannot remove /c/brawl.zip",
       "Une copie qui diffère de l'archive se trouve dans la destination : brawl.zip\nLe fichier qu'elle a remplacé "
       "est dans la corbeille : /t/Trash/files/brawl.zip\nimpossible de retirer /c/brawl.zip"},
      {{RomFileFailureKind::CopyDiffersStands, "brawl.zip", {}, {}},
       "A copy that differs from the archive stands in the destination: brawl.zip",
       "Une copie qui diffère de l'archive se trouve dans la destination : brawl.zip"},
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
  // The phase callback runs once, between the copying and trashing passes.
  EXPECT_EQ(phases, 1);
  EXPECT_EQ(report.done, (std::vector<std::string>{"galforce"}));
  EXPECT_EQ(report.missing, (std::vector<std::string>{"nothere"}));
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].name, "brawl.zip");
  EXPECT_EQ(dir.Read("copies/galforce.zip"), "galforce bytes");
  EXPECT_TRUE(InTrash("galforce.zip"));
  EXPECT_EQ(dir.Read("roms/brawl.zip"), "brawl bytes") << "a failed copy keeps its source";
  // The failing copy writes nothing into the folder in its way: FilesUnder finds no file there.
  EXPECT_EQ(testing::FilesUnder(dir / "copies/brawl.zip"), (std::map<std::string, std::string>{}))
      << "the folder in the way is not taken for a destination folder";
}

// A moved archive keeps its bytes in the trash, so its copy is left to the
// system as cp leaves one: no sync stands between them, and none can fail the move.
TEST_F(RomArchivesTest, AMoveWaitsForNoSyncAndItsSourcesGoToTheTrash) {
  // FailedSync makes each sync fail for this scope. A move that waited on one would show it in
  // report.failures.
  testing::ScopedSync failing(testing::FailedSync);
  RomFilesReport report = MoveRomArchives(Roms(), Copies(), {"galforce", "brawl"}, progress);
  EXPECT_EQ(report.done, (std::vector<std::string>{"galforce", "brawl"}));
  EXPECT_TRUE(report.failures.empty()) << report.failures.front().detail;
  EXPECT_EQ(dir.Read("copies/brawl.zip"), "brawl bytes");
  EXPECT_EQ(dir.Read("data/Trash/files/galforce.zip"), "galforce bytes");
  EXPECT_FALSE(InRoms("brawl.zip"));
}

// What the seam below acts on: a plain function, so it finds it here.
fs::path archiveToChange;  // rewritten as its copy first tries to take its name

// Acts only at the naming step and only while a path is set. Clearing the path after the first
// write stops later namings in the same run from changing the archive again.
void ChangeArchiveOnce(platform::test_seam::PlaceStep step) {
  if (step != platform::test_seam::PlaceStep::kNaming || archiveToChange.empty()) return;
  std::ofstream(archiveToChange, std::ios::binary | std::ios::trunc) << "changed under the copy";
  archiveToChange.clear();
}

// Returns false for any pair, so a CopyReadBack built from it judges every copy unequal to its
// archive.
bool Differs(const fs::path&, const fs::path&) { return false; }

// A copy or a move whose copy does not read back equal to its archive leaves
// no such copy under the game's name: the copy is taken back, and the archive
// it replaced comes back from the trash under its own spelling; a look-alike of
// the name stays. The move keeps its source. Where the copy's name was taken
// meanwhile, the old archive stays in the trash and the failure says where.
TEST(RomArchivesReadBack, ACopyThatDiffersIsTakenBackAndWhatItReplacedPutBack) {
  using Files = std::map<std::string, std::string>;
  // ArchiveChanges rewrites the source as its copy takes its name, so the real byte comparison
  // fails. ReadBackDiffers just answers false. NameTakenMeanwhile renames a file onto the copy
  // during read-back and then answers false.
  enum class Fault { ArchiveChanges, ReadBackDiffers, NameTakenMeanwhile };
  struct Case {
    const char* name;
    bool move;
    Fault fault;
    // after and trashed are what copies and the trash must hold at the end. replaced is filled
    // only where the old archive could not come back under its name.
    Files before;  // the destination before
    RomFileFailureKind kind;
    Files after, trashed;
    std::vector<std::string> replaced = {};
  } cases[] = {
      {"copy, archive changed", false, Fault::ArchiveChanges, {}, RomFileFailureKind::CopyDiffers, {}, {}},
      {"copy over an older archive, archive changed",
       false,
       Fault::ArchiveChanges,
       {{"dkong.zip", "old"}},
       RomFileFailureKind::CopyDiffers,
       {{"dkong.zip", "old"}},
       {}},
      {"move, archive changed", true, Fault::ArchiveChanges, {}, RomFileFailureKind::CopyDiffers, {}, {}},
      {"move over an older archive, archive changed",
       true,
       Fault::ArchiveChanges,
       {{"dkong.zip", "old"}},
       RomFileFailureKind::CopyDiffers,
       {{"dkong.zip", "old"}},
       {}},
      {"copy, read back differs", false, Fault::ReadBackDiffers, {}, RomFileFailureKind::CopyDiffers, {}, {}},
      {"move over an older archive, read back differs",
       true,
       Fault::ReadBackDiffers,
       {{"dkong.zip", "old"}},
       RomFileFailureKind::CopyDiffers,
       {{"dkong.zip", "old"}},
       {}},
      {"copy beside a look-alike, read back differs",
       false,
       Fault::ReadBackDiffers,
       {{"DKONG.ZIP", "old"}},
       RomFileFailureKind::CopyDiffers,
       {{"DKONG.ZIP", "old"}},
       {}},
      {"copy over an older archive, its name taken meanwhile",
       false,
       Fault::NameTakenMeanwhile,
       {{"dkong.zip", "old"}},
       RomFileFailureKind::CopyDiffersOldInTrash,
       {{"dkong.zip", "intruder"}},
       {{"dkong.zip", "old"}},
       {"dkong.zip"}},
      {"move, its name taken meanwhile",
       true,
       Fault::NameTakenMeanwhile,
       {},
       RomFileFailureKind::CopyDiffers,
       {{"dkong.zip", "intruder"}},
       {}},
  };
  // Each case gets a fresh folder and trash. The source is spelled DKong.Zip while the game is
  // "dkong", so the copy's name and the source's spelling differ.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    dir.Write("roms/DKong.Zip", "dkong bytes");
    dir.Write("roms/brawl.zip", "brawl bytes");
    fs::create_directories(dir / "copies");
    for (const auto& [name, bytes] : c.before) dir.Write("copies/" + name, bytes);
    // The path is empty for the other cases, so ChangeArchiveOnce does nothing in them.
    archiveToChange = c.fault == Fault::ArchiveChanges ? dir / "roms/DKong.Zip" : fs::path();
    // Renamed onto the copy as it is read back.
    const fs::path intruder = c.fault == Fault::NameTakenMeanwhile ? dir.Write("intruder", "intruder") : fs::path();
    // The seam hook lasts only for this case.
    testing::ScopedHook changing(platform::test_seam::atPlaceStep, &ChangeArchiveOnce);
    const CopyReadBack reading = [&](const fs::path& archive, const fs::path& copy) {
      if (c.fault == Fault::ArchiveChanges) return platform::SameFileBytes(archive, copy);
      // The rename replaces the copy standing at that path, taking the name from under the run.
      if (!intruder.empty()) std::rename(intruder.c_str(), copy.c_str());
      return false;
    };
    Progress progress;
    const std::string roms = (dir / "roms").string(), copies = (dir / "copies").string();
    // The move gets an empty phase callback; both runs use the same CopyReadBack.
    RomFilesReport report = c.move ? MoveRomArchives(roms, copies, {"dkong"}, progress, {}, reading)
                                   : CopyRomArchives(roms, copies, {"dkong"}, progress, reading);
    EXPECT_TRUE(report.done.empty());
    EXPECT_TRUE(report.sourcesKept.empty());
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].kind, c.kind);
    // The failure is named by the source archive as it is spelled in roms.
    EXPECT_EQ(report.failures[0].name, "DKong.Zip");
    EXPECT_EQ(report.replaced, c.replaced);
    EXPECT_EQ(testing::FilesUnder(dir / "copies"), c.after);
    EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/files"), c.trashed);
    // detail holds a path only where something stayed in the trash: the lowercase game name under
    // data/Trash/files.
    EXPECT_EQ(report.failures[0].detail, c.trashed.empty() ? "" : (dir / "data/Trash/files/dkong.zip").string())
        << "where the old archive stays";
    EXPECT_EQ(testing::FilesUnder(dir / "data/Trash/info").size(), c.trashed.size()) << "a record for each item";
    // Both copy and move leave the source in roms; under ArchiveChanges it holds the rewritten
    // bytes.
    EXPECT_EQ(testing::FilesUnder(dir / "roms"),
              (Files{{"DKong.Zip", c.fault == Fault::ArchiveChanges ? "changed under the copy" : "dkong bytes"},
                     {"brawl.zip", "brawl bytes"}}))
        << "a move keeps the source of a copy that differs";
  }
}

// A copy that cannot leave its name (its disk turned read-only as it is read
// back) stands, and the failure says so and where the archive it replaced is.
TEST(RomArchivesReadBack, ACopyThatCannotBeTakenBackIsSaidToStand) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  // copies is bound onto itself so the read-back lambda can remount it read-only. Removing the
  // copy then fails with EROFS, so the new bytes stand while "old" sits in the trash at the
  // failure's detail path.
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    dir.Write("roms/dkong.zip", "dkong bytes");
    dir.Write("copies/dkong.zip", "old");
    ASSERT_TRUE(mounts.Bind(dir / "copies", dir / "copies"));
    const fs::path copies = dir / "copies";
    const auto turnsReadOnly = [&copies](const fs::path&, const fs::path&) {
      (void)::mount(nullptr, copies.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
      return false;
    };
    Progress progress;
    RomFilesReport report =
        CopyRomArchives((dir / "roms").string(), copies.string(), {"dkong"}, progress, turnsReadOnly);
    ASSERT_EQ(report.failures.size(), 1u);
    const RomFileFailure& failure = report.failures[0];
    EXPECT_EQ(failure.kind, RomFileFailureKind::CopyDiffersStands);
    EXPECT_EQ(failure.failure.err, EROFS);
    // replaced names dkong.zip because the old archive stays in the trash.
    EXPECT_EQ(report.replaced, std::vector<std::string>{"dkong.zip"});
    EXPECT_EQ(dir.Read("copies/dkong.zip"), "dkong bytes");
    ASSERT_FALSE(failure.detail.empty());
    // detail is a real path: reading it gives the old bytes.
    EXPECT_EQ(platform::ReadFileBytes(failure.detail).value_or("<none>"), "old");
    const UiText english = testing::BuiltInTexts(UiLanguage::English);
    EXPECT_TRUE(RomFileFailureText(english, failure)
                    .starts_with("A copy that differs from the archive stands in the destination: dkong.zip\nThe "
                                 "file it replaced is in the trash: " +
                                 failure.detail + "\n"))
        << RomFileFailureText(english, failure);
  });
}

// The items of `folder` by name: a file's bytes, or "-> <text>" for a link.
std::map<std::string, std::string> ItemsIn(const fs::path& folder) {
  // Lists only the folder's direct entries. A missing folder sets ec and gives an empty map. Links
  // are read, not followed, so a link that leads nowhere still shows.
  std::map<std::string, std::string> items;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    items[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                                     : platform::ReadFileBytes(entry.path()).value_or("<unreadable>");
  }
  return items;
}

// On a stick that ignores case, the copy "dkong.zip" takes the place of the
// user's "DKONG.ZIP"; taken back, the old archive comes back under its own
// spelling, as the trash recorded it.
TEST(RomArchivesReadBack, OnAFatStickTheOldArchiveComesBackUnderItsOwnSpelling) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    testing::FatMount fat(dir / "stick.img", dir / "stick");
    // Without a FAT mount through FUSE the test is skipped, giving FatMount's reason.
    if (!fat.Mounted()) GTEST_SKIP() << "no FAT stick through FUSE here: " << fat.Why();
    dir.Write("roms/dkong.zip", "dkong bytes");
    dir.Write("stick/copies/DKONG.ZIP", "old");
    Progress progress;
    RomFilesReport report =
        CopyRomArchives((dir / "roms").string(), (dir / "stick/copies").string(), {"dkong"}, progress, &Differs);
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0].kind, RomFileFailureKind::CopyDiffers) << report.failures[0].failure.detail;
    // Nothing counts as replaced because the old archive came back, and the stick holds it as
    // DKONG.ZIP, not under the copy's lowercase name.
    EXPECT_TRUE(report.replaced.empty());
    EXPECT_EQ(ItemsIn(dir / "stick/copies"), (std::map<std::string, std::string>{{"DKONG.ZIP", "old"}}));
  });
}

// Each rom a move was asked for ends in one group of its report: moved, copied
// with its source kept, missing, failed (named by its archive) or not reached
// before a cancel. A link in the rom folder is the user's item: its target's
// bytes are copied and the link itself goes to the trash, before any file it may
// lead to, so no link is left leading into the trash.
TEST(RomArchivesMove, TellsWhereEachRomEnded) {
  using Items = std::map<std::string, std::string>;
  const std::string gal = "galforce bytes", brawl = "brawl bytes", maze = "mazerun bytes";
  // SourceGone deletes brawl.zip between the passes. TrashRefuses writes a file where the trash
  // folder goes, so each trashing fails.
  enum class Between { Nothing, SourceGone, TrashRefuses };
  // failed holds archive names; the other lists hold game names. In "cancelled with a link and the
  // rom it leads to", the trashing pass takes the link puckman first, so the cancel on turn 2
  // leaves it moved while galforce and brawl keep their sources.
  struct Case {
    const char* name = "";
    Items links = {};  // links made in the rom folder: name, text
    std::vector<std::string> roms = {};
    int cancelCopyingAt = 0, cancelTrashingAt = 0;  // the game whose turn sees the cancel; 0: none
    Between between = Between::Nothing;             // what happens between the passes
    std::vector<std::string> moved = {}, kept = {}, missing = {}, failed = {}, untouched = {};
    Items romsLeft = {}, copies = {}, trashed = {};
  } cases[] = {
      {.name = "a link to a rom of the run",
       .links = {{"puckman.zip", "galforce.zip"}},
       .roms = {"galforce", "puckman"},
       .moved = {"galforce", "puckman"},
       .romsLeft = {{"brawl.zip", brawl}, {"mazerun.zip", maze}},
       .copies = {{"galforce.zip", gal}, {"puckman.zip", gal}},
       .trashed = {{"galforce.zip", gal}, {"puckman.zip", "-> galforce.zip"}}},
      {.name = "a link before the rom it leads to",
       .links = {{"puckman.zip", "galforce.zip"}},
       .roms = {"puckman", "galforce"},
       .moved = {"puckman", "galforce"},
       .romsLeft = {{"brawl.zip", brawl}, {"mazerun.zip", maze}},
       .copies = {{"galforce.zip", gal}, {"puckman.zip", gal}},
       .trashed = {{"galforce.zip", gal}, {"puckman.zip", "-> galforce.zip"}}},
      {.name = "a link to a rom not in the run",
       .links = {{"puckman.zip", "galforce.zip"}},
       .roms = {"puckman"},
       .moved = {"puckman"},
       .romsLeft = {{"brawl.zip", brawl}, {"galforce.zip", gal}, {"mazerun.zip", maze}},
       .copies = {{"puckman.zip", gal}},
       .trashed = {{"puckman.zip", "-> galforce.zip"}}},
      {.name = "a link that leads nowhere",
       .links = {{"puckman.zip", "gone.zip"}},
       .roms = {"puckman", "brawl", "nothere"},
       .moved = {"brawl"},
       .missing = {"nothere"},
       .failed = {"puckman.zip"},
       .romsLeft = {{"galforce.zip", gal}, {"mazerun.zip", maze}, {"puckman.zip", "-> gone.zip"}},
       .copies = {{"brawl.zip", brawl}},
       .trashed = {{"brawl.zip", brawl}}},
      {.name = "cancelled while copying",
       .roms = {"galforce", "nothere", "brawl", "mazerun"},
       .cancelCopyingAt = 3,
       .kept = {"galforce"},
       .missing = {"nothere"},
       .untouched = {"brawl", "mazerun"},
       .romsLeft = {{"brawl.zip", brawl}, {"galforce.zip", gal}, {"mazerun.zip", maze}},
       .copies = {{"galforce.zip", gal}}},
      {.name = "cancelled as the trashing starts",
       .roms = {"galforce", "brawl", "mazerun"},
       .cancelTrashingAt = 1,
       .kept = {"galforce", "brawl", "mazerun"},
       .romsLeft = {{"brawl.zip", brawl}, {"galforce.zip", gal}, {"mazerun.zip", maze}},
       .copies = {{"brawl.zip", brawl}, {"galforce.zip", gal}, {"mazerun.zip", maze}}},
      {.name = "cancelled after one went to the trash",
       .roms = {"galforce", "nothere", "brawl", "mazerun"},
       .cancelTrashingAt = 2,
       .moved = {"galforce"},
       .kept = {"brawl", "mazerun"},
       .missing = {"nothere"},
       .romsLeft = {{"brawl.zip", brawl}, {"mazerun.zip", maze}},
       .copies = {{"brawl.zip", brawl}, {"galforce.zip", gal}, {"mazerun.zip", maze}},
       .trashed = {{"galforce.zip", gal}}},
      {.name = "cancelled before the last went to the trash",
       .roms = {"galforce", "brawl", "mazerun"},
       .cancelTrashingAt = 3,
       .moved = {"galforce", "brawl"},
       .kept = {"mazerun"},
       .romsLeft = {{"mazerun.zip", maze}},
       .copies = {{"brawl.zip", brawl}, {"galforce.zip", gal}, {"mazerun.zip", maze}},
       .trashed = {{"brawl.zip", brawl}, {"galforce.zip", gal}}},
      {.name = "cancelled with a link and the rom it leads to",
       .links = {{"puckman.zip", "galforce.zip"}},
       .roms = {"galforce", "brawl", "puckman"},
       .cancelTrashingAt = 2,
       .moved = {"puckman"},
       .kept = {"galforce", "brawl"},
       .romsLeft = {{"brawl.zip", brawl}, {"galforce.zip", gal}, {"mazerun.zip", maze}},
       .copies = {{"brawl.zip", brawl}, {"galforce.zip", gal}, {"puckman.zip", gal}},
       .trashed = {{"puckman.zip", "-> galforce.zip"}}},
      {.name = "a source gone before the trashing",
       .roms = {"galforce", "brawl"},
       .between = Between::SourceGone,
       .moved = {"galforce"},
       .failed = {"brawl.zip"},
       .romsLeft = {{"mazerun.zip", maze}},
       .copies = {{"brawl.zip", brawl}, {"galforce.zip", gal}},
       .trashed = {{"galforce.zip", gal}}},
      {.name = "a trash that refuses",
       .roms = {"galforce", "brawl"},
       .between = Between::TrashRefuses,
       .kept = {"galforce", "brawl"},
       .failed = {"galforce.zip", "brawl.zip"},
       .romsLeft = {{"brawl.zip", brawl}, {"galforce.zip", gal}, {"mazerun.zip", maze}},
       .copies = {{"brawl.zip", brawl}, {"galforce.zip", gal}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    dir.Write("roms/galforce.zip", gal);
    dir.Write("roms/brawl.zip", brawl);
    dir.Write("roms/mazerun.zip", maze);
    fs::create_directories(dir / "copies");
    // Link texts are relative, so "galforce.zip" leads to the archive beside the link in roms.
    for (const auto& [name, text] : c.links) fs::create_symlink(text, dir / "roms" / name);
    Progress progress;
    // Only the phase callback sets this flag, switching the hook from the copying turn to the
    // trashing one.
    bool trashing = false;
    progress.SetYieldHook(
        [&] {
          const int at = trashing ? c.cancelTrashingAt : c.cancelCopyingAt;
          // Cancels once ProgressValue reaches the case's turn; with 0 the hook never cancels.
          if (at > 0 && progress.ProgressValue >= at) progress.CancelRequested = true;
        },
        std::chrono::milliseconds(0));
    RomFilesReport report = MoveRomArchives((dir / "roms").string(), (dir / "copies").string(), c.roms, progress, [&] {
      trashing = true;
      // This callback runs after the copying pass and before the trashing pass.
      if (c.between == Between::SourceGone) fs::remove(dir / "roms/brawl.zip");
      if (c.between == Between::TrashRefuses) dir.Write("data/Trash", "not a folder");
    });
    // cancelled is expected exactly when a case sets either turn.
    EXPECT_EQ(report.cancelled, c.cancelCopyingAt + c.cancelTrashingAt > 0);
    EXPECT_EQ(trashing, c.cancelCopyingAt == 0) << "a move cancelled while copying trashes nothing";
    EXPECT_EQ(report.done, c.moved);
    EXPECT_EQ(report.sourcesKept, c.kept);
    EXPECT_EQ(report.missing, c.missing);
    EXPECT_EQ(report.untouched, c.untouched);
    std::vector<std::string> failed;
    for (const RomFileFailure& failure : report.failures) {
      failed.push_back(failure.name);
      // Each failure must carry a trash detail or a platform failure.
      EXPECT_FALSE(failure.detail.empty() && failure.failure.IsEmpty()) << failure.name << " failed with no reason";
    }
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(ItemsIn(dir / "roms"), c.romsLeft);
    EXPECT_EQ(ItemsIn(dir / "copies"), c.copies);
    // With a file in place of the trash folder there is no trash folder to list.
    if (c.between != Between::TrashRefuses) {
      EXPECT_EQ(ItemsIn(dir / "data/Trash/files"), c.trashed);
    }
  }
}

// A link is the user's item: a delete sends the link to the trash, even one that
// leads nowhere or whose file went to the trash earlier in the same run.
TEST_F(RomArchivesTest, DeleteSendsLinksThemselvesToTheTrash) {
  // puckman leads to galforce.zip, which this same run trashes first; dangling leads nowhere. Both
  // go to the trash as links, which ItemsIn shows with "-> ".
  fs::create_symlink("galforce.zip", dir / "roms/puckman.zip");
  fs::create_symlink("gone.zip", dir / "roms/dangling.zip");
  RomFilesReport report = DeleteRomArchives(Roms(), {"galforce", "puckman", "dangling"}, progress);
  EXPECT_EQ(report.done, (std::vector<std::string>{"galforce", "puckman", "dangling"}));
  // A link that leads nowhere is still an item found, so missing stays empty.
  EXPECT_TRUE(report.missing.empty());
  EXPECT_EQ(ItemsIn(dir / "roms"),
            (std::map<std::string, std::string>{{"brawl.zip", "brawl bytes"}, {"mazerun.zip", "mazerun bytes"}}));
  EXPECT_EQ(ItemsIn(dir / "data/Trash/files"), (std::map<std::string, std::string>{{"galforce.zip", "galforce bytes"},
                                                                                   {"puckman.zip", "-> galforce.zip"},
                                                                                   {"dangling.zip", "-> gone.zip"}}));
}

// A cancelled copy or delete names the games it had not reached.
TEST_F(RomArchivesTest, ACancelledRunNamesTheGamesItDidNotReach) {
  // The hook stays on the same Progress for both runs below. Cancelling from value 2 stops the
  // copy after galforce.
  progress.SetYieldHook(
      [this] {
        if (progress.ProgressValue >= 2) progress.CancelRequested = true;
      },
      std::chrono::milliseconds(0));
  RomFilesReport copied = CopyRomArchives(Roms(), Copies(), {"galforce", "brawl", "mazerun"}, progress);
  EXPECT_TRUE(copied.cancelled);
  EXPECT_EQ(copied.done, std::vector<std::string>{"galforce"});
  EXPECT_EQ(copied.untouched, (std::vector<std::string>{"brawl", "mazerun"}));
  EXPECT_EQ(ItemsIn(dir / "copies"), (std::map<std::string, std::string>{{"galforce.zip", "galforce bytes"}}));
  // The delete still reports nothere as missing and leaves galforce and brawl untouched, so
  // galforce stays in roms.
  RomFilesReport deleted = DeleteRomArchives(Roms(), {"nothere", "galforce", "brawl"}, progress);
  EXPECT_EQ(deleted.missing, std::vector<std::string>{"nothere"});
  EXPECT_EQ(deleted.untouched, (std::vector<std::string>{"galforce", "brawl"}));
  EXPECT_TRUE(InRoms("galforce.zip"));
}

// An archive is found whatever the case of its name, and lands under the game's.
TEST_F(RomArchivesTest, ArchivesAreFoundWithoutRegardToCase) {
  // The sources are spelled DKONG.ZIP and Pacman.Zip but asked for as "dkong" and "pacman".
  dir.Write("roms/DKONG.ZIP", "dkong bytes");
  dir.Write("roms/Pacman.Zip", "pacman bytes");
  RomFilesReport copied = CopyRomArchives(Roms(), Copies(), {"dkong", "pacman"}, progress);
  EXPECT_EQ(copied.done, (std::vector<std::string>{"dkong", "pacman"}));
  EXPECT_TRUE(copied.missing.empty());
  // Copies land under the game's lowercase "<rom>.zip".
  EXPECT_EQ(testing::FilesUnder(dir / "copies"),
            (std::map<std::string, std::string>{{"dkong.zip", "dkong bytes"}, {"pacman.zip", "pacman bytes"}}));

  fs::remove_all(dir / "copies");
  fs::create_directories(dir / "copies");
  RomFilesReport moved = MoveRomArchives(Roms(), Copies(), {"dkong"}, progress);
  EXPECT_EQ(moved.done, std::vector<std::string>{"dkong"});
  EXPECT_EQ(dir.Read("copies/dkong.zip"), "dkong bytes");
  EXPECT_FALSE(InRoms("DKONG.ZIP"));
  // The moved source keeps its own spelling in the trash.
  EXPECT_EQ(dir.Read("data/Trash/files/DKONG.ZIP"), "dkong bytes");

  // "PACMAN" finds Pacman.Zip, and done lists it as it was asked for.
  RomFilesReport deleted = DeleteRomArchives(Roms(), {"PACMAN"}, progress);
  EXPECT_EQ(deleted.done, std::vector<std::string>{"PACMAN"});
  EXPECT_TRUE(InTrash("Pacman.Zip"));
}

// A copy or a move lands under the game's own name, "<rom>.zip", whatever the
// spelling of its source; every other spelling of that name in the destination
// goes to the trash and the report names it: one game, one archive.
TEST(RomArchivesUnderTheGamesName, LeaveOneArchiveAndNameWhatWentToTheTrash) {
  // Both copy and move run over each LookAlikeCase of the two spellings. Afterwards copies holds
  // only dkong.zip and each old spelling is in the trash; a move also adds its source there as
  // "new".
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
      // Both sides are sorted, so the order of replaced is not checked.
      EXPECT_EQ(testing::Sorted(report.replaced), testing::Sorted(c.destination));
    }
  }
}

// A FAT stick ignores case, yet shows each spelling of a folder an inode number
// of its own: the rom folder typed in another case is the rom folder itself, so
// a copy or a move there is refused and its archive stays, out of the trash.
TEST(RomArchivesOnAFatStick, TheRomFolderTypedInAnotherCaseIsRefused) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::WithFatStick(dir / "stick.img", dir / "stick", [&] {
    dir.Write("stick/roms/dkong.zip", "the only dkong");
    Progress progress;
    const std::string roms = (dir / "stick/roms").string() + "/";
    // "ROMS" and "Roms/" both name the stick's roms folder. Each run is refused, dkong.zip stays,
    // and neither the home trash nor the stick's trash holds anything.
    for (const char* destination : {"ROMS", "Roms/"}) {
      SCOPED_TRACE(destination);
      const std::string target = (dir / "stick" / destination).string();
      EXPECT_EQ(CopyRomArchives(roms, target, {"dkong"}, progress).refused, CopyTargetRefusal::RomFolderItself);
      RomFilesReport moved = MoveRomArchives(roms, target, {"dkong"}, progress);
      EXPECT_EQ(moved.refused, CopyTargetRefusal::RomFolderItself);
      EXPECT_TRUE(moved.done.empty());
      EXPECT_EQ(testing::FilesUnder(dir / "stick/roms"),
                (std::map<std::string, std::string>{{"dkong.zip", "the only dkong"}}));
      EXPECT_EQ(testing::TrashedFiles({dir / "data/Trash", testing::StickTrash(dir / "stick")}),
                (std::multimap<std::string, std::string>{}));
    }
  });
}

TEST_F(RomArchivesTest, NamesThatCannotBeFilesFailAlone) {
  dir.Write("secret.zip", "outside");
  // "../secret" would reach secret.zip outside roms. It fails alone as NotFileName with no detail,
  // and galforce is still deleted.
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
    // By default the run takes the database's roms for the tree.
    std::vector<std::string> roms = tree.DatabaseRoms();
    // The rom folder's roms as the images task lists them: archives, then folders.
    if (c.folderRoms) roms = {"galaga", "mslug", "pacman", "snap", "dkong", "pacman"};
    const std::string romFolder = tree.Library().string();
    const std::string destination = (c.sameFolder ? tree.Library() : tree.Dest()).string();
    Progress progress;
    RomFilesReport report = c.op == Op::Delete ? DeleteRomArchives(romFolder, roms, progress)
                            : c.op == Op::Copy ? CopyRomArchives(romFolder, destination, roms, progress)
                                               : MoveRomArchives(romFolder, destination, roms, progress);
    // A run is refused exactly when the destination is the library itself, and then the tree must
    // be unchanged.
    EXPECT_EQ(report.refused == CopyTargetRefusal::None, !c.sameFolder) << c.name;
    EXPECT_EQ(tree.Changed(), !c.sameFolder) << c.name;
    // No file that stood before may be missing from both the tree and the trash, and LeftEmpty
    // must list nothing.
    EXPECT_EQ(tree.Lost(), std::set<std::string>{}) << c.name;
    EXPECT_EQ(tree.LeftEmpty(), std::vector<std::string>{}) << c.name;
  }
}

// RomFolder reads kRomPath. Unset or empty, it gives the program folder with "/". A set path gains
// "/" unless it ends in a separator, and a trailing backslash counts as one.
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
