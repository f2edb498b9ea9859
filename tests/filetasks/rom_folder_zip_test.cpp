/*
 * Tests for zipping each folder under a source into its own archive with ZipRomFolders and
 * unpacking archives back into folders with UnzipRomArchives, including Delete when done, which
 * sends sources to the trash. The RomZipTest fixture gives each test a scratch tree with zips and
 * out already made. MakeRoms fills roms with a fixed set of folders, and Zip and Unzip wrap the
 * two calls around one shared Progress and UnzipService. Several tests wrap PlicoRunner in their
 * own ZipToolRunner, or pass a hook or a yield hook, to damage, replace or cancel at a chosen
 * moment between the tool run, the read-back and the delete pass. Expected name lists are in byte
 * order, so "pac man" comes before "pacman" and "DKONG" before "dkong".
 */
#include "filetasks/rom_folder_zip.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <utility>

#include "filetasks/rom_archive_unzip.h"
#include "filetasks_support.h"
#include "support/stand_in_sync.h"
#include "texts/platform_failure_text.h"
#include "unzip/unzip_service.h"
#include "zip/archive_test.h"
#include "zip/zip_writer.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// Rewrites `file` in place (a byte of its middle flipped) and puts its size and
// times back, as touch -d would: only its change time tells. Its times are put
// back until the clock's step moved the change time past the one it had.
void RewriteInPlaceTimesPutBack(const fs::path& file) {
  struct stat was {};
  ASSERT_EQ(::stat(file.c_str(), &was), 0) << file;
  testing::FlipMiddleByte(file);
  // utimensat takes access time first, then modification time; both are the ones read before the
  // flip.
  const struct timespec times[2] = {was.st_atim, was.st_mtim};
  // Compares against the change time from before the flip, not from the previous try, so any move
  // at all ends the loop.
  const auto changedSince = [&was](const struct stat& now) {
    return now.st_ctim.tv_sec != was.st_ctim.tv_sec || now.st_ctim.tv_nsec != was.st_ctim.tv_nsec;
  };
  struct stat now = was;
  // Bounded so a clock that never steps ends in the failure below rather than a hang.
  for (int tries = 0; tries < 1000000 && !changedSince(now); ++tries) {
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
    ASSERT_EQ(::stat(file.c_str(), &now), 0) << file;
  }
  ASSERT_TRUE(changedSince(now)) << "the change time of " << file << " never moved";
  // The flip rewrites one byte, so the size must match; the modification time must match because
  // utimensat put it back.
  ASSERT_EQ(now.st_size, was.st_size);
  ASSERT_EQ(now.st_mtim.tv_sec, was.st_mtim.tv_sec);
  ASSERT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
}

// ScratchWithTrash supplies the scratch folder `dir` and the trash that Delete when done fills;
// tests read that trash both through Trash() and as data/Trash/files.
class RomZipTest : public ::testing::Test, public testing::ScratchWithTrash {
 protected:
  // zips and out are made up front because they serve as destinations; roms comes into being
  // through dir.Write.
  RomZipTest() {
    fs::create_directories(dir / "zips");
    fs::create_directories(dir / "out");
  }
  // The layout covers a blank in a folder name, an empty file, a sub-folder, a hidden file and a
  // loose file at the top, which is not a folder and so is never zipped.
  void MakeRoms() {
    dir.Write("roms/pacman/pacman.6e", std::string(3000, 'p'));
    dir.Write("roms/pacman/82s123.7f", "colour");
    dir.Write("roms/pac man/empty.bin", "");
    // 70000 bytes from a linear congruential step seeded with 7, each byte being its top eight
    // bits, so the data is the same on every run.
    std::string noise(70000, '\0');
    uint32_t seed = 7;
    for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    dir.Write("roms/galaga/sub/gg1.bin", noise);
    dir.Write("roms/galaga/.hidden", "kept in the archive too");
    dir.Write("roms/readme.txt", "a file, not a rom folder");
  }
  // An empty runner falls back to the real Plico tool, reporting to the fixture's progress.
  RomZipReport Zip(bool deleteWhenDone, const ZipToolRunner& runner = {}) {
    RomZipRequest request{dir / "roms", dir / "zips", deleteWhenDone};
    return ZipRomFolders(request, runner ? runner : PlicoRunner(Plico(), progress), progress);
  }
  // Unpacks into out, so results can be compared with what MakeRoms wrote.
  RomUnzipReport Unzip(const fs::path& from, bool deleteWhenDone) {
    RomUnzipRequest request{from, dir / "out", deleteWhenDone};
    return UnzipRomArchives(request, unzip, progress);
  }
  // Declared before unzip, so it is constructed first; unzip's initialiser takes it.
  Progress progress;
  UnzipService unzip{dir.path(), progress, nullptr};
};

// What Delete when done sends away keeps its bytes in the trash, so neither run
// waits for a sync (none can fail it): each folder and archive read back goes
// to the trash whole.
TEST_F(RomZipTest, DeleteWhenDoneTrashesWhatWasReadBackWithoutASync) {
  MakeRoms();
  // A snapshot of every file and its bytes, used to check what reached the trash.
  auto before = testing::FilesUnder(dir / "roms");
  // For this scope every sync fails, so any failure line would show that a run waited on one.
  testing::ScopedSync failing(testing::FailedSync);
  RomZipReport zipped = Zip(true);
  EXPECT_EQ(testing::LoggedLines(zipped.failures), std::vector<std::string>{});
  // readme.txt is missing because it is a file, not a folder.
  EXPECT_EQ(zipped.trashed, (std::vector<std::string>{"galaga", "pac man", "pacman"}));
  EXPECT_FALSE(fs::exists(dir / "roms/pacman"));
  EXPECT_EQ(testing::FilesUnder(Trash() / "pacman"),
            (std::map<std::string, std::string>{{"pacman.6e", before["pacman/pacman.6e"]},
                                                {"82s123.7f", before["pacman/82s123.7f"]}}));
  // The archives just written are unpacked and then trashed themselves.
  RomUnzipReport unzipped = Unzip(dir / "zips", true);
  EXPECT_EQ(testing::LoggedLines(unzipped.failures), std::vector<std::string>{});
  EXPECT_EQ(unzipped.trashed.size(), 3u);
  EXPECT_EQ(testing::FilesUnder(dir / "out/pacman").size(), 2u);
  // The trash holds the archive file itself, not its contents.
  EXPECT_TRUE(fs::exists(Trash() / "pacman.zip"));
}

TEST_F(RomZipTest, ZipAllThenUnzipAllGivesTheSameFiles) {
  MakeRoms();
  auto before = testing::FilesUnder(dir / "roms");
  RomZipReport zipped = Zip(false);
  EXPECT_EQ(testing::LoggedLines(zipped.failures), std::vector<std::string>{});
  EXPECT_EQ(zipped.zipped, (std::vector<std::string>{"galaga", "pac man", "pacman"}));
  EXPECT_TRUE(zipped.verified.empty());  // read back only when the folders are to go
  EXPECT_TRUE(zipped.trashed.empty());
  RomUnzipReport unzipped = Unzip(dir / "zips", false);
  EXPECT_EQ(testing::LoggedLines(unzipped.failures), std::vector<std::string>{});
  // checked names the folders by name, without .zip.
  EXPECT_EQ(unzipped.checked, (std::vector<std::string>{"galaga", "pac man", "pacman"}));
  // Plico stores bare names, so files of sub-folders come back at the top.
  auto after = testing::FilesUnder(dir / "out");
  std::map<std::string, std::string> expected = {
      {"pacman/pacman.6e", before["pacman/pacman.6e"]},
      {"pacman/82s123.7f", "colour"},
      {"pac man/empty.bin", ""},
      {"galaga/gg1.bin", before["galaga/sub/gg1.bin"]},
      {"galaga/.hidden", "kept in the archive too"},
  };
  EXPECT_EQ(after, expected);
  // Without Delete when done, the sources stay exactly as they were.
  EXPECT_EQ(testing::FilesUnder(dir / "roms"), before);
}

TEST_F(RomZipTest, DeleteWhenDoneTrashesOnlyVerifiedFolders) {
  MakeRoms();
  // The runner damages galaga's archive after Plico wrote it: one byte of its data.
  ZipToolRunner damaging = [this](const std::string& request) {
    ZipToolOutcome ran = PlicoRunner(Plico(), progress)(request);
    // The request carries the archive's path, so only galaga's run is damaged; pacman and pac man
    // read back whole.
    if (request.find("galaga.zip") != std::string::npos) {
      testing::FlipMiddleByte(dir / "zips/galaga.zip");
    }
    return ran;
  };
  RomZipReport report = Zip(true, damaging);
  EXPECT_EQ(report.trashed, (std::vector<std::string>{"pac man", "pacman"}));
  ASSERT_EQ(testing::LoggedLines(report.failures).size(), 1u);
  // rfind with position 0 tests whether the line starts with the prefix; the rest holds details of
  // the damage.
  EXPECT_EQ(testing::LoggedLines(report.failures)[0].rfind("galaga: the archive does not read back", 0), 0u)
      << testing::LoggedLines(report.failures)[0];
  EXPECT_TRUE(fs::exists(dir / "roms/galaga/sub/gg1.bin"));
  EXPECT_FALSE(fs::exists(dir / "roms/pacman"));
  // The trash keeps the folder's layout: pacman's files sit under its own name.
  EXPECT_EQ(dir.Read("data/Trash/files/pacman/82s123.7f"), "colour");
  // The loose file is never touched by Delete when done.
  EXPECT_TRUE(fs::exists(dir / "roms/readme.txt"));
}

// A read-back that fails is worded in the interface's language throughout:
// what the archive's test pass found, as well as the words around it.
TEST_F(RomZipTest, AReadBackFailureReadsInTheInterfaceLanguage) {
  dir.Write("roms/pacman/pacman.6e", "rom");
  const fs::path archive = dir / "zips/pacman.zip";
  // The bytes start with "PK" but are not a zip, so the check fails at the archive's own test
  // pass.
  dir.Write("zips/pacman.zip", "PK but not really");
  // The folder check is called directly, without any tool run.
  const std::vector<RomArchiveFailure> failures{CheckArchiveAgainstFolder(archive, dir / "roms/pacman", nullptr)};
  EXPECT_EQ(RomArchiveFailureLines(UiLanguage::French, failures),
            std::vector<std::string>{"pacman: l'archive ne se relit pas : " + archive.string() +
                                     " : ce n'est pas une archive zip ; le dossier est gardé"});
  // The logged lines are the English form of the same failure.
  EXPECT_EQ(testing::LoggedLines(failures),
            std::vector<std::string>{"pacman: the archive does not read back: " + archive.string() +
                                     ": not a zip archive; the folder is kept"});
}

// A zip tool whose end was lost track of (the system reaped it while SIGCHLD
// was ignored) keeps its folder, and the window says so in its language.
TEST_F(RomZipTest, AToolLostTrackOfIsWordedInTheInterfaceLanguage) {
  dir.Write("roms/pacman/pacman.6e", "rom");
  // With SIGCHLD ignored, the system reaps children itself, so waiting on the tool fails with
  // ECHILD.
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &previous), 0);
  RomZipReport report = Zip(true);
  ::sigaction(SIGCHLD, &previous, nullptr);
  const std::string tool = Plico().string();
  // The error words come from SystemErrorWords, so the expected text does not depend on a fixed
  // wording of ECHILD.
  EXPECT_EQ(RomArchiveFailureLines(UiLanguage::French, report.failures),
            std::vector<std::string>{"pacman: l'outil zip n'a pas terminé : " + tool + " n'est plus suivi : " +
                                     SystemErrorWords(UiLanguage::French, ECHILD) + " ; le dossier est gardé"});
  EXPECT_EQ(testing::LoggedLines(report.failures),
            std::vector<std::string>{"pacman: the zip tool did not finish: lost track of " + tool + ": " +
                                     platform::EnglishErrorWords(ECHILD) + "; the folder is kept"});
  EXPECT_TRUE(report.trashed.empty());
  EXPECT_EQ(dir.Read("roms/pacman/pacman.6e"), "rom");
}

// An output that another took the place of after it was read back, or whose
// bytes were rewritten in place with the size and the times put back, here as
// the delete pass begins, keeps its source: Zip all's folder, Unzip all's
// archive (for a file of its folder rewritten).
TEST_F(RomZipTest, ASourceWhoseOutputWasReplacedAfterItsCheckStays) {
  // Each case gives one change to the zip side's output and one to the unzip side's output; each
  // runs as that side's delete pass begins.
  const struct {
    const char* what;
    std::function<void()> changeArchive, changeFolder;
  } cases[] = {
      {"replaced",
       [this] {
         dir.Write("other.zip", "another archive");
         fs::rename(dir / "other.zip", dir / "zips/pacman.zip");
       },
       [this] {
         // The checked folder moves aside and a new folder takes its path, so the path stays but
         // the folder is another.
         fs::rename(dir / "out/galaga", dir / "out/galaga-aside");
         fs::create_directories(dir / "out/galaga/sub");
       }},
      {"rewritten in place", [this] { RewriteInPlaceTimesPutBack(dir / "zips/pacman.zip"); },
       [this] { RewriteInPlaceTimesPutBack(dir / "out/galaga/gg1.bin"); }},
  };
  // Each case starts from a fresh tree; removing data also empties the trash left by the case
  // before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* folder : {"roms", "zips", "out", "data"}) fs::remove_all(dir / folder);
    fs::create_directories(dir / "zips");
    fs::create_directories(dir / "out");
    MakeRoms();
    // The last argument is the hook that changes pacman.zip after its read-back.
    RomZipReport zipped = ZipRomFolders({dir / "roms", dir / "zips", true}, PlicoRunner(Plico(), progress), progress,
                                        {}, c.changeArchive);
    EXPECT_EQ(testing::LoggedLines(zipped.failures),
              std::vector<std::string>{"pacman: pacman.zip is no longer the archive that was read back; the folder "
                                       "is kept"});
    // pacman stays because its archive changed; the other two went to the trash as usual.
    EXPECT_EQ(zipped.trashed, (std::vector<std::string>{"galaga", "pac man"}));
    EXPECT_EQ(dir.Read("roms/pacman/82s123.7f"), "colour");

    // What remains at pacman.zip is the replacement, so it is removed and only galaga.zip and pac
    // man.zip are unpacked.
    fs::remove(dir / "zips/pacman.zip");  // not the archive written
    RomUnzipReport unzipped = UnzipRomArchives({dir / "zips", dir / "out", true}, unzip, progress, {}, c.changeFolder);
    EXPECT_EQ(testing::LoggedLines(unzipped.failures),
              std::vector<std::string>{"galaga.zip: " + (dir / "out/galaga").string() +
                                       " is no longer the folder that was checked; the archive is kept"});
    // galaga.zip is kept because its folder changed, so only pac man.zip goes.
    EXPECT_EQ(unzipped.trashed, std::vector<std::string>{"pac man.zip"});
    EXPECT_TRUE(fs::exists(dir / "zips/galaga.zip"));
  }
}

// The archive's identity is taken before it is read back: one that another
// took the place of while it was read keeps its folder, whatever was read.
TEST_F(RomZipTest, AnArchiveReplacedWhileItIsReadBackKeepsItsFolder) {
  dir.Write("roms/pacman/pacman.6e", std::string(3000, 'p'));
  bool written = false;
  int replaced = 0;
  // The first turn after the tool wrote the archive is the read-back's.
  progress.SetYieldHook(
      [&] {
        // std::exchange reads and clears the flag in one step, so the hook acts once per tool run,
        // on its first turn.
        if (!std::exchange(written, false)) return;
        // Copying and then renaming keeps the bytes whole but gives the archive a new file
        // identity.
        fs::copy_file(dir / "zips/pacman.zip", dir / "copy.zip");
        fs::rename(dir / "copy.zip", dir / "zips/pacman.zip");
        ++replaced;
      },
      std::chrono::milliseconds(0));
  const ZipToolRunner plico = PlicoRunner(Plico(), progress);
  RomZipReport report = Zip(true, [&](const std::string& request) {
    ZipToolOutcome ran = plico(request);
    written = true;
    return ran;
  });
  // Exactly one replacement, on the only tool run.
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(report.verified, std::vector<std::string>{"pacman"}) << "the read-back saw a whole archive";
  EXPECT_EQ(testing::LoggedLines(report.failures),
            std::vector<std::string>{"pacman: pacman.zip is no longer the archive that was read back; the folder is "
                                     "kept"});
  // Nothing goes even though the bytes read back were whole: the identity taken before the read
  // differs.
  EXPECT_EQ(report.trashed, std::vector<std::string>{});
  EXPECT_EQ(dir.Read("roms/pacman/pacman.6e"), std::string(3000, 'p'));
}

// On a disk that tells case apart, DKONG.zip and dkong.zip are two archives,
// though one of them stood there before: both are written and both folders go.
TEST_F(RomZipTest, FoldersNamedButForCaseOnADiskThatTellsCaseApartGiveTwoArchives) {
  dir.Write("roms/DKONG/dkong.1", "the upper one");
  dir.Write("roms/dkong/dkong.1", "the lower one, longer");
  // This older archive goes to the trash when dkong.zip is written.
  dir.Write("zips/dkong.zip", "an older archive");
  RomZipReport report = Zip(true);
  EXPECT_EQ(testing::LoggedLines(report.failures), std::vector<std::string>{});
  EXPECT_EQ(report.zipped, (std::vector<std::string>{"DKONG", "dkong"}));
  EXPECT_EQ(report.keptInTrash, std::vector<std::string>{"dkong.zip"});
  EXPECT_EQ(report.trashed, (std::vector<std::string>{"DKONG", "dkong"}));
  EXPECT_EQ(dir.Read("data/Trash/files/DKONG/dkong.1"), "the upper one");
  EXPECT_EQ(dir.Read("data/Trash/files/dkong/dkong.1"), "the lower one, longer");
  // Each archive must also pass the zip test pass on its own.
  for (const char* archive : {"DKONG.zip", "dkong.zip"}) {
    zip::ArchiveTestResult read = zip::TestArchive(dir / "zips" / archive, nullptr);
    EXPECT_TRUE(read.ok) << archive;
  }
}

TEST_F(RomZipTest, AFailedToolRunOrAStaleArchiveNeverLetsTheFolderGo) {
  dir.Write("roms/pacman/pacman.6e", "new rom");
  // An archive of an earlier run holds other bytes; the tool then fails.
  zip::ZipWriter old;
  dir.Write("old/pacman.6e", "old");
  old.FileAdd((dir / "old/pacman.6e").string(), zip::kBareName);
  ASSERT_TRUE(old.WriteZip((dir / "zips/pacman.zip").string(), true));
  // The fake runners write nothing, so the archive from the earlier run stays in place for both
  // cases.
  struct Case {
    const char* name;
    ZipToolRunner runner;
    const char* failure;
  } cases[] = {
      {"tool fails",
       [](const std::string&) { return RomArchiveFailure{RomArchiveFailureKind::ToolWroteNothing, {}, {}, {}, {}, 1}; },
       "pacman: the zip tool wrote no archive (exit code 1); the folder is kept"},
      {"tool says yes, archive is stale", [](const std::string&) { return RomArchiveFailure{}; },
       "pacman: pacman.6e differs in size from the archive's; the folder is kept"},
  };
  // In the first case the runner returns a ToolWroteNothing failure with exit code 1; in the
  // second a default RomArchiveFailure counts as success. The read-back then finds "old" (3 bytes)
  // where the folder holds "new rom" (7 bytes).
  for (const Case& c : cases) {
    RomZipReport report = Zip(true, c.runner);
    EXPECT_EQ(testing::LoggedLines(report.failures), std::vector<std::string>{c.failure}) << c.name;
    EXPECT_TRUE(report.trashed.empty()) << c.name;
    EXPECT_EQ(dir.Read("roms/pacman/pacman.6e"), "new rom") << c.name;
  }
}

// A folder that holds what the zip tool cannot take is kept, and the failure
// names the first such item and why, whether the tool wrote an archive without
// it or none at all.
TEST_F(RomZipTest, AFolderHoldingWhatTheToolCannotTakeIsKeptAndTheItemNamed) {
  dir.Write("roms/pacman/pacman.6e", "rom");
  // A link to a path that does not exist, beside a real file, so the tool still writes an archive.
  ASSERT_EQ(::symlink("nowhere", (dir / "roms/pacman/broken").c_str()), 0);
  dir.Write("roms/galaga/gg1.bin", "rom");
  dir.Write("roms/galaga/sub/gg2.bin", "rom");
  // A named pipe in a sub-folder: not a regular file, so it cannot go into the archive.
  ASSERT_EQ(::mkfifo((dir / "roms/galaga/sub/pipe").c_str(), 0600), 0);
  fs::create_directories(dir / "roms/onlylink");
  // The folder's only entry is a link to its own name, so no file matches and the tool writes
  // nothing.
  ASSERT_EQ(::symlink("gone.bin", (dir / "roms/onlylink/gone.bin").c_str()), 0);
  RomZipReport report = Zip(true);
  // Failures come in folder-name order, and each names the first item that could not go in.
  EXPECT_EQ(
      testing::LoggedLines(report.failures),
      (std::vector<std::string>{
          "galaga: the folder holds items that are not in the archive: sub/pipe is not a regular file; the "
          "folder is kept",
          "onlylink: the zip tool wrote no archive (exit code 1): no file matches " +
              (dir / "roms/onlylink/*.*").string() + "; gone.bin is a link that leads nowhere; the folder is kept",
          "pacman: the folder holds items that are not in the archive: broken is a link that leads nowhere; the "
          "folder is kept"}));
  EXPECT_TRUE(report.trashed.empty());
  EXPECT_TRUE(fs::exists(dir / "roms/pacman/pacman.6e"));
  EXPECT_TRUE(fs::exists(dir / "roms/galaga/sub/gg2.bin"));
}

// A folder the zip tool refuses is reported with the tool's own reason, not
// its exit code alone, and stays.
TEST_F(RomZipTest, AToolThatRefusesAFolderIsReportedWithItsOwnReason) {
  dir.Write("roms/pacman/a.bin", "top");
  // Flattened to bare names, both files would be stored as a.bin, so the tool refuses to write
  // anything.
  dir.Write("roms/pacman/sub/a.bin", "below");
  RomZipReport report = Zip(true);
  EXPECT_EQ(testing::LoggedLines(report.failures),
            std::vector<std::string>{"pacman: the zip tool wrote no archive (exit code 1): two files "
                                     "would be stored as a.bin; no archive written; the folder is kept"});
  EXPECT_TRUE(report.trashed.empty());
  // The refusal leaves no partial archive behind.
  EXPECT_FALSE(fs::exists(dir / "zips/pacman.zip"));
  EXPECT_EQ(dir.Read("roms/pacman/sub/a.bin"), "below");
}

TEST_F(RomZipTest, NamesTheRequestCannotCarryAreReportedAndLeftAlone) {
  // '>' splits archive from folder in the tool's request, and '|' and '"' also make
  // ZipToolRequestFor refuse, so these folders never reach the tool.
  for (const char* name : {"a>b", "ends|", "quote\""}) {
    dir.Write(std::string("roms/") + name + "/rom.bin", "rom");
  }
  dir.Write("roms/fine/rom.bin", "rom");
  RomZipReport report = Zip(true);
  // The refused folders do not stop the rest of the run: fine is still zipped and trashed.
  EXPECT_EQ(report.trashed, std::vector<std::string>{"fine"});
  ASSERT_EQ(testing::LoggedLines(report.failures).size(), 3u);
  for (const std::string& line : testing::LoggedLines(report.failures))
    EXPECT_NE(line.find("left alone"), std::string::npos) << line;
  for (const char* name : {"a>b", "ends|", "quote\""}) {
    EXPECT_TRUE(fs::exists(dir / "roms" / name / "rom.bin")) << name;
    EXPECT_FALSE(fs::exists(dir / "zips" / (std::string(name) + ".zip"))) << name;
  }
}

TEST_F(RomZipTest, HiddenFoldersAndTheTrashAreNeverZippedOrTrashed) {
  // The trash folder's name carries the user's id, as getuid gives it.
  const std::string trashName = ".Trash-" + std::to_string(::getuid());
  dir.Write("roms/" + trashName + "/files/x.bin", "trashed earlier");
  dir.Write("roms/.cache/x.bin", "hidden");
  RomZipReport report = Zip(true);
  // With only hidden folders present, the run finds no folder to zip.
  EXPECT_TRUE(report.noFolders);
  EXPECT_TRUE(fs::exists(dir / "roms" / trashName / "files/x.bin"));
  EXPECT_TRUE(fs::exists(dir / "roms/.cache/x.bin"));
  EXPECT_TRUE(fs::is_empty(dir / "zips"));
}

TEST_F(RomZipTest, ALinkedFolderIsZippedThroughTheLinkAndOnlyTheLinkIsTrashed) {
  dir.Write("elsewhere/mslug/rom.bin", "metal");
  fs::create_directories(dir / "roms");
  // roms/mslug is a link to a folder outside the source.
  ASSERT_EQ(::symlink((dir / "elsewhere/mslug").c_str(), (dir / "roms/mslug").c_str()), 0);
  RomZipReport report = Zip(true);
  EXPECT_EQ(report.trashed, std::vector<std::string>{"mslug"});
  // symlink_status looks at the link itself, so this checks that the link is gone, not its target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "roms/mslug")));
  // The trash holds the link, not a copy of the folder it leads to.
  EXPECT_TRUE(fs::is_symlink(dir / "data/Trash/files/mslug"));
  // The target folder and its file stay where they were.
  EXPECT_EQ(dir.Read("elsewhere/mslug/rom.bin"), "metal");
  RomUnzipReport unzipped = Unzip(dir / "zips", false);
  // Unpacking makes a real folder from the archive of the linked one.
  EXPECT_EQ(dir.Read("out/mslug/rom.bin"), "metal");
}

TEST_F(RomZipTest, ADestinationInsideTheSourceOrAMissingFolderIsRefused) {
  MakeRoms();
  // The second case spells a folder inside the source by way of "..", so the paths are compared
  // after they are resolved. A missing source and a missing destination are checked too.
  struct Case {
    fs::path source, destination;
    FolderPairRefusal why;
  } cases[] = {
      {dir / "roms", dir / "roms/pacman", FolderPairRefusal::DestinationInsideSource},
      {dir / "roms", dir / "roms/../roms/galaga/sub", FolderPairRefusal::DestinationInsideSource},
      {dir / "missing", dir / "zips", FolderPairRefusal::SourceMissing},
      {dir / "roms", dir / "missing", FolderPairRefusal::DestinationMissing},
  };
  for (const Case& c : cases) {
    RomZipReport report = ZipRomFolders({c.source, c.destination, true}, PlicoRunner(Plico(), progress), progress);
    EXPECT_EQ(report.refused, c.why) << c.destination;
    // Unzip all refuses the same pairs for the same reasons.
    RomUnzipReport unzipped = UnzipRomArchives({c.source, c.destination, true}, unzip, progress);
    EXPECT_EQ(unzipped.refused, c.why) << c.destination;
  }
  EXPECT_TRUE(fs::exists(dir / "roms/pacman/pacman.6e"));
  // No refusal creates the trash.
  EXPECT_FALSE(fs::exists(dir / "data/Trash"));
}

TEST_F(RomZipTest, ZipAllAndUnzipAllWorkInOneFolder) {
  MakeRoms();
  auto before = testing::FilesUnder(dir / "roms");
  RomZipReport zipped =
      ZipRomFolders({dir / "roms", dir / "roms/../roms", true}, PlicoRunner(Plico(), progress), progress);
  EXPECT_EQ(zipped.refused, FolderPairRefusal::None);
  EXPECT_EQ(testing::LoggedLines(zipped.failures), std::vector<std::string>{});
  EXPECT_EQ(zipped.trashed, (std::vector<std::string>{"galaga", "pac man", "pacman"}));
  // Every visible folder left after its archive was verified and trashed.
  EXPECT_EQ(ListVisible(dir / "roms", "*", platform::EntryKind::Folders), std::vector<std::string>{});

  // Unpacking in the same folder sends each archive to the trash once its folder is checked.
  RomUnzipReport unzipped = UnzipRomArchives({dir / "roms", dir / "roms", true}, unzip, progress);
  EXPECT_EQ(unzipped.refused, FolderPairRefusal::None);
  EXPECT_EQ(testing::LoggedLines(unzipped.failures), std::vector<std::string>{});
  EXPECT_EQ(unzipped.trashed, (std::vector<std::string>{"galaga.zip", "pac man.zip", "pacman.zip"}));
  // Plico stores bare names, so galaga's sub-folder comes back flattened.
  auto expected = before;
  // Flattening moves gg1.bin up from galaga's sub-folder.
  expected["galaga/gg1.bin"] = expected["galaga/sub/gg1.bin"];
  expected.erase("galaga/sub/gg1.bin");
  EXPECT_EQ(testing::FilesUnder(dir / "roms"), expected);
  EXPECT_EQ(dir.Read("data/Trash/files/pacman/82s123.7f"), "colour");
  EXPECT_TRUE(fs::exists(dir / "data/Trash/files/pacman.zip"));
}

TEST_F(RomZipTest, ADifferentArchiveBesideItsFolderIsKeptInTheTrash) {
  // z.zip beside the folder z holds other files than z: the user's own archive.
  dir.Write("roms/z/r.bin", "the folder's rom");
  zip::ZipWriter other;
  dir.Write("elsewhere/q.bin", "the user's other rom");
  other.FileAdd((dir / "elsewhere/q.bin").string(), zip::kBareName);
  // z.zip is made before any run, so Zip all meets it where z's own archive is to go.
  ASSERT_TRUE(other.WriteZip((dir / "roms/z.zip").string(), true));
  const std::string otherArchive = dir.Read("roms/z.zip");
  RomZipReport report = ZipRomFolders({dir / "roms", dir / "roms", true}, PlicoRunner(Plico(), progress), progress);
  EXPECT_EQ(testing::LoggedLines(report.failures), std::vector<std::string>{});
  EXPECT_EQ(report.trashed, std::vector<std::string>{"z"});
  // The user's archive reaches the trash unchanged, beside the folder it stood next to.
  EXPECT_EQ(dir.Read("data/Trash/files/z.zip"), otherArchive);
  EXPECT_EQ(dir.Read("data/Trash/files/z/r.bin"), "the folder's rom");
  // Only the new z.zip is left in roms, so unpacking gives z's rom alone.
  RomUnzipReport unzipped = UnzipRomArchives({dir / "roms", dir / "out", false}, unzip, progress);
  EXPECT_EQ(testing::FilesUnder(dir / "out"), (std::map<std::string, std::string>{{"z/r.bin", "the folder's rom"}}));
}

// An archive that stood in the destination with other bytes goes to the trash
// as the new one takes its name, and the report names it; one with the same
// bytes stays as it is and is not named.
TEST_F(RomZipTest, ZipAllNamesTheOlderArchivesItSentToTheTrash) {
  MakeRoms();
  RomZipReport first = Zip(false);
  ASSERT_EQ(first.zipped, (std::vector<std::string>{"galaga", "pac man", "pacman"}));
  EXPECT_EQ(first.keptInTrash, std::vector<std::string>{});
  // Saved to check that the older archive reaches the trash byte for byte.
  const std::string olderPacman = dir.Read("zips/pacman.zip");
  const std::string galaga = dir.Read("zips/galaga.zip");
  // pacman's new bytes make its next archive differ; galaga is unchanged, so its archive comes out
  // the same.
  dir.Write("roms/pacman/pacman.6e", "a new dump");
  // Not a zip at all, yet it stands at pac man's archive name and is treated as an older archive.
  dir.Write("zips/pac man.zip", "the user's own file");
  RomZipReport second = Zip(false);
  EXPECT_EQ(testing::LoggedLines(second.failures), std::vector<std::string>{});
  EXPECT_EQ(second.keptInTrash, (std::vector<std::string>{"pac man.zip", "pacman.zip"}));
  EXPECT_EQ(dir.Read("data/Trash/files/pacman.zip"), olderPacman);
  EXPECT_EQ(dir.Read("data/Trash/files/pac man.zip"), "the user's own file");
  // galaga's archive, whose bytes did not change, stays in place and is not sent to the trash.
  EXPECT_FALSE(fs::exists(dir / "data/Trash/files/galaga.zip"));
  EXPECT_EQ(dir.Read("zips/galaga.zip"), galaga);
}

TEST_F(RomZipTest, ACancelWhileZippingTrashesNothing) {
  MakeRoms();
  int runs = 0;
  ZipToolRunner cancelling = [&](const std::string& request) {
    ZipToolOutcome ran = PlicoRunner(Plico(), progress)(request);
    // Asking to cancel after the second tool run lets that run finish; no third run starts.
    if (++runs == 2) progress.CancelRequested = true;
    return ran;
  };
  RomZipReport report = Zip(true, cancelling);
  // Two folders were zipped, but the delete pass never runs after a cancel.
  EXPECT_TRUE(report.cancelled);
  EXPECT_TRUE(report.trashed.empty());
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(fs::exists(dir / "roms/galaga/sub/gg1.bin"));
  EXPECT_TRUE(fs::exists(dir / "roms/pacman/pacman.6e"));
}

TEST_F(RomZipTest, ToolRequestsKeepBlanksAndRefuseBreakingNames) {
  // Each case is an archive path, a folder path and the request expected: archive, '>', then the
  // folder's "*.*". Blanks and commas pass through, while '>' in either path, or '|' or '"', gives
  // an empty request.
  struct Case {
    const char* archive;
    const char* folder;
    const char* request;
  } cases[] = {
      {"/z/pac man.zip", "/r/pac man", "/z/pac man.zip>/r/pac man/*.*"},
      {"/z/a,b.zip", "/r/a,b", "/z/a,b.zip>/r/a,b/*.*"},
      {"/z/a>b.zip", "/r/a>b", ""},
      {"/z>/x.zip", "/r/x", ""},
      {"/z/ends|.zip", "/r/ends|", ""},
      {"/z/\"q.zip", "/r/\"q", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ZipToolRequestFor(c.archive, c.folder), c.request) << c.folder;
}

}  // namespace
}  // namespace zentrova
