/*
 * Runs the data update check against a local HTTP test server: each test publishes version.txt,
 * update.txt and archives, calls CheckDataUpdate through Check, and then reads the outcome, the
 * boxes a recording dialog saw, the log, and the files left under DataFiles and Downloads. SetUp
 * loads an old index first, so a failed or refused update can be shown to leave the old data in
 * memory and on disk. The cases cover prompts and answers, the program-version notice, bad update
 * files and archives, cancels, full or failing disks, and the two small parsers for update.txt and
 * the start-up setting.
 */
#include "maintenance/data_update_check.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>

#include "database/game_database.h"
#include "database/index_file.h"
#include "download_fixture.h"
#include "support/ntfs_mount.h"
#include "support/own_mounts.h"
#include "texts/platform_failure_text.h"
#include "zip/zip_test_support.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Records every box and answers the questions in turn (Yes once they run out).
struct RecordedDialogs : UpdateCheckDialogs {
  // Answers handed to Ask, front first; once the queue is empty, Ask answers Yes, so a test that
  // sets none accepts every question.
  std::vector<bool> answers;
  std::vector<std::string> seen;
  // Optional hook called with each progress text, so a test can react to one stage, such as the
  // download.
  std::function<void(const std::string&)> onProgress;

  bool Ask(const std::string& text) override {
    seen.push_back("ask: " + text);
    // For example, answers {true, false} allows internet access, then declines the offer, and a
    // third question would get Yes.
    if (answers.empty()) return true;
    bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void Inform(const std::string& text) override { seen.push_back("inform: " + text); }
  void Warn(const std::string& text) override { seen.push_back("warn: " + text); }
  void ShowNewVersion() override { seen.push_back("new version"); }
  void ShowProgress(const std::string& text) override {
    seen.push_back("progress: " + text);
    if (onProgress) onProgress(text);
  }
  // Closing the progress is not recorded, so it never shows in seen.
  void CloseProgress() override {}
  void ReplacingIndex() override { seen.push_back("replacing index"); }

  // The boxes alone, without the progress texts.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& s : seen) {
      // rfind from position 0 matches only at the start, so this keeps every entry that does not
      // begin with the progress prefix.
      if (s.rfind("progress: ", 0) != 0) out.push_back(s);
    }
    return out;
  }
};

// The first question of a check run on request; the start-up check (noPrompt) skips it.
const char* const kAccess =
    "ask: Do you want to allow Zentrova to access the internet\nto check whether there is an update\nfor the database "
    "?";
// The offer quotes the local version line loaded in SetUp and the version line published in
// update.txt.
const std::string kOffer =
    "ask: Your database version is:\nM.A.M.E. v0.111 (Dec 18 2006)\n"
    "The version of the data on the internet is:\nMAME 0.250\nDo you want to download these data ?";

class DataUpdateCheckTest : public ::testing::Test, public testing::DownloadFixture {
 protected:
  void SetUp() override {
    // The published program version equals the one Check passes, so no new-version notice shows by
    // default.
    server.Respond("/site/version.txt", 200, "2.20\r\n");
    server.Respond(
        "/site/data.zip", 200,
        testing::ZipOf({{"Index", testing::IndexWithVersion("MAME 0.250")}, {"history.dat", "new history"}}));
    // update.txt lines in order: the data version, the archive address, the text shown before
    // downloading (each | becomes a line break), and the text shown after.
    Publish("MAME 0.250\r\n" + server.Url("/site/data.zip") + "\r\nThe archive is big.|Be patient.\r\nEnjoy!\r\n");
    dir.Write("DataFiles/Index", testing::IndexWithVersion("M.A.M.E. v0.111 (Dec 18 2006)"));
    dir.Write("DataFiles/history.dat", "old history");
    // Loaded into memory so ExpectOldData can compare the version line and game count after a
    // failed update.
    ASSERT_TRUE(LoadIndex(database, dir / "DataFiles/Index").ok);
    // The successful update test expects this same count after the new index is loaded.
    games = database.GameCount();
  }
  void Publish(const std::string& updateTxt) { server.Respond("/site/update.txt", 200, updateTxt); }
  // site defaults to the server's /site/ folder; tests pass their own to try a blank or non-http
  // address.
  UpdateCheckResult Check(bool noPrompt, std::string site = {}) {
    // The trailing 1s is the stall limit the cancel test relies on: a transfer that stalls that
    // long ends as a failed download.
    UpdateCheckContext context{dir.path(),
                               site.empty() ? server.Url("/site/") : site,
                               "2.20",
                               database,
                               shell->unzip,
                               shell->texts,
                               &shell->errors,
                               5s,
                               1s};
    shell->progress.Begin(0);
    return CheckDataUpdate(noPrompt, context, dialogs);
  }
  // The old data are in memory and on disk, untouched.
  void ExpectOldData() {
    EXPECT_EQ(database.MameVersionLine, "M.A.M.E. v0.111 (Dec 18 2006)");
    EXPECT_EQ(database.GameCount(), games);
    EXPECT_EQ(dir.Read("DataFiles/history.dat"), "old history");
    // Only the first eight characters are compared: the old index begins with its version line.
    EXPECT_EQ(dir.Read("DataFiles/Index").substr(0, 8), "M.A.M.E.");
  }

  GameDatabase database;
  int32_t games = 0;
  // Tests reset it with dialogs = {} between checks, which also clears the queued answers and the
  // progress hook.
  RecordedDialogs dialogs;
};

TEST_F(DataUpdateCheckTest, NewerDataAreOfferedAndLoadedAfterYes) {
  auto result = Check(false);
  EXPECT_EQ(result.outcome, UpdateCheckOutcome::Updated) << result.detail;
  // The order matters: access question, offer, the before text with | turned into a line break,
  // the index swap, the confirmation, then the after text.
  std::vector<std::string> expected = {
      kAccess,         kOffer, "inform: The archive is big.\nBe patient.", "replacing index", "inform: Data updated.",
      "inform: Enjoy!"};
  EXPECT_EQ(dialogs.Boxes(), expected);
  EXPECT_EQ(database.MameVersionLine, "MAME 0.250");
  EXPECT_EQ(database.GameCount(), games);
  EXPECT_EQ(dir.Read("DataFiles/history.dat"), "new history");
  // The archive and version.txt stay in Downloads, while update.txt, the previous index copy and
  // the .unpacking staging folder are gone.
  EXPECT_TRUE(fs::exists(dir / "Downloads/data.zip"));
  EXPECT_TRUE(fs::exists(dir / "Downloads/version.txt")) << "version.txt is kept";
  EXPECT_FALSE(fs::exists(dir / "Downloads/update.txt")) << "update.txt is deleted after reading";
  EXPECT_FALSE(fs::exists(dir / "Downloads/Index.previous"));
  EXPECT_FALSE(fs::exists(dir / "Downloads/.unpacking"));
}

TEST_F(DataUpdateCheckTest, TheOfferIsMadeAtStartTooButNothingElseIsShown) {
  // noPrompt skips the internet question and the "Data updated." box but still shows the offer and
  // the archive's own texts.
  auto result = Check(true);
  EXPECT_EQ(result.outcome, UpdateCheckOutcome::Updated);
  std::vector<std::string> expected = {kOffer, "inform: The archive is big.\nBe patient.", "replacing index",
                                       "inform: Enjoy!"};
  EXPECT_EQ(dialogs.Boxes(), expected);
  EXPECT_EQ(database.MameVersionLine, "MAME 0.250");
}

TEST_F(DataUpdateCheckTest, NoAnswersKeepTheOldData) {
  struct Case {
    std::vector<bool> answers;
    UpdateCheckOutcome outcome;
  } cases[] = {{{false}, UpdateCheckOutcome::NotAllowed}, {{true, false}, UpdateCheckOutcome::Declined}};
  for (const auto& c : cases) {
    // Reset before each case so answers and seen from the previous run do not leak into it.
    dialogs = {};
    dialogs.answers = c.answers;
    EXPECT_EQ(Check(false).outcome, c.outcome);
    ExpectOldData();
  }
}

TEST_F(DataUpdateCheckTest, TheSameVersionLineIsUpToDate) {
  // The published line matches the local one exactly, so the check finds nothing newer.
  Publish("M.A.M.E. v0.111 (Dec 18 2006)\r\n" + server.Url("/site/data.zip") + "\r\n");
  EXPECT_EQ(Check(true).outcome, UpdateCheckOutcome::UpToDate);
  EXPECT_TRUE(dialogs.Boxes().empty()) << "the start-up check shows nothing but its progress";

  dialogs = {};
  // Yes to access, No to downloading anyway.
  dialogs.answers = {true, false};
  EXPECT_EQ(Check(false).outcome, UpdateCheckOutcome::UpToDate);
  EXPECT_EQ(dialogs.Boxes().back(), "ask: Your data seem up to date.\nDo you want to download data anyway ?");
  ExpectOldData();

  // With no answers queued, both questions get Yes, so the same data are downloaded again.
  dialogs = {};
  EXPECT_EQ(Check(false).outcome, UpdateCheckOutcome::Updated) << "Yes downloads them anyway";
}

TEST_F(DataUpdateCheckTest, TheNoticeShowsForAnyOtherProgramVersion) {
  struct Case {
    const char* published;
    bool notice;
  } cases[] = {{"2.20", false}, {"2.20\r", false}, {"2.14\r\n", true}, {"2.30\r\n", true}, {"", false}};
  for (const auto& c : cases) {
    server.Respond("/site/version.txt", 200, c.published);
    dialogs = {};
    // Each case stops at the offer, so only the notice differs between cases.
    dialogs.answers = {true, false};
    EXPECT_EQ(Check(false).outcome, UpdateCheckOutcome::Declined) << c.published;
    bool shown = std::find(dialogs.seen.begin(), dialogs.seen.end(), "new version") != dialogs.seen.end();
    EXPECT_EQ(shown, c.notice) << c.published;
  }
  // A 404 for version.txt must not stop the check; it still reaches the offer.
  server.Respond("/site/version.txt", 404, "");
  dialogs = {};
  dialogs.answers = {true, false};
  EXPECT_EQ(Check(false).outcome, UpdateCheckOutcome::Declined) << "a missing version.txt is passed over";
}

TEST_F(DataUpdateCheckTest, BadInputIsReportedAndLosesNothing) {
  struct Case {
    const char* why;
    std::string updateTxt;
    UpdateCheckOutcome outcome;
    std::string logLine;
    std::string box;  // the last box shown
  } cases[] = {
      {"an update.txt of one line", "MAME 0.251\r\n", UpdateCheckOutcome::BadUpdateFile,
       "Impossible to read version or update URL from update.txt", kAccess},
      {"a 404 archive", "MAME 0.251\r\n" + server.Url("/site/gone.zip") + "\r\n", UpdateCheckOutcome::DownloadFailed,
       "Impossible to download " + server.Url("/site/gone.zip"), "inform: No update file was found."},
      {"an HTML page for an archive", "MAME 0.251\r\n" + server.Url("/page.zip") + "\r\n",
       UpdateCheckOutcome::UnzipFailed,
       "Error while unzipping page.zip : ", "warn: WARNING! Error while unzipping. See Log file."},
      {"a redirect to file://", "MAME 0.251\r\n" + server.Url("/to-file.zip") + "\r\n",
       UpdateCheckOutcome::DownloadFailed, "Impossible to download ", "inform: No update file was found."},
      {"a dropped connection", "MAME 0.251\r\n" + server.Url("/cut") + "\r\n", UpdateCheckOutcome::DownloadFailed,
       "Impossible to download ", "inform: No update file was found."},
      {"a server that stalls", "MAME 0.251\r\n" + server.Url("/stall.zip") + "\r\n", UpdateCheckOutcome::DownloadFailed,
       "Impossible to download ", "inform: No update file was found."},
      {"a name with ../", "MAME 0.251\r\n" + server.Url("/site/..") + "\r\n", UpdateCheckOutcome::BadArchiveName,
       "Impossible to find a file name in the URL: ", ""},
      {"an archive named like the staging folder", "MAME 0.251\r\n" + server.Url("/site/.unpacking") + "\r\n",
       UpdateCheckOutcome::BadArchiveName, "Impossible to find a file name in the URL: ", ""},
      {"an address without /", "MAME 0.251\r\ndata.zip\r\n", UpdateCheckOutcome::BadArchiveName,
       "Impossible to find '/' in the URL: data.zip", ""},
      {"an index of 20 MB of empty lines", "MAME 0.251\r\n" + server.Url("/site/empty-lines.zip") + "\r\n",
       UpdateCheckOutcome::IndexFailed, "Can't load the database of empty-lines.zip : the index holds 20971520 bytes",
       "warn: WARNING! The downloaded database can't be loaded. See Log file."},
      {"an index that does not load", "MAME 0.251\r\n" + server.Url("/site/broken.zip") + "\r\n",
       UpdateCheckOutcome::IndexFailed, "Can't load the database of broken.zip : ",
       "warn: WARNING! The downloaded database can't be loaded. See Log file."},
  };
  // 20 << 20 is 20971520 newlines under a lowercase "index" entry, the byte count the log line of
  // that case quotes.
  server.Respond("/site/empty-lines.zip", 200, testing::ZipOf({{"index", std::string(20 << 20, '\n')}}));
  // broken.zip also carries a history.dat, showing that an index that fails to load keeps the old
  // history too.
  server.Respond("/site/broken.zip", 200,
                 testing::ZipOf({{"index", "MAME 0.251\r\npacman;A1;0;BPac-Man\r\n"}, {"history.dat", "new"}}));
  for (const auto& c : cases) {
    Publish(c.updateTxt);
    dialogs = {};
    auto result = Check(false);
    EXPECT_EQ(result.outcome, c.outcome) << c.why << ": " << result.detail;
    // The log is searched for a substring, so a case may give only the start of its line.
    EXPECT_NE(Log().find(c.logLine), std::string::npos) << c.why;
    if (!c.box.empty()) {
      EXPECT_EQ(dialogs.Boxes().back(), c.box) << c.why;
    } else {
      // An empty box means the check stopped without a message, so the offer is the last box
      // shown.
      EXPECT_EQ(dialogs.Boxes().back().rfind("ask: Your database version is:", 0), 0u) << c.why;
    }
    ExpectOldData();
    // No lowercase "index" entry from these archives may reach DataFiles.
    EXPECT_FALSE(fs::exists(dir / "DataFiles/index")) << c.why;
    EXPECT_FALSE(fs::exists(dir / "Downloads/.unpacking")) << c.why;
    // version.txt must be the only file Downloads holds after any of these cases.
    EXPECT_EQ(testing::TreeUnder(dir / "Downloads"), std::vector<std::string>{"version.txt"})
        << c.why << ": a failed download or a refused archive leaves nothing";
  }
}

// The warning that the downloaded database cannot be loaded speaks the
// interface's language; the log keeps the English line.
TEST_F(DataUpdateCheckTest, ADownloadedIndexThatDoesNotLoadIsToldInTheInterfaceLanguage) {
  server.Respond("/site/broken.zip", 200, testing::ZipOf({{"index", "MAME 0.251\r\npacman;A1;0;BPac-Man\r\n"}}));
  Publish("MAME 0.251\r\n" + server.Url("/site/broken.zip") + "\r\n");
  // Switching the interface to French changes the box, while the log line checked below stays
  // English.
  shell->texts.language = UiLanguage::French;
  shell->texts.LoadLanguage(dir.path(), shell->settings, nullptr);
  EXPECT_EQ(Check(false).outcome, UpdateCheckOutcome::IndexFailed);
  EXPECT_EQ(dialogs.Boxes().back(),
            "warn: ATTENTION ! La base de données téléchargée n'a pas pu être chargée. Voir le fichier journal.");
  EXPECT_NE(Log().find("Can't load the database of broken.zip : "), std::string::npos);
  ExpectOldData();
}

// The two texts are a few lines: one that announces more than the small cap is
// refused before a byte of it is kept.
TEST_F(DataUpdateCheckTest, ATextFileAnnouncingMegabytesIsRefused) {
  // The header announces 100000000 bytes, above the 64 MB limit the detail names, though the body
  // is one short line.
  server.Route("/site/update.txt", [](int s) {
    testing::HttpTestServer::SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\nMAME 0.251\r\n");
  });
  auto result = Check(false);
  EXPECT_EQ(result.outcome, UpdateCheckOutcome::NoUpdateFile);
  EXPECT_NE(result.detail.find("limit of 64 MB"), std::string::npos) << result.detail;
  EXPECT_EQ(testing::TreeUnder(dir / "Downloads"), std::vector<std::string>{"version.txt"});
  ExpectOldData();
}

TEST_F(DataUpdateCheckTest, AMissingUpdateFileIsToldOnlyWhenAsked) {
  server.Respond("/site/update.txt", 404, "");
  EXPECT_EQ(Check(false).outcome, UpdateCheckOutcome::NoUpdateFile);
  EXPECT_EQ(dialogs.Boxes().back(), "inform: No update file was found.");
  EXPECT_NE(Log().find("Can't check data update, can't download : " + server.Url("/site/update.txt")),
            std::string::npos);
  dialogs = {};
  // At start the same failure is only logged; no box is shown.
  EXPECT_EQ(Check(true).outcome, UpdateCheckOutcome::NoUpdateFile);
  EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(DataUpdateCheckTest, WithoutASiteTheCheckSaysSoUnlessAtStart) {
  // A blank address and an ftp one both count as having no usable site.
  for (const char* site : {" ", "ftp://127.0.0.1/site"}) {
    dialogs = {};
    EXPECT_EQ(Check(false, site).outcome, UpdateCheckOutcome::NoSite) << site;
    ASSERT_EQ(dialogs.Boxes().size(), 1u) << site;
    EXPECT_NE(dialogs.Boxes()[0].find("PROGRAM_SITE"), std::string::npos) << site;
    dialogs = {};
    EXPECT_EQ(Check(true, site).outcome, UpdateCheckOutcome::NoSite) << site;
    // seen, not Boxes, is checked: the start-up check shows not even a progress text.
    EXPECT_TRUE(dialogs.seen.empty()) << site;
  }
}

// The box is worded in the interface's language; the log keeps English words.
TEST_F(DataUpdateCheckTest, WithoutASiteTheBoxSpeaksTheInterfaceLanguage) {
  struct Case {
    UiLanguage language;
    std::string site;
    std::string box;
  } cases[] = {
      {UiLanguage::English, " ",
       "inform: The address of Zentrova's site is not set, so the program can't check for a data update.\nAdd a "
       "line PROGRAM_SITE=<http or https address> to Zentrova.url.inf in the program folder."},
      {UiLanguage::French, " ",
       "inform: L'adresse du site de Zentrova n'est pas indiquée, le programme ne peut donc pas vérifier s'il existe "
       "une mise à jour des données.\nAjoutez une ligne PROGRAM_SITE=<adresse http ou https> à Zentrova.url.inf dans "
       "le dossier du programme."},
      {UiLanguage::English, "ftp://127.0.0.1/site",
       "inform: The address of Zentrova's site is not an http or https address: ftp://127.0.0.1/site\nCorrect the "
       "line PROGRAM_SITE of Zentrova.url.inf in the program folder."},
      {UiLanguage::French, "ftp://127.0.0.1/site",
       "inform: L'adresse du site de Zentrova n'est pas une adresse http ou https : ftp://127.0.0.1/site\nCorrigez "
       "la ligne PROGRAM_SITE de Zentrova.url.inf dans le dossier du programme."},
  };
  for (const Case& c : cases) {
    shell->texts.language = c.language;
    // LoadLanguage runs after each change of language so the texts follow it.
    shell->texts.LoadLanguage(dir.path(), shell->settings, nullptr);
    dialogs = {};
    EXPECT_EQ(Check(false, c.site).outcome, UpdateCheckOutcome::NoSite);
    EXPECT_EQ(dialogs.Boxes(), std::vector<std::string>{c.box});
  }
  // Checked once after the loop: whatever the language, the log line stays English.
  EXPECT_NE(Log().find("Can't check data update, no site address : ftp://127.0.0.1/site"), std::string::npos);
}

TEST_F(DataUpdateCheckTest, NoIndexYetShowsAnEmptyLocalVersion) {
  // A database with nothing loaded gives an empty version line, the blank line in the offer below.
  GameDatabase empty;
  // The site is given without a trailing slash and still reaches /site/update.txt, whose MAME
  // 0.250 shows in the offer.
  UpdateCheckContext context{dir.path(),   server.Url("/site"), "2.20", empty, shell->unzip,
                             shell->texts, &shell->errors,      5s,     1s};
  dialogs.answers = {true, false};
  EXPECT_EQ(CheckDataUpdate(false, context, dialogs).outcome, UpdateCheckOutcome::Declined);
  EXPECT_EQ(dialogs.Boxes().back(),
            "ask: Your database version is:\n\nThe version of the data on the internet is:\n"
            "MAME 0.250\nDo you want to download these data ?");
}

TEST_F(DataUpdateCheckTest, ACancelledDownloadChangesNothing) {
  Publish("MAME 0.251\r\n" + server.Url("/slow.zip") + "\r\n");
  bool downloading = false;
  // The flag follows the latest progress text, so it is true only while the download stage is
  // shown.
  dialogs.onProgress = [&](const std::string& text) { downloading = text == kUpdateDownloadingText; };
  // A 0 ms yield hook asks for the cancel at the first yield once the download stage shows.
  shell->progress.SetYieldHook(
      [&] {
        if (downloading) shell->progress.CancelRequested = true;
      },
      0ms);
  // The server holds the transfer until the client hangs up: without the cancel,
  // the 1 s stall would end it as a failed download.
  EXPECT_EQ(Check(false).outcome, UpdateCheckOutcome::Cancelled);
  // A cancel adds no box after the offer.
  EXPECT_EQ(dialogs.Boxes().back().rfind("ask: Your database version is:", 0), 0u) << "no message after a cancel";
  ExpectOldData();
}

// A disk that cannot take the update's files (Downloads, where it unpacks
// first, or DataFiles, where its files move in) is at fault, not the archive:
// it stays, and the log names the system's reason in the interface's language;
// the warning box is the same. A damaged archive still goes.
TEST_F(DataUpdateCheckTest, AFullDiskKeepsTheArchiveAndTheLogNamesTheSystemsReason) {
  ServeFullDiskArchives("/site");
  SpeakFrench();
  // The French words for ENOSPC, which the log must quote only when the disk rather than the
  // archive was at fault.
  const std::string reason = SystemErrorWords(UiLanguage::French, ENOSPC);
  struct Case {
    const char* name;
    const char* disk;  // the program's folder that is a small disk of its own
    std::string archive;
    bool kept;
  } cases[] = {
      {"Downloads fills as the archive unpacks", "Downloads", "big.zip", true},
      {"DataFiles fills as the files move in", "DataFiles", "big.zip", true},
      {"a damaged archive", "Downloads", "damaged.zip", false},
  };
  for (const Case& c : cases) {
    // The server answers from this process: the update file is published before the fork.
    Publish("MAME 0.251\r\n" + server.Url("/site/" + c.archive) + "\r\n");
    testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
      // A 64k disk mounted over the chosen folder, too small for big.zip's files.
      ASSERT_TRUE(mounts.NewDisk(dir / c.disk, "size=64k")) << c.name;
      // The old data are written again inside the mounts, so ExpectOldData finds them whichever
      // folder the new disk covers.
      dir.Write("DataFiles/Index", testing::IndexWithVersion("M.A.M.E. v0.111 (Dec 18 2006)"));
      dir.Write("DataFiles/history.dat", "old history");
      dialogs = {};
      auto result = Check(false);
      EXPECT_EQ(result.outcome, UpdateCheckOutcome::UnzipFailed) << c.name << ": " << result.detail;
      EXPECT_EQ(dialogs.Boxes().back(), std::string("warn: ") + kUpdateUnzipWarning) << c.name;
      const std::string logLine = LastLogLine("Error while unzipping " + c.archive + " : ");
      ASSERT_FALSE(logLine.empty()) << c.name << ": " << Log();
      // The system's reason and the word " kept" appear in the log line only for the cases that
      // keep the archive.
      EXPECT_EQ(logLine.find(reason) != std::string::npos, c.kept) << c.name << ": " << logLine;
      EXPECT_EQ(logLine.find(" kept") != std::string::npos, c.kept) << c.name << ": " << logLine;
      EXPECT_EQ(fs::exists(dir / "Downloads" / c.archive), c.kept) << c.name;
      // Whatever the cause, the staging folder is removed.
      EXPECT_FALSE(fs::exists(dir / "Downloads/.unpacking")) << c.name;
      ExpectOldData();
    });
  }
}

// Whether the update's archive goes is decided from what its unpack and the
// check of its staged index found: an index that proves malformed, or entries
// that clash with one another, make the archive faulty and it goes; an index
// its disk will not read back (an NTFS stick whose image is cut under it once
// the archive is unpacked) proves nothing, so the archive stays and the log
// names the system's reason in the interface's language.
TEST_F(DataUpdateCheckTest, TheArchiveGoesOnlyWhenItOrItsIndexProvedFaulty) {
  // A fixed seed makes the random index the same on every run.
  std::mt19937 noise(11);
  // 5 << 20 is 5242880 bytes, larger than the 4 << 20 = 4194304 bytes the image is cut to, so part
  // of the staged index cannot be read back.
  std::string bigIndex(5 << 20, '\0');
  for (char& byte : bigIndex) byte = static_cast<char>(noise());
  server.Respond("/site/unread.zip", 200, testing::ZipOf({{"Index", bigIndex}, {"history.dat", "new"}}));
  server.Respond("/site/malformed.zip", 200,
                 testing::ZipOf({{"Index", "MAME 0.251\r\npacman;A1;0;BPac-Man\r\n"}, {"history.dat", "new"}}));
  // The same name as a file and as a folder, in both orders, makes the unpacked entries clash.
  server.Respond("/site/clash.zip", 200, testing::ZipOf({{"history.dat", "new"}, {"history.dat/x", "x"}}));
  server.Respond("/site/clash-reversed.zip", 200, testing::ZipOf({{"history.dat/x", "x"}, {"history.dat", "new"}}));
  SpeakFrench();
  const struct Case {
    const char* archive;
    bool failingDisk;  // Downloads, where the archive is unpacked, is a stick whose reads fail once it is
    UpdateCheckOutcome outcome;
    const char* logged;
    bool kept;
  } cases[] = {
      {"unread.zip", true, UpdateCheckOutcome::IndexFailed, "Can't load the database of unread.zip : ", true},
      {"malformed.zip", false, UpdateCheckOutcome::IndexFailed, "Can't load the database of malformed.zip : ", false},
      {"clash.zip", false, UpdateCheckOutcome::UnzipFailed, "Error while unzipping clash.zip : Erreur 24", false},
      {"clash-reversed.zip", false, UpdateCheckOutcome::UnzipFailed,
       "Error while unzipping clash-reversed.zip : Erreur 24", false},
  };
  for (const Case& c : cases) {
    Publish("MAME 0.251\r\n" + server.Url(std::string("/site/") + c.archive) + "\r\n");
    testing::WithOwnMounts([&](testing::OwnMounts&) {
      // The stick is created only for the failing-disk case and stays in scope until the lambda
      // ends.
      std::optional<testing::NtfsMount> stick;
      bool cut = false;
      if (c.failingDisk) {
        stick.emplace(dir / "stick.img", dir / "Downloads");
        // Where no NTFS image can be mounted, the case is skipped rather than failed.
        if (!stick->Mounted()) GTEST_SKIP() << stick->Why();
        // Once unpacked, the stick fails every read past its first megabytes,
        // where the archive and its staged index lie.
        shell->progress.SetYieldHook(
            [&] {
              // The hook acts once, only while progress stands at 80 of 100; cut records whether
              // the truncate succeeded.
              if (cut || shell->progress.ProgressMax != 100 || shell->progress.ProgressValue != 80) return;
              cut = ::truncate((dir / "stick.img").c_str(), 4 << 20) == 0;
            },
            std::chrono::milliseconds(0));
      }
      dialogs = {};
      auto result = Check(false);
      // The hook is cleared right after the check so it cannot act in a later case.
      shell->progress.SetYieldHook({}, std::chrono::milliseconds(0));
      // cut must be true exactly for the failing-disk case, showing the read failure really took
      // place.
      EXPECT_EQ(cut, c.failingDisk) << c.archive;
      EXPECT_EQ(result.outcome, c.outcome) << c.archive << ": " << result.detail;
      const std::string logLine = LastLogLine(c.logged);
      ASSERT_FALSE(logLine.empty()) << c.archive << ": " << Log();
      EXPECT_EQ(fs::exists(dir / "Downloads" / c.archive), c.kept) << c.archive << ": " << logLine;
      EXPECT_EQ(logLine.find(" kept") != std::string::npos, c.kept) << c.archive << ": " << logLine;
      if (c.kept) {
        // A kept archive's log line quotes the French words for EIO, the read error the cut image
        // gives.
        EXPECT_NE(logLine.find(SystemErrorWords(UiLanguage::French, EIO)), std::string::npos) << logLine;
      }
      ExpectOldData();
    });
  }
}

TEST(UpdateFile, LinesAsTheCheckUsesThem) {
  // Lines may end in \r\n or \n; the before text keeps its | until UpdateMessage turns each one
  // into a line break, and a missing fourth line leaves after empty.
  auto file = ParseUpdateFile("MAME 0.250\r\nhttp://site/a.zip\nfirst|second\r\n");
  EXPECT_EQ(file.version, "MAME 0.250");
  EXPECT_EQ(file.archiveUrl, "http://site/a.zip");
  EXPECT_EQ(file.before, "first|second");
  EXPECT_EQ(file.after, "");
  EXPECT_EQ(UpdateMessage(file.before), "first\nsecond");
  // Empty input gives an empty version rather than a failure.
  EXPECT_EQ(ParseUpdateFile("").version, "");
}

TEST(StartupDataCheck, OnlyTheNumberOneRunsWithoutAsking) {
  struct Case {
    const char* setting;
    bool firstLaunch;
    StartupCheck check;
  } cases[] = {
      {"1", false, StartupCheck::NoPrompt}, {"1.4", true, StartupCheck::NoPrompt}, {"0.5", true, StartupCheck::Ask},
      {"1.5", false, StartupCheck::None},   {"2", true, StartupCheck::Ask},        {"-1", false, StartupCheck::None},
      {"", true, StartupCheck::Ask},        {"", false, StartupCheck::None},
  };
  // Per the table, "1" runs without asking on any launch and "1.4" does so on a first launch; the
  // other values ask on a first launch and give None otherwise.
  for (const auto& c : cases) {
    EXPECT_EQ(StartupDataCheck(c.setting, c.firstLaunch), c.check) << c.setting << " " << c.firstLaunch;
  }
}

}  // namespace
}  // namespace zentrova
