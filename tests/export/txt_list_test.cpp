/*
 * Tests BuildTxtList, which writes chosen game fields as separator-joined lines to a text file,
 * along with the helpers it rests on: field names, separator choice and its setting text, line
 * quoting, and per-field values. The TxtList fixture opens a details database of seven games and a
 * reader over it. Build turns fields, separator, quote flag and an optional ini path into a
 * request for out/List.txt. The file tests follow the whole path: a header of field names, one
 * line per game, progress, and notes for a missing game list or ini file. They also check that the
 * earlier file stays whole when nothing is chosen, the run is cancelled, or the write fails.
 */
#include "export/txt_list.h"

#include <gtest/gtest.h>

#include "database/details/details_fixture.h"
#include "export/export_note_text.h"
#include "platform/progress.h"
#include "settings/settings_store.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::DetailsFixture;

class TxtList : public ::testing::Test {
 protected:
  // With no ini path the list covers every game in the database.
  ListExportResult Build(std::vector<int> fields, std::string sep = ";", bool quote = false, fs::path ini = {}) {
    TxtListRequest request{std::move(fields), std::move(sep), quote, std::move(ini), fixture.dir / "out/List.txt"};
    return BuildTxtList(request, fixture.db, reader, progress);
  }
  std::vector<std::string> OutputLines() const { return SplitLines(fixture.dir.Read("out/List.txt")); }
  // Fields of one output line (no quoting, ";" separator).
  static std::vector<std::string> Split(const std::string& line) {
    // An empty field between separators still yields an empty string, and the text after the last
    // separator is always pushed, so "a;" gives {"a", ""}.
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t p; (p = line.find(';', start)) != std::string::npos; start = p + 1)
      parts.push_back(line.substr(start, p - start));
    parts.push_back(line.substr(start));
    return parts;
  }

  // The output folder must exist before a build; the failed-write test targets a folder that does
  // not.
  void SetUp() override { fs::create_directories(fixture.dir / "out"); }

  DetailsFixture fixture{false};
  // This is declared after fixture so it is built from the fixture's database and sources;
  // reordering the members would break that.
  GameDetailsReader reader{fixture.db, fixture.Sources()};
  Progress progress;
};

// Field numbers index TxtListFieldNames. The false case offers 38 fields and the true case 47, so
// fields 38 to 46 are offered only in the larger set.
TEST(TxtListFields, NamesAndOfferedCounts) {
  const auto& names = TxtListFieldNames();
  EXPECT_EQ(names[0], "RomName");
  EXPECT_EQ(names[13], "Rom");
  EXPECT_EQ(names[37], "Display Aspect");
  EXPECT_EQ(names[45], "Disk");
  EXPECT_EQ(names[46], "BiosSet");
  EXPECT_EQ(TxtListOfferedFieldCount(false), 38);
  EXPECT_EQ(TxtListOfferedFieldCount(true), 47);
}

// Ticked boxes are taken in order tab, semicolon, comma, space, and the last ticked one wins over
// Other. The setting text writes each tab as TAB, even inside a longer separator.
TEST(TxtListSeparator, ChoicesAndSettingText) {
  struct Case {
    bool tab, semicolon, comma, space;
    std::string_view other;
    std::string_view sep;
    std::string_view setting;
  } cases[] = {
      {true, false, false, false, "", "\t", "TAB"},
      {false, true, false, false, "|", ";", ";"},
      {false, false, true, false, "", ",", ","},
      {false, false, false, true, "x", " ", " "},
      {false, false, false, false, "", " ", " "},      // "Other" left empty: a blank
      {false, false, false, false, "::", "::", "::"},  // several characters kept whole
      {false, false, false, false, "a\tb", "a\tb", "aTABb"},
      {true, true, true, false, "", ",", ","},  // the last ticked in order wins
  };
  for (const Case& c : cases) {
    std::string sep = ChooseTxtSeparator(c.tab, c.semicolon, c.comma, c.space, c.other);
    EXPECT_EQ(sep, c.sep) << c.other;
    EXPECT_EQ(SeparatorSettingText(sep), c.setting);
  }
}

// With quoting, each value is wrapped in double quotes and its inner quotes are doubled, so a
// separator inside a value stays part of it. An empty value list gives an empty line.
TEST(TxtListLine, QuotingAndSeparators) {
  struct Case {
    std::vector<std::string> values;
    std::string_view sep;
    bool quote;
    std::string_view line;
  } cases[] = {
      {{"galforce", "Galactic Force"}, ";", true, "\"galforce\";\"Galactic Force\""},
      {{"galforce", "Galactic Force"}, "\t", false, "galforce\tGalactic Force"},
      {{"a", "b", "c"}, "::", false, "a::b::c"},
      {{"a", ""}, ";", false, "a;"},  // an empty last value keeps its place
      {{"Disc Wars \"Deluxe\""}, ",", true, "\"Disc Wars \"\"Deluxe\"\"\""},
      {{"a;b"}, ";", true, "\"a;b\""},
      {{}, ";", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TxtLine(c.values, c.sep, c.quote), c.line);
}

TEST_F(TxtList, RomAndTitleQuotedForEveryGameInRecordOrder) {
  // Fields given as {1, 0} come out as RomName then GameName, so columns follow field number, not
  // the order given.
  ListExportResult r = Build({1, 0}, ";", true);
  ASSERT_EQ(r.outcome, ListExportOutcome::Written) << ExportNoteLogLine(r.problem);
  EXPECT_EQ(r.gamesWritten, 7);
  std::vector<std::string> lines = OutputLines();
  // Seven games plus the header give eight lines.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "\"RomName\";\"GameName\"");
  EXPECT_EQ(lines[1], "\"galforce\";\"Galactic Force (World)\"");
  EXPECT_EQ(lines[5], "\"discwar\";\"Disc Wars \"\"Deluxe\"\"\"");
  EXPECT_EQ(lines[7], "\"galforce2a\";\"Galactic Force II (alt)\"");
  std::string text = fixture.dir.Read("out/List.txt");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // Every line break is CRLF, checked by equal counts of CR and LF, and the file ends with one.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
  // Progress counts games, so both the maximum and the final value are 7.
  EXPECT_EQ(progress.ProgressMax, 7);
  EXPECT_EQ(progress.ProgressValue, 7);
}

// Flag fields read True or False. Field 13 gives ten values per rom file and field 46 three per
// BIOS set, while a game without disks, or a field number out of range, gives no values.
TEST_F(TxtList, FieldValuesPerGame) {
  struct Case {
    int field;
    std::string_view rom;
    std::vector<std::string> values;
  } cases[] = {
      {2, "galforceu", {"1985"}},
      {3, "galforcej", {"galforce"}},
      {6, "galforce", {"Ferrand & Sons"}},
      {11, "discwar", {"True"}},
      {11, "galforce", {"False"}},
      {31, "galforce", {"True"}},
      {31, "galforcej", {"False"}},
      {32, "galforce", {"True"}},
      {33, "galforce", {"True"}},
      {33, "galforcej", {"False"}},
      {35, "galforcej", {"True"}},
      {35, "galforce2", {"False"}},
      {36, "arcbios", {"True"}},
      {36, "galforce2", {"False"}},
      {13, "galforceu", {"gfu1.bin", "8192", "3a3b3c3d", "", "maincpu", "0", "", "", "", ""}},
      {46, "arcbios", {"v2", "BIOS v2.0 (World)", "yes", "v1", "BIOS v1.0 <early>", ""}},
      {45, "galforce", {}},
      {99, "galforce", {}},
      {-1, "galforce", {}},
  };
  for (const Case& c : cases) {
    std::string rom(c.rom);
    GameDetails d = reader.LoadGameDetails(rom, 0, true);
    // The loaded details must carry a nonzero record number before their values are checked.
    ASSERT_NE(d.RecordNumber, 0) << c.rom;
    EXPECT_EQ(TxtFieldValues(c.field, d, reader.Lists()), c.values) << c.field << " " << c.rom;
  }
}

// Every game is loaded twice by record number, once reading the list block and once skipping it.
// Each field that TxtFieldNeedsListBlock marks as free of the block must give the same values both
// ways; 21 such fields are counted on the first game.
TEST_F(TxtList, FieldsOfTheRecordAloneGiveTheSameValuesWithoutTheListBlock) {
  int fromRecord = 0;
  for (int32_t n = 1; n <= fixture.db.GameCount(); ++n) {
    std::string rom;
    GameDetails full = reader.LoadGameDetails(rom, n, true, ListBlock::Read);
    GameDetailLists fullLists = reader.Lists();
    // rom is cleared before the second load because the first load may have filled it.
    rom.clear();
    GameDetails recordOnly = reader.LoadGameDetails(rom, n, true, ListBlock::SkipXml);
    for (int field = 0; field < kTxtListFieldCount; ++field) {
      if (TxtFieldNeedsListBlock(field)) continue;
      if (n == 1) ++fromRecord;
      EXPECT_EQ(TxtFieldValues(field, recordOnly, reader.Lists()), TxtFieldValues(field, full, fullLists))
          << rom << " field " << field;
    }
  }
  EXPECT_EQ(fromRecord, 21);
  // Those fields alone write the same file as with a block field chosen too.
  std::vector<int> fields;
  for (int field = 0; field < kTxtListFieldCount; ++field)
    if (!TxtFieldNeedsListBlock(field)) fields.push_back(field);
  ASSERT_EQ(Build(fields).outcome, ListExportOutcome::Written);
  std::vector<std::string> recordOnly = OutputLines();
  // Field 43 is numbered above every record-only field, so it becomes the last column. Cutting
  // each line at its last ';' must then leave the record-only line.
  fields.push_back(43);  // Runnable, from the block
  ASSERT_EQ(Build(fields).outcome, ListExportOutcome::Written);
  std::vector<std::string> withBlock = OutputLines();
  ASSERT_EQ(recordOnly.size(), withBlock.size());
  for (size_t i = 1; i < withBlock.size(); ++i)
    EXPECT_EQ(withBlock[i].substr(0, withBlock[i].rfind(';')), recordOnly[i]);
}

// Fields read from the game list are empty without it: the list is still
// written, and a note names the list and the fields; the record's fields alone
// need no list and give no note.
TEST_F(TxtList, WithoutTheGameListTheFieldsItGivesAreNamedInANote) {
  // Without the ListXML file, fields 13 and 43 come out empty. Field 0 needs no list, so the
  // note's detail names only Rom and Runnable.
  fs::remove(fixture.dir / "DataFiles/ListXML");
  ListExportResult r = Build({0, 13, 43});
  ASSERT_EQ(r.outcome, ListExportOutcome::Written);
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(r.notes[0].kind, ExportNoteKind::GameListMissing);
  EXPECT_EQ(r.notes[0].subject, (fixture.dir / "DataFiles/ListXML").string());
  EXPECT_EQ(r.notes[0].detail, "Rom, Runnable");
  r = Build({0, 1});
  ASSERT_EQ(r.outcome, ListExportOutcome::Written);
  EXPECT_TRUE(r.notes.empty());
}

TEST_F(TxtList, FieldsComeInListOrderAndArrayFieldsWidenTheLine) {
  // Chosen out of order and twice; "Rom" gives ten values per rom file, "Disk" seven per disk.
  ListExportResult r = Build({45, 13, 0, 13, 2});
  ASSERT_EQ(r.outcome, ListExportOutcome::Written);
  // The header follows field number, and the duplicate 13 is written once: 0, 2, 13, 45.
  std::vector<std::string> lines = OutputLines();
  EXPECT_EQ(lines[0], "RomName;Year;Rom;Disk");
  std::vector<std::string> galforce = Split(lines[1]);
  ASSERT_EQ(galforce.size(), 2u + 30u);  // three rom files
  EXPECT_EQ(galforce[0], "galforce");
  // Rom values start at column 2, after RomName and Year, and each rom file takes ten columns, so
  // the next files start at 12 and 22.
  EXPECT_EQ(galforce[2], "gf1.bin");
  EXPECT_EQ(galforce[12], "gf2.bin");
  EXPECT_EQ(galforce[22], "gf.prom");
  EXPECT_EQ(galforce[30], "nodump");
  EXPECT_EQ(Split(lines[3]).size(), 2u + 10u);                                      // galforceu: one rom file
  EXPECT_EQ(lines[7], "galforce2a;1992;gf2a-1.bin;16384;bababa02;;maincpu;0;;;;");  // no disk: nothing added
  std::vector<std::string> discwar = Split(lines[5]);
  // Disk columns begin after the 30 rom columns, at 32, seven per disk, so the second disk starts
  // at 39.
  ASSERT_EQ(discwar.size(), 2u + 30u + 14u);
  EXPECT_EQ(discwar[32], "discwar");
  EXPECT_EQ(discwar[39], "discwar-cd");
  EXPECT_EQ(discwar[45], "nodump");
}

TEST_F(TxtList, IniFileListsItsGamesInFileOrderAndReportsUnknownNames) {
  // Names are trimmed and taken in file order, duplicates kept, and the last line is read though
  // it has no CRLF. Section headers and blank lines are skipped. Any other line that does not
  // match a rom name exactly, case included, goes to notInDatabase.
  fs::path ini =
      fixture.dir.Write("Folder.ini",
                        "[FOLDER_SETTINGS]\r\nRootFolderIcon = cust1.ico\r\n\r\n[ROOT_FOLDER]\r\n"
                        "discwar\r\n  galforce2a \r\nnosuch\r\ndiscwar\r\ngalforce.zip\r\nGALFORCE\r\ngalforce");
  ListExportResult r = Build({0}, ";", false, ini);
  ASSERT_EQ(r.outcome, ListExportOutcome::Written);
  EXPECT_EQ(OutputLines(), (std::vector<std::string>{"RomName", "discwar", "galforce2a", "discwar", "galforce"}));
  // Of the seven names, four match a game and four lines are unknown, counting the RootFolderIcon
  // line.
  EXPECT_EQ(r.gamesWritten, 4);
  EXPECT_EQ(r.notInDatabase,
            (std::vector<std::string>{"RootFolderIcon = cust1.ico", "nosuch", "galforce.zip", "GALFORCE"}));
}

TEST_F(TxtList, AMissingIniFileListsEveryGameAndSaysSo) {
  // An ini path that cannot be read falls back to all seven games plus the header, with an
  // IniUnreadable note naming the path.
  ListExportResult r = Build({0}, ";", false, fixture.dir / "missing.ini");
  ASSERT_EQ(r.outcome, ListExportOutcome::Written);
  EXPECT_EQ(OutputLines().size(), 8u);
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(r.notes[0].kind, ExportNoteKind::IniUnreadable);
  EXPECT_EQ(r.notes[0].subject, (fixture.dir / "missing.ini").string());
}

TEST_F(TxtList, NoFieldChosenWritesNothing) {
  fixture.dir.Write("out/List.txt", "old");
  // No fields, or only numbers outside 0 to 46, count as nothing chosen, and the earlier file is
  // left untouched.
  for (std::vector<int> fields : {std::vector<int>{}, std::vector<int>{47, -2}}) {
    EXPECT_EQ(Build(fields).outcome, ListExportOutcome::NothingChosen);
    EXPECT_EQ(fixture.dir.Read("out/List.txt"), "old");
  }
}

TEST_F(TxtList, CancelLeavesThePreviousFileWhole) {
  fixture.dir.Write("out/List.txt", "previous list\r\n");
  int games = 0;
  // The hook sets CancelRequested on its third call, partway through the seven games.
  progress.SetYieldHook(
      [&] {
        if (++games == 3) progress.CancelRequested = true;
      },
      std::chrono::milliseconds(0));
  ListExportResult r = Build({0, 1});
  EXPECT_EQ(r.outcome, ListExportOutcome::Cancelled);
  EXPECT_EQ(fixture.dir.Read("out/List.txt"), "previous list\r\n");
  // Exactly one entry remains in the folder, so no partial or temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(fixture.dir / "out"), fs::directory_iterator()), 1);
}

TEST_F(TxtList, AFailedWriteIsReportedAndKeepsWhatWasThere) {
  // The parent folders do not exist, so the write fails with ListNotWritten naming the full target
  // path, a non-empty detail, and no games counted.
  TxtListRequest request{{0}, ";", false, {}, fixture.dir / "no/such/folder/List.txt"};
  ListExportResult r = BuildTxtList(request, fixture.db, reader, progress);
  EXPECT_EQ(r.outcome, ListExportOutcome::Failed);
  EXPECT_EQ(r.problem.kind, ExportNoteKind::ListNotWritten);
  EXPECT_EQ(r.problem.subject, (fixture.dir / "no/such/folder/List.txt").string());
  EXPECT_FALSE(r.problem.detail.empty());
  EXPECT_EQ(r.gamesWritten, 0);

  // A folder where the file should go cannot be replaced: it stays as it was.
  fixture.dir.Write("out/List.txt/keep.txt", "kept");
  r = Build({0});
  EXPECT_EQ(r.outcome, ListExportOutcome::Failed);
  EXPECT_EQ(fixture.dir.Read("out/List.txt/keep.txt"), "kept");
}

}  // namespace
}  // namespace zentrova
