/*
 * Runs BuildIndex on list files written into a temporary program folder. It prefers the XML list
 * and falls back to the old text list. Each run fills a GameDatabase, logs to the reporter's file,
 * and gets extra fields from the optional data files. The checks cover entity decoding, control
 * and clone fields, source offsets that bound each game's block, drop notes for broken entries,
 * the log lines, and keeping the old store when a build fails or is cancelled. The last test saves
 * the built store with SaveIndex and loads it back with LoadIndex.
 */
#include "database/index_build.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_reporter.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "database/index_file.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"
#include "support/line_ends.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

// Today's list: <machine>, LF line ends, a device, a clone, entities, controls.
constexpr const char* kMachineList =
    "<?xml version=\"1.0\"?>\n"
    "<mame build=\"0.251\">\n"
    "\t<machine name=\"pacman\" sourcefile=\"pacman/pacman.cpp\">\n"
    "\t\t<description>Pac-Man &amp; Friends &#8211; &quot;one&quot;</description>\n"
    "\t\t<year>1980</year>\n"
    "\t\t<manufacturer>Namco (Midway &amp; co)</manufacturer>\n"
    "\t\t<display type=\"raster\" rotate=\"90\"/>\n"
    "\t\t<input players=\"2\">\n"
    "\t\t\t<control type=\"joy\" ways=\"4\"/>\n"
    "\t\t\t<control type=\"dial\" buttons=\"2\"/>\n"
    "\t\t</input>\n"
    "\t\t<driver status=\"good\" savestate=\"supported\"/>\n"
    "\t</machine>\n"
    "\t<machine name=\"z80\" isdevice=\"yes\"><description>Zilog Z80</description></machine>\n"
    "\t<machine name=\"puckmod\" sourcefile=\"pacman/pacman.cpp\" cloneof=\"pacman\" romof=\"pacman\">\n"
    "\t\t<year>1981</year>\n"
    "\t\t<manufacturer>bootleg</manufacturer>\n"
    "\t\t<driver status=\"imperfect\"/>\n"
    "\t</machine>\n"
    "</mame>\n";

// A one-game list in the older text format with CRLF line ends. The game opens after the 8-byte
// "game (\r\n".
constexpr const char* kTextList =
    "game (\r\n\tname oldgame\r\n\tdescription \"Old Game\"\r\n\tyear 1979\r\n\tmanufacturer \"Maker\"\r\n)\r\n";

class IndexBuildTest : public ::testing::Test {
 protected:
  // Writes an empty settings file and loads it, so each request carries a loaded SettingsStore.
  void SetUp() override {
    dir.Write("Zentrova.inf", "");
    settings.LoadSettings();
  }
  // Points at both list paths under DataFiles. Only the files a test writes exist, which decides
  // between XML and text input.
  IndexBuildRequest Request() {
    IndexBuildRequest request;
    request.listXml = dir / "DataFiles/ListXML";
    request.listInfo = dir / "DataFiles/ListInfo";
    request.settings = &settings;
    request.folder = &folder;
    request.mameVersionLine = "MAME v0.251";
    return request;
  }
  std::string Field(const GameDatabase& db, std::string_view rom, char letter) {
    auto value = FieldValue(db.Record(db.FindRomIndex(rom)), letter);
    return value ? std::string(*value) : std::string("<none>");
  }
  // Only for letters that own a list: it dereferences ListForField without a null check and
  // indexes by the record's list position.
  std::string ListValue(const GameDatabase& db, std::string_view rom, char letter) {
    return (*db.ListForField(letter))[FieldListPosition(db.Record(db.FindRomIndex(rom)), letter)];
  }

  testing::TempDir dir;
  ProgramFolder folder{dir.path()};
  SettingsStore settings{dir / "Zentrova.inf", nullptr};
  ErrorReporter reporter{dir / "Zentrova.log.txt", [](const std::filesystem::path&) {}};
  Progress progress;
};

// The device machine is skipped, so 2 games remain. The rotate value gives E, and the first
// control's type plus its ways gives "joy4way". The later "dial" still enters ControlsList. The
// buttons give F. A game that is not a clone keeps the "#CL" placeholder in S.
TEST_F(IndexBuildTest, TodaysXmlListGivesGamesFieldsAndOffsets) {
  dir.Write("DataFiles/ListXML", kMachineList);
  GameDatabase db;
  IndexBuildResult result = BuildIndex(db, Request(), progress, reporter);
  ASSERT_TRUE(result.built) << result.message;
  EXPECT_TRUE(result.fromXml);
  EXPECT_EQ(db.GameCount(), 2) << "the device is no game";
  EXPECT_EQ(db.MameVersionLine, "MAME v0.251");
  // Decoding once means "&amp;" turns into "&" and is not decoded again, while "&#8211;" becomes
  // its UTF-8 bytes.
  EXPECT_EQ(Field(db, "pacman", 'B'), "Pac-Man & Friends \xe2\x80\x93 \"one\"") << "every entity decoded once";
  EXPECT_EQ(ListValue(db, "pacman", 'C'), "Namco (Midway & co)");
  EXPECT_EQ(ListValue(db, "pacman", 'D'), "1980");
  EXPECT_EQ(ListValue(db, "pacman", 'E'), "90");
  EXPECT_EQ(ListValue(db, "pacman", 'G'), "joy4way");
  EXPECT_EQ(db.ControlsList.Find("dial"), 2) << "later control types still join the list";
  EXPECT_EQ(ListValue(db, "pacman", 'F'), "2");
  EXPECT_EQ(ListValue(db, "pacman", 'H'), "good");
  EXPECT_EQ(ListValue(db, "pacman", 'V'), "supported");
  EXPECT_EQ(ListValue(db, "pacman", 'N'), "pacman/pacman.cpp");
  EXPECT_EQ(Field(db, "pacman", 'S'), "#CL");
  EXPECT_EQ(Field(db, "puckmod", 'S'), "pacman");
  EXPECT_EQ(Field(db, "puckmod", 'B'), "") << "a game without a title gets an empty one, the last too";
  EXPECT_EQ(Field(db, "puckmod", 'V'), "#SS");

  // Each game's block starts at its offset and ends where the next one starts.
  std::string list = kMachineList;
  auto first = RecordSourceOffset(db.Record(1));
  auto second = RecordSourceOffset(db.Record(2));
  // Record 3 is the closing sentinel. Its offset equals the list length, so the last game's block
  // runs to the end of the file.
  auto end = RecordSourceOffset(db.Record(3));
  ASSERT_TRUE(first && second && end);
  EXPECT_TRUE(std::string_view(list).substr(static_cast<size_t>(*first)).starts_with("<machine name=\"pacman\""));
  EXPECT_TRUE(std::string_view(list).substr(static_cast<size_t>(*second)).starts_with("<machine name=\"puckmod\""));
  EXPECT_EQ(static_cast<size_t>(*end), list.size()) << "the closing record ends the last block";

  auto log = dir.Read("Zentrova.log.txt");
  EXPECT_NE(log.find(" New indexing...\r\n Source is XML\r\n"), std::string::npos);
}

// A name cut at the line end costs its own entry, not the next game's, and the
// drop report names each entry the database does not hold.
TEST_F(IndexBuildTest, ACutNameCostsItsOwnEntryOnly) {
  const std::string lf = platform::ReadFileBytes(ZENTROVA_FIXTURES "/database/lists/cut_name_lf.xml").value_or("");
  ASSERT_NE(lf.find("name=\"brok\n"), std::string::npos);
  for (const std::string& list : {lf, testing::WithCrLf(lf)}) {
    dir.Write("DataFiles/ListXML", list);
    GameDatabase db;
    IndexBuildResult result = BuildIndex(db, Request(), progress, reporter);
    ASSERT_TRUE(result.built) << result.message;
    // Slot 0 is compared with itself, so only the games after it are checked.
    EXPECT_EQ(db.RomNames(), (std::vector<std::string>{db.RomNames()[0], "mslug", "galaga"}));
    EXPECT_EQ(Field(db, "mslug", 'B'), "Metal Slug - Super Vehicle-001");
    EXPECT_EQ(result.notes, (std::vector<std::string>{
                                "entry without a name at byte " + std::to_string(list.find("<machine sourcefile")),
                                "unreadable start tag at byte " + std::to_string(list.find("<machine name=\"brok"))}));
  }
}

TEST_F(IndexBuildTest, FallsBackToTheTextList) {
  dir.Write("DataFiles/ListInfo", kTextList);
  GameDatabase db;
  IndexBuildResult result = BuildIndex(db, Request(), progress, reporter);
  ASSERT_TRUE(result.built) << result.message;
  EXPECT_FALSE(result.fromXml);
  EXPECT_FALSE(db.IndexFromXml);
  EXPECT_EQ(Field(db, "oldgame", 'B'), "Old Game");
  EXPECT_EQ(ListValue(db, "oldgame", 'C'), "Maker");
  EXPECT_EQ(db.Record(1).rfind("oldgame;0;\xe0", 0), 0u);
  // "game (\r\n" takes 8 bytes, so the "name oldgame" line starts at offset 8.
  EXPECT_EQ(RecordSourceOffset(db.Record(1)), 8) << "the offset of the line that names the game";
  const std::string log = dir.Read("Zentrova.log.txt");
  const size_t source = log.find(" Source is not XML (old version of MAME)\r\n");
  ASSERT_NE(source, std::string::npos);
  // The next line: a blank, the time, " Analysing " and the text list's path.
  const std::string next = log.substr(source + 42, log.find("\r\n", source + 42) - source - 42);
  const std::string tail = " Analysing " + Request().listInfo.string();
  ASSERT_GT(next.size(), tail.size() + 1) << next;
  EXPECT_EQ(next[0], ' ');
  EXPECT_TRUE(next.ends_with(tail)) << next;
}

// The store is filled by hand first. Neither a list with no games nor a cancelled build may
// replace its game, its sentinel or its version line.
TEST_F(IndexBuildTest, NoGameOrACancelLeavesTheDatabaseInUse) {
  GameDatabase db;
  db.Clear();
  db.AddGame(MakeXmlRecord("kept", 0));
  db.SetSentinel(MakeSentinelRecord(10, true));
  db.MameVersionLine = "old";

  dir.Write("DataFiles/ListXML", "<mame></mame>\n");
  IndexBuildResult empty = BuildIndex(db, Request(), progress, reporter);
  EXPECT_FALSE(empty.built);
  EXPECT_FALSE(empty.message.empty());
  EXPECT_NE(dir.Read("Zentrova.log.txt").find("No rom found... END : "), std::string::npos);

  dir.Write("DataFiles/ListXML", kMachineList);
  // With a zero interval, the hook fires at the first yield and requests the cancel mid-build.
  progress.SetYieldHook([&] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  IndexBuildResult cancelled = BuildIndex(db, Request(), progress, reporter);
  EXPECT_FALSE(cancelled.built);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_NE(dir.Read("Zentrova.log.txt").find("CANCELED BY USER : "), std::string::npos);

  EXPECT_EQ(db.GameCount(), 1);
  EXPECT_EQ(db.RomNames()[1], "kept");
  EXPECT_EQ(db.MameVersionLine, "old");
}

// Categories from Catlist.ini are written first and are not overwritten by CatVer.ini. puckmod,
// named only in CatVer.ini's categories, keeps the "#CA" placeholder. CatVer.ini's ".37b5" still
// becomes the version key "0.037b5". Both games named in one history entry share the same Q value,
// which begins with "0,". Only pacman has a cheat, so only its R is "1".
TEST_F(IndexBuildTest, DataFilesFillTheirFieldsInTheirOrder) {
  dir.Write("DataFiles/ListXML", kMachineList);
  dir.Write("DataFiles/Catlist.ini", "[Maze / Collect]\r\npacman\r\n");
  dir.Write("DataFiles/CatVer.ini",
            "[Category]\r\npacman=Should Not Win\r\npuckmod=Maze\r\n[VerAdded]\r\npacman=.37b5\r\n");
  dir.Write("DataFiles/history.dat", "$info=pacman,puckmod,\n$bio\nA yellow hero.\n$end\n");
  dir.Write("DataFiles/cheat.dat", ":pacman:0:4e0e:01:000:Infinite lives\n");
  GameDatabase db;
  IndexBuildResult result = BuildIndex(db, Request(), progress, reporter);
  ASSERT_TRUE(result.built) << result.message;
  EXPECT_EQ(ListValue(db, "pacman", 'J'), "Maze / Collect") << "Catlist.ini's categories come before CatVer.ini's";
  EXPECT_EQ(Field(db, "puckmod", 'J'), "#CA");
  EXPECT_EQ(ListValue(db, "pacman", 'K'), "0.037b5") << "CatVer.ini still gives the version";
  EXPECT_EQ(Field(db, "pacman", 'Q'), Field(db, "puckmod", 'Q'));
  EXPECT_EQ(Field(db, "pacman", 'Q').rfind("0,", 0), 0u);
  EXPECT_EQ(Field(db, "pacman", 'R'), "1");
  EXPECT_EQ(Field(db, "puckmod", 'R'), "#CH");

  // The built store saves and loads back as it is.
  ASSERT_TRUE(SaveIndex(db, dir / "DataFiles/Index", progress, nullptr).ok);
  GameDatabase loaded;
  ASSERT_TRUE(LoadIndex(loaded, dir / "DataFiles/Index").ok);
  EXPECT_EQ(loaded.GameRecords(), db.GameRecords());
  EXPECT_EQ(loaded.MameVersionLine, "MAME v0.251");
}

}  // namespace
}  // namespace zentrova
