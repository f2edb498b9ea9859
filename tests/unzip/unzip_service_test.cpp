/*
 * Tests the unzip service that extracts a whole archive or one entry into a folder, through
 * archives built byte by byte with CraftedZip. The fixture gives each test a service rooted at
 * `dir/program`, a three-entry archive and a trash under `dir/data` that receives what an
 * extraction replaces. Each call's outcome comes back as an UnzipResult, while the reader's French
 * messages are left in the service's ReaderErrors, where a later call replaces them. The tests
 * also cover the output limit, the progress view a shown call creates, the session's listing
 * functions and ScopedOutputLimit.
 */
#include "unzip/unzip_service.h"

#include "common/error_reporter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/built_in_texts.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "texts/ui_text.h"
#include "zip/crafted_zip.h"
#include "zip/zip_test_support.h"

namespace zentrova {
namespace {

using testing::CraftedZip;
using testing::TempDir;
using testing::TreeUnder;

// Appends every status and percent to vectors the test owns, so they can be read after the view
// handed to the service as a unique_ptr is gone.
struct RecordingView : UnzipView {
  std::vector<std::string>* statuses;
  std::vector<int>* percents;
  RecordingView(std::vector<std::string>* s, std::vector<int>* p) : statuses(s), percents(p) {}
  void ShowStatus(std::string_view text) override { statuses->emplace_back(text); }
  void ShowProgress(int percent) override { percents->push_back(percent); }
};

class UnzipServiceTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so `dir` and `progress` exist before the service uses
  // them here; the program folder itself is made in the body.
  UnzipServiceTest() : service((dir / "program").string(), progress, nullptr) {
    std::filesystem::create_directories(dir / "program");
    CraftedZip zip;
    // The name mame.png is at the root and under snap, so a single-entry lookup that matches the
    // whole name can be told apart from one that matches only the end.
    zip.entries.push_back({.name = "mame.png", .data = "root png"});
    zip.entries.push_back({.name = "snap/mame.png", .data = "snap png"});
    zip.entries.push_back({.name = "snap/pacman.png", .data = "pacman"});
    archive = dir.Write("art.zip", zip.Build()).string();
  }

  TempDir dir;
  testing::ScopedTrash trash{dir / "data"};  // what an extraction writes over goes here
  Progress progress;
  UnzipService service;
  std::string archive;
};

TEST_F(UnzipServiceTest, UnzipArchiveKeepsFoldersAndReplacesFiles) {
  dir.Write("out/snap/pacman.png", "old");
  // The destination ends with a slash, yet DestinationFolder is expected without it.
  UnzipResult result = service.UnzipArchive(archive, (dir / "out").string() + "/", true);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.failedEntries.empty());
  EXPECT_EQ(service.DestinationFolder, (dir / "out").string());
  EXPECT_EQ(TreeUnder(dir / "out"), (std::vector<std::string>{"mame.png", "snap", "snap/mame.png", "snap/pacman.png"}));
  EXPECT_EQ(dir.Read("out/snap/pacman.png"), "pacman");
  // The pre-existing "old" file was overwritten: its path relative to the destination is listed,
  // and its content is found in the trash under its bare file name.
  EXPECT_EQ(result.keptInTrash, std::vector<std::string>{"snap/pacman.png"});
  EXPECT_EQ(dir.Read("data/Trash/files/pacman.png"), "old");
  EXPECT_EQ(service.ReaderErrors, "");
}

// A file that already stands with mode 0600 must keep it when replaced, both through a whole
// extraction and through a single entry.
TEST_F(UnzipServiceTest, AReplacedPrivateFileStaysPrivate) {
  ::chmod(dir.Write("out/snap/pacman.png", "old").c_str(), 0600);
  ::chmod(dir.Write("one/mame.png", "old").c_str(), 0600);
  EXPECT_TRUE(service.UnzipArchive(archive, (dir / "out").string(), true).ok);
  EXPECT_TRUE(service.UnzipArchiveFile(archive, "mame.png", (dir / "one").string(), true).ok);
  for (const char* file : {"out/snap/pacman.png", "one/mame.png"}) {
    struct stat st {};
    ASSERT_EQ(::stat((dir / file).c_str(), &st), 0);
    // The mask 07777 keeps the permission bits and drops the file-type bits of st_mode.
    EXPECT_EQ(st.st_mode & 07777, 0600u) << file;
  }
  EXPECT_EQ(dir.Read("one/mame.png"), "root png");
}

// An empty destination puts the tree under the folder the service was built with, here
// dir/program.
TEST_F(UnzipServiceTest, AnEmptyDestinationMeansTheProgramFolder) {
  EXPECT_TRUE(service.UnzipArchive(archive, "", true).ok);
  EXPECT_EQ(dir.Read("program/snap/mame.png"), "snap png");
}

TEST_F(UnzipServiceTest, UnzipArchiveFileMatchesTheWholeNameIgnoringCaseAndDropsItsFolder) {
  EXPECT_TRUE(service.UnzipArchiveFile(archive, "MAME.PNG", (dir / "one").string(), true).ok);
  EXPECT_EQ(TreeUnder(dir / "one"), std::vector<std::string>{"mame.png"});
  EXPECT_EQ(dir.Read("one/mame.png"), "root png");

  // A backslash in the requested name matches the archive's forward slash, and the entry lands
  // flat in the destination without its snap folder.
  EXPECT_TRUE(service.UnzipArchiveFile(archive, "SNAP\\Mame.png", (dir / "two").string(), true).ok);
  EXPECT_EQ(TreeUnder(dir / "two"), std::vector<std::string>{"mame.png"});
  EXPECT_EQ(dir.Read("two/mame.png"), "snap png");

  EXPECT_TRUE(service.UnzipArchiveFile(archive, "snap/pacman.png", (dir / "three").string(), true).ok);
  EXPECT_EQ(dir.Read("three/pacman.png"), "pacman");
}

TEST_F(UnzipServiceTest, ANameNoEntryHasGivesFalseAndSaysWhy) {
  // "pacman.png" is only the end of the entry "snap/pacman.png", so nothing matches.
  UnzipResult result = service.UnzipArchiveFile(archive, "pacman.png", (dir / "none").string(), true);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(std::filesystem::exists(dir / "none/pacman.png"));
  // rfind with position 0 is a prefix test: the message must start with error 19.
  EXPECT_EQ(service.ReaderErrors.rfind("Erreur 19 - ", 0), 0u) << service.ReaderErrors;
}

TEST_F(UnzipServiceTest, AMissingArchiveIsReportedOnceAndTheErrorIsClearedByTheNextCall) {
  std::string missing = (dir / "missing.zip").string();
  // Error 10 names the missing archive.
  EXPECT_FALSE(service.UnzipArchive(missing, (dir / "out").string(), true).ok);
  EXPECT_EQ(service.ReaderErrors, "Erreur 10 - Le fichier " + missing + " n'existe pas");
  // A second failing call on the same archive leaves one message, not two joined.
  EXPECT_FALSE(service.UnzipArchiveFile(missing, "x", (dir / "out").string(), true).ok);
  EXPECT_EQ(service.ReaderErrors, "Erreur 10 - Le fichier " + missing + " n'existe pas");
  // The next call that works empties ReaderErrors.
  EXPECT_TRUE(service.UnzipArchive(archive, (dir / "out").string(), true).ok);
  EXPECT_EQ(service.ReaderErrors, "");
}

TEST_F(UnzipServiceTest, FailedEntriesMakeTheResultFalseAndAreNamed) {
  CraftedZip zip;
  // A wrong CRC on the first entry and a name climbing out of the destination on the second; the
  // third is sound.
  zip.entries.push_back({.name = "bad.txt", .data = "bad", .crc = 5});
  zip.entries.push_back({.name = "../evil.txt", .data = "evil"});
  zip.entries.push_back({.name = "good.txt", .data = "good"});
  std::string damaged = dir.Write("damaged.zip", zip.Build()).string();
  UnzipResult result = service.UnzipArchive(damaged, (dir / "out").string(), true);
  EXPECT_FALSE(result.ok);
  // Failed entries are named with backslashes, and their messages join with a newline in archive
  // order.
  EXPECT_EQ(result.failedEntries, (std::vector<std::string>{"bad.txt", "..\\evil.txt"}));
  EXPECT_EQ(service.ReaderErrors, "Erreur 5 - Erreur de checksum dans " + (dir / "out/bad.txt").string() +
                                      "\nErreur 9 - Nom de fichier refusé : ..\\evil.txt");
  // The sound entry is still written, and nothing lands above the destination.
  EXPECT_EQ(TreeUnder(dir / "out"), std::vector<std::string>{"good.txt"});
  EXPECT_FALSE(std::filesystem::exists(dir / "evil.txt"));
}

// The reader's message stays French; why the file layer could not replace what
// stands at an entry's name is worded in the interface's language.
TEST_F(UnzipServiceTest, WhyAnEntryCannotReplaceWhatStandsThereIsInTheInterfacesLanguage) {
  // A non-empty folder stands at the path of the archive's snap/pacman.png.
  std::filesystem::create_directories(dir / "out/snap/pacman.png/inside");
  const std::string target = (dir / "out/snap/pacman.png").string();
  const struct {
    UiLanguage language;
    std::string reason;
  } cases[] = {
      {UiLanguage::English, "cannot replace pacman.png: a folder stands there"},
      {UiLanguage::French, "impossible de remplacer pacman.png : un dossier s'y trouve"},
  };
  for (const auto& c : cases) {
    const UiText texts = testing::BuiltInTexts(c.language);
    // The fourth argument gives the service the interface texts that word only the reason in
    // brackets.
    UnzipService worded((dir / "program").string(), progress, nullptr, &texts);
    UnzipResult result = worded.UnzipArchive(archive, (dir / "out").string(), true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failedEntries, std::vector<std::string>{"snap\\pacman.png"});
    EXPECT_EQ(worded.ReaderErrors, "Erreur 12 - Ne peut pas remplacer le fichier " + target + " (" + c.reason +
                                       ") : l'entrée n'est pas extraite");
    // The folder and its content are left where they were.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "out/snap/pacman.png/inside"));
  }
}

// Two entries of one archive that cannot both stand, a file where another
// entry needs a folder in either order, are the archive's fault, never the
// disk's; nothing of the destination goes to the trash for it.
TEST_F(UnzipServiceTest, EntriesThatClashWithOneAnotherAreTheArchivesFault) {
  using Entry = testing::CraftedEntry;
  const struct {
    const char* what;
    std::vector<Entry> entries;
    std::string clashing;  // the entry refused, as listed
  } cases[] = {
      {"a file, then a file below it", {{.name = "a", .data = "file"}, {.name = "a/b", .data = "below"}}, "a\\b"},
      {"a file below, then the file", {{.name = "a/b", .data = "below"}, {.name = "a", .data = "file"}}, "a"},
      {"deeper down", {{.name = "x/a", .data = "file"}, {.name = "x/a/b/c", .data = "below"}}, "x\\a\\b\\c"},
      {"a folder entry, then a file of its name", {{.name = "a/", .data = ""}, {.name = "a", .data = "file"}}, "a"},
  };
  for (const auto& c : cases) {
    CraftedZip zip;
    zip.entries = c.entries;
    const std::string clash = dir.Write("clash.zip", zip.Build()).string();
    // Each case starts from no destination, so a clash can only come from the archive's own
    // entries.
    std::filesystem::remove_all(dir / "out");
    UnzipResult result = service.UnzipArchive(clash, (dir / "out").string(), true);
    EXPECT_FALSE(result.ok) << c.what;
    // The failure is put on the archive, not on the destination.
    EXPECT_FALSE(result.destinationFailed) << c.what << ": " << service.ReaderErrors;
    EXPECT_EQ(result.errorNumbers, std::vector<int>{zip::kErrEntriesClash}) << c.what << ": " << service.ReaderErrors;
    EXPECT_EQ(result.failedEntries, std::vector<std::string>{c.clashing}) << c.what;
    // Not even the trash's files folder is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "data/Trash/files")) << c.what;
  }
}

// A caller that sets no limit still gets one; one that does gets its own, and
// the error names it either way.
TEST_F(UnzipServiceTest, EveryCallHasAnOutputLimitThatItsErrorNames) {
  CraftedZip zip;
  // The entry declares 5 GiB (5 shifted left by 30) while holding four bytes; zip64 carries the
  // declared size.
  zip.entries.push_back({.name = "huge.bin", .data = "tiny", .zip64 = true, .declaredSize = uint64_t{5} << 30});
  zip.entries.push_back({.name = "small.bin", .data = std::string(3000, 's')});
  zip.zip64End = true;
  std::string huge = dir.Write("huge.zip", zip.Build()).string();
  CraftedZip small;
  small.entries.push_back(zip.entries[1]);
  std::string sizes = dir.Write("sizes.zip", small.Build()).string();
  struct Case {
    // For the message's number each entry's size is summed: the whole huge.zip goes over the
    // default 4096 Mo limit, while extracting small.bin alone stays under it.
    uint64_t limit;  // 0: the service's own
    std::string archive;
    bool whole;  // UnzipArchive, else UnzipArchiveFile of small.bin
    const char* says;
  } cases[] = {{0, huge, true, "donnerait 5120,1 Mo, plus que la limite de 4096 Mo"},
               {0, huge, false, ""},
               {2000, sizes, true, "donnerait 3000 octets, plus que la limite de 2000 octets"},
               {2000, sizes, false, "donnerait 3000 octets, plus que la limite de 2000 octets"},
               {uint64_t{1} << 20, sizes, true, ""}};
  for (const auto& c : cases) {
    UnzipService fresh((dir / "program").string(), progress, nullptr);
    // A zero limit leaves the service's default in place.
    if (c.limit != 0) fresh.OutputLimit = c.limit;
    std::filesystem::remove_all(dir / "out");
    UnzipResult result = c.whole ? fresh.UnzipArchive(c.archive, (dir / "out").string(), true)
                                 : fresh.UnzipArchiveFile(c.archive, "small.bin", (dir / "out").string(), true);
    std::string what = c.archive + (c.whole ? " whole" : " one entry");
    // An empty expected message means the call must succeed.
    if (*c.says == '\0') {
      EXPECT_TRUE(result.ok) << what << ": " << fresh.ReaderErrors;
      EXPECT_EQ(TreeUnder(dir / "out"), std::vector<std::string>{"small.bin"}) << what;
    } else {
      EXPECT_FALSE(result.ok) << what;
      EXPECT_EQ(fresh.ReaderErrors, "Erreur 21 - Le fichier " + c.archive + " " + c.says) << what;
      // When the limit is passed, nothing of the archive is written.
      EXPECT_EQ(TreeUnder(dir / "out"), std::vector<std::string>{}) << what;
    }
  }
}

TEST_F(UnzipServiceTest, DamagedArchivesAreResultsAndNeverReachTheErrorStop) {
  bool stopped = false;
  // The callback records whether the reporter reached its stop; it must never run for these
  // archives.
  ErrorReporter reporter(dir / "log.txt", [&](const std::filesystem::path&) { stopped = true; });
  UnzipService reported((dir / "program").string(), progress, &reporter);
  CraftedZip bad;
  bad.entries.push_back({.name = "x.txt", .data = "x", .crc = 1});
  // Three kinds of damage: bytes that are no zip, a zip cut to its first 40 bytes, and a wrong
  // CRC.
  std::vector<std::string> archives = {dir.Write("text.zip", "not a zip at all").string(),
                                       dir.Write("cut.zip", bad.Build().substr(0, 40)).string(),
                                       dir.Write("crc.zip", bad.Build()).string()};
  // Three rounds check that repeated failures still reach neither the reporter nor its log.
  for (int round = 0; round < 3; ++round) {
    for (const auto& a : archives) {
      EXPECT_FALSE(reported.UnzipArchive(a, (dir / "out").string(), true).ok);
      EXPECT_FALSE(reported.ReaderErrors.empty());
    }
  }
  EXPECT_EQ(reporter.ErrorCount(), 0);
  EXPECT_FALSE(stopped);
  EXPECT_FALSE(std::filesystem::exists(dir / "log.txt"));
}

TEST_F(UnzipServiceTest, AShownCallReportsToTheWindowAndAHiddenOneDoesNot) {
  std::vector<std::string> statuses;
  std::vector<int> percents;
  int made = 0;
  service.SetViewFactory([&] {
    ++made;
    return std::make_unique<RecordingView>(&statuses, &percents);
  });
  // The third argument true hides the call, so the factory is not called.
  EXPECT_TRUE(service.UnzipArchive(archive, (dir / "hidden").string(), true).ok);
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(service.UnzipArchive(archive, (dir / "shown").string(), false).ok);
  // A shown call creates one view.
  EXPECT_EQ(made, 1);
  // Each extracted entry is shown under its name as stored, with forward slashes.
  EXPECT_EQ(statuses,
            (std::vector<std::string>{"", "Ouverture du Zip", "Zip ouvert", "Début d'extraction",
                                      "Extraction ...\\mame.png", "Extraction ...\\snap/mame.png",
                                      "Extraction ...\\snap/pacman.png", "Extraction terminée", "Zip fermé"}));
  // After each of the three entries the percent is 1/3, 2/3 and 3/3 of them, rounded: 33, 67, 100.
  EXPECT_EQ(percents, (std::vector<int>{0, 0, 33, 67, 100, 100}));
}

TEST_F(UnzipServiceTest, TheUnusedWindowFunctionsListMatchAndDescribe) {
  service.ArchivePath = archive;
  service.DestinationFolder = (dir / "ext").string();
  service.EntryName = "MAME.png";
  // The session reads the archive, the destination and the entry name from the fields set on the
  // service just above, and is given no view.
  UnzipSession session(service, nullptr);
  session.ListEntries();
  EXPECT_EQ(service.ZipEntryNames, (std::vector<std::string>{"mame.png", "snap\\mame.png", "snap\\pacman.png"}));
  // Two stored names end with mame.png, ignoring case, and a single mame.png ends up in the
  // destination.
  EXPECT_EQ(session.ExtractEndingWith(), 2);
  EXPECT_EQ(TreeUnder(dir / "ext"), std::vector<std::string>{"mame.png"});
  service.EntryName = ".gif";
  // No stored name ends with .gif, which gives -1.
  EXPECT_EQ(session.ExtractEndingWith(), -1);
  std::string listing = session.ReadContents();
  EXPECT_EQ(
      listing.substr(0, listing.find("\r\n")),
      "mame.png|15/06/2025 10:30:08|" + std::to_string(session.reader().FileCompressedSize(1)) +
          " octets (compressé)|8 octets (décompressé)| Taux = " + [&] {
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.2f", 8.0 / session.reader().FileCompressedSize(1));
            return std::string(ratio);
          }());
  // One line per entry, each ended by a line break.
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 3);
}

TEST(ScopedOutputLimitTest, ACallerSetsItsLimitUnlessALowerOneWasSetAndPutsThePreviousBack) {
  struct Case {
    uint64_t before;
    uint64_t during;
  } cases[] = {
      {zip::kDefaultOutputLimit, kRomArchiveOutputLimit},  // the service's default is no one's choice
      {0, kRomArchiveOutputLimit},
      {1000, 1000},
      {kRomArchiveOutputLimit * 2, kRomArchiveOutputLimit},
  };
  Progress progress;
  UnzipService unzip{".", progress, nullptr};
  for (const Case& c : cases) {
    unzip.OutputLimit = c.before;
    {
      // The rom limit replaces the current one when it was zero, the default or higher, keeps a
      // lower one like 1000, and the end of the scope puts the earlier value back.
      const ScopedOutputLimit limit(unzip, kRomArchiveOutputLimit);
      EXPECT_EQ(unzip.OutputLimit, c.during) << c.before;
    }
    EXPECT_EQ(unzip.OutputLimit, c.before);
  }
}

}  // namespace
}  // namespace zentrova
