/*
 * Tests ParseListInfo on the text list format through the shared helpers. It checks the fixture
 * field by field, and checks that line ends and read sizes change nothing but offsets. It also
 * covers broken blocks and how the maxElementBytes limit drops over-long lines, reporting them in
 * result.drops, and reading from files.
 */
#include "database/listparse/text_list_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/listparse/list_test_support.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::Describe;
using testing::ParseBytes;
using testing::Parsed;
using testing::ReadFixture;
using testing::TextParser;

// Parses the fixture in one read and checks every field of the four games, with offsets found in
// the file.
TEST(TextListParser, ListInfoFixture) {
  std::string file = ReadFixture("listinfo.txt");
  Parsed parsed = ParseBytes(TextParser, file);
  EXPECT_EQ(parsed.result.outcome, ListOutcome::Complete);
  EXPECT_EQ(parsed.result.dropCount, 0u);
  EXPECT_EQ(parsed.result.fileSize, file.size());
  struct Expected {
    std::string nameLine;
    ListGame game;
  };
  std::vector<Expected> expected = {
      {"\tname puckman\r\n",
       {.name = "puckman",
        .description = "PuckMan (Japan set 1, Probably Bootleg)",
        .year = "1980",
        .manufacturer = "Namco",
        .status = "good",
        .orientation = "vertical",
        .buttons = "1",
        .players = "2",
        .controls = {"joy4way"}}},
      {"\tname pacman\r\n",
       {.name = "pacman",
        .cloneOf = "puckman",
        .romOf = "puckman",
        .description = "Pac-Man (Midway)",
        .year = "1980",
        .manufacturer = "Namco (Midway license)",
        .status = "good",
        .orientation = "vertical",
        .buttons = "1",
        .players = "2",
        .controls = {"joy4way"}}},
      {"\tname neogeo\r\n",
       {.name = "neogeo", .description = "Neo-Geo", .year = "1990", .manufacturer = "SNK", .isBios = true}},
      {"\tname nodesc\r\n",
       {.name = "nodesc",
        .romOf = "neogeo",
        .year = "19??",
        .status = "preliminary",
        .orientation = "horizontal",
        .buttons = "2",
        .players = "1",
        .controls = {"dial", "joy8way"}}},
  };
  ASSERT_EQ(parsed.games.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // The offset is that of the game's name line.
    size_t at = file.find(expected[i].nameLine);
    ASSERT_NE(at, std::string::npos);
    // Each expected offset is taken from the file, so the test doesn't depend on the fixture's
    // exact layout.
    expected[i].game.offset = at;
    EXPECT_EQ(Describe(parsed.games[i]), Describe(expected[i].game));
  }
}

// Rewrites the fixture's line ends as LF, CR or CR LF and reads it in chunks of several sizes.
// Every pass must give the reference games, apart from offsets.
TEST(TextListParser, SameGamesWhateverTheLineEndsAndChunkSize) {
  std::string crlf = ReadFixture("listinfo.txt");
  Parsed reference = ParseBytes(TextParser, crlf);
  for (std::string ending : {"\n", "\r", "\r\n"}) {
    std::string file;
    for (char c : crlf) {
      if (c == '\n')
        file += ending;
      else if (c != '\r')
        file += c;
    }
    for (size_t step : {size_t(1), size_t(3), size_t(17), SIZE_MAX}) {
      SCOPED_TRACE("step " + std::to_string(step) + " ending " + std::to_string(ending.size()));
      ListParseOptions options;
      // chunkBytes follows the read size, with 1 << 20 when the whole input comes in one read.
      options.chunkBytes = step == SIZE_MAX ? 1 << 20 : step;
      Parsed parsed = ParseBytes(TextParser, file, step, options);
      EXPECT_EQ(parsed.result.outcome, ListOutcome::Complete);
      ASSERT_EQ(parsed.games.size(), reference.games.size());
      for (size_t i = 0; i < parsed.games.size(); ++i) {
        ListGame g = parsed.games[i];
        // The offset must point at "\tname " plus the name in this file; it is then set to the
        // reference offset, because line ends of different lengths shift offsets.
        EXPECT_EQ(file.compare(g.offset, 6 + g.name.size(), "\tname " + g.name), 0);
        g.offset = reference.games[i].offset;
        EXPECT_EQ(Describe(g), Describe(reference.games[i]));
      }
    }
  }
}

// drops defaults to empty, for cases where no line is dropped.
struct EdgeCase {
  const char* what;
  std::string list;
  std::vector<std::string> names;
  ListOutcome outcome;
  std::vector<ListDropReason> drops = {};
};

TEST(TextListParser, EdgeCases) {
  using R = ListDropReason;
  // An empty input gives Empty, and garbage gives Complete with no games. An unclosed block still
  // yields its game but gives Truncated, and "gamelist" doesn't open a block.
  const std::vector<EdgeCase> cases = {
      {"empty file", "", {}, ListOutcome::Empty},
      {"binary garbage", std::string("\0\x01\xff(\n)\x80game\0(", 13), {}, ListOutcome::Complete},
      {"name line before any block", "\tname stray\ngame (\n\tname a\n)\n", {"a"}, ListOutcome::Complete},
      {"block without a name",
       "game (\n\tyear 1990\n)\ngame (\n\tname b\n)\n",
       {"b"},
       ListOutcome::Complete,
       {R::NoName}},
      {"name with a blank", "game (\n\tname a b\n)\n", {}, ListOutcome::Complete, {R::BadName}},
      {"name with ;", "game (\n\tname a;b\n)\n", {}, ListOutcome::Complete, {R::BadName}},
      {"block not closed", "game (\n\tname a\n", {"a"}, ListOutcome::Truncated},
      {"last line without a line end", "game (\n\tname a\n)", {"a"}, ListOutcome::Complete},
      {"next block closes the open one", "game (\n\tname a\ngame (\n\tname b\n)\n", {"a", "b"}, ListOutcome::Complete},
      {"word only begins like game", "gamelist (\n\tname x\n)\n", {}, ListOutcome::Complete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Read sizes of 1 and 4 bytes split lines and keywords across reads.
    for (size_t step : {size_t(1), size_t(4), SIZE_MAX}) {
      Parsed parsed = ParseBytes(TextParser, c.list, step);
      EXPECT_EQ(parsed.Names(), c.names);
      EXPECT_EQ(parsed.result.outcome, c.outcome);
      EXPECT_EQ(parsed.DropReasons(), c.drops);
    }
  }
}

// A year line after a block's close is ignored, and a value may be unquoted or padded, as in "
// 1985  " read as "1985". Of two descriptions the first is kept, and an empty quoted manufacturer
// stays empty.
TEST(TextListParser, LinesOutsideTheBlockAndOddValues) {
  Parsed parsed = ParseBytes(TextParser,
                             "game (\n\tname a\n\tdescription Unquoted title\n\tyear  1985  \n)\n\tyear 1999\n"
                             "game (\n  name b\n\tmanufacturer \"\"\n\tdescription \"first\"\n\tdescription "
                             "\"second\"\n\tdriver ( status )\n\tinput ( buttons control control joy2way )\n)\n");
  ASSERT_EQ(parsed.games.size(), 2u);
  EXPECT_EQ(parsed.games[0].description, "Unquoted title");
  EXPECT_EQ(parsed.games[0].year, "1985");
  EXPECT_EQ(parsed.games[1].description, "first");
  EXPECT_EQ(parsed.games[1].manufacturer, "");
  EXPECT_EQ(parsed.games[1].status, "");
  // Words come in pairs: the "control" after "buttons" is its value, not a key.
  EXPECT_EQ(parsed.games[1].buttons, "control");
  EXPECT_EQ(parsed.games[1].controls, std::vector<std::string>{"joy2way"});
}

// Lines of 2 MiB parse in full by default. With maxElementBytes at 10000 they are dropped, while
// the game's other fields and game b's offset stay correct.
TEST(TextListParser, LongLines) {
  std::string longText(2 << 20, 'x');
  std::string list = "game (\n\tname a\n\trom ( name " + longText + " )\n\tdescription \"" + longText +
                     "\"\n\tyear 1990\n)\n" + longText + "\ngame (\n\tname b\n)\n";
  Parsed whole = ParseBytes(TextParser, list);
  EXPECT_EQ(whole.Names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(whole.games[0].description.size(), longText.size());

  ListParseOptions small;
  small.chunkBytes = 1000;
  small.maxElementBytes = 10000;
  Parsed limited = ParseBytes(TextParser, list, SIZE_MAX, small);
  EXPECT_EQ(limited.result.outcome, ListOutcome::Complete);
  EXPECT_EQ(limited.Names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(limited.games[0].description, "");
  EXPECT_EQ(limited.games[0].year, "1990");
  EXPECT_EQ(limited.games[1].offset, list.find("\tname b"));
  // The rom line and the description line held values of game a; the line
  // between blocks did not.
  ASSERT_EQ(limited.result.drops.size(), 2u);
  EXPECT_EQ(limited.result.drops[0].what, "rom");
  EXPECT_EQ(limited.result.drops[1].what, "description");
  EXPECT_EQ(limited.result.drops[1].offset, list.find("\tdescription"));
  EXPECT_EQ(limited.result.drops[1].name, "a");
}

// The limit counts "\tyear " plus the value, so lengths 85 to 87 make lines of 91 to 93 bytes and
// fit, while 300 makes 306. That year is then dropped and counted once, and cloneof is still read,
// at every read size.
TEST(TextListParser, LimitIsTheSameWhateverTheReads) {
  ListParseOptions options;
  options.maxElementBytes = 100;
  for (size_t valueLength : {85, 86, 87, 300}) {
    // "\tyear " and the value: a line of 6 + valueLength bytes.
    std::string list = "game (\n\tname a\n\tyear " + std::string(valueLength, '9') + "\n\tcloneof b\n)\n";
    bool fits = 6 + valueLength <= 100;
    for (size_t step : {size_t(1), size_t(7), size_t(64), SIZE_MAX}) {
      SCOPED_TRACE("value " + std::to_string(valueLength) + " step " + std::to_string(step));
      options.chunkBytes = step == SIZE_MAX ? 1 << 20 : step;
      Parsed parsed = ParseBytes(TextParser, list, step, options);
      ASSERT_EQ(parsed.games.size(), 1u);
      EXPECT_EQ(parsed.games[0].year.size(), fits ? valueLength : 0u);
      EXPECT_EQ(parsed.games[0].cloneOf, "b");
      EXPECT_EQ(parsed.result.dropCount, fits ? 0u : 1u);
    }
  }
}

// Missing and empty files are told apart by outcome, and the fixture gives 4 games with the sink
// called once for each.
TEST(TextListParser, ReadsFiles) {
  zentrova::testing::TempDir dir;
  size_t count = 0;
  auto sink = [&](const ListGame&) { ++count; };
  EXPECT_EQ(ParseListInfo(dir / "missing", sink).outcome, ListOutcome::Missing);
  EXPECT_EQ(ParseListInfo(dir.Write("empty", ""), sink).outcome, ListOutcome::Empty);
  ListParseResult result = ParseListInfo(testing::FixturePath("listinfo.txt"), sink);
  EXPECT_EQ(result.outcome, ListOutcome::Complete);
  EXPECT_EQ(result.games, 4u);
  EXPECT_EQ(count, 4u);
}

}  // namespace
}  // namespace zentrova
