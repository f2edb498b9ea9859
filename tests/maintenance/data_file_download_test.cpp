/*
 * Runs the data-file download step end to end against the fixture's local server.
 * RunDataFileDownloads takes rows of tick and address, fetches each ticked address into Downloads
 * and unpacks archives into DataFiles. It returns a result that DownloadReportText turns into
 * report lines in the language of the texts it is given. DownloadRunTest sets up the server's
 * answers and an old History.dat, builds rows with Rows and runs them with Run. Run can watch each
 * stage's text, so a test can cancel or lock a file at a chosen moment. Free tests cover naming
 * the saved file from an address, finding the mameinfo program and wording refusals.
 */
#include "maintenance/data_file_download.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>

#include "download_fixture.h"
#include "maintenance/download_report_text.h"
#include "support/inode_flags.h"
#include "support/own_mounts.h"
#include "texts/platform_failure_text.h"
#include "zip/zip_test_support.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DownloadRunTest : public ::testing::Test, public testing::DownloadFixture {
 protected:
  // History.dat is written with a capital H so the lowercase history.dat from the archive has to
  // replace it whatever its case.
  void SetUp() override {
    server.Respond("/history.zip", 200, testing::ZipOf({{"history.dat", "$info=pacman\r\n"}}));
    server.Respond("/dir/catver.zip", 200, testing::ZipOf({{"Catver.ini", "[Category]\r\n"}}));
    dir.Write("DataFiles/History.dat", "the old history");
  }
  // Rows 0..10, the given ones ticked with their addresses.
  std::vector<DownloadRow> Rows(std::initializer_list<std::pair<int, std::string>> ticked) {
    // Eleven unticked rows with empty addresses; only the listed indexes are ticked.
    std::vector<DownloadRow> rows(11);
    for (const auto& [row, address] : ticked) rows[row] = {true, address};
    return rows;
  }
  // The run, its report in English, and the texts of its stages.
  struct Ran {
    DownloadRunResult result;
    std::string report;
  };
  // The one-second default stall timeout lets the stalling server's case fail quickly; the cancel
  // test passes 30 s to rule the timeout out.
  Ran Run(const std::vector<DownloadRow>& rows, const std::function<void(const std::string&)>& showText = {},
          std::chrono::seconds stallTimeout = 1s) {
    DownloadRunSetup setup{dir.path(), 5s, stallTimeout};
    shell->progress.Begin(10);
    // Stage texts go through DownloadStageText, so a callback compares against exact strings such
    // as "Downloading catver.zip".
    auto showStage = [&](DownloadStage stage, const std::string& name) {
      if (showText) showText(DownloadStageText(shell->texts, stage, name));
    };
    // Failures are recorded through shell->errors, which the Log and LastLogLine checks read.
    Ran ran{RunDataFileDownloads(rows, setup, shell->unzip, &shell->errors, showStage), {}};
    // The report takes shell->texts' language, English unless a test has loaded another.
    ran.report = DownloadReportText(shell->texts, ran.result);
    return ran;
  }
};

TEST_F(DownloadRunTest, TickedArchiveIsUnpackedIntoDataFiles) {
  // The spaces around the address are trimmed before the download.
  auto [result, report] = Run(Rows({{0, "  " + server.Url("/history.zip") + " "}}));
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(report, "Downloading history.zip = Ok\r\n");
  EXPECT_TRUE(fs::exists(dir / "Downloads/history.zip"));
  EXPECT_EQ(dir.Read("DataFiles/History.dat"), "$info=pacman\r\n") << "replaces the file whatever its case";
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir / "DataFiles")) names.push_back(e.path().filename().string());
  // The archive's history.dat replaced History.dat rather than landing beside it, so DataFiles
  // holds one file.
  EXPECT_EQ(names, std::vector<std::string>{"History.dat"});
  EXPECT_FALSE(fs::exists(dir / "Downloads/.unpacking")) << "the staging folder is gone";
}

// The report says that nothing was ticked only when nothing was, and names the
// ticked rows whose box holds no address, in both languages.
TEST_F(DownloadRunTest, ReportNamesTickedRowsWithoutAddress) {
  UiText french;
  french.language = UiLanguage::French;
  // A second text set in French, loaded from the test folder, so one result can be worded in both
  // languages.
  french.LoadLanguage(dir.path(), shell->settings, nullptr);
  const std::string history = server.Url("/history.zip");
  struct Case {
    std::vector<std::pair<int, std::string>> ticked;
    std::vector<int> withoutAddress;
    std::string english, french;
  } cases[] = {
      {{},
       {},
       "Nothing to download: no data file was ticked.",
       "Rien à télécharger : aucun fichier de données n'est coché."},
      {{{0, ""}, {1, "  "}, {7, ""}},
       {0, 1, 7},
       "These ticked data files have no address in their box, so nothing was downloaded for them: History, "
       "Catver, Cheat.\r\n",
       "Ces fichiers de données cochés n'ont pas d'adresse dans leur case, rien n'a donc été "
       "téléchargé pour eux : History, Catver, Cheat.\r\n"},
      {{{0, history}, {6, ""}, {8, "/x/"}},
       {6},
       "Downloading history.zip = Ok\r\nDownloading /x/ = ERROR (the address names no plain file)\r\n"
       "This ticked data file has no address in its box, so nothing was downloaded for it: MameInfo.\r\n",
       "Téléchargement de history.zip = Ok\r\nTéléchargement de /x/ = ERREUR (l'adresse ne "
       "désigne aucun fichier)\r\nCe fichier de données coché n'a pas d'adresse dans sa case, rien n'a "
       "donc été téléchargé pour lui : MameInfo.\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<DownloadRow> rows = Rows({});
    // Row 3 has an address but no tick, so it is never downloaded or reported in any case.
    rows[3].address = history;  // an address without its tick is not a choice
    for (const auto& [row, address] : c.ticked) rows[row] = {true, address};
    auto [result, report] = Run(rows);
    // nothingTicked is false whenever a row is ticked, even when no ticked row has an address.
    EXPECT_EQ(result.nothingTicked, c.ticked.empty());
    EXPECT_EQ(result.rowsWithoutAddress, c.withoutAddress);
    EXPECT_EQ(report, c.english);
    EXPECT_EQ(DownloadReportText(french, result), c.french);
  }
}

// A download this machine could not keep says why in the interface's language;
// the old data file stays.
TEST_F(DownloadRunTest, ADownloadThatCannotBeKeptSaysWhyInBothLanguages) {
  // A folder sits where the download would be saved, so the finished download cannot replace it.
  dir.Write("Downloads/history.zip/inside", "a folder where the download goes");
  UiText french;
  french.language = UiLanguage::French;
  french.LoadLanguage(dir.path(), shell->settings, nullptr);
  const std::string target = (dir / "Downloads/history.zip").string();
  auto [result, report] = Run(Rows({{0, server.Url("/history.zip")}}));
  // The system's reason follows the path: "Is a directory" in English and "est un dossier" in
  // French.
  EXPECT_EQ(report, "Downloading history.zip = ERROR (cannot replace " + target + ": Is a directory)\r\n");
  EXPECT_EQ(DownloadReportText(french, result),
            "Téléchargement de history.zip = ERREUR (impossible de remplacer " + target + " : est un dossier)\r\n");
  EXPECT_EQ(dir.Read("DataFiles/History.dat"), "the old history");
  EXPECT_EQ(dir.Read("Downloads/history.zip/inside"), "a folder where the download goes");
}

// An address the download refuses says why in the interface's language.
TEST_F(DownloadRunTest, ARefusedAddressSaysWhyInBothLanguages) {
  UiText french;
  french.language = UiLanguage::French;
  french.LoadLanguage(dir.path(), shell->settings, nullptr);
  // The ftp address is refused before any transfer, and the address is quoted in the reason.
  auto [result, report] = Run(Rows({{0, "ftp://127.0.0.1/history.zip"}}));
  EXPECT_EQ(report,
            "Downloading history.zip = ERROR (only http and https addresses are downloaded: "
            "ftp://127.0.0.1/history.zip)\r\n");
  EXPECT_EQ(DownloadReportText(french, result),
            "Téléchargement de history.zip = ERREUR (seules les adresses http et https sont téléchargées : "
            "ftp://127.0.0.1/history.zip)\r\n");
  EXPECT_EQ(dir.Read("DataFiles/History.dat"), "the old history");
}

// Each refusal of the download's own in both languages; in English the very
// words of the report's error, which the activity log takes.
TEST(DownloadRefusalText, EachKindIsWordedInBothLanguages) {
  // Each kind is worded in both languages; the None kind gives empty text.
  struct Case {
    DownloadRefusal refusal;
    std::string english;
    std::string french;
  } cases[] = {
      {{DownloadRefusalKind::NotWebAddress, "file:///etc/passwd", 0},
       "only http and https addresses are downloaded: file:///etc/passwd",
       "seules les adresses http et https sont téléchargées : file:///etc/passwd"},
      {{DownloadRefusalKind::LargerThanLimit, {}, 512 * kMiB},
       "the download is larger than its limit of 512 MB",
       "le téléchargement dépasse sa limite de 512 Mo"},
      {{DownloadRefusalKind::LargerThanLimit, {}, 1024},
       "the download is larger than its limit of 1024 bytes",
       "le téléchargement dépasse sa limite de 1024 octets"},
      {{DownloadRefusalKind::LibraryCannotStart, {}, 0},
       "the download library cannot start",
       "la bibliothèque de téléchargement ne peut pas démarrer"},
      {{DownloadRefusalKind::LeftNoFile, "/p/Downloads/a.zip", 0},
       "the download left no file at /p/Downloads/a.zip",
       "le téléchargement n'a laissé aucun fichier en /p/Downloads/a.zip"},
      {{DownloadRefusalKind::None, {}, 0}, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DownloadRefusalText(UiLanguage::English, c.refusal), c.english);
    EXPECT_EQ(DownloadRefusalText(UiLanguage::French, c.refusal), c.french);
  }
  // A refusal from the real DownloadFile carries the same English words in its error as
  // DownloadRefusalText gives, so the log and the English report match.
  const DownloadReport refused = DownloadFile("ftp://127.0.0.1/x.zip", "/nonexistent/x.zip", false);
  EXPECT_EQ(DownloadRefusalText(UiLanguage::English, refused.refusal), refused.error);
}

TEST_F(DownloadRunTest, BackslashAfterTheLastSlashNamesTheFile) {
  // The name is taken after the backslash, so the file is catver.zip.
  auto [result, report] = Run(Rows({{1, server.Url("/dir\\catver.zip")}}));
  EXPECT_EQ(report, "Downloading catver.zip = Ok\r\n");
  EXPECT_EQ(dir.Read("DataFiles/Catver.ini"), "[Category]\r\n");
}

TEST_F(DownloadRunTest, EveryFailureHasItsLineAndLosesNoFile) {
  // Each failed line says why: the HTTP status, or the transfer error's text
  // (whose wording is libcurl's: only its start is fixed here).
  struct Case {
    std::string path;
    std::string line;
    // When whole is false, the line must start with the given words, give a reason of more than a
    // few characters and end with ")" and CR LF.
    bool whole = true;  // else the line starts so and ends with ")" and CR LF
  } cases[] = {
      {"/missing.zip", "Downloading missing.zip = ERROR (HTTP 404)\r\n"},
      {"/to-file.zip", "Downloading to-file.zip = ERROR (Protocol \"file\" not supported", false},
      {"/cut", "Downloading cut = ERROR (transfer closed", false},
      {"/stall.zip", "Downloading stall.zip = ERROR (", false},
      {"/page.zip", "Downloading page.zip = Ok\r\nError while unzipping page.zip (Erreur 2 - Le fichier " +
                        (dir / "Downloads/page.zip").string() +
                        " n'est pas un fichier Zip)\r\nThe archive was deleted: reading it showed it is faulty.\r\n"},
      {"/x/..", "Downloading .. = ERROR (the address names no plain file)\r\n"},
      {"/x/..%2F..%2Fhistory.zip", "Downloading ..%2F..%2Fhistory.zip = ERROR (the address names no plain file)\r\n"},
      {"/x/", "Downloading " + server.Url("/x/") + " = ERROR (the address names no plain file)\r\n"},
      {"/x/.unpacking", "Downloading .unpacking = ERROR (the address names no plain file)\r\n"},
  };
  for (const auto& c : cases) {
    auto [result, report] = Run(Rows({{0, server.Url(c.path)}}));
    if (c.whole) {
      EXPECT_EQ(report, c.line) << c.path;
    } else {
      EXPECT_EQ(report.rfind(c.line, 0), 0u) << report;
      EXPECT_GT(report.size(), c.line.size() + 3) << "a reason is given: " << report;
      EXPECT_TRUE(report.ends_with(")\r\n")) << report;
    }
    EXPECT_EQ(dir.Read("DataFiles/History.dat"), "the old history") << c.path;
    EXPECT_FALSE(fs::exists(dir / "DataFiles/history.zip")) << c.path;
    // Downloads must be empty after each case: no partial download and no staging folder.
    EXPECT_EQ(testing::TreeUnder(dir / "Downloads"), std::vector<std::string>{})
        << c.path << ": a failed download or a refused archive leaves nothing";
  }
  EXPECT_NE(Log().find("Can't download " + server.Url("/missing.zip") + " : "), std::string::npos);
  EXPECT_NE(Log().find("Error while unzipping page.zip : "), std::string::npos);
  // No ".." address may have written history.zip outside the test folder.
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "history.zip"));
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir / "DataFiles")) ++entries;
  // DataFiles still holds only the old History.dat.
  EXPECT_EQ(entries, 1u);
}

TEST_F(DownloadRunTest, OneRowFailingLeavesTheOthersGoing) {
  // The failed first row does not stop the second, and each gets its own line in order.
  auto [result, report] = Run(Rows({{0, server.Url("/missing.zip")}, {1, server.Url("/dir/catver.zip")}}));
  EXPECT_EQ(report, "Downloading missing.zip = ERROR (HTTP 404)\r\nDownloading catver.zip = Ok\r\n");
}

TEST_F(DownloadRunTest, CancelDuringTheSecondRowKeepsTheFirstRowsFiles) {
  auto rows = Rows({{0, server.Url("/history.zip")}, {1, server.Url("/dir/catver.zip")}});
  auto [result, report] = Run(rows, [&](const std::string& text) {
    // Cancel is set as soon as the second row's stage text is shown, before that row downloads
    // anything.
    if (text == "Downloading catver.zip") shell->progress.CancelRequested = true;
  });
  EXPECT_TRUE(result.cancelled);
  // A cancelled run gives no lines and an empty report, yet the first row's file stays placed.
  EXPECT_TRUE(result.lines.empty());
  EXPECT_TRUE(report.empty());
  EXPECT_EQ(dir.Read("DataFiles/History.dat"), "$info=pacman\r\n");
  EXPECT_FALSE(fs::exists(dir / "DataFiles/Catver.ini"));
}

TEST_F(DownloadRunTest, CancelDuringATransferStopsIt) {
  bool transferring = false;
  int turns = 0;
  // The hook runs on every yield, since its interval is 0 ms; once the transfer has started, it
  // sets cancel on its third call.
  shell->progress.SetYieldHook(
      [&] {
        if (transferring && ++turns > 2) shell->progress.CancelRequested = true;
      },
      0ms);
  auto started = std::chrono::steady_clock::now();
  auto [result, report] = Run(
      Rows({{0, server.Url("/slow.zip")}}),
      [&](const std::string& text) { transferring = text == "Downloading slow.zip"; }, 30s);
  EXPECT_TRUE(result.cancelled);
  EXPECT_GE(turns, 3) << "the transfer turned the event loop";
  EXPECT_LT(std::chrono::steady_clock::now() - started, 30s) << "the server holds the transfer until the 30 s stall";
  EXPECT_EQ(dir.Read("DataFiles/History.dat"), "the old history");
  // The cancelled transfer leaves no partial file in Downloads.
  EXPECT_FALSE(fs::exists(dir / "Downloads/slow.zip"));
}

TEST_F(DownloadRunTest, MameinfoProgramIsOpenedAsAnArchive) {
  std::string program = testing::SelfExtractorOf({{"mameinfo.dat", "# MAMEINFO.DAT\r\n"}});
  // The archive holds a self-extracting program; the run places mameinfo.exe and returns its path.
  server.Respond("/mameinfo.zip", 200, testing::ZipOf({{"mameinfo.exe", program}}));
  auto [result, report] = Run(Rows({{kMameinfoRow, server.Url("/mameinfo.zip")}}));
  EXPECT_EQ(report, "Downloading mameinfo.zip = Ok\r\n");
  ASSERT_EQ(result.mameinfoProgram, dir / "DataFiles/mameinfo.exe");
  // Unpacking that program is a separate call after the run, and it yields mameinfo.dat.
  auto unpacked = UnpackSelfExtractor(shell->unzip, result.mameinfoProgram, dir.path());
  EXPECT_TRUE(unpacked.ok) << unpacked.error;
  EXPECT_EQ(dir.Read("DataFiles/mameinfo.dat"), "# MAMEINFO.DAT\r\n");
}

TEST_F(DownloadRunTest, AProgramThatIsNoArchiveChangesNothing) {
  dir.Write("DataFiles/mameinfo.dat", "the old mameinfo");
  server.Respond("/mameinfo.zip", 200, testing::ZipOf({{"mameinfo.exe", "MZ a program without an archive"}}));
  auto [result, report] = Run(Rows({{kMameinfoRow, server.Url("/mameinfo.zip")}}));
  ASSERT_FALSE(result.mameinfoProgram.empty());
  // A program with no archive inside fails to unpack, and the old mameinfo.dat is kept.
  auto unpacked = UnpackSelfExtractor(shell->unzip, result.mameinfoProgram, dir.path());
  EXPECT_FALSE(unpacked.ok);
  EXPECT_FALSE(unpacked.error.empty());
  EXPECT_EQ(dir.Read("DataFiles/mameinfo.dat"), "the old mameinfo");
}

TEST(MameinfoProgramPath, OnlyAnExistingProgramOfThePlainName) {
  testing::TempDir dir;
  dir.Write("DataFiles/MameInfo.exe", "MZ");
  struct Case {
    const char* address;
    bool found;
  } cases[] = {
      {"http://site/mameinfo.zip", true},
      {"http://site/MAMEINFO.ZIP ", true},
      {"mameinfo.zip", false},
      {"http://site/other.zip", false},
      {"http://site/", false},
      {"http://site/..", false},
  };
  for (const auto& c : cases) {
    fs::path found = MameinfoProgramPath(c.address, dir / "DataFiles");
    EXPECT_EQ(!found.empty(), c.found) << c.address;
    if (c.found) {
      EXPECT_EQ(found, dir / "DataFiles/MameInfo.exe") << c.address;
    }
  }
}

TEST(DownloadFileName, PlainNamesOnly) {
  struct Case {
    const char* address;
    const char* name;
  } cases[] = {
      {"http://site/files/history.zip", "history.zip"},
      {"http://site/files\\history.zip", "history.zip"},
      {" http://site/a.zip?version=2 ", "a.zip"},
      {"http://site/", ""},
      {"http://site/..", ""},
      {"http://site/..%2Fa.zip", ""},
      {"http://site/.unpacking", ""},
      {"http://site/files/.unpacking?x=1", ""},
      {"http://site/.history.zip.tmp-Ab12Cd", ""},
      {"http://site/.", ""},
      {"http://site/history.zip.", "history.zip."},
      {"http://site/*.zip", ""},
      {"http://site/files/hist*", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DownloadFileName(c.address), c.name) << c.address;
}

TEST_F(DownloadRunTest, AnArchiveRepeatingOneEntryIsAnUnzipErrorAndPlacesNothing) {
  testing::CraftedZip repeated;
  // Forty entries, pointed at the first entry the same way as in the unpack tests.
  for (int i = 0; i < 40; ++i) repeated.entries.push_back({.name = "h" + std::to_string(i) + ".dat", .data = "x"});
  std::string bomb = repeated.Build();
  for (size_t i = 1; i < repeated.entries.size(); ++i) {
    testing::Poke32(bomb, repeated.centralOffsets[i] + 42, static_cast<uint32_t>(repeated.localOffsets[0]));
  }
  server.Respond("/bomb.zip", 200, bomb);
  auto [result, report] = Run(Rows({{0, server.Url("/bomb.zip")}}));
  // The download succeeds, then the reader refuses the archive with its own error, which also
  // reaches the log.
  EXPECT_TRUE(report.starts_with("Downloading bomb.zip = Ok\r\nError while unzipping bomb.zip (Erreur 20 - "))
      << report;
  EXPECT_TRUE(report.ends_with(")\r\nThe archive was deleted: reading it showed it is faulty.\r\n")) << report;
  EXPECT_EQ(dir.Read("DataFiles/History.dat"), "the old history");
  EXPECT_FALSE(fs::exists(dir / "DataFiles/h1.dat"));
  // The refused archive is deleted from Downloads.
  EXPECT_FALSE(fs::exists(dir / "Downloads/bomb.zip"));
  EXPECT_NE(Log().find("Erreur 20"), std::string::npos) << Log();
}

// An archive that reading proves faulty goes: a damaged entry, or entries
// that clash with one another in either order. Its line gives the reader's
// words and says that it was deleted, in the interface's language.
TEST_F(DownloadRunTest, AFaultyArchiveIsDeletedAndItsLineSaysWhyInBothLanguages) {
  testing::CraftedZip damaged;
  damaged.entries.push_back({.name = "history.dat", .data = "new history", .crc = 1234});
  server.Respond("/damaged.zip", 200, damaged.Build());
  // Two clashes, one in each order, between a file "a" and a folder "a".
  server.Respond("/clash.zip", 200, testing::ZipOf({{"a", "file"}, {"a/b", "below"}}));
  server.Respond("/clash-reversed.zip", 200, testing::ZipOf({{"a/b", "below"}, {"a", "file"}}));
  const struct {
    const char* file;
    std::string readerSays;
  } archives[] = {
      {"damaged.zip", "Erreur 5 - Erreur de checksum dans "},
      {"clash.zip", "Erreur 24 - Le fichier a de l'archive est à la place du dossier de a\\b"},
      {"clash-reversed.zip", "Erreur 24 - Le fichier a serait à la place d'un dossier de l'archive"},
  };
  const struct {
    UiLanguage language;
    std::string unzipping;
    std::string deleted;
  } languages[] = {
      {UiLanguage::English, "Error while unzipping ", "The archive was deleted: reading it showed it is faulty."},
      {UiLanguage::French, "Erreur lors de la décompression de ",
       "L'archive a été supprimée : sa lecture a montré qu'elle est défectueuse."},
  };
  for (const auto& l : languages) {
    // shell->texts is reloaded in each language, so Run's report follows it.
    shell->texts.language = l.language;
    shell->texts.LoadLanguage(dir.path(), shell->settings, nullptr);
    for (const auto& a : archives) {
      auto [result, report] = Run(Rows({{0, server.Url(std::string("/") + a.file)}}));
      const std::string failed = DownloadStageText(shell->texts, DownloadStage::Downloading, a.file) + " = Ok\r\n" +
                                 l.unzipping + a.file + " (";
      EXPECT_TRUE(report.starts_with(failed + a.readerSays)) << report;
      EXPECT_TRUE(report.ends_with(")\r\n" + l.deleted + "\r\n")) << report;
      EXPECT_FALSE(fs::exists(dir / "Downloads" / a.file)) << a.file;
      // The log keys the line in English whatever the interface language, and it still quotes the
      // reader's words.
      EXPECT_NE(LastLogLine("Error while unzipping " + std::string(a.file)).find(a.readerSays), std::string::npos)
          << Log();
      EXPECT_EQ(dir.Read("DataFiles/History.dat"), "the old history") << a.file;
      EXPECT_FALSE(fs::exists(dir / "DataFiles/a")) << a.file;
    }
  }
}

// A faulty archive that cannot be deleted (marked immutable once downloaded) is
// never said to be: its line says it stays and why.
TEST_F(DownloadRunTest, AFaultyArchiveThatCannotBeDeletedIsNotSaidToBe) {
  testing::CraftedZip damaged;
  damaged.entries.push_back({.name = "history.dat", .data = "new history", .crc = 1234});
  server.Respond("/damaged.zip", 200, damaged.Build());
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    // Downloads becomes a small disk of its own, so inode flags can be set on the archive there.
    ASSERT_TRUE(mounts.NewDisk(dir / "Downloads", "size=4m,mode=0755"));
    const fs::path archive = dir / "Downloads/damaged.zip";
    bool locked = false;
    const std::string unzipping = DownloadStageText(shell->texts, DownloadStage::Unzipping, "damaged.zip");
    auto [result, report] = Run(Rows({{0, server.Url("/damaged.zip")}}), [&](const std::string& stage) {
      // The archive is marked immutable when unzipping starts, so the later delete fails.
      if (stage == unzipping) locked = testing::AddInodeFlags(archive, FS_IMMUTABLE_FL);
    });
    // Without inode flags the delete would succeed, so the test has nothing to check.
    if (!locked) GTEST_SKIP() << "this kernel's tmpfs keeps no inode flags";
    EXPECT_TRUE(fs::exists(archive));
    // The flag is cleared before the checks, so the file can be removed later.
    EXPECT_TRUE(testing::ChangeInodeFlags(archive, FS_IMMUTABLE_FL, false));
    EXPECT_TRUE(report.starts_with("Downloading damaged.zip = Ok\r\nError while unzipping damaged.zip (Erreur 5 - "))
        << report;
    EXPECT_NE(report.find(")\r\nThe archive is faulty, but it could not be deleted: "), std::string::npos) << report;
    // The words "was deleted" must not appear anywhere in the report.
    EXPECT_EQ(report.find("was deleted"), std::string::npos) << report;
    EXPECT_NE(LastLogLine("Error while unzipping damaged.zip").find(" could not be deleted: "), std::string::npos)
        << Log();
  });
}

// A disk that cannot take the archive's files (Downloads, where it unpacks
// first, or DataFiles, where its files move in) is at fault, not the archive:
// it stays, and the report and the log name the system's reason in the
// interface's language. A damaged archive still goes.
TEST_F(DownloadRunTest, AFullDiskKeepsTheArchiveAndNamesTheSystemsReason) {
  // The fixture serves big.zip and damaged.zip and switches the texts to French.
  ServeFullDiskArchives("");
  SpeakFrench();
  // The system's no-space reason worded in French, as the report and log must quote it.
  const std::string reason = SystemErrorWords(UiLanguage::French, ENOSPC);
  struct Case {
    const char* name;
    // Mounting a small disk over this folder is what makes it fill up.
    const char* disk;  // the program's folder that is a small disk of its own
    std::string file;
    bool kept;
  } cases[] = {
      {"Downloads fills as the archive unpacks", "Downloads", "big.zip", true},
      {"DataFiles fills as the files move in", "DataFiles", "big.zip", true},
      {"a damaged archive", "DataFiles", "damaged.zip", false},
  };
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    for (const Case& c : cases) {
      const fs::path disk = dir / c.disk;
      ASSERT_TRUE(mounts.NewDisk(disk, "size=64k")) << c.name;
      // The old history is written again after the mount, because the new disk hides what the
      // folder held before.
      dir.Write("DataFiles/History.dat", "the old history");
      auto [result, report] = Run(Rows({{0, server.Url("/" + c.file)}}));
      // The expected start uses the loaded texts, so it is in French.
      const std::string failed = DownloadStageText(shell->texts, DownloadStage::Downloading, c.file) + " = Ok\r\n" +
                                 shell->texts(TextId::ErrorWhileUnzipping) + c.file;
      // The log line is keyed in English; it must exist in every case.
      const std::string logLine = LastLogLine("Error while unzipping " + c.file + " : ");
      ASSERT_FALSE(logLine.empty()) << c.name << ": " << Log();
      if (c.kept) {
        EXPECT_TRUE(report.starts_with(failed + " (")) << c.name << ": " << report;
        EXPECT_NE(report.find(reason), std::string::npos) << c.name << ": " << report;
        EXPECT_TRUE(report.ends_with(")\r\nL'archive est gardée : la faute vient du disque, pas de l'archive.\r\n"))
            << c.name << ": " << report;
        EXPECT_NE(logLine.find(reason), std::string::npos) << c.name << ": " << logLine;
        // The log says the archive was kept, with the same system reason.
        EXPECT_NE(logLine.find(" kept"), std::string::npos) << c.name << ": " << logLine;
      } else {
        EXPECT_TRUE(report.starts_with(failed + " (Erreur 5 - ")) << c.name << ": " << report;
        EXPECT_TRUE(
            report.ends_with(")\r\nL'archive a été supprimée : sa lecture a montré qu'elle est défectueuse.\r\n"))
            << c.name << ": " << report;
      }
      // Only a disk fault keeps the archive; the damaged one is deleted even with a small
      // DataFiles.
      EXPECT_EQ(fs::exists(dir / "Downloads" / c.file), c.kept) << c.name;
      EXPECT_EQ(dir.Read("DataFiles/History.dat"), "the old history") << c.name;
      EXPECT_FALSE(fs::exists(dir / "Downloads/.unpacking")) << c.name;
      // Each small disk is detached before the next case mounts its own.
      ASSERT_EQ(::umount2(disk.c_str(), MNT_DETACH), 0) << c.name;
    }
  });
}

}  // namespace
}  // namespace zentrova
