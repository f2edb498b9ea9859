/*
 * Tests the text parsers for history, command and mameinfo data by feeding them file contents held
 * in memory. Each test checks the byte span (offset, length) that each game's entry receives in a
 * RecordingSink, along with the counts and issues in the ReadResult. Expected spans are either
 * found by searching the text apart from the parser, or given as worked offsets. Files are built
 * in several line-end layouts, with and without a UTF-8 byte order mark. A final test feeds random
 * bytes and checks every span with CheckSpans.
 */
#include "database/datafiles/entry_files.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "database/datafiles/recording_sink.h"

namespace zentrova {
namespace {

using testing::Recorded;
using testing::RecordingSink;
using testing::SpanBytes;

// Joins lines with `eol` after each, and `bom` in front.
std::string Join(const std::vector<std::string>& lines, const std::string& eol, bool bom = false) {
  // These three bytes are the UTF-8 byte order mark.
  std::string out = bom ? "\xEF\xBB\xBF" : "";
  for (const auto& line : lines) out += line + eol;
  return out;
}

// One line-end layout: a trace name, the break placed after every line, and whether a byte order
// mark comes first.
struct Layout {
  const char* name;
  std::string eol;
  bool bom;
};
// The lone "\r" layout checks that a carriage return by itself counts as a line end.
const Layout kLayouts[] = {
    {"lf", "\n", false},        {"crlf", "\r\n", false}, {"cr", "\r", false},
    {"bom crlf", "\r\n", true}, {"bom lf", "\n", true},
};

// The span from the first `from` text to the end of the line holding the first
// `to` text after it (line break included), found without the reader.
EntrySpan ExpectedSpan(const std::string& file, const std::string& from, const std::string& to, size_t eolSize) {
  size_t start = file.find(from);
  // The end is taken past the line break after `to`: with `to` "$end" found at byte 60 and "\r\n"
  // breaks, the end is 60+4+2=66.
  size_t end = file.find(to, start) + to.size() + eolSize;
  return {start, end - start};
}

TEST(EntryFiles, HistorySpansRunToTheEndLineWhateverTheLineEnds) {
  // The lines include a title with Latin-1 and UTF-8 bytes, a trailing comma in the first header,
  // and blanks around game3's name.
  const std::vector<std::string> lines = {"# History file",
                                          "",
                                          "$info=game1,game2,",
                                          "$bio",
                                          "",
                                          "Game One (c) 1981 Maker \xE9t\xE9 \xC3\xA9",
                                          "",
                                          "$end",
                                          "",
                                          "",
                                          "#### Game Three #####",
                                          "$info= game3 ",
                                          "$bio",
                                          "Three",
                                          "$end"};
  for (const auto& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    std::string file = Join(lines, layout.eol, layout.bom);
    RecordingSink sink;
    ReadResult result;
    ParseHistoryText(file, sink, result);
    EXPECT_TRUE(result.readToEnd);
    // Every line is counted, the last one included, since Join ends each line with a break.
    EXPECT_EQ(result.lines, lines.size());
    ASSERT_NE(sink.Get(DataField::History, "game1"), nullptr);
    EntrySpan one = sink.Get(DataField::History, "game1")->span;
    EntrySpan two = sink.Get(DataField::History, "game2")->span;
    EntrySpan three = sink.Get(DataField::History, "game3")->span;
    EntrySpan wantOne = ExpectedSpan(file, "$info=game1", "$end", layout.eol.size());
    EXPECT_EQ(one.offset, wantOne.offset);
    EXPECT_EQ(one.length, wantOne.length);
    // game1 and game2 come from one header and share one span.
    EXPECT_EQ(two.offset, one.offset);
    EXPECT_EQ(two.length, one.length);
    // The span stops after the break of the $end line, so the blank lines and the "#### Game
    // Three" line stay out.
    EXPECT_EQ(SpanBytes(file, one).find("Game Three"), std::string::npos) << "the next title stays out";
    // game3's span runs from its header to the end of the file, and its name is found despite the
    // blanks around it.
    EXPECT_EQ(SpanBytes(file, three), file.substr(file.find("$info= game3")));
    EXPECT_EQ(sink.puts.size(), 3u) << "the empty name after the last comma is passed over";
  }
}

TEST(EntryFiles, CommandEntriesNameSeveralGamesAndEndAtTheirLastEndLine) {
  const std::vector<std::string> lines = {"# Command List",
                                          "",
                                          "#####",
                                          "# 1941 (C)1990 CAPCOM #",
                                          "#####",
                                          "$info=1941",
                                          "$cmd",
                                          "[Controls]",
                                          "$end",
                                          "$cmd",
                                          "[Planes]",
                                          "",
                                          "$end",
                                          "",
                                          "#####",
                                          "# Pong #",
                                          "#####",
                                          "$info=mspacman, mspacmab,mspacpls",
                                          "$cmd",
                                          "Key1",
                                          "$end"};
  for (const auto& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    std::string file = Join(lines, layout.eol, layout.bom);
    RecordingSink sink;
    ReadResult result;
    ParseCommandText(file, sink, result);
    EXPECT_TRUE(result.readToEnd);
    // 1941 has two $cmd blocks, each closed by $end; its span has to reach the second one.
    const Recorded* game = sink.Get(DataField::Command, "1941");
    ASSERT_NE(game, nullptr);
    std::string text = SpanBytes(file, game->span);
    EXPECT_EQ(text.rfind("$info=1941", 0), 0u);
    // The span ends with the last "$end" of 1941, line break included.
    EXPECT_EQ(text.substr(text.size() - 4 - layout.eol.size()), "$end" + layout.eol);
    EXPECT_NE(text.find("[Planes]"), std::string::npos) << "both $cmd blocks";
    EXPECT_EQ(text.find("Pong"), std::string::npos) << "the next game keeps its title";
    for (const char* name : {"mspacman", "mspacmab", "mspacpls"}) {
      const Recorded* r = sink.Get(DataField::Command, name);
      ASSERT_NE(r, nullptr) << name;
      // Names separated by ", " or "," all get the one span that runs from their header to the end
      // of the file.
      EXPECT_EQ(SpanBytes(file, r->span), file.substr(file.find("$info=mspacman")));
    }
  }
}

TEST(EntryFiles, MameInfoSpanEndsAfterTheFirstEndLine) {
  // An entry at byte 1200 whose "$end" line ends at byte 1650 gets 1200,450.
  std::string file = std::string(1198, '#') + "\r\n";
  ASSERT_EQ(file.size(), 1200u);
  std::string entry = "$info=game1\r\n$mame\r\n0.37b5 [Someone]\r\n";
  entry += std::string(1650 - 1200 - entry.size() - 8, 'x') + "\r\n$end\r\n";
  ASSERT_EQ(entry.size(), 450u);
  // The stray text and the second $end after game1's first $end belong to no entry; game2 follows
  // them.
  file += entry + "\r\nstray text\r\n$end\r\n$info=game2\r\n$mame\r\n$end\r\n";
  RecordingSink sink;
  ReadResult result;
  ParseMameInfoText(file, sink, result);
  EXPECT_TRUE(result.readToEnd);
  EXPECT_EQ(SpanText(sink.Get(DataField::MameInfo, "game1")->span), "1200,450");
  EXPECT_EQ(SpanBytes(file, sink.Get(DataField::MameInfo, "game2")->span), "$info=game2\r\n$mame\r\n$end\r\n");
}

TEST(EntryFiles, EdgeCases) {
  // Each case gives the parser, its field, the file, whether it is read to its end, the expected
  // spans by name, and one issue with its expected count.
  struct Case {
    const char* name;
    void (*parse)(std::string_view, DataSink&, ReadResult&);
    DataField field;
    // In "$info=a\nxx\n$end\n$info=b\nbbbb", a gets 8+3+5=16 bytes at 0 and b the 12 bytes from 16
    // to the end, with one NoEndLine issue. In the byte-100 case, a covers 9+783+6=798 bytes, and
    // the blank line after its $end belongs to nobody, so b starts at 900.
    std::string file;
    // An empty history or command file is not read to its end, and neither is a command file
    // without $info. A history file holding only a byte order mark is read to its end.
    bool readToEnd;
    // rom, "offset,length" or "" for none
    std::vector<std::pair<std::string, std::string>> spans;
    // In the old history layout, "[a]\ntext\n.\n" after the 10-byte comment gives a 10,11, the
    // bare "[b]\n" gives b 22,4, and c runs 8 bytes to the end. When a $info line is present,
    // "[a]" is not a header.
    LineIssue issue;
    // Headers are case-sensitive, so "$INFO=a" stores nothing. "$info" without "=", and "$info=,
    // ,", each add one NoRomName issue and store no name.
    uint64_t issueCount;
  } cases[] = {
      {"history empty file", ParseHistoryText, DataField::History, "", false, {{"a", ""}}, LineIssue::NoRomName, 0},
      {"history bom only",
       ParseHistoryText,
       DataField::History,
       "\xEF\xBB\xBF",
       true,
       {{"a", ""}},
       LineIssue::NoRomName,
       0},
      {"history last entry without $end runs to the file's end",
       ParseHistoryText,
       DataField::History,
       "$info=a\nxx\n$end\n$info=b\nbbbb",
       true,
       {{"a", "0,16"}, {"b", "16,12"}},
       LineIssue::NoEndLine,
       1},
      {"history entry at byte 100, blank line, next at 900",
       ParseHistoryText,
       DataField::History,
       std::string(98, '#') + "\r\n$info=a\r\n" + std::string(781, 'x') + "\r\n$end\r\n\r\n$info=b\r\n",
       true,
       {{"a", "100,798"}, {"b", "900,9"}},
       LineIssue::NoEndLine,
       1},
      {"history first entry naming a game wins",
       ParseHistoryText,
       DataField::History,
       "$info=a,\n$end\n$info=a,b\n$end\n",
       true,
       {{"a", "0,14"}, {"b", "14,15"}},
       LineIssue::NoEndLine,
       0},
      {"history $info without = names nothing but ends the entry before",
       ParseHistoryText,
       DataField::History,
       "$info=a\n$end\n\n$info\nz\n$end\n",
       true,
       {{"a", "0,13"}},
       LineIssue::NoRomName,
       1},
      {"history names with blanks",
       ParseHistoryText,
       DataField::History,
       "$info = a , b ,\n$end\n",
       true,
       {{"a", "0,21"}, {"b", "0,21"}},
       LineIssue::NoRomName,
       0},
      {"history only commas",
       ParseHistoryText,
       DataField::History,
       "$info=, ,\n$end\n",
       true,
       {},
       LineIssue::NoRomName,
       1},
      {"history $end outside entries is passed over",
       ParseHistoryText,
       DataField::History,
       "$end\n$info=a\n$end\n$end\n",
       true,
       {{"a", "5,18"}},
       LineIssue::NoEndLine,
       0},
      {"history entry at byte 0",
       ParseHistoryText,
       DataField::History,
       "$info=a\r\n$end\r\n",
       true,
       {{"a", "0,15"}},
       LineIssue::NoEndLine,
       0},
      {"history \"$INFO\" is no header",
       ParseHistoryText,
       DataField::History,
       "$INFO=a\n$end\n",
       true,
       {{"a", ""}},
       LineIssue::NoEndLine,
       0},
      {"history old layout",
       ParseHistoryText,
       DataField::History,
       "# comment\n[a]\ntext\n.\n\n[b]\n[c]\ntail",
       true,
       {{"a", "10,11"}, {"b", "22,4"}, {"c", "26,8"}},
       LineIssue::NoEndLine,
       0},
      {"history old layout needs no $info anywhere",
       ParseHistoryText,
       DataField::History,
       "[a]\ntext\n.\n$info=b\n$end\n",
       true,
       {{"a", ""}, {"b", "11,13"}},
       LineIssue::NoEndLine,
       0},
      {"command without $info",
       ParseCommandText,
       DataField::Command,
       "# nothing\n$cmd\n$end\n",
       false,
       {},
       LineIssue::NoRomName,
       0},
      {"command empty file", ParseCommandText, DataField::Command, "", false, {}, LineIssue::NoRomName, 0},
      {"command entry without $end",
       ParseCommandText,
       DataField::Command,
       "$info=a\r\n$cmd\r\n\r\n$info=b\r\n$end",
       true,
       {{"a", "0,17"}, {"b", "17,13"}},
       LineIssue::NoEndLine,
       1},
      {"mameinfo entry without $end ends at the next entry",
       ParseMameInfoText,
       DataField::MameInfo,
       "$info=a\n$mame\n$info=b\n$mame\n$end\n$info=c\n$end\n",
       true,
       {{"a", "0,14"}, {"b", "14,19"}, {"c", "33,13"}},
       LineIssue::NoEndLine,
       1},
      {"mameinfo one name per entry",
       ParseMameInfoText,
       DataField::MameInfo,
       "$info=a,b\n$end\n",
       true,
       {{"a,b", "0,15"}, {"a", ""}},
       LineIssue::NoEndLine,
       0},
      {"mameinfo text after $end belongs to nobody",
       ParseMameInfoText,
       DataField::MameInfo,
       "$info=a\n$end\nmore\n$end\n",
       true,
       {{"a", "0,13"}},
       LineIssue::NoEndLine,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    ReadResult result;
    c.parse(c.file, sink, result);
    EXPECT_EQ(result.readToEnd, c.readToEnd);
    for (const auto& [rom, want] : c.spans) {
      const Recorded* r = sink.Get(c.field, rom);
      // A missing record compares as "", which matches cases that expect no span for that name.
      EXPECT_EQ(r ? SpanText(r->span) : "", want) << rom;
    }
    // A case listing no spans also requires that nothing at all was stored.
    if (c.spans.empty()) {
      EXPECT_TRUE(sink.puts.empty());
    }
    EXPECT_EQ(result.IssueCount(c.issue), c.issueCount);
  }
}

TEST(EntryFiles, UnknownRomsAreCountedAndNoted) {
  // The sink knows only "known"; of the three names read, one is taken and two are noted as
  // unknown.
  RecordingSink sink({"known"});
  ReadResult result;
  ParseHistoryText("$info=known,stranger\n$end\n$info=other\n$end\n", sink, result);
  EXPECT_EQ(result.values, 3u);
  EXPECT_EQ(result.taken, 1u);
  EXPECT_EQ(result.IssueCount(LineIssue::UnknownRom), 2u);
  ASSERT_EQ(result.notes.size(), 2u);
  EXPECT_EQ(result.notes[1].line, 3u);
  EXPECT_EQ(result.notes[1].offset, 26u);
}

TEST(EntryFiles, LongLinesKeepTheirOffsets) {
  // A 3 MiB line and a header of 200000 names check that offsets stay exact across very long
  // lines.
  std::string big(3 << 20, 'x');
  std::string names;
  for (int i = 0; i < 200000; ++i) names += "g" + std::to_string(i) + ",";
  std::string file = "#" + big + "\r\n$info=" + names + "\r\n" + big + "\r\n$end\r\n$info=last\r\n$end\r\n";
  RecordingSink sink;
  ReadResult result;
  ParseHistoryText(file, sink, result);
  ASSERT_TRUE(result.readToEnd);
  // 200000 names plus "last"; the empty name after the trailing comma is not counted.
  EXPECT_EQ(result.values, 200001u);
  EntrySpan first = sink.Get(DataField::History, "g0")->span;
  // g0's entry starts after "#", the big line and "\r\n": 1+big.size()+2.
  EXPECT_EQ(first.offset, big.size() + 3);
  EXPECT_EQ(SpanBytes(file, sink.Get(DataField::History, "g199999")->span), SpanBytes(file, first));
  // The first span ends exactly where "$info=last" begins.
  EXPECT_EQ(file.substr(first.offset + first.length), "$info=last\r\n$end\r\n");
}

// Whatever the bytes, every span lies inside the file, begins at a line that
// begins with "$info" (or "[" in the old history layout), and never overlaps the
// next entry's header.
void CheckSpans(const std::string& file, const RecordingSink& sink) {
  for (const auto& put : sink.puts) {
    ASSERT_LE(put.span.offset + put.span.length, file.size());
    ASSERT_GT(put.span.length, 0u);
    size_t at = put.span.offset;
    // A span may also start at byte 3, right after a leading byte order mark.
    bool lineStart =
        at == 0 || file[at - 1] == '\n' || file[at - 1] == '\r' || (at == 3 && file.rfind("\xEF\xBB\xBF", 0) == 0);
    ASSERT_TRUE(lineStart) << at;
    std::string text = SpanBytes(file, put.span);
    // A span that does not start with "$info" must at least hold "[", as old-layout history
    // entries do.
    ASSERT_TRUE(text.rfind("$info", 0) == 0 || text.find('[') != std::string::npos);
    // Searching from byte 1 skips the span's own header; a later header after a line end would
    // mean the span runs into the next entry.
    ASSERT_EQ(text.find("\n$info", 1), std::string::npos);
    ASSERT_EQ(text.find("\r$info", 1), std::string::npos);
  }
}

TEST(EntryFiles, BinaryGarbageGivesSpansInsideTheFile) {
  // The fixed seed makes the 300 rounds the same on every run.
  std::mt19937 random(12345);
  const char* pieces[] = {"$info=", "$end", "\r", "\n",           ",", "a", "b", "$mame",
                          "[",      "]",    ".",  "\xEF\xBB\xBF", " ", "="};
  for (int round = 0; round < 300; ++round) {
    std::string file;
    int count = static_cast<int>(random() % 200);
    for (int i = 0; i < count; ++i) {
      // About a third of the additions are random bytes, and the rest are pieces of the formats.
      if (random() % 3 == 0) {
        file += static_cast<char>(random() % 256);
      } else {
        file += pieces[random() % std::size(pieces)];
      }
    }
    for (auto parse : {ParseHistoryText, ParseMameInfoText, ParseCommandText}) {
      RecordingSink sink;
      ReadResult result;
      parse(file, sink, result);
      // Every nonempty file must be read to its end, except by the command parser, which does not
      // reach the end of a file without a $info header.
      EXPECT_EQ(result.readToEnd || file.empty() || parse == ParseCommandText, true);
      CheckSpans(file, sink);
      // An ASSERT inside CheckSpans only leaves that helper, so the test stops itself once a fatal
      // failure is recorded.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace zentrova
