/*
 * Tests GameDetailsReader, which finds a game's record in a GameDatabase by rom name or record
 * number, follows the positions stored in that record into the XML or text list, the history,
 * mameinfo and command files and the notes, and fills GameDetails and the shared Lists() rows. The
 * Reader fixture puts a DetailsFixture, an ErrorReporter logging into its folder, and a reader
 * over its database and sources together. Cases edit records in place, change or remove files
 * between loads, and check LastReport's dropped notes and faults along with the reporter's error
 * count.
 */
#include "database/details/game_details_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "common/error_reporter.h"
#include "database/details/details_fixture.h"
#include "settings/data_file_names.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::DetailsFixture;

class Reader : public ::testing::Test {
 protected:
  // The reporter logs to log.txt inside the fixture's folder, and the lambda given with it does
  // nothing with the path it receives.
  Reader() : reporter(fixture.dir / "log.txt", [](const fs::path&) {}) {}

  // Record number 0 makes the lookup go by rom name; rom is taken by value, so any name written
  // back is discarded here.
  GameDetails Load(std::string rom, bool noHistory = false) { return reader.LoadGameDetails(rom, 0, noHistory); }
  // Changes the record inside the database the reader was built on, which lets a case damage one
  // field and put it back later.
  void SetRecord(int32_t n, std::string record) { fixture.db.MutableRecord(n) = std::move(record); }
  std::string Record(int32_t n) const { return fixture.db.Record(n); }

  // Declared first because members are built in declaration order, and both reporter and reader
  // use fixture.
  DetailsFixture fixture{false};
  ErrorReporter reporter;
  GameDetailsReader reader{fixture.db, fixture.Sources(), &reporter};
};

TEST_F(Reader, ByRecordNumberTheRomNameIsWrittenBack) {
  std::string rom;
  // An empty name with record 5 makes the reader take the game from that record and write its rom
  // name back into rom.
  GameDetails d = reader.LoadGameDetails(rom, 5, false);
  EXPECT_EQ(rom, "discwar");
  EXPECT_EQ(d.RomName, "discwar");
  EXPECT_EQ(d.RecordNumber, 5);
  EXPECT_EQ(reader.Lists().GameDisks.size(), 3u);
}

TEST_F(Reader, AGameThatIsNotThereLeavesTheListsOfTheLastOne) {
  Load("discwar");
  // An unknown name, and an empty name with record 0, 8 or -1, each give empty details while the
  // lists keep discwar's three disk rows.
  for (auto [rom, number] : {std::pair<std::string, int64_t>{"nosuchgame", 0}, {"", 0}, {"", 8}, {"", -1}}) {
    GameDetails d = reader.LoadGameDetails(rom, number, false);
    EXPECT_EQ(d.RecordNumber, 0);
    EXPECT_EQ(d.RomName, "");
    EXPECT_EQ(reader.Lists().GameDisks.size(), 3u);
  }
}

TEST_F(Reader, TwoCallsInARowListOnlyTheSecondGame) {
  Load("discwar");
  Load("galforceu");
  // The second load replaces the rows from the first: galforceu has one rom, and its other lists
  // hold only the placeholder.
  EXPECT_EQ(reader.Lists().GameRoms, (std::vector<std::string>{"", "gfu1.bin;8192;3a3b3c3d;;maincpu;0;;;;"}));
  EXPECT_EQ(reader.Lists().GameDisks.size(), 1u);
  EXPECT_EQ(reader.Lists().GameChips.size(), 1u);
  EXPECT_EQ(reader.Lists().GameDipSwitches.size(), 1u);
}

TEST_F(Reader, NoHistoryOpensNoDataFile) {
  fs::remove(fixture.dir / "DataFiles/history.dat");
  fs::remove(fixture.dir / "DataFiles/mameinfo.dat");
  fs::remove(fixture.dir / "DataFiles/command.dat");
  // With noHistory set the data files are not opened: each text field holds "True" when the record
  // has an entry and "" when it has none, while the notes are still read.
  GameDetails d = Load("galforce", true);
  EXPECT_EQ(d.History, "True");
  EXPECT_EQ(d.Command, "True");
  EXPECT_EQ(d.MameInfo, "True");
  EXPECT_EQ(d.MyNotes, "  Beat it on level 3.\r\n\tUse the bomb.\r\n");
  d = Load("arcbios", true);  // an entry of length 0 is still an entry
  EXPECT_EQ(d.History, "");
  EXPECT_EQ(d.Command, "");
  EXPECT_EQ(d.MameInfo, "True");

  // The list exports leave the notes alone.
  std::string rom = "galforce";
  // NotesRead::Skip leaves the notes empty but still reads the list block, as the resolution
  // shows.
  d = reader.LoadGameDetails(rom, 0, true, ListBlock::Read, NotesRead::Skip);
  EXPECT_EQ(d.MyNotes, "");
  EXPECT_EQ(d.History, "True");
  EXPECT_EQ(d.Resolution, "256x224");
}

TEST_F(Reader, AMissingListFileLeavesOnlyTheBlockEmpty) {
  fs::remove(fixture.dir / "DataFiles/ListXML");
  // Without the list file only the block's fields and rows stay empty: the record's name, the data
  // files and the notes are still read, Runnable stays true, and nothing is reported.
  GameDetails d = Load("galforce");
  EXPECT_EQ(d.GameName, "Galactic Force (World)");
  EXPECT_EQ(d.Resolution, "");
  EXPECT_TRUE(d.Runnable) << "a missing block does not say runnable=\"no\"";
  EXPECT_EQ(reader.Lists().GameRoms.size(), 1u);
  EXPECT_TRUE(d.GotIt);
  EXPECT_FALSE(d.History.empty());
  EXPECT_FALSE(d.MameInfo.empty());
  EXPECT_FALSE(d.Command.empty());
  EXPECT_FALSE(d.MyNotes.empty());
  EXPECT_TRUE(reader.LastReport().dropped.empty());
}

TEST_F(Reader, TheListIsFoundInTheProgramFolderUnderEitherName) {
  // The program folder's sources find the list under DataFiles/ListXML and, once it has been
  // renamed, as LISTXML.TXT in the folder root; each reader is built after its layout is in place.
  DetailSources sources = ProgramFolderDetailSources(ProgramFolder(fixture.dir.path()));
  GameDetailsReader fromFolder(fixture.db, sources);
  std::string rom = "discwar";
  EXPECT_EQ(fromFolder.LoadGameDetails(rom, 0, false).Resolution, "224x288");
  fs::rename(fixture.dir / "DataFiles/ListXML", fixture.dir / "LISTXML.TXT");
  GameDetailsReader fromOldPlace(fixture.db, ProgramFolderDetailSources(ProgramFolder(fixture.dir.path())));
  EXPECT_EQ(fromOldPlace.LoadGameDetails(rom, 0, false).Resolution, "224x288");
  EXPECT_EQ(fromOldPlace.Lists().GameDipSwitches.size(), 4u);
}

TEST_F(Reader, MalformedInputIsReportedAndNeverARunTimeError) {
  struct Case {
    const char* name;
    int32_t record;
    std::string find, replace;
    std::string GameDetails::*field;
    const char* expected;
  };
  const std::string listSize = std::to_string(fixture.list.size());
  // Each case damages one field of one record, loads the game named in the changed record, and
  // expects the record to be found, the target field to hold the given value, a dropped note, no
  // fault, and then restores the record. A block offset past the list's end still leaves the
  // record's game name.
  const Case cases[] = {
      {"block offset past the list's end", 7, ";A" + std::to_string(fixture.OffsetOf("galforce2a")),
       ";A" + std::to_string(fixture.list.size() + 10), &GameDetails::GameName, "Galactic Force II (alt)"},
      {"block offset no number", 1, ";A" + std::to_string(fixture.OffsetOf("galforce")), ";Ax12",
       &GameDetails::Resolution, ""},
      {"block of another game", 2, ";A" + std::to_string(fixture.OffsetOf("galforcej")),
       ";A" + std::to_string(fixture.OffsetOf("galforce")), &GameDetails::Resolution, ""},
      {"list position no number", 1, ";C1;", ";Cx;", &GameDetails::Manufacturer, ""},
      {"list position past its list", 1, ";C1;", ";C99;", &GameDetails::Manufacturer, ""},
      {"history entry no numbers", 1, ";Q0,", ";Q0x,", &GameDetails::History, ""},
      {"history entry past the file's end", 5, ";Q" + testing::SpanOf(fixture.history, "$info=discwar"), ";Q99999,10",
       &GameDetails::History, ""},
      {"history entry of other games (a newer file)", 5, ";Q" + testing::SpanOf(fixture.history, "$info=discwar"),
       ";Q" + testing::SpanOf(fixture.history, "$info=galforce"), &GameDetails::History, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string original = Record(c.record);
    std::string changed = testing::ReplaceAll(original, c.find, c.replace);
    // Fails the case if the find text does not occur, since the record would then be unchanged and
    // the case would test nothing.
    ASSERT_NE(changed, original);
    SetRecord(c.record, changed);
    std::string rom(RecordRomName(changed));
    GameDetails d = Load(rom);
    EXPECT_EQ(d.RecordNumber, c.record);
    EXPECT_EQ(d.*c.field, c.expected);
    EXPECT_FALSE(reader.LastReport().dropped.empty());
    EXPECT_TRUE(reader.LastReport().faults.empty());
    SetRecord(c.record, original);
  }
  // None of the damaged records may reach the error reporter.
  EXPECT_EQ(reporter.ErrorCount(), 0);
}

TEST_F(Reader, ABrokenListGivesTheDetailsItCan) {
  // The list is cut inside discwar's second disk.
  fixture.dir.Write("DataFiles/ListXML", fixture.list.substr(0, fixture.list.find("discwar-cd")));
  GameDetails d = Load("discwar");
  EXPECT_EQ(d.GameName, "Disc Wars \"Deluxe\"");
  EXPECT_EQ(d.RomOf, "arcbios");
  EXPECT_EQ(reader.Lists().GameRoms.size(), 4u);
  EXPECT_EQ(reader.Lists().GameDisks.size(), 2u);
  EXPECT_FALSE(reader.LastReport().dropped.empty());
  EXPECT_EQ(d.MyNotes, "Disc notes line");
  // The games past the cut keep their record's details.
  d = Load("galforce2a");
  EXPECT_EQ(d.GameName, "Galactic Force II (alt)");
  EXPECT_EQ(reader.Lists().GameRoms.size(), 1u);
  EXPECT_EQ(reporter.ErrorCount(), 0);
}

TEST_F(Reader, TextsAtOffsetZeroAndTextsRunningPastTheEnd) {
  // galforce's history entry starts at byte 0, and the test expects that offset to be read as a
  // real entry.
  ASSERT_EQ(fixture.history.find("$info=galforce"), 0u);
  EXPECT_FALSE(Load("galforce").History.empty());
  // A length past the end gives what the file holds.
  std::string record = Record(5);
  // Keeps discwar's real start and sets the length to 100000, so the text runs to the end of the
  // file with no dropped note.
  SetRecord(5, testing::ReplaceAll(record, ";T" + testing::SpanOf(fixture.command, "$info=discwar"),
                                   ";T" + std::to_string(fixture.command.find("$info=discwar")) + ",100000"));
  EXPECT_EQ(Load("discwar").Command, "$info=discwar\n$cmd\nSpin: B\n$end");
  EXPECT_TRUE(reader.LastReport().dropped.empty());
}

TEST_F(Reader, TheLastGameEndsAtTheClosingRecord) {
  // Without the closing record the last game's block cannot be told.
  GameDetails withSentinel = Load("galforce2a");
  EXPECT_TRUE(withSentinel.Runnable);
  EXPECT_EQ(reader.Lists().GameRoms.size(), 2u);
  // The closing record gives the end of the last game's block. Setting it to galforce2a's own
  // offset makes that block empty: only the placeholder row, a dropped note, and Runnable left
  // true.
  fixture.db.SetSentinel(MakeSentinelRecord(static_cast<int64_t>(fixture.OffsetOf("galforce2a")), true));
  GameDetails cut = Load("galforce2a");
  EXPECT_TRUE(cut.Runnable) << "an empty block does not say runnable=\"no\"";
  EXPECT_EQ(reader.Lists().GameRoms.size(), 1u);
  EXPECT_FALSE(reader.LastReport().dropped.empty());
}

TEST_F(Reader, FilesThatCannotBeReadAreFaults) {
  // Permissions do not stop reads for root, so the test is skipped there.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  // One unreadable file gives exactly one fault and one reporter error, while the other files are
  // still read.
  fs::permissions(fixture.dir / "DataFiles/mameinfo.dat", fs::perms::none);
  GameDetails d = Load("galforce");
  EXPECT_EQ(d.MameInfo, "");
  EXPECT_FALSE(d.History.empty());
  ASSERT_EQ(reader.LastReport().faults.size(), 1u);
  EXPECT_EQ(reporter.ErrorCount(), 1);
}

TEST_F(Reader, TextListGames) {
  std::string listinfo = testing::FixtureText("listinfo.txt");
  fixture.dir.Write("DataFiles/ListInfo", listinfo);
  GameDatabase db;
  for (auto v : {"1980", "1983"}) db.YearList.Append(v);
  db.ManufacturerList.Append("Record Maker");
  db.ButtonsList.Append("4");
  // Finds each game's name line; the record's offset points there, after TextListMark has marked
  // it as a text-list offset.
  auto offset = [&](std::string_view rom) { return listinfo.find("\tname " + std::string(rom) + "\n"); };
  // Supplies the record's remaining fields, shared by both games.
  std::string tail = ";C1;D2;E#O;F1;G#CO;H#ST;I#G;J#CA;K#V;L#X;M#BI;N#D;O#N;P#HS;Q#HI;R#CH;S#CL;T#CM;U#MI;V#SS";
  // The record's rom name differs from the block's name line in case only.
  db.AddGame(std::string("OldGame;0;") + TextListMark + std::to_string(offset("oldgame")) + ";BOld Game" + tail);
  db.AddGame(std::string("oldpar;0;") + TextListMark + std::to_string(offset("oldpar")) + ";BOld Parent" + tail);
  // The closing record puts the end of the last block at the end of listinfo.txt.
  db.SetSentinel(MakeSentinelRecord(static_cast<int64_t>(listinfo.size()), false));
  DetailSources sources = fixture.Sources();
  sources.listInfo = {fixture.dir / "DataFiles/ListInfo"};
  GameDetailsReader textReader(db, sources);

  std::string rom = "OldGame";
  GameDetails d = textReader.LoadGameDetails(rom, 0, false);
  // fromXml tells which list form the details came from.
  EXPECT_FALSE(textReader.LastReport().fromXml);
  EXPECT_TRUE(textReader.LastReport().dropped.empty());
  EXPECT_EQ(rom, "oldgame");  // the block's name line overwrites it
  EXPECT_EQ(d.RomName, "oldgame");
  EXPECT_EQ(d.GameName, "Old Game (Set 1)");
  EXPECT_EQ(d.Year, "1981");
  EXPECT_EQ(d.YearIndex, 2);
  EXPECT_EQ(d.Manufacturer, "\"Old Co.\"");
  EXPECT_EQ(d.InputButtons, "1");
  EXPECT_EQ(d.CloneOf, "oldpar");
  EXPECT_FALSE(d.Runnable);
  EXPECT_EQ(textReader.Lists().GameDipSwitches.size(), 6u);
  // A text list's block gives the name, title and more: it is read even when
  // only the record is asked for.
  rom = "OldGame";
  // ListBlock::SkipXml skips only XML blocks; a text block is still read and fills the rows.
  GameDetails recordOnly = textReader.LoadGameDetails(rom, 0, false, ListBlock::SkipXml);
  EXPECT_EQ(recordOnly.RomName, "oldgame");
  EXPECT_EQ(recordOnly.GameName, "Old Game (Set 1)");
  EXPECT_EQ(textReader.Lists().GameDipSwitches.size(), 6u);

  rom = "oldpar";
  d = textReader.LoadGameDetails(rom, 0, false);
  EXPECT_EQ(d.DisplayType, "vector");
  EXPECT_EQ(d.Colors, "2");
  EXPECT_EQ(d.InputButtons, "4");  // the block gives none: the record's stays
  EXPECT_EQ(textReader.Lists().GameRoms, (std::vector<std::string>{"", "par1.bin;4096;9abc0123;;cpu1;0;;;;"}));
}

TEST_F(Reader, OldXmlListWithGameElementsAndCrLf) {
  // Older lists use <game> elements; CR LF line ends are added to check that they parse the same
  // way.
  std::string list = testing::WithCrLf(testing::FixtureText("old_list.xml"));
  fixture.dir.Write("DataFiles/ListXML", list);
  GameDatabase db;
  for (const char* rom : {"oldbios", "oldgame"}) {
    // Each record points at its game's opening tag in the changed list, so the offsets account for
    // the added CR bytes.
    db.AddGame(MakeXmlRecord(rom, static_cast<int64_t>(list.find("<game name=\"" + std::string(rom) + "\""))));
  }
  db.SetSentinel(MakeSentinelRecord(static_cast<int64_t>(list.size()), true));
  GameDetailsReader oldReader(db, fixture.Sources());
  std::string rom = "oldbios";
  GameDetails d = oldReader.LoadGameDetails(rom, 0, false);
  EXPECT_FALSE(d.Runnable);
  EXPECT_EQ(d.DriverColor, "good");
  EXPECT_EQ(d.DriverPaletteSize, "4096");
  EXPECT_EQ(d.Resolution, "320x240");
  EXPECT_EQ(oldReader.Lists().GameBiosSets, (std::vector<std::string>{"", "japan;Japan;yes"}));
  rom = "oldgame";
  d = oldReader.LoadGameDetails(rom, 0, false);
  EXPECT_TRUE(d.Runnable);
  EXPECT_EQ(d.RomOf, "oldbios");
  EXPECT_EQ(d.DriverCocktail, "preliminary");
  EXPECT_EQ(d.DriverProtection, "preliminary");
  EXPECT_EQ(d.DisplayAspect, "7:9");
  EXPECT_EQ(oldReader.Lists().GameDipSwitches, (std::vector<std::string>{"", "Difficulty;Easy;yes"}));
  EXPECT_TRUE(oldReader.LastReport().dropped.empty());
}

TEST_F(Reader, ClonesAreMatchedOnTheWholeParentName) {
  struct Case {
    const char* parent;
    bool links;
    const char* clones;
  };
  // A parent matches only on the whole name, case included. Prefixes, a clone's name, a game
  // without clones, an empty name and "#CL" (what a record holds when it names no parent) all give
  // "". With links set, each clone becomes an anchor to its name plus .htm, and entries are joined
  // by ", ".
  const Case cases[] = {
      {"galforce", false, "galforcej, galforceu"},
      {"galforce", true, "<a href=\"galforcej.htm\">galforcej</a>, <a href=\"galforceu.htm\">galforceu</a>"},
      {"galforce2", false, "galforce2a"},
      {"galforce2", true, "<a href=\"galforce2a.htm\">galforce2a</a>"},
      {"galforcej", false, ""},
      {"galforc", false, ""},
      {"Galforce", false, ""},
      {"arcbios", false, ""},
      {"", false, ""},
      {"#CL", false, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(reader.GetClonesList(c.parent, c.links), c.clones) << c.parent;
}

TEST_F(Reader, ClonesFollowChangesOfTheStore) {
  EXPECT_EQ(reader.GetClonesList("galforce", false), "galforcej, galforceu");
  // A clone that no longer names its parent is noticed at once.
  std::string record = Record(3);
  // Changing an existing clone's parent shows at once, in both parents' lists, in record order.
  SetRecord(3, testing::ReplaceAll(record, ";Sgalforce;", ";Sgalforce2;"));
  EXPECT_EQ(reader.GetClonesList("galforce", false), "galforcej");
  EXPECT_EQ(reader.GetClonesList("galforce2", false), "galforceu, galforce2a");
  // A new clone needs the store's owner to say that the index changed.
  SetRecord(6, testing::ReplaceAll(Record(6), ";S#CL;", ";Sgalforce;"));
  // A record that newly names a parent is missed until IndexChanged is called.
  reader.IndexChanged();
  EXPECT_EQ(reader.GetClonesList("galforce", false), "galforcej, galforce2");
  // A store with more games is seen without being told.
  fixture.db.AddGame("galforcek;A0;0;B;Sgalforce");
  EXPECT_EQ(reader.GetClonesList("galforce", false), "galforcej, galforce2, galforcek");
}

// The reader keeps its files open from one game to the next: a file replaced,
// rewritten, cut short or removed in between is read as it is now.
TEST_F(Reader, FilesChangedBetweenTwoGamesAreReadAsTheyAreNow) {
  const std::string newList = testing::ReplaceAll(fixture.list, "refresh=\"60.606061\"", "refresh=\"57.000000\"");
  const std::string newHistory = testing::ReplaceAll(fixture.history, "A vertical shooter.", "A VERTICAL SHOOTER.");
  // Truncates and rewrites the same file in place, as opposed to replaced, which goes through
  // fixture.dir.Write.
  auto inPlace = [this](std::string_view name, const std::string& bytes) {
    std::ofstream out(fixture.dir / name, std::ios::binary | std::ios::trunc);
    out << bytes;
  };
  auto replaced = [this](std::string_view name, const std::string& bytes) { fixture.dir.Write(name, bytes); };
  struct Case {
    const char* name;
    std::function<void()> change;
    std::string GameDetails::*field;
    std::string expected;  // empty: the field is empty
    bool dropped;
  };
  const Case cases[] = {
      {"list replaced", [&] { replaced("DataFiles/ListXML", newList); }, &GameDetails::DisplayRefresh, "57.000000",
       false},
      {"list rewritten", [&] { inPlace("DataFiles/ListXML", newList); }, &GameDetails::DisplayRefresh, "57.000000",
       false},
      {"list removed", [&] { fs::remove(fixture.dir / "DataFiles/ListXML"); }, &GameDetails::Resolution, "", false},
      {"history replaced", [&] { replaced("DataFiles/history.dat", newHistory); }, &GameDetails::History,
       "A VERTICAL SHOOTER.", false},
      {"history rewritten", [&] { inPlace("DataFiles/history.dat", newHistory); }, &GameDetails::History,
       "A VERTICAL SHOOTER.", false},
      {"history removed", [&] { fs::remove(fixture.dir / "DataFiles/history.dat"); }, &GameDetails::History, "", false},
      {"mameinfo cut short", [&] { replaced("DataFiles/mameinfo.dat", "$"); }, &GameDetails::MameInfo, "", true},
  };
  // Every case first restores the three files, then checks that the loaded field does not already
  // show the expected result. It then applies the change and reloads the same game. Cutting
  // mameinfo to "$" empties the field and is the only case expected to leave a dropped note.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.dir.Write("DataFiles/ListXML", fixture.list);
    fixture.dir.Write("DataFiles/history.dat", fixture.history);
    fixture.dir.Write("DataFiles/mameinfo.dat", fixture.mameinfo);
    auto shows = [&c](const GameDetails& d) {
      const std::string& value = d.*c.field;
      return c.expected.empty() ? value.empty() : value.find(c.expected) != std::string::npos;
    };
    GameDetails before = Load("galforce");
    ASSERT_FALSE(shows(before)) << before.*c.field;
    ASSERT_TRUE(reader.LastReport().dropped.empty());
    c.change();
    GameDetails after = Load("galforce");
    EXPECT_TRUE(shows(after)) << after.*c.field;
    EXPECT_EQ(reader.LastReport().dropped.empty(), !c.dropped);
    EXPECT_EQ(after.GameName, "Galactic Force (World)");
  }
}

TEST_F(Reader, MameInfoText) {
  const fs::path path = fixture.dir / "DataFiles/mameinfo.dat";
  // The path is passed in; a "#MI" record, an entry of length 0, an unknown game, a missing file
  // and an empty path all give "".
  EXPECT_EQ(reader.GetMameInfoText("galforce", path), "MAME v0.251\nGalactic Force runs at full speed.");
  EXPECT_EQ(reader.GetMameInfoText("galforcej", path), "");  // "#MI"
  EXPECT_EQ(reader.GetMameInfoText("arcbios", path), "");    // length 0
  EXPECT_EQ(reader.GetMameInfoText("nosuchgame", path), "");
  EXPECT_EQ(reader.GetMameInfoText("galforce", fixture.dir / "nowhere.dat"), "");
  EXPECT_EQ(reader.GetMameInfoText("galforce", {}), "");
}

TEST(MameInfoLookupPath, TheDefaultOnlyWhenTheSettingIsMissingOrEmpty) {
  testing::TempDir dir;
  dir.Write("DataFiles/MameInfo.dat", "x");
  ProgramFolder folder(dir.path());
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  // With the setting absent or empty the default file is used. A setting that names a path is
  // returned even when that file does not exist. A relative setting with backslashes and other
  // letter case resolves to the file that exists in the program folder.
  EXPECT_EQ(MameInfoLookupPath(settings, folder), dir / "DataFiles/MameInfo.dat");
  settings.WriteSetting(DataFileSettingKey(kSlotMameinfo), "");
  EXPECT_EQ(MameInfoLookupPath(settings, folder), dir / "DataFiles/MameInfo.dat");
  settings.WriteSetting(DataFileSettingKey(kSlotMameinfo), (dir / "gone/mameinfo.dat").string());
  EXPECT_EQ(MameInfoLookupPath(settings, folder), dir / "gone/mameinfo.dat");
  settings.WriteSetting(DataFileSettingKey(kSlotMameinfo), "DataFiles\\MAMEINFO.DAT");
  EXPECT_EQ(MameInfoLookupPath(settings, folder), dir / "DataFiles/MameInfo.dat");
}

TEST(ReadUserNotes, TheProgramFolderFileComesFirst) {
  DetailsFixture fixture(false);
  fixture.dir.Write("DataFiles/Notes.txt", "[galforce]\r\nfrom DataFiles\r\n");
  GameDetailsReader reader(fixture.db, ProgramFolderDetailSources(ProgramFolder(fixture.dir.path())));
  // notes.txt in the program folder's root is read before DataFiles/Notes.txt; once it is removed,
  // the DataFiles copy is used. An explicit path is read instead of both, and gives "" while that
  // file is missing.
  EXPECT_EQ(reader.ReadUserNotes("galforce"), "  Beat it on level 3.\r\n\tUse the bomb.\r\n");
  fs::remove(fixture.dir / "notes.txt");
  EXPECT_EQ(reader.ReadUserNotes("galforce"), "from DataFiles");
  EXPECT_EQ(reader.ReadUserNotes("galforce", fixture.dir / "other.txt"), "");
  fixture.dir.Write("other.txt", "[galforce]\nother");
  EXPECT_EQ(reader.ReadUserNotes("galforce", fixture.dir / "other.txt"), "other");
}

TEST(GameSheetSources, SettingsNameTheDataFiles) {
  testing::TempDir dir;
  ProgramFolder program(dir.path());
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.WriteSetting(DataFileSettingKey(kSlotHistory), "/data/history.dat");
  settings.WriteSetting(DataFileSettingKey(kSlotMameinfo), "-1");
  // The history setting is taken as written, a setting of "-1" falls back to the program folder's
  // file, and so does the command file when nothing has been set for it.
  DetailSources sources = SheetDetailSources(settings, program);
  EXPECT_EQ(sources.history, "/data/history.dat");
  EXPECT_EQ(sources.mameinfo, program.File("DataFiles/mameinfo.dat"));
  EXPECT_EQ(sources.command, program.File("DataFiles/command.dat"));
}

}  // namespace
}  // namespace zentrova
