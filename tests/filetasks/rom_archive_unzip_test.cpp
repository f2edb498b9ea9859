/*
 * Runs UnzipRomArchives over archives built in a scratch folder and checks what it leaves behind.
 * An archive that extracts and checks out gives a folder named after it without the extension,
 * listed in checked. With delete when done, such an archive goes to the trash and is listed in
 * trashed. An archive that is damaged or refused stays and gives one failure line. The fixture
 * makes dir/out, builds archives under dir/zips, and shares one Progress and one UnzipService. The
 * cases cover name clashes, a file or a full disk in the way, the output limit, unpacking over an
 * existing folder, a trash that cannot be made, colliding entries, folders made for failed
 * archives, and cancels.
 */
#include "filetasks/rom_archive_unzip.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "filetasks_support.h"
#include "support/built_in_texts.h"
#include "support/own_mounts.h"
#include "texts/platform_failure_text.h"
#include "unzip/unzip_service.h"
#include "zip/crafted_zip.h"
#include "zip/zip_writer.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// The base, with the scratch folder and its trash under dir/data, is built before the members, so
// unzip can be given dir.path().
class RomUnzipTest : public ::testing::Test, public testing::ScratchWithTrash {
 protected:
  // dir/out is made for every test; dir/zips is not, and each test makes it before its first
  // MakeArchive.
  RomUnzipTest() { fs::create_directories(dir / "out"); }
  // An archive of the given files (relative paths under a scratch folder), stored
  // under their paths below that folder.
  void MakeArchive(const std::string& archive, const std::map<std::string, std::string>& files) {
    // One staging folder per archive name, so archives built in one test never share files.
    const fs::path staging = dir / ("staging-" + archive);
    zip::ZipWriter writer;
    for (const auto& [name, bytes] : files) {
      // dir.Write takes a path relative to the scratch folder and makes its folders, so
      // "sub/colour.7f" lands in staging/sub.
      dir.Write(fs::relative(staging / name, dir.path()).string(), bytes);
    }
    // The working folder is saved, switched to staging for FileAdd and set back, because
    // kRelativeToCurrent stores each file by its path from the current folder; the pacman test
    // finds sub/colour.7f extracted under sub.
    std::error_code ec;
    fs::path old = fs::current_path(ec);
    fs::current_path(staging);
    writer.FileAdd((staging / "*.*").string(), zip::kRelativeToCurrent, true);
    fs::current_path(old);
    // Writes dir/zips/<archive>, so dir/zips must already exist; a failure shows the writer's own
    // error.
    ASSERT_TRUE(writer.WriteZip((dir / "zips" / archive).string(), true)) << writer.LastError();
  }
  // Source dir/zips, destination dir/out; deleteWhenDone decides whether checked archives go to
  // the trash.
  RomUnzipReport Unzip(bool deleteWhenDone) {
    return UnzipRomArchives({dir / "zips", dir / "out", deleteWhenDone}, unzip, progress);
  }
  // Declared before unzip, which is built from it, because members are built in declaration order.
  Progress progress;
  UnzipService unzip{dir.path(), progress, nullptr};
};

TEST_F(RomUnzipTest, CheckedArchivesGoToTheTrashAndDamagedOnesStay) {
  fs::create_directories(dir / "zips");
  MakeArchive("pacman.zip", {{"pacman.6e", "rom"}, {"sub/colour.7f", "colour"}});
  MakeArchive("X.ZIP", {{"x.bin", "x"}});
  // 50000 bytes of noise with seed 3 do not compress, so the flipped middle byte lies in bad.zip's
  // data and its check fails.
  const std::string noise = testing::NoiseBytes(50000, 3);
  MakeArchive("bad.zip", {{"big.bin", noise}});
  testing::FlipMiddleByte(dir / "zips/bad.zip");
  RomUnzipReport report = Unzip(true);
  // A folder takes the archive's name without its extension, case kept: X.ZIP gives X.
  EXPECT_EQ(report.checked, (std::vector<std::string>{"pacman", "X"}));
  // trashed names the archives themselves, extension included.
  EXPECT_EQ(report.trashed, (std::vector<std::string>{"pacman.zip", "X.ZIP"}));
  ASSERT_EQ(testing::LoggedLines(report.failures).size(), 1u);
  // bad.zip's single line starts with its name and says the archive is kept.
  EXPECT_EQ(testing::LoggedLines(report.failures)[0].rfind("bad.zip: ", 0), 0u);
  EXPECT_NE(testing::LoggedLines(report.failures)[0].find("the archive is kept"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "zips/bad.zip"));
  // Nothing of the damaged archive is left in its folder.
  EXPECT_FALSE(fs::exists(dir / "out/bad/big.bin"));
  EXPECT_EQ(dir.Read("out/pacman/sub/colour.7f"), "colour");
  EXPECT_EQ(dir.Read("out/X/x.bin"), "x");
  // The trashed archive keeps its name, upper case included.
  EXPECT_TRUE(fs::exists(dir / "data/Trash/files/X.ZIP"));
}

TEST_F(RomUnzipTest, OfTwoArchivesForOneFolderTheSecondIsKeptAndListed) {
  fs::create_directories(dir / "zips");
  MakeArchive("x.zip", {{"x.bin", "lower"}});
  MakeArchive("x.ZIP", {{"x.bin", "upper"}, {"y.bin", "only here"}});
  RomUnzipReport report = Unzip(true);
  // The listing puts x.ZIP first; it alone goes into x.
  EXPECT_EQ(report.checked, std::vector<std::string>{"x"});
  // Only the archive that was extracted goes to the trash; x.zip stays in zips.
  EXPECT_EQ(report.trashed, std::vector<std::string>{"x.ZIP"});
  ASSERT_EQ(testing::LoggedLines(report.failures).size(), 1u);
  EXPECT_EQ(testing::LoggedLines(report.failures)[0].rfind("x.zip: x.ZIP was already extracted into ", 0), 0u)
      << testing::LoggedLines(report.failures)[0];
  EXPECT_TRUE(fs::exists(dir / "zips/x.zip"));
  // x holds only x.ZIP's files: x.bin with "upper", and y.bin.
  EXPECT_EQ(testing::FilesUnder(dir / "out/x"),
            (std::map<std::string, std::string>{{"x.bin", "upper"}, {"y.bin", "only here"}}));
}

// A folder that cannot be made is named with the system's reason, in both
// languages; its archive stays, even with Delete when done.
TEST_F(RomUnzipTest, AFolderThatCannotBeMadeIsNamedWithTheSystemsReason) {
  fs::create_directories(dir / "zips");
  MakeArchive("pacman.zip", {{"pacman.6e", "rom"}});
  // A file of the user's stands where the folder pacman would be made.
  dir.Write("out/pacman", "a file of the user's where the folder would go");
  RomUnzipReport report = Unzip(true);
  const std::string folder = (dir / "out/pacman").string();
  // The English line ends with the system's words for EEXIST; the French line uses
  // SystemErrorWords for the same number.
  EXPECT_EQ(testing::LoggedLines(report.failures),
            std::vector<std::string>{"pacman.zip: cannot make the folder " + folder + ": File exists"});
  EXPECT_EQ(RomArchiveFailureLines(UiLanguage::French, report.failures),
            std::vector<std::string>{"pacman.zip: impossible de créer le dossier " + folder + " : " +
                                     SystemErrorWords(UiLanguage::French, EEXIST)});
  EXPECT_TRUE(report.trashed.empty());
  EXPECT_TRUE(fs::exists(dir / "zips/pacman.zip"));
  // The user's file keeps its bytes.
  EXPECT_EQ(dir.Read("out/pacman"), "a file of the user's where the folder would go");
}

// An archive that a full disk cannot take stays, even with Delete when done,
// and its line names the system's reason in the interface's language.
TEST_F(RomUnzipTest, AnArchiveAFullDiskCannotTakeStaysAndItsLineNamesTheSystemsReason) {
  fs::create_directories(dir / "zips");
  // 256 << 10 is 262144 bytes of 'p', four times the 64k disk mounted over dir/out.
  MakeArchive("pacman.zip", {{"pacman.6e", std::string(256 << 10, 'p')}});
  for (UiLanguage language : {UiLanguage::English, UiLanguage::French}) {
    const UiText texts = testing::BuiltInTexts(language);
    // This service is built with the language's texts. In both languages the line must hold the
    // unpacker's "Impossible d'écrire le fichier" with the path, followed by the system's reason
    // for ENOSPC in that language.
    UnzipService worded{dir.path(), progress, nullptr, &texts};
    testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
      // If the 64k disk cannot be made over dir/out, the lambda stops and the test fails.
      ASSERT_TRUE(mounts.NewDisk(dir / "out", "size=64k"));
      RomUnzipReport report = UnzipRomArchives({dir / "zips", dir / "out", true}, worded, progress);
      const std::vector<std::string> lines = RomArchiveFailureLines(language, report.failures);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].rfind("pacman.zip: ", 0), 0u) << lines[0];
      EXPECT_NE(lines[0].find("Impossible d'écrire le fichier " + (dir / "out/pacman/pacman.6e").string() + " (" +
                              SystemErrorWords(language, ENOSPC) + ")"),
                std::string::npos)
          << lines[0];
      // Even with delete when done, the archive stays.
      EXPECT_TRUE(report.trashed.empty());
      EXPECT_TRUE(fs::exists(dir / "zips/pacman.zip"));
    });
  }
}

TEST_F(RomUnzipTest, AnArchivePastTheOutputLimitIsKeptAndTheLimitNamed) {
  fs::create_directories(dir / "zips");
  // 4096 bytes against a limit of 1000, so this extraction passes the limit.
  MakeArchive("big.zip", {{"big.bin", std::string(4096, 'b')}});
  unzip.OutputLimit = 1000;  // the caller's own limit is lower than the task's, so it holds
  RomUnzipReport report = Unzip(true);
  ASSERT_EQ(testing::LoggedLines(report.failures).size(), 1u);
  // The limit is named from the service's own value, in bytes.
  EXPECT_NE(testing::LoggedLines(report.failures)[0].find("a rom archive may unpack to 1000 bytes at most"),
            std::string::npos)
      << testing::LoggedLines(report.failures)[0];
  EXPECT_TRUE(report.trashed.empty());
  EXPECT_TRUE(fs::exists(dir / "zips/big.zip"));
  // The run leaves the service's limit as the caller set it.
  EXPECT_EQ(unzip.OutputLimit, 1000u);
}

TEST_F(RomUnzipTest, TheLimitIsNamedFromTheErrorNumberNotFromTheText) {
  // A damaged entry whose name reads like the limit's error: its message holds "Erreur 21 ".
  fs::create_directories(dir / "zips");
  // 600 bytes of noise stay under the 1000-byte limit, so only the damage can stop this archive.
  const std::string noise = testing::NoiseBytes(600, 5);
  MakeArchive("bad.zip", {{"Erreur 21 .bin", noise}});
  testing::FlipMiddleByte(dir / "zips/bad.zip");
  unzip.OutputLimit = 1000;
  RomUnzipReport report = Unzip(true);
  ASSERT_EQ(testing::LoggedLines(report.failures).size(), 1u);
  // The entry's name appears in the line, yet the limit sentence does not.
  EXPECT_NE(testing::LoggedLines(report.failures)[0].find("Erreur 21 .bin"), std::string::npos)
      << testing::LoggedLines(report.failures)[0];
  EXPECT_EQ(testing::LoggedLines(report.failures)[0].find("may unpack to"), std::string::npos)
      << testing::LoggedLines(report.failures)[0];
  EXPECT_TRUE(fs::exists(dir / "zips/bad.zip"));
}

TEST_F(RomUnzipTest, AnArchiveUnpackedOverItsFolderKeepsTheOtherFilesInTheTrash) {
  // Source and destination are one folder: y.zip unpacks over the folder y beside it.
  fs::create_directories(dir / "zips");
  // a.bin and sub/b.bin differ from the user's files, same.bin matches, and own.txt exists only on
  // the user's side.
  MakeArchive("y.zip", {{"a.bin", "a from the archive"}, {"same.bin", "same"}, {"sub/b.bin", "b from the archive"}});
  dir.Write("zips/y/a.bin", "a the user had");
  dir.Write("zips/y/same.bin", "same");
  dir.Write("zips/y/sub/b.bin", "b the user had");
  dir.Write("zips/y/own.txt", "not in the archive");
  // Source and destination are both dir/zips.
  RomUnzipReport report = UnzipRomArchives({dir / "zips", dir / "zips", true}, unzip, progress);
  EXPECT_EQ(testing::LoggedLines(report.failures), std::vector<std::string>{});
  EXPECT_EQ(report.checked, std::vector<std::string>{"y"});
  EXPECT_EQ(report.trashed, std::vector<std::string>{"y.zip"});
  // keptInTrash lists, relative to the destination, only the user's files whose bytes differed and
  // were replaced.
  EXPECT_EQ(report.keptInTrash, (std::vector<std::string>{"y/a.bin", "y/sub/b.bin"}));
  EXPECT_EQ(testing::FilesUnder(dir / "zips/y"),
            (std::map<std::string, std::string>{{"a.bin", "a from the archive"},
                                                {"same.bin", "same"},
                                                {"sub/b.bin", "b from the archive"},
                                                {"own.txt", "not in the archive"}}));
  // In the trash the old files go by their bare names, a.bin and b.bin.
  auto trashed = testing::FilesUnder(Trash());
  EXPECT_EQ(trashed["a.bin"], "a the user had");
  EXPECT_EQ(trashed["b.bin"], "b the user had");
  EXPECT_EQ(trashed.count("same.bin"), 0u) << "the same bytes are left alone";
  // The checked archive joins them in the trash.
  EXPECT_EQ(trashed.count("y.zip"), 1u);
}

TEST_F(RomUnzipTest, AnOldFileThatCannotBeKeptFailsTheArchiveWhichStays) {
  fs::create_directories(dir / "zips");
  MakeArchive("y.zip", {{"a.bin", "a from the archive"}});
  dir.Write("out/y/a.bin", "a the user had");
  // The trash cannot be made: a file stands where its folder would be.
  fs::create_directories(dir / "data");
  // A file named Trash stands where the trash folder would be made.
  dir.Write("data/Trash", "not a folder");
  RomUnzipReport report = Unzip(true);
  EXPECT_TRUE(report.checked.empty());
  EXPECT_TRUE(report.trashed.empty());
  ASSERT_EQ(testing::LoggedLines(report.failures).size(), 1u);
  // The unpacker's "Erreur 12 - " leads the words, and the line must mention the trash.
  EXPECT_EQ(testing::LoggedLines(report.failures)[0].rfind("y.zip: it did not extract; Erreur 12 - ", 0), 0u)
      << testing::LoggedLines(report.failures)[0];
  EXPECT_NE(testing::LoggedLines(report.failures)[0].find("trash"), std::string::npos)
      << testing::LoggedLines(report.failures)[0];
  // The user's a.bin keeps its bytes, and nothing is counted as checked.
  EXPECT_EQ(dir.Read("out/y/a.bin"), "a the user had");
  EXPECT_TRUE(fs::exists(dir / "zips/y.zip"));
}

TEST_F(RomUnzipTest, AnArchiveWhoseEntriesShareANameIsKept) {
  // The writer itself stores both (only Plico refuses them): one would overwrite the other.
  dir.Write("a/x.bin", "first");
  dir.Write("b/x.bin", "second");
  fs::create_directories(dir / "zips");
  zip::ZipWriter writer;
  // kBareName stores each file under its bare name, giving two entries named x.bin.
  writer.FileAdd((dir / "a/x.bin").string(), zip::kBareName);
  writer.FileAdd((dir / "b/x.bin").string(), zip::kBareName);
  ASSERT_TRUE(writer.WriteZip((dir / "zips/twice.zip").string(), true));
  RomUnzipReport report = Unzip(true);
  EXPECT_TRUE(report.trashed.empty());
  // The line names the collision and what the first entry left in dir/out/twice.
  EXPECT_EQ(testing::LoggedLines(report.failures),
            std::vector<std::string>{"twice.zip: two entries are extracted as x.bin, so one is lost; the archive is "
                                     "kept; what it extracted stays in " +
                                     (dir / "out/twice").string() + ": x.bin"});
  EXPECT_TRUE(fs::exists(dir / "zips/twice.zip"));
}

// A folder the run made for an archive it could not extract goes when it is
// still empty; one that stood there before, or that holds anything, stays.
TEST_F(RomUnzipTest, AFolderMadeForAnArchiveThatFailedGoesWhenEmpty) {
  fs::create_directories(dir / "zips");
  // Two files that are not archives: the run will make the folder for one, and the user already
  // has the folder for the other.
  dir.Write("zips/bad.zip", "not an archive");
  dir.Write("zips/had.zip", "not an archive either");
  fs::create_directories(dir / "out/had");  // the user's own, empty
  // Two entries on one file: it fails once the file was written.
  zip::ZipWriter twice;
  // dir.Write returns the written file's path, handed straight to FileAdd.
  twice.FileAdd(dir.Write("a/x.bin", "first").string(), zip::kBareName);
  twice.FileAdd(dir.Write("b/x.bin", "second").string(), zip::kBareName);
  ASSERT_TRUE(twice.WriteZip((dir / "zips/twice.zip").string(), true));
  MakeArchive("fine.zip", {{"a.bin", "a"}});
  // An archive with no entries at all.
  ASSERT_TRUE(zip::ZipWriter().WriteZip((dir / "zips/empty.zip").string(), true));
  RomUnzipReport report = Unzip(true);
  // Of the five archives only empty and fine check out; bad, had and twice give the three failure
  // lines.
  EXPECT_EQ(report.checked, (std::vector<std::string>{"empty", "fine"}));
  ASSERT_EQ(testing::LoggedLines(report.failures).size(), 3u);
  // symlink_status, so not even a link may stand at out/bad.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "out/bad"))) << "made for bad.zip, and empty";
  // The user's own empty folder stays although its archive failed.
  EXPECT_TRUE(fs::is_directory(dir / "out/had"));
  EXPECT_TRUE(fs::exists(dir / "out/twice/x.bin")) << "made, but not empty";
  EXPECT_TRUE(fs::is_directory(dir / "out/empty")) << "an archive of nothing gives an empty folder";
  EXPECT_EQ(dir.Read("out/fine/a.bin"), "a");
  EXPECT_TRUE(fs::exists(dir / "zips/bad.zip"));
}

// An archive that fails after some of its entries were extracted keeps them in
// its folder, and its line says so and names them, in either language; one
// that extracted nothing says only that it did not extract, and its folder goes.
TEST(RomUnzipMidway, TheLineNamesWhatTheFailedArchiveLeft) {
  using Files = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::vector<testing::CraftedEntry> entries;
    std::string englishStart, frenchStart;  // the line up to the reader's own words
    std::string englishEnd, frenchEnd;      // "<folder>" stands for the archive's folder
    // The files expected in dir/out/evil afterwards; an empty map means the folder must be gone.
    Files left;
  } cases[] = {
      {"a good entry, then one climbing out of the folder",
       {{.name = "ok.bin", .data = "good"}, {.name = "../x", .data = "out"}, {.name = "sub/late.bin", .data = "late"}},
       "evil.zip: it did not extract whole; ",
       "evil.zip: elle n'a pas pu être extraite en entier ; ",
       "; the archive is kept; what it extracted stays in <folder>: ok.bin, sub/late.bin",
       " ; l'archive est gardée ; ce qu'elle a extrait reste dans <folder> : ok.bin, sub/late.bin",
       {{"ok.bin", "good"}, {"sub/late.bin", "late"}}},
      {"only an entry climbing out",
       {{.name = "../x", .data = "out"}},
       "evil.zip: it did not extract; ",
       "evil.zip: elle n'a pas pu être extraite ; ",
       "; the archive is kept",
       " ; l'archive est gardée",
       {}},
      {"two entries on one file",
       {{.name = "x.bin", .data = "first"}, {.name = "x.bin", .data = "second"}},
       "evil.zip: two entries are extracted as x.bin, so one is lost",
       "evil.zip: deux entrées sont extraites sous le nom x.bin",
       "; the archive is kept; what it extracted stays in <folder>: x.bin",
       " ; l'archive est gardée ; ce qu'elle a extrait reste dans <folder> : x.bin",
       {{"x.bin", "first"}}},
  };
  // Each case has its own scratch folder and trash, so nothing carries over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::ScopedTrash trash(dir / "data");
    fs::create_directories(dir / "out");
    testing::CraftedZip zip;
    zip.entries = c.entries;
    // The crafted archive is the only one in dir/zips.
    dir.Write("zips/evil.zip", zip.Build());
    Progress progress;
    UnzipService unzip(dir.path(), progress, nullptr);
    RomUnzipReport report = UnzipRomArchives({dir / "zips", dir / "out", true}, unzip, progress);
    EXPECT_TRUE(report.trashed.empty());
    EXPECT_EQ(report.keptInTrash, std::vector<std::string>{}) << "nothing of the run's own goes to the trash";
    EXPECT_TRUE(fs::exists(dir / "zips/evil.zip"));
    // The entry "../x" must land neither in out beside the folder nor in the scratch root.
    EXPECT_FALSE(fs::exists(dir / "out/x"));
    EXPECT_FALSE(fs::exists(dir / "x"));
    // The folder stays exactly when something was extracted into it.
    EXPECT_EQ(fs::exists(dir / "out/evil"), !c.left.empty()) << "a folder made for nothing goes";
    EXPECT_EQ(testing::FilesUnder(dir / "out/evil"), c.left);
    const std::string folder = (dir / "out/evil").string();
    const auto withFolder = [&folder](std::string text) {
      // 8 is the length of "<folder>", which is replaced by the folder's full path.
      if (const size_t at = text.find("<folder>"); at != std::string::npos) text.replace(at, 8, folder);
      return text;
    };
    const std::vector<std::string> english = RomArchiveFailureLines(UiLanguage::English, report.failures);
    const std::vector<std::string> french = RomArchiveFailureLines(UiLanguage::French, report.failures);
    ASSERT_EQ(english.size(), 1u);
    ASSERT_EQ(french.size(), 1u);
    // Each line is checked only at its two ends, because its middle holds the reader's own words.
    for (const auto& [line, start, end] : {std::tuple{english[0], c.englishStart, withFolder(c.englishEnd)},
                                           std::tuple{french[0], c.frenchStart, withFolder(c.frenchEnd)}}) {
      EXPECT_TRUE(line.starts_with(start)) << line;
      EXPECT_TRUE(line.ends_with(end)) << line << "\nshould end with\n" << end;
    }
  }
}

// The same for the archive a cancel stopped: its folder goes while empty.
TEST_F(RomUnzipTest, ACancelDuringAnArchiveLeavesNoEmptyFolderOfIt) {
  fs::create_directories(dir / "zips");
  // 4 << 20 is 4194304 bytes of noise, so the extraction yields at least the three times checked
  // below.
  MakeArchive("big.zip", {{"big.bin", testing::NoiseBytes(4 << 20, 9)}});
  std::string underWay;
  int turns = 0;
  // The hook runs at every yield (interval 0); on its third turn while big is under way, it asks
  // to cancel.
  progress.SetYieldHook(
      [&] {
        if (underWay == "big" && ++turns == 3) progress.CancelRequested = true;  // inside the extraction
      },
      std::chrono::milliseconds(0));
  RomUnzipReport report = UnzipRomArchives({dir / "zips", dir / "out", true}, unzip, progress,
                                           [&](const std::string& name) { underWay = name; });
  EXPECT_TRUE(report.cancelled);
  EXPECT_GE(turns, 3);
  // The folder made for big is gone, so out is empty.
  EXPECT_TRUE(fs::is_empty(dir / "out"));
  EXPECT_TRUE(fs::exists(dir / "zips/big.zip"));
}

TEST_F(RomUnzipTest, WithoutDeleteNothingIsTrashedAndACancelStopsBeforeTheDeletePass) {
  fs::create_directories(dir / "zips");
  MakeArchive("a.zip", {{"a.bin", "a"}});
  MakeArchive("b.zip", {{"b.bin", "b"}});
  // Without delete when done, both archives check out and neither is trashed.
  RomUnzipReport kept = Unzip(false);
  EXPECT_EQ(kept.checked.size(), 2u);
  EXPECT_TRUE(kept.trashed.empty());
  int calls = 0;
  RomUnzipReport cancelled =
      UnzipRomArchives({dir / "zips", dir / "out", true}, unzip, progress, [&](const std::string&) {
        if (++calls == 2) progress.CancelRequested = true;
      });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_TRUE(cancelled.trashed.empty());
  EXPECT_TRUE(fs::exists(dir / "zips/a.zip"));
  EXPECT_TRUE(fs::exists(dir / "zips/b.zip"));
}

}  // namespace
}  // namespace zentrova
