/*
 * Drives the streaming XML list parser through fixture files and inline lists, checking each
 * reported game, its byte offset, the drop records and the overall outcome. ParseBytes from the
 * shared test support feeds a string to the parser; its third argument is the read step, so most
 * tests repeat at several steps to show results never depend on where reads fall. Describe turns a
 * ListGame into a comparable string. ExpectGames pins each expected game's offset to a marker
 * found in the file before comparing. Chunk size and element limit are set through
 * ListParseOptions.
 */
#include "database/listparse/xml_list_parser.h"

#include <gtest/gtest.h>

#include <cerrno>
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
using testing::XmlParser;

// Pairs an expected game with a text marker, so the offset need not be counted by hand and
// fixtures can change without recounting bytes.
struct ExpectedGame {
  std::string marker;  // the bytes the game's offset must point at
  ListGame game;
};

// Requires the same count and order of games. The first occurrence of each marker is taken, so a
// marker must not appear earlier in the file; the clone's marker therefore begins with its cloneof
// attribute, which comes first in its tag.
void ExpectGames(const std::string& file, const Parsed& parsed, std::vector<ExpectedGame> expected) {
  ASSERT_EQ(parsed.games.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    size_t at = file.find(expected[i].marker);
    ASSERT_NE(at, std::string::npos) << expected[i].marker;
    // expected is taken by value so its offsets can be filled in here without touching the
    // caller's list.
    expected[i].game.offset = at;
    EXPECT_EQ(Describe(parsed.games[i]), Describe(expected[i].game));
  }
}

// The older form: game elements, CR LF line ends, a BIOS marked only by runnable="no" (so runnable
// is false and isBios is not set), an entry with no description, and a control type read from the
// input element itself.
TEST(XmlListParser, OlderGameListWithCrLf) {
  std::string file = ReadFixture("game_crlf.xml");
  Parsed parsed = ParseBytes(XmlParser, file);
  EXPECT_EQ(parsed.result.outcome, ListOutcome::Complete);
  EXPECT_EQ(parsed.result.dropCount, 0u);
  // fileSize must equal every byte of the file, line ends included.
  EXPECT_EQ(parsed.result.fileSize, file.size());
  ExpectGames(file, parsed,
              {{"<game name=\"puckman\"",
                {.name = "puckman",
                 .description = "PuckMan (Japan set 1, Probably Bootleg)",
                 .year = "1980",
                 .manufacturer = "Namco",
                 .sourceFile = "pacman.c",
                 .status = "good",
                 .savestate = "supported",
                 .orientation = "90",
                 .buttons = "1",
                 .players = "2",
                 .controls = {"joy4way"}}},
               {"<game name=\"pacman\"",
                {.name = "pacman",
                 .cloneOf = "puckman",
                 .romOf = "puckman",
                 .description = "Pac-Man (Midway) &amp; friends",
                 .year = "1980",
                 .manufacturer = "Namco (Midway license)",
                 .sourceFile = "pacman.c",
                 .status = "good",
                 .orientation = "90",
                 .buttons = "1",
                 .players = "2",
                 .controls = {"joy4way"}}},
               // runnable="no" before the name: a BIOS set of an older list.
               {"<game runnable=\"no\" name=\"neogeo\"",
                {.name = "neogeo",
                 .description = "Neo-Geo",
                 .year = "1990",
                 .manufacturer = "SNK",
                 .sourceFile = "neogeo.c",
                 .status = "good",
                 .runnable = false}},
               // The oldest form: control on <input> itself.
               {"<game name=\"nodesc\"",
                {.name = "nodesc",
                 .romOf = "neogeo",
                 .year = "19??",
                 .sourceFile = "misc.c",
                 .status = "preliminary",
                 .savestate = "unsupported",
                 .buttons = "3",
                 .players = "1",
                 .controls = {"joy8way"}}}});
}

// The current form: machine elements and LF lines. The one device entry is counted in
// devicesSkipped instead of being reported, a BIOS carries isBios, and a self-closed entry keeps
// only its attributes.
TEST(XmlListParser, TodaysMachineListWithLf) {
  std::string file = ReadFixture("machine_lf.xml");
  Parsed parsed = ParseBytes(XmlParser, file);
  EXPECT_EQ(parsed.result.outcome, ListOutcome::Complete);
  EXPECT_EQ(parsed.result.dropCount, 0u);
  EXPECT_EQ(parsed.result.devicesSkipped, 1u);
  ExpectGames(file, parsed,
              {{"<machine name=\"neogeo\"",
                {.name = "neogeo",
                 .description = "Neo-Geo MV-6F",
                 .year = "1990",
                 .manufacturer = "SNK",
                 .sourceFile = "neogeo/neogeo.cpp",
                 .status = "imperfect",
                 .savestate = "supported",
                 .buttons = "4",
                 .players = "2",
                 .controls = {"joy8way"},
                 .isBios = true}},
               {"<machine name=\"mslug\"",
                {.name = "mslug",
                 .romOf = "neogeo",
                 .description = "Metal Slug - Super Vehicle-001",
                 .year = "1996",
                 .manufacturer = "Nazca",
                 .sourceFile = "neogeo/neogeo.cpp",
                 .status = "good",
                 .savestate = "supported",
                 .orientation = "0",
                 .buttons = "4",
                 .players = "2",
                 .controls = {"joy8way"}}},
               // Single quotes, name not first, the rotation of the second display,
               // the largest button count of all controls.
               {"<machine cloneof='mslug'",
                {.name = "mslugb",
                 .cloneOf = "mslug",
                 .romOf = "mslug",
                 .description = "Metal Slug (bootleg, &quot;single&quot; quotes)",
                 .year = "1996",
                 .manufacturer = "bootleg",
                 .sourceFile = "neogeo/neogeo.cpp",
                 .status = "preliminary",
                 .orientation = "270",
                 .buttons = "12",
                 .players = "1",
                 .controls = {"vdoublejoy2way", "dial", "only_buttons"}}},
               {"<machine name=\"selfclosed\"", {.name = "selfclosed", .sourceFile = "misc.cpp"}}});
}

// For each fixture, every step from 1 to 333 bytes, with chunkBytes set to the same value, must
// give the same outcome, device count and games, offsets included, as one read of the whole file.
TEST(XmlListParser, OffsetsAreTheSameWhateverTheChunkSize) {
  for (const char* fixture : {"game_crlf.xml", "machine_lf.xml"}) {
    std::string file = ReadFixture(fixture);
    Parsed whole = ParseBytes(XmlParser, file);
    for (size_t step : {1, 2, 3, 5, 7, 13, 31, 64, 100, 333}) {
      SCOPED_TRACE(std::string(fixture) + " step " + std::to_string(step));
      ListParseOptions options;
      options.chunkBytes = step;
      Parsed chunked = ParseBytes(XmlParser, file, step, options);
      EXPECT_EQ(chunked.result.outcome, whole.result.outcome);
      EXPECT_EQ(chunked.result.devicesSkipped, whole.result.devicesSkipped);
      ASSERT_EQ(chunked.games.size(), whole.games.size());
      for (size_t i = 0; i < whole.games.size(); ++i) EXPECT_EQ(Describe(chunked.games[i]), Describe(whole.games[i]));
    }
  }
}

// Cutting the list anywhere gives no wrong offset and no game that was not in
// the whole list, and says Truncated until the root's end tag is whole.
TEST(XmlListParser, ListCutAtEveryByte) {
  // Cutting the file at every length checks each prefix against the complete parse.
  std::string file = ReadFixture("machine_lf.xml");
  Parsed whole = ParseBytes(XmlParser, file);
  // rootEnd is the byte just past the last root end tag; 7 is that tag's length. A prefix of 0
  // bytes is Empty, any shorter than rootEnd is Truncated, and from rootEnd on it is Complete.
  size_t rootEnd = file.rfind("</mame>") + 7;
  for (size_t length = 0; length <= file.size(); ++length) {
    SCOPED_TRACE("cut at " + std::to_string(length));
    std::string cut = file.substr(0, length);
    // Reads of 200 bytes make the cut fall at different places within a read.
    Parsed parsed = ParseBytes(XmlParser, cut, 200);
    ListOutcome expected = length == 0        ? ListOutcome::Empty
                           : length < rootEnd ? ListOutcome::Truncated
                                              : ListOutcome::Complete;
    EXPECT_EQ(parsed.result.outcome, expected);
    EXPECT_EQ(parsed.result.fileSize, length);
    // A cut list may lose games at its end, but each game it gives matches the one at that index
    // in the whole list, at the same offset, and that offset starts with the 8 bytes of the
    // machine start tag.
    ASSERT_LE(parsed.games.size(), whole.games.size());
    for (size_t i = 0; i < parsed.games.size(); ++i) {
      EXPECT_EQ(parsed.games[i].name, whole.games[i].name);
      EXPECT_EQ(parsed.games[i].offset, whole.games[i].offset);
      EXPECT_EQ(file.compare(parsed.games[i].offset, 8, "<machine"), 0);
    }
  }
}

// One inline list with the names it must yield, its outcome, the drop reasons in order and the
// number of devices skipped; drops and devices default to none.
struct EdgeCase {
  const char* what;
  std::string list;
  std::vector<std::string> names;
  ListOutcome outcome;
  std::vector<ListDropReason> drops = {};
  size_t devices = 0;
};

TEST(XmlListParser, EdgeCases) {
  using R = ListDropReason;
  // Only a zero-byte list is Empty: a lone line break is Complete, and so is a list with no root
  // at all. A list whose root is opened but never closed is Truncated even when every game in it
  // is whole. A cut inside a start tag drops it as CutOff, while a cut inside a child value keeps
  // the game.
  const std::vector<EdgeCase> cases = {
      {"empty file", "", {}, ListOutcome::Empty},
      {"blank file", "\r\n", {}, ListOutcome::Complete},
      {"binary garbage", std::string("\0\x01<\xff\xfe<<>>\x00\x80<", 12), {}, ListOutcome::Truncated},
      {"no root element", "<machine name=\"a\"/>", {"a"}, ListOutcome::Complete},
      {"cut inside the start tag", "<mame><machine name=\"a\" sourcefile=\"x", {}, ListOutcome::Truncated, {R::CutOff}},
      {"cut inside a value", "<mame><machine name=\"a\"><description>Pac", {"a"}, ListOutcome::Truncated},
      {"cut after a game", "<mame><machine name=\"a\"></machine>", {"a"}, ListOutcome::Truncated},
      {"cut inside a comment", "<mame><machine name=\"a\"/><!-- <machine ", {"a"}, ListOutcome::Truncated},
      {"cut at a lone <", "<mame><machine name=\"a\"/></mame><", {"a"}, ListOutcome::Truncated},
      {"device is no game",
       "<mame><machine isdevice=\"yes\" name=\"d\"/><machine name=\"a\"/></mame>",
       {"a"},
       ListOutcome::Complete,
       {},
       1},
      {"entry without a name keeps its children to itself",
       "<mame><machine name=\"a\"></machine><machine sourcefile=\"s\"><year>1</year></machine></mame>",
       {"a"},
       ListOutcome::Complete,
       {R::NoName}},
      {"empty name",
       "<mame><machine name=\"\"/><machine name=\"b\"/></mame>",
       {"b"},
       ListOutcome::Complete,
       {R::NoName}},
      {"name with ;",
       "<mame><machine name=\"a;b\"/><machine name=\"b\"/></mame>",
       {"b"},
       ListOutcome::Complete,
       {R::BadName}},
      {"name with a blank", "<mame><machine name=\"a b\"/></mame>", {}, ListOutcome::Complete, {R::BadName}},
      {"unquoted attribute",
       "<mame><machine name=a><year>1</year></machine><machine name=\"b\"/></mame>",
       {"b"},
       ListOutcome::Complete,
       {R::MalformedTag}},
      {"unterminated quote stops at the next tag",
       "<mame><machine name=\"a/></mame>",
       {},
       ListOutcome::Complete,
       {R::MalformedTag}},
      {"missing end tag",
       "<mame><machine name=\"a\"><machine name=\"b\"></machine></mame>",
       {"a", "b"},
       ListOutcome::Complete},
      {"mixed elements",
       "<mame><game name=\"a\"></game><machine name=\"b\"></machine></mame>",
       {"a", "b"},
       ListOutcome::Complete},
      {"names that only begin like ours",
       "<mame><machines name=\"x\"/><gamelist name=\"y\"/><machine name=\"a\"/></mame>",
       {"a"},
       ListOutcome::Complete},
      {"CDATA and processing instructions",
       "<?xml version=\"1.0\"?><mame><![CDATA[<machine name=\"x\">]]><?pi <machine name=\"y\"?>"
       "<machine name=\"a\"/></mame>",
       {"a"},
       ListOutcome::Complete},
      {"CR line ends", "<mame>\r<machine name=\"a\">\r</machine>\r</mame>\r", {"a"}, ListOutcome::Complete},
      {"tag spread over lines",
       "<mame>\n<machine\n  name\n=\n'a'\n>\n</machine\n>\n</mame>\n",
       {"a"},
       ListOutcome::Complete},
  };
  // SIZE_MAX as the step means one read of the whole list. Every game's offset must land on a '<'.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t step : {size_t(1), size_t(4), SIZE_MAX}) {
      Parsed parsed = ParseBytes(XmlParser, c.list, step);
      EXPECT_EQ(parsed.Names(), c.names);
      EXPECT_EQ(parsed.result.outcome, c.outcome);
      EXPECT_EQ(parsed.result.devicesSkipped, c.devices);
      EXPECT_EQ(parsed.DropReasons(), c.drops);
      for (const auto& g : parsed.games) EXPECT_EQ(c.list[g.offset], '<');
    }
  }
}

// A broken start tag costs its own entry and no other: the entries around it
// are read, and the one drop names the broken tag.
TEST(XmlListParser, BrokenStartTagCostsOneEntry) {
  using R = ListDropReason;
  // The broken entry sits between entry a and the shared tail holding entry b. dropName is the
  // name the drop record must carry; it is empty when the tag broke before its name was read.
  struct Fault {
    const char* what;
    std::string tag;  // the broken entry, between a clean one and another
    std::vector<std::string> names;
    ListOutcome outcome;
    std::vector<ListDropReason> drops;
    std::string dropName = {};
  };
  // Entry b with its year of 1990, then the root end tag, so finding b and a Complete outcome show
  // reading went on past the fault.
  const std::string next = "<machine name=\"b\"><year>1990</year></machine>\n</mame>\n";
  const std::vector<Fault> faults = {
      {"< in a value",
       "<machine name=\"x<y\" sourcefile=\"s.cpp\"><year>1</year></machine>\n" + next,
       {"a", "b"},
       ListOutcome::Complete,
       {R::MalformedTag}},
      {"name cut at the line end",
       "<machine name=\"brok\n" + next,
       {"a", "b"},
       ListOutcome::Complete,
       {R::MalformedTag}},
      {"name cut at a CR LF, single quotes",
       "<machine name='brok\r\n" + next,
       {"a", "b"},
       ListOutcome::Complete,
       {R::MalformedTag}},
      {"later value cut",
       "<machine name=\"x\" sourcefile=\"s.c\n" + next,
       {"a", "b"},
       ListOutcome::Complete,
       {R::MalformedTag},
       "x"},
      {"stray < between attributes",
       "<machine name=\"x\" < sourcefile=\"s\"><year>1</year></machine>\n" + next,
       {"a", "b"},
       ListOutcome::Complete,
       {R::MalformedTag},
       "x"},
      {"start tag left open before the next entry",
       "<machine name=\"x\"\n" + next,
       {"a", "b"},
       ListOutcome::Complete,
       {R::MalformedTag},
       "x"},
      {"unterminated value at the end of the file", "<machine name=\"x", {"a"}, ListOutcome::Truncated, {R::CutOff}},
      // Not an entry's fault: nothing is lost.
      {"stray < between entries", "<\n< " + next, {"a", "b"}, ListOutcome::Complete, {}},
      {"a child's value cut costs the value only",
       "<machine name=\"x\"><driver status=\"go\n" + next,
       {"a", "x", "b"},
       ListOutcome::Complete,
       {}},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    // Every list opens the root and gives entry a with a year of 1980, then the fault's text.
    const std::string list = "<mame>\n<machine name=\"a\"><year>1980</year></machine>\n" + f.tag;
    for (size_t step : {size_t(1), size_t(5), size_t(64), SIZE_MAX}) {
      SCOPED_TRACE("step " + std::to_string(step));
      ListParseOptions options;
      // For the one-read run chunkBytes is 1 << 20, that is 1048576 bytes, larger than any list
      // here, rather than SIZE_MAX.
      options.chunkBytes = step == SIZE_MAX ? 1 << 20 : step;
      Parsed parsed = ParseBytes(XmlParser, list, step, options);
      EXPECT_EQ(parsed.Names(), f.names);
      EXPECT_EQ(parsed.result.outcome, f.outcome);
      EXPECT_EQ(parsed.DropReasons(), f.drops);
      EXPECT_EQ(parsed.result.gamesDropped, f.drops.size());
      // The drop must point at the start of the fault's text, the broken start tag, and carry
      // whatever name had been read before the fault.
      if (!f.drops.empty() && !parsed.result.drops.empty()) {
        EXPECT_EQ(parsed.result.drops[0].offset, list.find(f.tag));
        EXPECT_EQ(parsed.result.drops[0].name, f.dropName);
      }
      // Each game at its own start tag, with its own children; a cut value is lost.
      for (const auto& g : parsed.games) {
        // 16 counts the 15 bytes up to the opening quote plus the closing quote, so for a the
        // comparison covers 17 bytes.
        EXPECT_EQ(list.compare(g.offset, 16 + g.name.size(), "<machine name=\"" + g.name + "\""), 0) << g.name;
        // Only a and b have a year, and x's driver status is cut, so every status stays empty and
        // no game takes another's year.
        EXPECT_EQ(g.year, g.name == "a" ? "1980" : g.name == "b" ? "1990" : "") << g.name;
        EXPECT_EQ(g.status, "") << g.name;
      }
    }
  }
}

// Children outside any game, such as the stray year and description, and those of a device belong
// to nobody. Within a game the first description is kept, a differently named element like
// descriptions is ignored, and an empty year does not block a later one.
TEST(XmlListParser, ChildrenBelongToTheirOwnGameOnly) {
  Parsed parsed = ParseBytes(XmlParser,
                             "<mame><machine name=\"a\"><description>A</description></machine>"
                             "<year>1999</year><description>stray</description>"
                             "<machine name=\"b\" isdevice=\"yes\"><year>1980</year></machine>"
                             "<machine name=\"c\"><descriptions>no</descriptions><description>C &gt; D</description>"
                             "<description>second</description><year/><year>1984</year></machine></mame>");
  ASSERT_EQ(parsed.games.size(), 2u);
  EXPECT_EQ(parsed.games[0].description, "A");
  EXPECT_EQ(parsed.games[0].year, "");
  // The description keeps its entity reference as written; it is not decoded.
  EXPECT_EQ(parsed.games[1].description, "C &gt; D");
  EXPECT_EQ(parsed.games[1].year, "1984");
}

// A buttons count on input wins over the controls' counts, so a gets 2, not 6. Without it the
// largest numeric control count is used, 10 over 9, and the non-numeric x counts for nothing. Each
// control type is listed once, in first-seen order, with joy and its ways joined into joy4way or
// joy2way.
TEST(XmlListParser, ButtonsOnInputWinOverControls) {
  Parsed parsed = ParseBytes(XmlParser,
                             "<mame><machine name=\"a\"><input players=\"1\" buttons=\"2\">"
                             "<control type=\"joy\" buttons=\"6\" ways=\"4\"/></input></machine>"
                             "<machine name=\"b\"><input players=\"1\"><control type=\"paddle\" buttons=\"x\"/>"
                             "<control type=\"joy\" ways=\"2\" buttons=\"10\"/><control type=\"joy\" ways=\"2\" "
                             "buttons=\"9\"/></input></machine></mame>");
  ASSERT_EQ(parsed.games.size(), 2u);
  EXPECT_EQ(parsed.games[0].buttons, "2");
  EXPECT_EQ(parsed.games[0].controls, std::vector<std::string>{"joy4way"});
  EXPECT_EQ(parsed.games[1].buttons, "10");
  EXPECT_EQ(parsed.games[1].controls, (std::vector<std::string>{"paddle", "joy2way"}));
}

// Panel types such as keyboard, mahjong, hanafuda, keypad and gambling count only when no player
// control exists; then the largest panel count is taken, e.g. 40 over 12 and 20 over 17. A player
// control without buttons gives an empty count rather than the keyboard's 60, and only_buttons
// counts as a player control.
TEST(XmlListParser, ButtonsComeFromThePlayerControlsBeforeAnyPanelOfKeys) {
  struct Case {
    const char* what;
    const char* controls;
    const char* buttons;
  } cases[] = {
      {"a computer: its joystick, not its 108-key keyboard",
       "<control type=\"keyboard\" buttons=\"108\"/><control type=\"joy\" ways=\"8\" buttons=\"3\"/>", "3"},
      {"a mahjong panel after a lightgun",
       "<control type=\"lightgun\" buttons=\"2\"/><control type=\"mahjong\" buttons=\"40\"/>", "2"},
      {"only a panel: its count",
       "<control type=\"mahjong\" buttons=\"40\"/><control type=\"hanafuda\" buttons=\"12\"/>", "40"},
      {"keypad and gambling panels alone",
       "<control type=\"keypad\" buttons=\"17\"/><control type=\"gambling\" buttons=\"20\"/>", "20"},
      {"a player control without buttons: none, not the keyboard's",
       "<control type=\"keyboard\" buttons=\"60\"/><control type=\"trackball\"/>", ""},
      {"buttons alone are a player control",
       "<control type=\"only_buttons\" buttons=\"5\"/><control type=\"keypad\" buttons=\"12\"/>", "5"},
      {"the largest among player controls",
       "<control type=\"dial\" buttons=\"1\"/><control type=\"pedal\" buttons=\"4\"/>", "4"},
  };
  for (const auto& c : cases) {
    Parsed parsed = ParseBytes(XmlParser, std::string("<mame><machine name=\"a\"><input players=\"1\">") + c.controls +
                                              "</input></machine></mame>");
    ASSERT_EQ(parsed.games.size(), 1u) << c.what;
    EXPECT_EQ(parsed.games[0].buttons, c.buttons) << c.what;
  }
}

// Any display element decides orientation, even one without rotate, which then leaves orientation
// empty whatever video says. Only with no display is the orientation word of video taken as it
// stands, and a bare video gives nothing.
TEST(XmlListParser, OrientationFromVideoInOlderListsWithoutDisplay) {
  Parsed parsed =
      ParseBytes(XmlParser,
                 "<mame><game name=\"a\"><video screen=\"raster\" orientation=\"vertical\" width=\"224\"/></game>"
                 "<game name=\"b\"><video screen=\"raster\" orientation=\"horizontal\"/></game>"
                 "<machine name=\"c\"><video orientation=\"vertical\"/><display rotate=\"0\"/></machine>"
                 "<machine name=\"d\"><display type=\"raster\"/><video orientation=\"vertical\"/></machine>"
                 "<game name=\"e\"><video/></game></mame>");
  ASSERT_EQ(parsed.games.size(), 5u);
  EXPECT_EQ(parsed.games[0].orientation, "vertical");
  EXPECT_EQ(parsed.games[1].orientation, "horizontal");
  EXPECT_EQ(parsed.games[2].orientation, "0") << "a display wins";
  EXPECT_EQ(parsed.games[3].orientation, "") << "a display without rotate is still a display";
  EXPECT_EQ(parsed.games[4].orientation, "");
}

TEST(XmlListParser, LongElements) {
  // 3 << 20 is 3145728 bytes of text, used for a rom name, a description and a start tag's
  // sourcefile value.
  std::string longText(3 << 20, 'x');
  std::string list = "<mame>\n<machine name=\"a\">\n<rom name=\"" + longText + "\"/>\n<description>" + longText +
                     "</description>\n<year>1990</year></machine>\n<machine name=\"b\" sourcefile=\"" + longText +
                     "\"/>\n<machine name=\"c\"/></mame>\n";
  // Lines of megabytes are read whole by default.
  Parsed whole = ParseBytes(XmlParser, list);
  // With the default options all three games are read, and the description keeps every one of its
  // 3145728 bytes.
  EXPECT_EQ(whole.Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(whole.games[0].description.size(), longText.size());
  EXPECT_EQ(whole.result.dropCount, 0u);

  // Past the limit a value is lost and a start tag drops its game; skipped
  // elements of any length cost nothing.
  ListParseOptions small;
  small.chunkBytes = 4096;
  small.maxElementBytes = 64 << 10;
  Parsed limited = ParseBytes(XmlParser, list, SIZE_MAX, small);
  EXPECT_EQ(limited.result.outcome, ListOutcome::Complete);
  EXPECT_EQ(limited.Names(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(limited.games[0].description, "");
  EXPECT_EQ(limited.games[0].year, "1990");
  // The drops come in file order: first the description of a, at its start tag, then b's start
  // tag. c's offset shows reading resumed at the right byte after b was skipped.
  ASSERT_EQ(limited.result.drops.size(), 2u);
  EXPECT_EQ(limited.result.drops[0].reason, ListDropReason::TooLong);
  EXPECT_EQ(limited.result.drops[0].name, "a");
  EXPECT_EQ(limited.result.drops[0].what, "description");
  EXPECT_EQ(limited.result.drops[0].offset, list.find("<description>"));
  EXPECT_EQ(limited.result.drops[1].reason, ListDropReason::TooLong);
  EXPECT_EQ(limited.result.drops[1].name, "b");
  EXPECT_EQ(limited.games[1].offset, list.find("<machine name=\"c\""));
}

// The limit applies to the element's own length, not to how the reads fall.
TEST(XmlListParser, LimitIsTheSameWhateverTheReads) {
  ListParseOptions options;
  options.maxElementBytes = 100;
  const std::string tag = "<description>";  // 13 bytes; the limit counts up to the next '<'
  for (size_t textLength : {86, 87, 88, 150}) {
    std::string list = "<mame><machine name=\"a\">" + tag + std::string(textLength, 't') +
                       "</description><year>1990</year></machine><machine name=\"" + std::string(textLength, 'n') +
                       "\"/></mame>";
    // With the 13-byte tag the text fits up to 87 bytes, since 13 + 87 = 100; 88 and 150 go over.
    bool fits = tag.size() + textLength <= 100;
    // Even the shortest text tried gives 16 + 86 = 102, over 100, so the second game is dropped
    // for every length listed.
    bool nameFits = 16 + textLength <= 100;  // <machine name="...."/>
    for (size_t step : {size_t(1), size_t(7), size_t(64), SIZE_MAX}) {
      SCOPED_TRACE("text " + std::to_string(textLength) + " step " + std::to_string(step));
      options.chunkBytes = step == SIZE_MAX ? 1 << 20 : step;
      Parsed parsed = ParseBytes(XmlParser, list, step, options);
      EXPECT_EQ(parsed.result.outcome, ListOutcome::Complete);
      ASSERT_GE(parsed.games.size(), 1u);
      EXPECT_EQ(parsed.games[0].description.size(), fits ? textLength : 0u);
      EXPECT_EQ(parsed.games[0].year, "1990");
      EXPECT_EQ(parsed.games.size(), nameFits ? 2u : 1u);
      EXPECT_EQ(parsed.result.dropCount, (fits ? 0u : 1u) + (nameFits ? 0u : 1u));
      EXPECT_EQ(parsed.result.gamesDropped, nameFits ? 0u : 1u);  // a lost title leaves its game in
    }
  }
}

// The y=z fault comes after a 200-byte value, so the start tag is already past the 100-byte limit
// when the fault is reached. Only TooLong is reported, a is lost, b after it is still read, and
// the list is Complete.
TEST(XmlListParser, FaultPastTheLimitIsOnlyTooLong) {
  ListParseOptions options;
  options.maxElementBytes = 100;
  // A fault that only a window larger than the limit could see.
  std::string list = "<mame><machine name=\"a\" x=\"" + std::string(200, 'x') + "\" y=z><machine name=\"b\"/></mame>";
  for (size_t step : {size_t(1), size_t(7), size_t(64), SIZE_MAX}) {
    SCOPED_TRACE("step " + std::to_string(step));
    options.chunkBytes = step == SIZE_MAX ? 1 << 20 : step;
    Parsed parsed = ParseBytes(XmlParser, list, step, options);
    EXPECT_EQ(parsed.Names(), std::vector<std::string>{"b"});
    ASSERT_EQ(parsed.result.drops.size(), 1u);
    EXPECT_EQ(parsed.result.drops[0].reason, ListDropReason::TooLong);
    EXPECT_EQ(parsed.result.outcome, ListOutcome::Complete);
  }
}

// Each of the 250 nameless entries drops its game, and all of them count in dropCount and
// gamesDropped, but drops keeps only kMaxKeptDrops records. Each <machine/> is 10 bytes after the
// 6-byte root tag, so the second drop is at 6 + 10 = 16.
TEST(XmlListParser, KeepsOnlyTheFirstDropsButCountsAll) {
  std::string list = "<mame>";
  for (int i = 0; i < 250; ++i) list += "<machine/>";
  list += "<machine name=\"a\"/></mame>";
  Parsed parsed = ParseBytes(XmlParser, list);
  EXPECT_EQ(parsed.Names(), std::vector<std::string>{"a"});
  EXPECT_EQ(parsed.result.dropCount, 250u);
  EXPECT_EQ(parsed.result.gamesDropped, 250u);
  EXPECT_EQ(parsed.result.drops.size(), ListParseResult::kMaxKeptDrops);
  EXPECT_EQ(parsed.result.drops[1].offset, 16u);
}

// The sink asks to cancel through Progress as soon as the first game arrives; the parser returns
// Cancelled without reporting b or c, and ProgressValue stays 0.
TEST(XmlListParser, CancelStopsAfterTheCurrentGame) {
  Progress progress;
  Parsed parsed;
  MemoryByteSource source("<mame><machine name=\"a\"/><machine name=\"b\"/><machine name=\"c\"/></mame>");
  parsed.result = ParseListXml(
      source,
      [&](const ListGame& g) {
        parsed.games.push_back(g);
        progress.CancelRequested = true;
      },
      &progress);
  EXPECT_EQ(parsed.result.outcome, ListOutcome::Cancelled);
  EXPECT_EQ(parsed.Names(), std::vector<std::string>{"a"});
  EXPECT_EQ(progress.ProgressValue, 0);
}

// Reads lists from paths: a missing file is Missing, and a folder is ReadFailed, with error text
// and EISDIR in failure.err. An empty file is Empty, and none of these call the sink. The fixture
// read from disk must give the same games as its bytes parsed from memory.
TEST(XmlListParser, ReadsFiles) {
  zentrova::testing::TempDir dir;
  std::vector<ListGame> games;
  auto sink = [&](const ListGame& g) { games.push_back(g); };

  EXPECT_EQ(ParseListXml(dir / "missing", sink).outcome, ListOutcome::Missing);
  ListParseResult folder = ParseListXml(dir.path(), sink);
  EXPECT_EQ(folder.outcome, ListOutcome::ReadFailed);
  EXPECT_FALSE(folder.error.empty());
  EXPECT_EQ(folder.failure.err, EISDIR) << "for a window to word";
  EXPECT_EQ(ParseListXml(dir.Write("empty", ""), sink).outcome, ListOutcome::Empty);
  EXPECT_TRUE(games.empty());

  std::string file = ReadFixture("machine_lf.xml");
  ListParseResult result = ParseListXml(testing::FixturePath("machine_lf.xml"), sink);
  EXPECT_EQ(result.outcome, ListOutcome::Complete);
  EXPECT_EQ(result.fileSize, file.size());
  Parsed fromMemory = ParseBytes(XmlParser, file);
  ASSERT_EQ(games.size(), fromMemory.games.size());
  for (size_t i = 0; i < games.size(); ++i) EXPECT_EQ(Describe(games[i]), Describe(fromMemory.games[i]));
}

}  // namespace
}  // namespace zentrova
