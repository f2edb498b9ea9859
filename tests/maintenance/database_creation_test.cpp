/*
 * Tests CreateDatabase, which runs the MAME named in the settings, reads its XML list or falls
 * back to the older text list, builds the game database and replaces the stored list and index on
 * disk. The fixture seeds DataFiles with an old ListXML and Index holding marker text, so failing
 * cases can check that both files, the folder's names and the in-memory database are left as they
 * were. Later tests reach failures after the list is placed through file-replacement seams, a
 * small mounted disk and the trash. They also check the failure texts in English and French.
 */
#include "maintenance/database_creation.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "common/error_reporter.h"
#include "database/game_database.h"
#include "database/index_file.h"
#include "fake_mame.h"
#include "platform/own_file_replacement.h"
#include "platform/place_seam.h"
#include "platform/progress.h"
#include "program_folder_fixture.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"
#include "support/built_in_texts.h"
#include "support/folder_names.h"
#include "support/own_mounts.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/trash_contents.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

// Two machines that SetUp writes as DataFiles/list.xml; tests have the fake MAME cat it, so a good
// build ends with ListXML byte-equal to this text and two games.
constexpr const char* kList =
    "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n"
    "\t<machine name=\"pacman\"><description>Pac-Man</description><year>1980</year></machine>\n"
    "\t<machine name=\"galaxian\"><description>Galaxian</description></machine>\n</mame>\n";

// dir, db, settings, folder, progress and reporter are not declared here, so they come from
// ProgramFolderFixture.
class CreationTest : public ::testing::Test, protected testing::ProgramFolderFixture {
 protected:
  // The old ListXML and Index hold fixed marker texts, so ExpectUntouched can prove that neither
  // was replaced.
  void SetUp() override {
    dir.Write("DataFiles/list.xml", kList);
    dir.Write("DataFiles/ListXML", "old list");
    dir.Write("DataFiles/Index", "old index");
  }
  // A fake MAME, and the settings naming it.
  void UseMame(const std::string& onHelp, const std::string& onListXml, const std::string& onListInfo = "true") {
    // The three snippets are shell commands the fake MAME runs for its help, XML list and text
    // list output; the default "true" prints nothing and exits 0.
    auto mame = testing::WriteFakeMame(dir.path(), onHelp, onListXml, onListInfo);
    UseSettings("DataFile1=" + mame.string() + "\r\n");
  }
  void UseSettings(const std::string& content) {
    dir.Write("Zentrova.inf", content);
    // The store is rebuilt from the rewritten file, so a second UseMame within one test points at
    // the new script.
    settings = SettingsStore(dir / "Zentrova.inf", nullptr);
    settings.LoadSettings();
  }
  CreationResult Create() {
    // The callback records each stage text shown, so tests can check which stages ran and in what
    // order.
    return CreateDatabase(db, settings, folder, progress, reporter, [this](TextId text) { stages.push_back(text); });
  }
  // Comparing the set of names, not only the two files, also catches a temporary list left behind
  // by a failed run.
  void ExpectUntouched() {
    EXPECT_EQ(dir.Read("DataFiles/ListXML"), "old list");
    EXPECT_EQ(dir.Read("DataFiles/Index"), "old index");
    EXPECT_EQ(testing::NamesIn(dir / "DataFiles"), (std::set<std::string>{"Index", "ListXML", "list.xml"}))
        << "no new list is left";
    EXPECT_EQ(db.GameCount(), 0);
  }

  // Grows across every Create in a test; only tests that call Create once compare it whole.
  std::vector<TextId> stages;
};

TEST_F(CreationTest, TheBarMovesWhileMameWritesItsList) {
  // The old list is made twice kList's length; the bar is expected to show a position below 990
  // while only part of the new list is written.
  dir.Write("DataFiles/ListXML", std::string(2 * std::string(kList).size(), 'x'));
  const std::string list = (dir / "DataFiles/list.xml").string();
  // The yield hook creates this marker once a middle position is shown. The fake MAME writes 120
  // bytes, then polls for the marker every 0.01 s up to 6000 times, about a minute, before writing
  // from byte 121. The list therefore stays half written until the bar has moved.
  const std::filesystem::path shownHalf = dir / "shown-half";
  // Half the list, then the rest once the bar has shown a position between
  // (or the sign limit passed): the bar must show the half.
  UseMame("echo 'MAME v0.251'", "head -c 120 '" + list + "'; i=0; while [ ! -e '" + shownHalf.string() +
                                    "' ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); done; tail -c +121 '" + list +
                                    "'");
  std::vector<int64_t> seen;
  // A zero interval makes the hook run at every yield.
  progress.SetYieldHook(
      [&] {
        // Positions are only recorded during the XML stage; other stages would add unrelated
        // values.
        if (stages.empty() || stages.back() != TextId::CreatingXMLFile) return;
        seen.push_back(progress.ProgressValue);
        // Creating the marker releases the waiting MAME, so the build can finish.
        if (progress.ProgressValue > 0 && progress.ProgressValue < 990) dir.Write("shown-half", "");
      },
      std::chrono::milliseconds(0));
  ASSERT_EQ(Create().outcome, CreationResult::Outcome::Built);
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(std::find_if(seen.begin(), seen.end(), [](int64_t v) { return v > 0 && v < 990; }), seen.end())
      << "a position between the start and the end was shown";
}

TEST_F(CreationTest, BuildsFromMamesListAndReplacesListAndIndexTogether) {
  // The help output has two lines; only the first becomes the version line checked below.
  UseMame("echo 'MAME v0.251 (Debian)'; echo usage", "cat '" + (dir / "DataFiles/list.xml").string() + "'");
  CreationResult result = Create();
  ASSERT_EQ(result.outcome, CreationResult::Outcome::Built) << result.message;
  EXPECT_EQ(result.games, 2);
  EXPECT_EQ(db.GameCount(), 2);
  EXPECT_EQ(dir.Read("DataFiles/ListXML"), kList);
  // Exactly these three names means no temporary list or index file remains.
  EXPECT_EQ(testing::NamesIn(dir / "DataFiles"), (std::set<std::string>{"Index", "ListXML", "list.xml"}));
  GameDatabase saved;
  // Reading the saved index back must give the same records as memory, proving that the index on
  // disk matches the new list.
  ASSERT_TRUE(LoadIndex(saved, dir / "DataFiles/Index").ok);
  EXPECT_EQ(saved.MameVersionLine, "MAME v0.251 (Debian)");
  EXPECT_EQ(saved.GameRecords(), db.GameRecords());
  // No CreatingTXTFiles stage: the text list is only asked for when the XML list gives nothing.
  EXPECT_EQ(stages, (std::vector<TextId>{TextId::CreatingXMLFile, TextId::AnalysingXMLFile}));
}

TEST_F(CreationTest, FallsBackToTheTextListOfOldBuilds) {
  // The XML list prints nothing, so the build falls back to the text list. That list holds one
  // game block naming oldgame.
  UseMame("echo 'M.A.M.E. v0.36'", "true", "printf 'game (\\n\\tname oldgame\\n\\tdescription \"Old\"\\n)\\n'");
  CreationResult result = Create();
  ASSERT_EQ(result.outcome, CreationResult::Outcome::Built) << result.message;
  EXPECT_FALSE(db.IndexFromXml);
  EXPECT_EQ(db.RomNames()[1], "oldgame");
  EXPECT_TRUE(std::filesystem::exists(dir / "DataFiles/ListInfo"));
  // The fallback writes ListInfo beside the untouched ListXML.
  EXPECT_EQ(dir.Read("DataFiles/ListXML"), "old list") << "the XML list is not replaced by the text list's run";
  EXPECT_EQ(stages, (std::vector<TextId>{TextId::CreatingXMLFile, TextId::CreatingTXTFiles}));
}

TEST_F(CreationTest, EveryFailureLeavesListIndexAndDatabaseAsTheyWere) {
  struct Case {
    const char* why;
    std::string help, listXml, listInfo;
    CreationResult::Outcome outcome;
  } cases[] = {
      {"MAME prints nothing", "true", "true", "true", CreationResult::Outcome::NoList},
      {"MAME crashes half-way", "true", "printf '<mame><machine name=\"x\">'; kill -SEGV $$", "exit 3",
       CreationResult::Outcome::NoList},
      {"a list without games", "true", "echo '<mame></mame>'", "true", CreationResult::Outcome::NoGames},
  };
  for (const auto& c : cases) {
    UseMame(c.help, c.listXml, c.listInfo);
    CreationResult result = Create();
    EXPECT_EQ(result.outcome, c.outcome) << c.why;
    // Every failure must come with a message for the user.
    EXPECT_FALSE(result.message.empty()) << c.why;
    ExpectUntouched();
  }
}

TEST_F(CreationTest, NoMameOrACancelChangesNothing) {
  // The settings name a path where no file exists.
  UseSettings("DataFile1=" + (dir / "no-mame").string() + "\r\n");
  EXPECT_EQ(Create().outcome, CreationResult::Outcome::NoMame);
  ExpectUntouched();

  // exec makes sleep take over the script's process, so the run only ends early if that process is
  // stopped.
  UseMame("echo banner", "printf '<mame>'; exec sleep 30");
  // The first yield asks for a cancel; returning within 10 s shows that Create stopped MAME rather
  // than waiting out the 30 s sleep.
  progress.SetYieldHook([this] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Create().outcome, CreationResult::Outcome::Cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "MAME is stopped";
  ExpectUntouched();
}

TEST_F(CreationTest, TheBannerIsKeptWhenTheCreationThenStops) {
  db.MameVersionLine = "MAME v0.100 (old)";
  // The banner is taken from the help output before the list is read, so it reaches db even though
  // the build then fails with NoList.
  UseMame("echo 'MAME v0.251 (Debian)'", "true", "true");
  EXPECT_EQ(Create().outcome, CreationResult::Outcome::NoList);
  EXPECT_EQ(db.MameVersionLine, "MAME v0.251 (Debian)");
  EXPECT_EQ(db.GameCount(), 0);

  // Help prints nothing here, and the failed run leaves the earlier banner in place.
  UseMame("true", "true", "true");
  EXPECT_EQ(Create().outcome, CreationResult::Outcome::NoList);
  EXPECT_EQ(db.MameVersionLine, "MAME v0.251 (Debian)") << "no banner printed: the line stays";
}

// In contrast to the test above, a completed build with empty help output clears the version line.
TEST_F(CreationTest, AnEmptyHelpOutputLeavesNoOldVersionLine) {
  UseMame("true", "cat '" + (dir / "DataFiles/list.xml").string() + "'");
  db.MameVersionLine = "MAME v0.100 (old)";
  ASSERT_EQ(Create().outcome, CreationResult::Outcome::Built);
  EXPECT_EQ(db.MameVersionLine, "");
}

}  // namespace
}  // namespace zentrova

namespace zentrova {
namespace {

// A free test: CreationTest's SetUp would try to write inside DataFiles, which is a plain file
// here.
TEST(CreationFolders, AFileWhereDataFilesShouldBeIsAClearFailure) {
  testing::TempDir dir;
  dir.Write("DataFiles", "a file, not a folder");
  auto mame = testing::WriteFakeMame(dir.path(), "echo banner", "echo '<mame></mame>'", "true");
  dir.Write("Zentrova.inf", "DataFile1=" + mame.string() + "\r\n");
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.LoadSettings();
  ProgramFolder folder(dir.path());
  ErrorReporter reporter(dir / "Zentrova.log.txt", [](const std::filesystem::path&) {});
  Progress progress;
  GameDatabase db;
  // The stage callback is left out, so CreateDatabase's default is used.
  CreationResult result = CreateDatabase(db, settings, folder, progress, reporter);
  EXPECT_EQ(result.outcome, CreationResult::Outcome::NoList);
  EXPECT_NE(result.message.find("DataFiles"), std::string::npos);
  // The failure reaches the user through the message only; nothing is counted as an error in the
  // log.
  EXPECT_EQ(reporter.ErrorCount(), 0);
}

// A list of `games` machines as today's MAME writes it, with one text list game
// block per machine for the older form.
std::string XmlListOf(int games) {
  std::string list = "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n";
  for (int i = 0; i < games; ++i) {
    std::string n = "game" + std::to_string(i);
    list += "\t<machine name=\"" + n + "\" sourcefile=\"src.cpp\">\n\t\t<description>Game " + n +
            "</description>\n\t\t<year>1985</year>\n\t\t<manufacturer>Maker</manufacturer>\n\t</machine>\n";
  }
  return list + "</mame>\n";
}

// Each block is 39 bytes for names old0 to old9, 40 bytes for old10 to old99 and 41 bytes from
// old100. So 400 games make 16290 bytes.
std::string TextListOf(int games) {
  std::string list;
  for (int i = 0; i < games; ++i) list += "game (\n\tname old" + std::to_string(i) + "\n\tdescription \"Old\"\n)\n";
  return list;
}

// MAME printing only the start of its list and saying all went well.
TEST_F(CreationTest, AListCutShortNeverReplacesTheDatabase) {
  // A first good build of 1000 games gives the list, index and database that each cut-short run
  // must leave alone.
  dir.Write("DataFiles/full.xml", XmlListOf(1000));
  UseMame("echo 'MAME v0.251'", "cat '" + (dir / "DataFiles/full.xml").string() + "'");
  ASSERT_EQ(Create().outcome, CreationResult::Outcome::Built);
  ASSERT_EQ(db.GameCount(), 1000);
  const std::string list = dir.Read("DataFiles/ListXML"), index = dir.Read("DataFiles/Index");

  std::string full = XmlListOf(1000);
  // 11 is the length of "</machine>\n", so this prefix keeps every machine and drops only
  // "</mame>\n".
  size_t lastMachineEnd = full.rfind("</machine>\n") + 11;
  dir.Write("DataFiles/cut-in-game.xml", full.substr(0, 60000));
  dir.Write("DataFiles/cut-before-root-end.xml", full.substr(0, lastMachineEnd));
  // 5000 bytes reach past the first 124 blocks (3990 + 24 × 41 = 4974) and end 26 bytes into
  // old124's block. That is six bytes into its description line.
  dir.Write("DataFiles/text-cut.txt", TextListOf(400).substr(0, 5000));
  struct Case {
    const char* why;
    std::string listXml, listInfo;
  } cases[] = {
      {"cut inside a game", "head -c 60000 '" + (dir / "DataFiles/full.xml").string() + "'", "true"},
      {"every game whole, the root not closed", "cat '" + (dir / "DataFiles/cut-before-root-end.xml").string() + "'",
       "true"},
      {"the text list cut inside its last game", "true", "cat '" + (dir / "DataFiles/text-cut.txt").string() + "'"},
  };
  // In each case MAME exits 0, so only the list's own shape can reveal the cut.
  for (const auto& c : cases) {
    UseMame("echo 'MAME v0.252'", c.listXml, c.listInfo);
    CreationResult result = Create();
    EXPECT_EQ(result.outcome, CreationResult::Outcome::NoList) << c.why;
    EXPECT_NE(result.message.find("cut short"), std::string::npos) << c.why << ": " << result.message;
    // The 1000 games of the earlier build stay in memory.
    EXPECT_EQ(db.GameCount(), 1000) << c.why;
    // The banner read before the list stays in memory, as after any creation that stops; the
    // index on disk keeps the old one.
    EXPECT_EQ(db.MameVersionLine, "MAME v0.252") << c.why;
    EXPECT_EQ(dir.Read("DataFiles/ListXML"), list) << c.why;
    EXPECT_EQ(dir.Read("DataFiles/Index"), index) << c.why;
    // The expected names include every helper file written above; any extra name would be a
    // leftover new list.
    EXPECT_EQ(testing::NamesIn(dir / "DataFiles"),
              (std::set<std::string>{"Index", "ListXML", "cut-before-root-end.xml", "cut-in-game.xml", "full.xml",
                                     "list.xml", "text-cut.txt"}))
        << c.why << ": no new list is left";
  }
  // Each cut is also written to the log.
  EXPECT_NE(dir.Read("Zentrova.log.txt").find("Game list cut short"), std::string::npos);
}

// A game list that cannot take its place keeps the old index; why is told in
// the interface's language.
TEST_F(CreationTest, AGameListThatCannotTakeItsPlaceIsToldInBothLanguages) {
  // A folder with a file in it takes ListXML's name, so the new list cannot be put in place.
  std::filesystem::remove(dir / "DataFiles/ListXML");
  dir.Write("DataFiles/ListXML/kept", "a folder where the list goes");
  UseMame("echo 'MAME v0.251'", "cat '" + (dir / "DataFiles/list.xml").string() + "'");
  CreationResult result = Create();
  ASSERT_EQ(result.outcome, CreationResult::Outcome::SaveFailed) << result.message;
  // listNotPlaced marks that the list, not the index, failed, which selects the "game list"
  // wording below.
  EXPECT_TRUE(result.listNotPlaced);
  EXPECT_EQ(dir.Read("DataFiles/Index"), "old index");
  EXPECT_EQ(dir.Read("DataFiles/ListXML/kept"), "a folder where the list goes");
  const std::string list = (dir / "DataFiles/ListXML").string();
  const struct {
    UiLanguage language;
    std::string text;
  } cases[] = {
      {UiLanguage::English,
       "The game list could not be put in place:\ncannot replace " + list + ": a folder stands there"},
      {UiLanguage::French, "La liste des jeux n'a pas pu être mise en place :\nimpossible de remplacer " + list +
                               " : un dossier s'y trouve"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveFailureText(testing::BuiltInTexts(c.language), result, dir / "DataFiles/Index"), c.text);
  }
}

// An index file that was not written is told in the interface's language: the
// file, or why the index could not be read, then the system's own words.
TEST(IndexSaveFailureText, NamesTheFileOrTheUnreadIndexInBothLanguages) {
  // notWritten holds a replace failure on the index path with EISDIR. blocked has its second flag
  // set and carries only a reason.
  IndexSaveResult notWritten{
      false, false, "cannot replace /p/DataFiles/Index: Is a directory",
      platform::KindFailure(platform::FailureKind::Replace, "/p/DataFiles/Index", EISDIR).failure};
  IndexSaveResult blocked{false, true, "the index ends before its sentinel"};
  struct Case {
    UiLanguage language;
    const IndexSaveResult& saved;
    std::string text;
  } cases[] = {
      {UiLanguage::English, notWritten,
       "The index file could not be written: /p/DataFiles/Index\ncannot replace /p/DataFiles/Index: Is a directory"},
      {UiLanguage::French, notWritten,
       "Le fichier d'index n'a pas pu être écrit : /p/DataFiles/Index\nimpossible de remplacer /p/DataFiles/Index : " +
           SystemErrorWords(UiLanguage::French, EISDIR)},
      {UiLanguage::English, blocked,
       "The index file was not saved: the index it holds could not be read, and nothing has been built since.\nthe "
       "index ends before its sentinel"},
      {UiLanguage::French, blocked,
       "Le fichier d'index n'a pas été enregistré : l'index qu'il contient est illisible, et rien n'a été construit "
       "depuis.\nthe index ends before its sentinel"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IndexSaveFailureText(testing::BuiltInTexts(c.language), c.saved, "/p/DataFiles/Index"), c.text);
  }
}

}  // namespace
}  // namespace zentrova

namespace zentrova {
namespace {

namespace fs = std::filesystem;

using testing::NamesIn;

// Free bytes of the disk holding `folder`.
uint64_t FreeBytes(const fs::path& folder) {
  // Zero-initialised, so a failed call leaves no stray values.
  struct statvfs disk {};
  // A failed call reports no room, which makes the ASSERT_GT below fail.
  if (::statvfs(folder.c_str(), &disk) != 0) return 0;
  // f_bavail counts blocks free to unprivileged users, in units of f_frsize.
  return static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
}

// The program folder on a small disk of its own, with room for MAME's new list
// but not for the index built from it: the index fails before the list is
// touched, so the old list and the old index, whose records point into it,
// stay together; with room again, both are replaced.
TEST(CreationOnAFullDisk, RoomForTheListButNotTheIndexLeavesListAndIndexAsTheyWere) {
  testing::TempDir outside;
  const std::string oldList = XmlListOf(40), newList = XmlListOf(3000);
  outside.Write("old.xml", oldList);
  outside.Write("new.xml", newList);
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    const fs::path disk = outside / "disk";
    // A 4 MiB disk of its own makes the free space small enough to fill exactly.
    ASSERT_TRUE(mounts.NewDisk(disk, "size=4m,mode=0755"));
    ProgramFolder folder(disk);
    ErrorReporter reporter(outside / "Zentrova.log.txt", [](const fs::path&) {});
    Progress progress;
    GameDatabase db;
    auto create = [&](const std::string& list) {
      auto mame = testing::WriteFakeMame(outside.path(), "echo 'MAME v0.251'",
                                         "cat '" + (outside / list).string() + "'", "true");
      outside.Write("Zentrova.inf", "DataFile1=" + mame.string() + "\r\n");
      SettingsStore settings(outside / "Zentrova.inf", nullptr);
      settings.LoadSettings();
      return CreateDatabase(db, settings, folder, progress, reporter);
    };
    // The first build, from 40 games, sets the list and index that the failed run must keep.
    ASSERT_EQ(create("old.xml").outcome, CreationResult::Outcome::Built);
    const std::string listBefore = *platform::ReadFileBytes(disk / "DataFiles/ListXML");
    const std::string indexBefore = *platform::ReadFileBytes(disk / "DataFiles/Index");
    const std::vector<std::string> recordsBefore = db.GameRecords();

    // Room for the new list and a page or two beside it.
    constexpr uint64_t kPage = 4096;
    // The new list's size rounded up to whole pages, plus two pages. For a 500000-byte list that
    // is 123 pages, 503808 bytes, plus 8192, so 512000.
    const uint64_t room = (newList.size() + kPage - 1) / kPage * kPage + 2 * kPage;
    ASSERT_GT(FreeBytes(disk), room);
    // The filler takes all but that room, so the list fits but the index built from it does not.
    ASSERT_TRUE(platform::WriteFileAtomically(disk / "filler", std::string(FreeBytes(disk) - room, 'f')));

    CreationResult failed = create("new.xml");
    ASSERT_EQ(failed.outcome, CreationResult::Outcome::SaveFailed) << failed.message;
    // The list could be written; the index failed first, before the list replaced the old one.
    EXPECT_FALSE(failed.listNotPlaced);
    const std::string told = SaveFailureText(testing::BuiltInTexts(UiLanguage::English), failed, IndexFilePath(folder));
    EXPECT_TRUE(told.starts_with("The index file could not be written: ")) << told;
    EXPECT_NE(told.find(std::strerror(ENOSPC)), std::string::npos) << told;
    // Compared whole, not printed: the lists run to half a megabyte.
    EXPECT_TRUE(platform::ReadFileBytes(disk / "DataFiles/ListXML") == listBefore) << "the old list stays";
    EXPECT_TRUE(platform::ReadFileBytes(disk / "DataFiles/Index") == indexBefore) << "the old index stays";
    EXPECT_TRUE(db.GameRecords() == recordsBefore) << "the database in memory stays as it was";
    GameDatabase reread;
    ASSERT_TRUE(LoadIndex(reread, disk / "DataFiles/Index").ok);
    EXPECT_TRUE(reread.GameRecords() == recordsBefore) << "the database reads as before";
    // No temporary list or index stays on the full disk.
    EXPECT_EQ(NamesIn(disk / "DataFiles"), (std::set<std::string>{"Index", "ListXML"}));

    // Once space is freed, the same list builds, and both files are replaced.
    fs::remove(disk / "filler");
    CreationResult built = create("new.xml");
    ASSERT_EQ(built.outcome, CreationResult::Outcome::Built) << built.message;
    EXPECT_TRUE(platform::ReadFileBytes(disk / "DataFiles/ListXML") == newList) << "the new list took its place";
    ASSERT_TRUE(LoadIndex(reread, disk / "DataFiles/Index").ok);
    EXPECT_EQ(reread.GameCount(), 3000);
    EXPECT_TRUE(reread.GameRecords() == db.GameRecords()) << "the new index was saved";
    EXPECT_EQ(NamesIn(disk / "DataFiles"), (std::set<std::string>{"Index", "ListXML"})) << "the old list is gone";
  });
}

// An index file that cannot take its name once the new list stands (a folder
// holds it): the old list gets its name back, on a disk with links or without,
// and a new list with no old one before it goes.
TEST_F(CreationTest, AnIndexThatCannotTakeItsNameGivesTheOldListItsNameBack) {
  UseMame("echo 'MAME v0.251'", "cat '" + (dir / "DataFiles/list.xml").string() + "'");
  // A folder takes Index's name, so the index fails only after the new list has taken its name.
  fs::remove(dir / "DataFiles/Index");
  dir.Write("DataFiles/Index/kept", "a folder where the index goes");
  const struct {
    const char* why;
    bool oldList;
    int linkError;
  } cases[] = {
      {"a disk with links", true, 0},
      {"a disk without links", true, EPERM},
      {"no list before", false, 0},
  };
  for (const auto& c : cases) {
    // Each case sets up its own starting list, since the previous iteration's outcome would
    // otherwise carry over.
    if (c.oldList) {
      dir.Write("DataFiles/ListXML", "old list");
    } else {
      fs::remove(dir / "DataFiles/ListXML");
    }
    testing::ScopedHook<int> links(platform::test_seam::refusedLinkError, c.linkError);
    CreationResult result = Create();
    ASSERT_EQ(result.outcome, CreationResult::Outcome::SaveFailed) << c.why << ": " << result.message;
    EXPECT_FALSE(result.listNotPlaced) << c.why;
    EXPECT_FALSE(result.listNotRestored) << c.why;
    EXPECT_EQ(dir.Read("DataFiles/Index/kept"), "a folder where the index goes") << c.why;
    // The new list must be gone, and the old one, when there was one, must be back under ListXML.
    std::set<std::string> names{"Index", "list.xml"};
    if (c.oldList) names.insert("ListXML");
    EXPECT_EQ(NamesIn(dir / "DataFiles"), names) << c.why;
    if (c.oldList) {
      EXPECT_EQ(dir.Read("DataFiles/ListXML"), "old list") << c.why;
    }
    EXPECT_EQ(db.GameCount(), 0) << c.why;
  }
}

// Steps of another program, between the list taking its name and the index
// taking its own: the index's file goes, and another list takes the name.
fs::path* meddledFolder = nullptr;
// Runs through the afterOwnFileReplaced seam. It deletes the index's temporary ".Index." file and
// puts another list under ListXML, so the old list cannot get its name back.
void Meddle(const fs::path&) {
  for (const std::string& name : NamesIn(*meddledFolder)) {
    if (name.starts_with(".Index.")) fs::remove(*meddledFolder / name);
  }
  (void)platform::WriteFileAtomically(*meddledFolder / "ListXML", "another program's list");
}

// When the old list cannot get its name back, the old index would read the
// wrong list: it goes to the trash, the old list stays aside, and the user is
// told in the interface's language.
TEST_F(CreationTest, AnOldListThatCannotGoBackSendsItsIndexToTheTrash) {
  // Trashed files land under dir/data/Trash, where TrashedFiles reads them.
  testing::ScopedTrash trash(dir / "data");
  UseMame("echo 'MAME v0.251'", "cat '" + (dir / "DataFiles/list.xml").string() + "'");
  fs::path dataFiles = dir / "DataFiles";
  // Meddle has no parameter for the folder, so it reads this global; it points at a local valid
  // only during this test.
  meddledFolder = &dataFiles;
  testing::ScopedHook<void (*)(const fs::path&)> meddle(platform::test_seam::afterOwnFileReplaced, Meddle);
  CreationResult result = Create();
  ASSERT_EQ(result.outcome, CreationResult::Outcome::SaveFailed) << result.message;
  EXPECT_TRUE(result.listNotRestored);
  EXPECT_TRUE(result.indexTrashed);
  EXPECT_FALSE(fs::exists(dir / "DataFiles/Index"));
  EXPECT_EQ(dir.Read("DataFiles/ListXML"), "another program's list");
  // Exactly one item is trashed: the old index, keyed by its original path.
  const auto trashed = testing::TrashedFiles({dir / "data/Trash"});
  ASSERT_EQ(trashed.size(), 1u);
  EXPECT_EQ(trashed.begin()->first, (dir / "DataFiles/Index").string());
  EXPECT_EQ(trashed.begin()->second, "old index");
  // The old list is kept under a hidden ".ListXML.old-" name instead of being deleted.
  std::vector<std::string> aside;
  for (const std::string& name : NamesIn(dataFiles)) {
    if (name.starts_with(".ListXML.old-")) aside.push_back(dir.Read("DataFiles/" + name));
  }
  EXPECT_EQ(aside, std::vector<std::string>{"old list"}) << "the old list stays, aside, for a later start";
  for (UiLanguage language : {UiLanguage::English, UiLanguage::French}) {
    const UiText& texts = testing::BuiltInTexts(language);
    const std::string told = SaveFailureText(texts, result, dir / "DataFiles/Index");
    // The text opens with the index failure and then gives the trash notice on a line of its own.
    // It also includes the system's words for EEXIST.
    EXPECT_TRUE(told.starts_with(texts(TextId::IndexNotWritten))) << told;
    EXPECT_NE(told.find("\n" + std::string(texts(TextId::OldListNotBackIndexTrashed)) + "\n"), std::string::npos)
        << told;
    EXPECT_NE(told.find(SystemErrorWords(language, EEXIST)), std::string::npos) << told;
  }
}

}  // namespace
}  // namespace zentrova
