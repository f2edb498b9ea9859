/*
 * Checks the index file's round trip between a GameDatabase and its bytes. ParseIndex and
 * LoadIndex fill a store from bytes or from a file, SaveIndex writes the store back, and the
 * helpers read the fixture, save into a temporary directory and gather warnings. The cases cover
 * an exact round trip of the hand-written fixture, how a save tidies records and list values so
 * that the file parses back the same, and damaged input that either loads its sound part with
 * warnings or fails. They also cover the guard that keeps a failed load from being overwritten,
 * save progress, the line-count limit and byte order marks.
 */
#include "database/index_file.h"

#include <gtest/gtest.h>

#include "common/error_reporter.h"
#include "common/fast_text.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

// If the fixture can't be read, the test is marked failed but goes on with an empty string, so
// later parses fail instead of crashing.
std::string FixtureBytes() {
  auto bytes = platform::ReadFileBytes(ZENTROVA_FIXTURES "/database/Index");
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or("");
}

// Saves db as "Index" in dir and returns the bytes on disk. A failed save fails the test and
// prints the result's detail, and out, when given, receives the whole result.
std::string Save(GameDatabase& db, const testing::TempDir& dir, IndexSaveResult* out = nullptr) {
  Progress progress;
  IndexSaveResult result = SaveIndex(db, dir / "Index", progress);
  EXPECT_TRUE(result.ok) << result.detail;
  if (out) *out = result;
  return dir.Read("Index");
}

// Matches a fragment rather than a whole warning, so a case only has to name a distinctive part of
// the wording.
bool HasWarning(const IndexLoadResult& result, std::string_view part) {
  for (const std::string& w : result.warnings) {
    if (w.find(part) != std::string::npos) return true;
  }
  return false;
}

// Joins every warning, one per line, to print after a failed expectation.
std::string Warnings(const IndexLoadResult& result) {
  std::string all;
  for (const std::string& w : result.warnings) all += w + "\n";
  return all;
}

// The fixture must load with no warnings and save back to exactly the same bytes, so the loader
// keeps everything the saver needs.
TEST(IndexFile, HandWrittenIndexLoadsAndSavesBackByteForByte) {
  std::string original = FixtureBytes();
  GameDatabase db;
  IndexLoadResult loaded = ParseIndex(db, original);
  ASSERT_TRUE(loaded.ok) << loaded.message;
  EXPECT_TRUE(loaded.warnings.empty()) << Warnings(loaded);
  EXPECT_EQ(db.MameVersionLine, "M.A.M.E. v0.111 (Dec 18 2006)");
  EXPECT_EQ(db.GameCount(), 11);
  EXPECT_TRUE(db.IndexFromXml);
  // Records are numbered from 1, so with 11 games the closing sentinel record is record 12.
  EXPECT_TRUE(IsSentinelRecord(db.Record(12)));
  EXPECT_EQ(db.RomNames()[11], "newgame");
  EXPECT_EQ(db.FindRomIndex("sf2ua"), 7);
  EXPECT_EQ(db.MaxRomNameLen(), 8);
  // A list keeps its positions even where a value is empty, because records refer to values by
  // number: position 9 stays empty and 10 still holds "Taito".
  EXPECT_EQ(db.ManufacturerList.UpperBound(), 12);
  EXPECT_EQ(db.ManufacturerList[9], "") << "an empty value keeps its place";
  EXPECT_EQ(db.ManufacturerList[10], "Taito");
  // A section with no values gives an upper bound of 0.
  EXPECT_EQ(db.BiosList.UpperBound(), 0);
  EXPECT_EQ(db.SavestateList[2], "unsupported");
  // FieldListPosition reads the number after the letter C in record 6, and that number indexes the
  // manufacturer list.
  EXPECT_EQ(db.ManufacturerList[FieldListPosition(db.Record(6), 'C')], "Capcom");

  testing::TempDir dir;
  EXPECT_EQ(Save(db, dir), original);
}

// Builds a store through the record helpers instead of parsing one, then checks that save followed
// by load gives back the same records and list values.
TEST(IndexFile, BuiltStoreSurvivesSaveAndLoad) {
  GameDatabase built;
  built.MameVersionLine = "MAME v0.251";
  for (int i = 1; i <= 30; ++i) {
    std::string record = MakeXmlRecord("game" + std::to_string(i), i * 100);
    SetRecordField(record, 'B', "Game number " + std::to_string(i));
    // With i % 7 only seven maker names exist, so from game 7 on FindOrAddListItem returns an
    // existing position, and the record stores that position as text.
    SetRecordField(record, 'C',
                   std::to_string(FindOrAddListItem("Maker " + std::to_string(i % 7), built.ManufacturerList)));
    // Versions run from "0.30" to "0.34", so the version list also reuses its entries across the
    // 30 games.
    SetRecordField(record, 'K',
                   std::to_string(FindOrAddVersion("0." + std::to_string(30 + i % 5), built.VerAddedList)));
    int32_t no = built.AddGame(record);
    if (i % 3 == 0) built.SetAvailable(no, true);
  }
  // The empty value is added first and takes position 1, which puts "1985" at position 2, as
  // checked further down.
  FindOrAddListItem("", built.YearList);
  FindOrAddListItem("1985", built.YearList);
  // The sentinel closes the list of game records and comes after all 30 games in the file.
  built.SetSentinel(MakeSentinelRecord(3100, true));

  testing::TempDir dir;
  std::string saved = Save(built, dir);
  std::vector<std::string> lines = FastSplit(saved, "\r\n");
  ASSERT_GT(lines.size(), 33u);
  EXPECT_EQ(lines[32], "[Manufacturer]") << "version line, 30 games and the sentinel come first";

  GameDatabase db;
  IndexLoadResult loaded = LoadIndex(db, dir / "Index");
  ASSERT_TRUE(loaded.ok) << loaded.message;
  EXPECT_TRUE(loaded.warnings.empty()) << Warnings(loaded);
  ASSERT_EQ(db.GameCount(), 30);
  // Record text must match exactly, so saving and loading keep each field as it was built.
  EXPECT_EQ(db.GameRecords(), built.GameRecords());
  for (int i = 1; i <= 30; ++i) {
    // Positions are compared through their lists, so this holds even if a list were renumbered.
    EXPECT_EQ(db.ManufacturerList[FieldListPosition(db.Record(i), 'C')], "Maker " + std::to_string(i % 7));
    EXPECT_EQ(db.VerAddedList[FieldListPosition(db.Record(i), 'K')],
              built.VerAddedList[FieldListPosition(built.Record(i), 'K')]);
  }
  EXPECT_EQ(db.YearList.UpperBound(), 2);
  EXPECT_EQ(db.YearList[2], "1985");
  // The sentinel follows the 30 games as record 31.
  EXPECT_TRUE(IsSentinelRecord(db.Record(31)));
  EXPECT_EQ(db.BiosList.UpperBound(), 0);
}

// Shows that a save rewrites records into the form it writes, and also updates the store to that
// form.
TEST(IndexFile, SaveTidiesRecordsInTheStoreToo) {
  GameDatabase db;
  std::string one = MakeXmlRecord("one", 1), two = MakeXmlRecord("two", 2);
  SetRecordField(one, 'B', " Leading space");
  SetRecordField(two, 'B', "  Two spaces");
  db.AddGame(one);
  db.AddGame(two);
  // A raw record with spaces on both sides is written trimmed, as "spaced;A3;0;B#Z".
  db.AddGame("  spaced;A3;0;B#Z  ");
  // An empty record is kept as an empty line, so the games after it keep their numbers.
  db.AddGame("");
  db.SetSentinel(MakeSentinelRecord(9, true));
  // Each of CR and LF in the version line becomes a space, giving "MAME  v1", so the version stays
  // on the first line.
  db.MameVersionLine = "MAME\r\nv1";

  testing::TempDir dir;
  std::vector<std::string> lines = FastSplit(Save(db, dir), "\r\n");
  EXPECT_EQ(lines[0], "MAME  v1");
  EXPECT_EQ(FieldValue(lines[1], 'B'), "Leading space");
  EXPECT_EQ(FieldValue(lines[2], 'B'), " Two spaces") << "of two leading spaces one stays";
  EXPECT_EQ(lines[3], "spaced;A3;0;B#Z");
  EXPECT_EQ(lines[4], "");
  // The store is updated to the written text, so later reads agree with the file on disk.
  EXPECT_EQ(lines[1], db.Record(1)) << "the store holds what was written";
  EXPECT_EQ(lines[3], db.Record(3));
}

// Values that could break the line and section format are rewritten on save so that the file loads
// back without warnings.
TEST(IndexFile, CleanedValuesKeepTheFileReadable) {
  GameDatabase db;
  std::string record = MakeXmlRecord("weird", 1);
  // The ";" in a title becomes ",", while brackets inside the title are kept as they are.
  SetRecordField(record, 'B', "Title; with [Manufacturer] inside");
  // A list value shaped like a header, "[Year]", reads back as "(Year)".
  SetRecordField(record, 'C', std::to_string(FindOrAddListItem("[Year]", db.ManufacturerList)));
  // The CR LF at the end of "1990\r\n" reads back as two spaces, and the plain "Horizontal" is
  // unchanged.
  SetRecordField(record, 'D', std::to_string(FindOrAddListItem("1990\r\n", db.YearList)));
  SetRecordField(record, 'E', std::to_string(FindOrAddListItem("Horizontal", db.OrientationList)));
  db.AddGame(record);
  db.SetSentinel(MakeSentinelRecord(2, true));

  testing::TempDir dir;
  Save(db, dir);
  GameDatabase back;
  IndexLoadResult loaded = LoadIndex(back, dir / "Index");
  ASSERT_TRUE(loaded.ok) << loaded.message;
  EXPECT_TRUE(loaded.warnings.empty()) << Warnings(loaded);
  EXPECT_EQ(back.GetRomDescription(1), "Title, with [Manufacturer] inside");
  EXPECT_EQ(back.ManufacturerList[FieldListPosition(back.Record(1), 'C')], "(Year)");
  EXPECT_EQ(back.YearList[FieldListPosition(back.Record(1), 'D')], "1990  ");
  EXPECT_EQ(back.OrientationList[FieldListPosition(back.Record(1), 'E')], "Horizontal");
}

// Each nearly empty index loads with 0 games and no warnings, leaves saving allowed, and saves to
// bytes that parse back and save again identically.
TEST(IndexFile, EmptyStoresAndIndexes) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* version;
  };
  std::string headers;
  // All headers in IndexSections order, each with no values under it.
  for (const IndexSection& s : IndexSections) headers += std::string(s.header) + "\r\n";
  const Case cases[] = {
      {"only the version line", "MAME v0.106\r\n", "MAME v0.106"},
      {"only the version line, no line end", "MAME v0.106", "MAME v0.106"},
      {"an empty version line", "\r\n", ""},
      {"version and headers", "MAME v0.106\r\n" + headers, "MAME v0.106"},
      {"zero games", "v\r\n" + MakeSentinelRecord(0, true) + "\r\n" + headers, "v"},
  };
  for (const Case& c : cases) {
    GameDatabase db;
    IndexLoadResult loaded = ParseIndex(db, c.bytes);
    EXPECT_TRUE(loaded.ok) << c.name << ": " << loaded.message;
    EXPECT_TRUE(loaded.warnings.empty()) << c.name << ": " << Warnings(loaded);
    EXPECT_EQ(db.GameCount(), 0) << c.name;
    EXPECT_EQ(db.MameVersionLine, c.version) << c.name;
    // An empty SaveBlockedBy means the successful load did not block a later save.
    EXPECT_TRUE(db.SaveBlockedBy().empty()) << c.name;

    testing::TempDir dir;
    std::string saved = Save(db, dir);
    GameDatabase again;
    EXPECT_TRUE(ParseIndex(again, saved).ok) << c.name;
    EXPECT_EQ(again.GameCount(), 0) << c.name;
    // Saving the reparsed store must give the same bytes, so the save output is stable.
    EXPECT_EQ(Save(again, dir), saved) << c.name;
  }
}

// A sentinel made with false marks an index built from a text list instead of XML, and the offsets
// 10 and 99 read back through RecordSourceOffset.
TEST(IndexFile, TextListIndex) {
  std::string bytes = "v\r\n" + MakeTextListRecord("game1", 10) + "\r\n" + MakeSentinelRecord(99, false) + "\r\n";
  GameDatabase db;
  ASSERT_TRUE(ParseIndex(db, bytes).ok);
  EXPECT_FALSE(db.IndexFromXml);
  EXPECT_EQ(db.GameCount(), 1);
  EXPECT_EQ(RecordSourceOffset(db.Record(1)), 10);
  EXPECT_EQ(RecordSourceOffset(db.Record(2)), 99);
}

// Loading a second, smaller index into the same store doesn't lower MaxRomNameLen: after the
// fixture's 8, a single two-letter name leaves it at 8.
TEST(IndexFile, LoadingAShorterIndexKeepsMaxRomNameLen) {
  GameDatabase db;
  ASSERT_TRUE(ParseIndex(db, FixtureBytes()).ok);
  ASSERT_EQ(db.MaxRomNameLen(), 8);
  ASSERT_TRUE(ParseIndex(db, "v\r\nab;A1;0\r\n" + MakeSentinelRecord(2, true) + "\r\n").ok);
  EXPECT_EQ(db.GameCount(), 1);
  EXPECT_EQ(db.MaxRomNameLen(), 8);
}

// Damaged indexes, made from the hand-written one.
TEST(IndexFile, DamagedIndexesLoadWhatIsSound) {
  const std::string good = FixtureBytes();
  // cut keeps the fixture up to keep bytes past the first "dkong;"; with keep 0 the cut falls just
  // after the previous record's line end.
  auto cut = [&](std::string_view at, size_t keep) { return good.substr(0, good.find(at) + keep); };
  auto replace = [&](std::string_view from, std::string_view to) { return FastReplace(good, from, to, 1, 1); };
  // moved takes the [Year] block, from its header up to [Orientation], and puts it at the end of
  // the file, so the sections come out of order.
  size_t year = good.find("[Year]\r\n"), orientation = good.find("[Orientation]\r\n");
  std::string yearBlock = good.substr(year, orientation - year);
  std::string moved = good;
  moved.erase(year, yearBlock.size());
  moved += yearBlock;
  // noGenre drops everything from the [Genre] header up to [Category].
  size_t genre = good.find("[Genre]\r\n"), category = good.find("[Category]\r\n");
  std::string noGenre = good;
  noGenre.erase(genre, category - genre);

  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    int games;
    const char* expected;  // a part of the message or of a warning
  };
  // Damage among the game records fails the whole load with 0 games. Damage in the list sections
  // keeps all 11 games and adds a warning, and a line without markers still counts as a game,
  // which makes 12.
  const Case cases[] = {
      {"cut inside the records", cut("dkong;", 10), false, 0, "cut short"},
      {"cut after a record's line end", cut("dkong;", 0), false, 0, "cut short"},
      {"cut inside a value", good.substr(0, good.size() - 5), true, 11, "cut short and is left out"},
      {"a missing section", noGenre, true, 11, "[Genre] is missing"},
      {"sections out of order", moved, true, 11, "out of order"},
      {"an unknown section", replace("[Orientation]\r\n", "[Series]\r\nOne\r\nTwo\r\n[Orientation]\r\n"), true, 11,
       "unknown section [Series]"},
      {"a header in other case", replace("[Manufacturer]\r\n", "[manufacturer]\r\n"), true, 11,
       "[Manufacturer] is missing"},
      {"LF line ends", FastReplace(good, "\r\n", "\n"), true, 11, nullptr},
      {"CR line ends", FastReplace(good, "\r\n", "\r"), true, 11, nullptr},
      {"a record without markers", replace("dkong;", "broken line\r\ndkong;"), true, 12, "1 game record lacks"},
      {"a value holding \";\"", replace("BGalaga;", "BGal;aga;"), true, 11, "1 game record lacks"},
      {"non-numeric positions", replace(";C3;", ";Cx;"), true, 11, "1 list field holds no plain position"},
      {"a position past its list", replace(";D1;", ";D99;"), true, 11, "1 list field points past"},
      {"no closing record", FastReplace(good, MakeSentinelRecord(36002, true) + "\r\n", ""), false, 0,
       "closing record"},
      {"an empty file", "", false, 0, "empty"},
      {"binary noise", std::string("\0\xff[\r\n\x1f\n]\n[", 11), false, 0, "cut short"},
  };
  for (const Case& c : cases) {
    GameDatabase db;
    IndexLoadResult loaded = ParseIndex(db, c.bytes);
    EXPECT_EQ(loaded.ok, c.ok) << c.name << ": " << loaded.message;
    EXPECT_EQ(db.GameCount(), c.games) << c.name;
    if (c.expected) {
      // The expected text may come from the failure message or from any warning.
      EXPECT_TRUE(loaded.message.find(c.expected) != std::string::npos || HasWarning(loaded, c.expected))
          << c.name << ": " << loaded.message << Warnings(loaded);
    } else {
      EXPECT_TRUE(loaded.warnings.empty()) << c.name << ": " << Warnings(loaded);
    }
    // Saving is blocked exactly when the load failed.
    EXPECT_EQ(db.SaveBlockedBy().empty(), c.ok) << c.name;
    // Whatever loaded resolves every list field inside its list.
    for (int32_t i = 1; i <= db.GameCount(); ++i) {
      // db.*s.list picks each section's list through a pointer to member, and the result is
      // discarded because only the lookup itself is being exercised.
      for (const IndexSection& s : IndexSections) (void)(db.*s.list)[FieldListPosition(db.Record(i), s.letter)];
    }
  }
}

// A file with LF line ends and one with an unknown section each load into the same store as the
// fixture, and saving writes the original CR LF fixture back.
TEST(IndexFile, DamagedLinesChangeNothingElse) {
  const std::string good = FixtureBytes();
  GameDatabase expected;
  ASSERT_TRUE(ParseIndex(expected, good).ok);
  const std::string variants[] = {
      FastReplace(good, "\r\n", "\n"),
      FastReplace(good, "[Orientation]\r\n", "[Series]\r\nOne\r\n[Orientation]\r\n", 1, 1),
  };
  for (const std::string& bytes : variants) {
    GameDatabase db;
    ASSERT_TRUE(ParseIndex(db, bytes).ok);
    EXPECT_EQ(db.GameRecords(), expected.GameRecords());
    for (const IndexSection& s : IndexSections)
      EXPECT_EQ((db.*s.list).Values(), (expected.*s.list).Values()) << s.header;
    testing::TempDir dir;
    EXPECT_EQ(Save(db, dir), good);
  }
}

// A load that fails on a damaged file blocks SaveIndex, so the damaged file stays as it was. After
// Clear and a fresh build, saving works again.
TEST(IndexFile, AnIndexThatCouldNotBeReadIsNeverOverwritten) {
  testing::TempDir dir;
  std::string good = FixtureBytes();
  // Cutting 20 bytes into the dkong record leaves a record line cut short, which fails the load.
  std::string damaged = good.substr(0, good.find("dkong;") + 20);
  dir.Write("Index", damaged);

  GameDatabase db;
  IndexLoadResult loaded = LoadIndex(db, dir / "Index");
  ASSERT_FALSE(loaded.ok);
  EXPECT_FALSE(loaded.missing);
  EXPECT_EQ(db.GameCount(), 0);
  Progress progress;
  IndexSaveResult saved = SaveIndex(db, dir / "Index", progress);
  EXPECT_FALSE(saved.ok);
  EXPECT_TRUE(saved.blocked);
  // The blocked save reports the same text that SaveBlockedBy gives.
  EXPECT_EQ(saved.detail, db.SaveBlockedBy());
  EXPECT_EQ(dir.Read("Index"), damaged);

  db.Clear();  // a new build
  db.AddGame(MakeXmlRecord("fresh", 0));
  db.SetSentinel(MakeSentinelRecord(1, true));
  EXPECT_TRUE(SaveIndex(db, dir / "Index", progress).ok);
  GameDatabase back;
  ASSERT_TRUE(LoadIndex(back, dir / "Index").ok);
  EXPECT_EQ(back.FindRomIndex("fresh"), 1);
}

// A missing file fails the load with missing set and empties a store that held the fixture, yet it
// blocks no save, since no existing file could be lost.
TEST(IndexFile, MissingIndexIsNoFailureToGuard) {
  testing::TempDir dir;
  GameDatabase db;
  ASSERT_TRUE(ParseIndex(db, FixtureBytes()).ok);
  IndexLoadResult loaded = LoadIndex(db, dir / "Index");
  EXPECT_FALSE(loaded.ok);
  EXPECT_TRUE(loaded.missing);
  EXPECT_EQ(db.GameCount(), 0);
  EXPECT_TRUE(db.SaveBlockedBy().empty());
}

// A directory at the Index path makes the save fail. The failure isn't a block, the directory is
// left untouched and exactly one error goes to the log.
TEST(IndexFile, FailedSaveKeepsTheOldFileAndIsLogged) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "Index/inside");
  // The reporter writes to the log file in dir, and its callback here does nothing.
  ErrorReporter reporter(dir / "Zentrova.log.txt", [](const std::filesystem::path&) {});
  GameDatabase db;
  ASSERT_TRUE(ParseIndex(db, FixtureBytes()).ok);
  Progress progress;
  IndexSaveResult saved = SaveIndex(db, dir / "Index", progress, &reporter);
  EXPECT_FALSE(saved.ok);
  EXPECT_FALSE(saved.blocked);
  EXPECT_FALSE(saved.detail.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Index/inside"));
  EXPECT_EQ(reporter.ErrorCount(), 1);
  EXPECT_NE(dir.Read("Zentrova.log.txt").find("TRACKING BUG NUMBER = 76"), std::string::npos);
  size_t entries = 0;
  // Only the Index directory and the log may remain, so any temporary file from the failed write
  // must have been removed.
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2u) << "no temporary file stays behind";
}

// A save of 1000 games plus the sentinel sets the progress numbers checked below, and it yields
// more than once along the way.
TEST(IndexFile, SaveReportsProgress) {
  GameDatabase db;
  for (int i = 0; i < 1000; ++i) db.AddGame(MakeXmlRecord("g" + std::to_string(i), i));
  db.SetSentinel(MakeSentinelRecord(1000, true));
  int turns = 0;
  Progress progress;
  // With a 0 ms interval the hook may run at every chance the save gives it, so turns counts those
  // chances.
  progress.SetYieldHook([&] { ++turns; }, std::chrono::milliseconds(0));
  progress.CancelRequested = true;  // a save runs to its end anyway
  testing::TempDir dir;
  ASSERT_TRUE(SaveIndex(db, dir / "Index", progress).ok);
  EXPECT_EQ(progress.ProgressMax, 1100);
  EXPECT_EQ(progress.ProgressValue, 1001);
  EXPECT_GT(turns, 1);
  GameDatabase back;
  ASSERT_TRUE(LoadIndex(back, dir / "Index").ok);
  EXPECT_EQ(back.GameCount(), 1000);
}

// What a loaded store holds, to compare two loads.
struct StoreContents {
  std::string version;
  std::vector<std::string> records;
  std::vector<std::vector<std::string>> lists;
  // The defaulted comparison compares version, records and lists all at once.
  bool operator==(const StoreContents&) const = default;
};

// Collects the lists in IndexSections order, so two stores compare section by section.
StoreContents ContentsOf(const GameDatabase& db) {
  StoreContents out{db.MameVersionLine, db.GameRecords(), {}};
  for (const IndexSection& section : IndexSections) out.lists.push_back((db.*section.list).Values());
  return out;
}

// A record starting with "[" or with spaces before a bracket must save in a form that the next
// load doesn't take as a section header. The reparse then gives the same contents and warnings,
// and a second save changes nothing.
TEST(IndexFile, ASavedRecordNeverReadsBackAsASectionHeader) {
  std::string headers;
  for (const IndexSection& s : IndexSections) headers += std::string(s.header) + "\r\n";
  const std::string sentinel = MakeSentinelRecord(9, true);
  const char* records[] = {" [ab;A1;B x]", "   [ab]   ", " [Year]", "[", " []x", " x]", "  [a;B ]"};
  for (const char* record : records) {
    std::string bytes =
        "MAME v0.1\r\n" + std::string(record) + "\r\nafter;A2\r\n" + sentinel + "\r\n" + headers + "1985\r\n";
    // 10 is the length of "\r\n[Year]\r\n", so "1999" goes right after the [Year] header, while
    // the "1985" after the last header belongs to the last section.
    bytes.insert(bytes.find("\r\n[Year]\r\n") + 10, "1999\r\n");
    GameDatabase db;
    IndexLoadResult first = ParseIndex(db, bytes);
    ASSERT_TRUE(first.ok) << record;
    ASSERT_EQ(db.GameCount(), 2) << record;
    testing::TempDir dir;
    std::string saved = Save(db, dir);
    GameDatabase again;
    IndexLoadResult loaded = ParseIndex(again, saved);
    ASSERT_TRUE(loaded.ok) << record << ": " << loaded.message;
    EXPECT_EQ(Warnings(loaded), Warnings(first)) << record;
    EXPECT_EQ(ContentsOf(again), ContentsOf(db)) << record;
    EXPECT_EQ(again.GameCount(), 2) << record;
    EXPECT_EQ(again.Record(2), "after;A2") << record;
    EXPECT_EQ(Save(again, dir), saved) << record << ": a second save changes nothing";
  }
}

// Both a doubled byte order mark without a line end and a single one before CR LF leave the
// version as "MAME v1", and the saved file parses back to the same store.
TEST(IndexFile, AVersionLineStartingWithAByteOrderMarkRoundTrips) {
  for (std::string bytes : {std::string("\xEF\xBB\xBF\xEF\xBB\xBFMAME v1"), std::string("\xEF\xBB\xBFMAME v1\r\n")}) {
    GameDatabase db;
    ASSERT_TRUE(ParseIndex(db, bytes).ok);
    testing::TempDir dir;
    std::string saved = Save(db, dir);
    EXPECT_EQ(db.MameVersionLine, "MAME v1");
    GameDatabase again;
    ASSERT_TRUE(ParseIndex(again, saved).ok);
    EXPECT_EQ(ContentsOf(again), ContentsOf(db));
  }
}

// A record built in the shape of a header gets a leading blank when saved, and the store takes
// that blank too.
TEST(IndexFile, ABuiltRecordShapedLikeAHeaderGetsABlankInFront) {
  GameDatabase db;
  db.AddGame("[odd;A1]");
  db.AddGame("plain;A2");
  db.SetSentinel(MakeSentinelRecord(9, true));
  testing::TempDir dir;
  std::string saved = Save(db, dir);
  EXPECT_EQ(db.Record(1), " [odd;A1]") << "the store holds what was written";
  GameDatabase again;
  ASSERT_TRUE(ParseIndex(again, saved).ok);
  EXPECT_EQ(ContentsOf(again), ContentsOf(db));
}

// One line over kMaxIndexLines, with any of the three line ends, is refused with the line count in
// the message. The refusal also blocks saving.
TEST(IndexFile, AnIndexOfMoreLinesThanAnyListGivesIsRefused) {
  struct Case {
    const char* what;
    std::string lineEnd;
  } cases[] = {{"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}};
  for (const auto& c : cases) {
    std::string bytes;
    // Reserves the whole input up front, since it runs to millions of line ends.
    bytes.reserve((kMaxIndexLines + 1) * c.lineEnd.size());
    for (size_t i = 0; i <= kMaxIndexLines; ++i) bytes += c.lineEnd;
    GameDatabase db;
    IndexLoadResult loaded = ParseIndex(db, bytes);
    EXPECT_FALSE(loaded.ok) << c.what;
    EXPECT_NE(loaded.message.find("2000001 lines"), std::string::npos) << c.what << ": " << loaded.message;
    EXPECT_EQ(db.GameCount(), 0) << c.what;
    EXPECT_FALSE(db.SaveBlockedBy().empty()) << c.what;
  }
  // Exactly the limit still loads (as an empty database: no closing record).
  std::string atLimit(kMaxIndexLines, '\n');
  GameDatabase db;
  // At exactly the limit, the refusal wording is absent, even if the load fails for some other
  // reason.
  EXPECT_EQ(ParseIndex(db, atLimit).message.find("lines, more than"), std::string::npos);
}

}  // namespace
}  // namespace zentrova
