/*
 * Checks the readers of classification files. These are section lists where a header gives the
 * value for the games below it, the mature list, a category and version file, a many-section file
 * with options, version lines from an info file, and a version list that fills only unknown
 * versions. Each reader takes the whole text, a field or options, a sink that stores text per rom,
 * a ReadResult that collects the outcome and line issues, and an optional Progress for cancelling
 * and counting. RecordingSink keeps every put so tests can read back the stored text.
 */
#include "database/datafiles/classification_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/datafiles/recording_sink.h"

namespace zentrova {
namespace {

using testing::RecordingSink;

using Expected = std::vector<std::pair<std::string, std::string>>;  // rom, stored text ("<none>": nothing)

// Checks only the roms listed, so callers compare the number of puts separately.
void ExpectStored(const RecordingSink& sink, DataField field, const Expected& expected) {
  for (const auto& [rom, text] : expected) EXPECT_EQ(sink.Text(field, rom), text) << rom;
}

// Cases show the following. Lines are trimmed. A header's value is what lies between its first and
// last characters, so [A, [] and [ all give an empty value. Games before any header get the empty
// value. A rom named twice keeps its first value, though both lines are put. Lines starting with ;
// are skipped. A byte-order mark and bare CR line ends are handled.
TEST(SectionList, Cases) {
  struct Case {
    const char* name;
    std::string file;
    Expected stored;
    size_t puts;
  } cases[] = {
      {"two games of one section", "[Shooter]\r\ngame1\r\ngame2\r\n", {{"game1", "Shooter"}, {"game2", "Shooter"}}, 2},
      {"blanks around lines and empty lines", "  [Maze / Dig]  \n\n  game1 \t\n\n", {{"game1", "Maze / Dig"}}, 1},
      {"game before the first section gets the empty value", "game0\n[A]\ngame1", {{"game0", ""}, {"game1", "A"}}, 2},
      {"value is between the first and last characters",
       "[A\ngame1\n[]\ngame2\n[\ngame3",
       {{"game1", ""}, {"game2", ""}, {"game3", ""}},
       3},
      {"first line naming a game wins", "[A]\ngame1\n[B]\ngame1\n", {{"game1", "A"}}, 2},
      {"comments name no game", "; comment\n[A]\n;; also\ngame1\r", {{"game1", "A"}}, 1},
      {"folder layout",
       "[FOLDER_SETTINGS]\r\nRootFolderIcon mame\r\n\r\n[ROOT_FOLDER]\r\n\r\n[Arcade]\r\naliencr\r\n",
       {{"aliencr", "Arcade"}, {"RootFolderIcon mame", "FOLDER_SETTINGS"}},
       2},
      {"cr line ends and a byte-order mark", "\xEF\xBB\xBF[A]\rgame1\rgame2", {{"game1", "A"}, {"game2", "A"}}, 2},
      {"empty file", "", {{"game1", "<none>"}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    ReadResult result;
    // Without a Progress nothing can cancel, so every case must read to the end.
    ParseSectionListText(c.file, DataField::Genre, sink, result, nullptr);
    EXPECT_TRUE(result.readToEnd);
    ExpectStored(sink, DataField::Genre, c.stored);
    EXPECT_EQ(sink.puts.size(), c.puts);
  }
}

TEST(SectionList, CancelStopsTheReading) {
  Progress progress;
  int turns = 0;
  // A zero interval lets the hook run at every yield. It asks to cancel at the first turn, so
  // reading stops before any game is stored.
  progress.SetYieldHook([&] { progress.CancelRequested = ++turns >= 1; }, std::chrono::milliseconds(0));
  RecordingSink sink;
  ReadResult result;
  ParseSectionListText("[A]\ngame1\ngame2\n", DataField::Category, sink, result, &progress);
  EXPECT_FALSE(result.readToEnd);
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(sink.puts.empty());
}

TEST(SectionList, ProgressCountsLineLengthsWithoutBreaks) {
  Progress progress;
  RecordingSink sink;
  ReadResult result;
  ParseSectionListText("[A]\r\ngame1\r\n", DataField::Category, sink, result, &progress);
  // Each line counts its characters without the CRLF: [A] gives 3 and game1 gives 5.
  EXPECT_EQ(progress.ProgressValue, 3 + 5);
}

// Only lines after the first header are read, whatever that header says. Each such line that is
// not blank, a comment or a header is stored as *Mature*, including the folder settings line.
TEST(Mature, LinesAfterTheFirstHeaderAreGames) {
  std::string file =
      "[FOLDER_SETTINGS]\r\nRootFolderIcon mame\r\n\r\n;; MATURE.ini ;;\r\n[ROOT_FOLDER]\r\n 3kokushi "
      "\r\n[Other]\r\nabunai\r\n";
  RecordingSink sink;
  ReadResult result;
  ParseMatureText(file, sink, result, nullptr);
  EXPECT_TRUE(result.readToEnd);
  ExpectStored(sink, DataField::Mature,
               {{"3kokushi", "*Mature*"}, {"abunai", "*Mature*"}, {"RootFolderIcon mame", "*Mature*"}});
  EXPECT_EQ(sink.puts.size(), 3u);

  RecordingSink none;
  ReadResult nothing;
  ParseMatureText("game1\ngame2\n", none, nothing, nullptr);
  EXPECT_TRUE(nothing.readToEnd);
  EXPECT_TRUE(none.puts.empty()) << "no header: nothing is a game line";
}

// The hook asks to cancel at its second turn. With the header on the first line, reading still
// ends normally, so the cancel is not honoured after the header. With one line before the header,
// the cancel stops the reading and nothing is stored.
TEST(Mature, CancelCountsOnlyBeforeTheFirstHeader) {
  struct Case {
    const char* file;
    bool readToEnd;
    size_t puts;
  } cases[] = {{"[ROOT]\ngame1\ngame2\n", true, 2}, {"x\n[ROOT]\ngame1\n", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Progress progress;
    int turns = 0;
    progress.SetYieldHook([&] { progress.CancelRequested = ++turns >= 2; }, std::chrono::milliseconds(0));
    RecordingSink sink;
    ReadResult result;
    ParseMatureText(c.file, sink, result, &progress);
    EXPECT_EQ(result.readToEnd, c.readToEnd);
    EXPECT_EQ(sink.puts.size(), c.puts);
  }
}

// Cases show the following. [Category] matches in any case, while [VerAdded] matches only exactly,
// so lines under [veradded] stay categories. Blanks around = are trimmed, and the value keeps any
// later =. Lines without = are passed over, and lines before the category header are ignored.
// Skipping categories stores none and drops the categories log line only when a version part
// exists. Any section after the version part still holds versions.
TEST(CatVer, CategoriesThenVersions) {
  struct Case {
    const char* name;
    std::string file;
    bool skipCategories;
    Expected categories;
    Expected versions;
    std::vector<std::string> log;
  } cases[] = {
      {"blanks around =",
       "[Category]\r\n005 = Maze / Shooter Small\r\n\r\n[VerAdded]\r\n005 = .030\r\n",
       false,
       {{"005", "Maze / Shooter Small"}},
       {{"005", ".030"}},
       {"  for categories.", "  for Mame version added."}},
      {"header in any case",
       ";; top\n[CATEGORY]\ngame1=Puzzle\n[VerAdded]\ngame1=0.37b5\n",
       false,
       {{"game1", "Puzzle"}},
       {{"game1", "0.37b5"}},
       {"  for categories.", "  for Mame version added."}},
      {"version header only exactly so",
       "[category]\ngame1=A\n[veradded]\ngame2=0.1\n",
       false,
       {{"game1", "A"}, {"game2", "0.1"}},
       {{"game2", "<none>"}},
       {"  for categories.", "  for Mame version added."}},
      {"skipping categories",
       "[Category]\ngame1=A\n[VerAdded]\ngame1=0.1\n",
       true,
       {{"game1", "<none>"}},
       {{"game1", "0.1"}},
       {"  for Mame version added."}},
      {"skipping categories without a version part",
       "[Category]\ngame1=A\n",
       true,
       {{"game1", "<none>"}},
       {},
       {"  for categories.", "  for Mame version added."}},
      {"lines before the category header",
       "game0=X\n[Category]\ngame1=A\n",
       false,
       {{"game0", "<none>"}, {"game1", "A"}},
       {},
       {"  for categories.", "  for Mame version added."}},
      {"lines without = are passed over",
       "[Category]\ngame1\ngame2=A=B\n",
       false,
       {{"game2", "A=B"}},
       {},
       {"  for categories.", "  for Mame version added."}},
      {"sections after the version part stay versions",
       "[VerAdded]\ng=0.1\n[Other]\nh=0.2\n",
       true,
       {},
       {{"g", "0.1"}, {"h", "0.2"}},
       {"  for Mame version added."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    ReadResult result;
    ParseCatVerText(c.file, c.skipCategories, sink, result, nullptr);
    EXPECT_TRUE(result.readToEnd);
    ExpectStored(sink, DataField::Category, c.categories);
    ExpectStored(sink, DataField::VerAdded, c.versions);
    EXPECT_EQ(result.logTexts, c.log);
  }
}

// Headers map to fields in any case, and a header the reader does not know keeps the previous
// field, so game3 lands in Bios. The first option allows Driver and the second allows VerAdded.
// Stored versions gain a leading 0, so .37b5 becomes 0.37b5.
TEST(Wizsort, SectionsAndOptions) {
  const std::string file =
      "[Genre]\r\ngame1 = Shooter\r\n[CATEGORY]\r\ngame1=Shooter / Flying\r\n[Driver]\r\ngame1=galaga.c\r\n"
      "[Manufacturer]\r\ngame1=Namco\r\n[Resolution]\r\ngame1=224x288\r\n[Set]\r\ngame1=Original\r\n"
      "[VerAdded]\r\ngame1=.37b5\r\ngame2=0.106u2\r\n[Year]\r\ngame1=1981\r\n[Mature]\r\ngame1=Yes, a little\r\n"
      "[Bios]\r\ngame1=neogeo\r\n[Unknown]\r\ngame3=more bios\r\n";
  struct Case {
    const char* name;
    WizsortOptions options;
    std::string driver;
    std::string version;
  } cases[] = {
      {"text list index", {true, true}, "galaga.c", "0.37b5"},
      {"xml index keeps its driver", {false, true}, "<none>", "0.37b5"},
      {"versions from mameinfo", {true, false}, "galaga.c", "<none>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    ReadResult result;
    ParseWizsortText(file, c.options, sink, result, nullptr);
    EXPECT_TRUE(result.readToEnd);
    EXPECT_EQ(sink.Text(DataField::Genre, "game1"), "Shooter");
    EXPECT_EQ(sink.Text(DataField::Category, "game1"), "Shooter / Flying");
    EXPECT_EQ(sink.Text(DataField::Manufacturer, "game1"), "Namco");
    EXPECT_EQ(sink.Text(DataField::Year, "game1"), "1981");
    EXPECT_EQ(sink.Text(DataField::Mature, "game1"), "Yes, a little");
    EXPECT_EQ(sink.Text(DataField::Bios, "game1"), "neogeo");
    EXPECT_EQ(sink.Text(DataField::Bios, "game3"), "more bios") << "an unknown header keeps the section";
    EXPECT_EQ(sink.Text(DataField::Driver, "game1"), c.driver);
    EXPECT_EQ(sink.Text(DataField::VerAdded, "game1"), c.version);
    // Two lines are ignored even with both options on. A skipped Driver part adds its one line,
    // and a skipped VerAdded part adds its two.
    EXPECT_EQ(result.IssueCount(LineIssue::IgnoredSection), 2u + (c.driver == "<none>") + 2 * (c.version == "<none>"));
  }
}

TEST(Wizsort, LinesOutsideSections) {
  RecordingSink sink;
  ReadResult result;
  // Empty options. The line before any header is OutsideSection and the line without = is
  // NoSeparator, so only game1=1980 under the lower-case year header is stored.
  ParseWizsortText("game1=x\n[year]\nno equals\ngame1=1980\n", {}, sink, result, nullptr);
  EXPECT_EQ(sink.puts.size(), 1u);
  EXPECT_EQ(result.IssueCount(LineIssue::OutsideSection), 1u);
  EXPECT_EQ(result.IssueCount(LineIssue::NoSeparator), 1u);
}

// For each $info= entry, the version is the first line after $mame that starts like a version
// number, cut before any [. Numbered notes such as 1), 2. and 2b.3 do not count. A BIOS: line, or
// an entry with no version, stores ?. An entry ends at $end or at the next $info. $mame as the
// very last line stores nothing.
TEST(MameInfoVersions, Cases) {
  struct Case {
    const char* name;
    std::string file;
    Expected versions;
  } cases[] = {
      {"version line", "$info=game1\r\n$mame\r\n0.37b5 [Someone]\r\n\r\nnotes\r\n$end\r\n", {{"game1", "0.37b5"}}},
      {"bios", "$info=neogeo\n$mame\nBIOS:\n0.1\n$end\n", {{"neogeo", "?"}}},
      {"first version line after $mame",
       "$info=g\n0.1\n$mame\ntext\n1) step\n2.\n0.106u2 (2006)\n0.200\n$end\n",
       {{"g", "0.106u2 (2006)"}}},
      {"version right before [", "$info=g\n$mame\n  [x]\n0.5[x]\n$end\n", {{"g", "0.5"}}},
      {"numbered notes are no versions", "$info=g\n$mame\n1) open the door\n2b.3\n$end\n", {{"g", "?"}}},
      {"no version in the entry stays in the entry",
       "$info=a\n$mame\ntext\n$end\n$info=b\n$mame\n0.99\n$end\n",
       {{"a", "?"}, {"b", "0.99"}}},
      {"entry without $end", "$info=a\n$mame\n$info=b\n$mame\n0.5\n", {{"a", "?"}, {"b", "0.5"}}},
      {"$mame as the last line", "$info=a\n$mame", {{"a", "<none>"}}},
      {"trimmed rom name", "$info= a \n$mame\n0.1\n", {{"a", "0.1"}}},
      {"bom and cr", "\xEF\xBB\xBF$info=a\r$mame\r0.2\r$end", {{"a", "0.2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    ReadResult result;
    ParseMameInfoVersionText(c.file, sink, result, nullptr);
    EXPECT_TRUE(result.readToEnd);
    ExpectStored(sink, DataField::VerAdded, c.versions);
  }
}

// The info pass stores ? for bios1 and 0.37 for game1. The ini pass adds three puts to those two,
// and the last one carries onlyWhereVersionUnknown. So bios1 takes the header value with its
// blanks trimmed, while game1 keeps 0.37.
TEST(VersionIni, OnlyUnknownVersionsChange) {
  RecordingSink sink;
  ReadResult first;
  ParseMameInfoVersionText("$info=bios1\n$mame\nBIOS:\n$end\n$info=game1\n$mame\n0.37\n$end\n", sink, first, nullptr);
  ASSERT_TRUE(sink.HoldsUnknownVersion());
  ReadResult result;
  ParseVersionIniText("[FOLDER_SETTINGS]\r\nRootFolderIcon mame\r\n[ 0.106 ]\r\nbios1\r\ngame1\r\n", sink, result,
                      nullptr);
  EXPECT_TRUE(result.readToEnd);
  EXPECT_EQ(sink.Text(DataField::VerAdded, "bios1"), "0.106");
  EXPECT_EQ(sink.Text(DataField::VerAdded, "game1"), "0.37");
  ASSERT_EQ(sink.puts.size(), 5u);
  EXPECT_TRUE(sink.puts.back().onlyWhereVersionUnknown);
}

}  // namespace
}  // namespace zentrova

namespace zentrova {
namespace {

TEST(BadInput, LongLinesAndGarbageBeforeAGameLine) {
  // 2 << 20 gives a line of about two million letters. The ten-byte string holds a NUL, 0xFF, a
  // stray [, lone CRs and =; the explicit length keeps the NUL from ending the literal. The CRs
  // split it into three lines, one of them empty.
  std::string garbage = std::string(2 << 20, 'g') + "\n" + std::string("\x00\xff[x\r\r\n=\x1a", 10) + "\r\n";
  // Built with the roms it knows, so any other name raises UnknownRom.
  RecordingSink sink({"game1"});
  ReadResult catver;
  ParseCatVerText("[Category]\r\n" + garbage + "game1 = A\r\n[VerAdded]\r\n" + garbage + "game1 = 0.1\r\n", false, sink,
                  catver, nullptr);
  EXPECT_TRUE(catver.readToEnd);
  EXPECT_EQ(sink.Text(DataField::Category, "game1"), "A");
  EXPECT_EQ(sink.Text(DataField::VerAdded, "game1"), "0.1");
  // At least one garbage line must be reported, as a missing = or as an unknown rom.
  EXPECT_GT(catver.IssueCount(LineIssue::NoSeparator) + catver.IssueCount(LineIssue::UnknownRom), 0u);

  RecordingSink genres({"game1"});
  ReadResult list;
  ParseSectionListText("[Shooter]\n" + garbage + "game1\n", DataField::Genre, genres, list, nullptr);
  EXPECT_TRUE(list.readToEnd);
  EXPECT_EQ(genres.Text(DataField::Genre, "game1"), "Shooter");
  // The long line, the line with the stray [ and the line with = are the three unknown names; the
  // empty line between the CRs is skipped.
  EXPECT_EQ(list.IssueCount(LineIssue::UnknownRom), 3u) << "the garbage lines are names the list does not know";
}

}  // namespace
}  // namespace zentrova
