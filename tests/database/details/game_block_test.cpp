/*
 * Tests the parsers that turn one game's block of a list into GameDetails and the semicolon-joined
 * rows of GameDetailLists, for both the XML form and the older text form. The Xml and Text helpers
 * call a parser with fresh details and lists and return everything together, so each case starts
 * from empty state, and Game wraps child elements in a machine element. The cases check field
 * values, exact list rows, which entries are reported in result.dropped, and when result.complete
 * stays false so that a caller knows to read more bytes.
 */
#include "database/details/game_block.h"

#include <gtest/gtest.h>

#include "database/details/details_fixture.h"
#include "database/details/display_ratio.h"

namespace zentrova {
namespace {

// Bundles the three outputs of one parse, so that a test can inspect the details, the rows and the
// report from a single call.
struct Parsed {
  GameDetails d;
  GameDetailLists lists;
  BlockParseResult result;
};

// The rom argument is the name the block is expected to carry; with the default empty name the
// tests still expect the block to be read. With atEnd true the block holds every byte there is, so
// a cut block is finished as it stands rather than reported incomplete.
Parsed Xml(std::string_view block, std::string_view rom = {}, bool atEnd = true) {
  Parsed p;
  p.result = ParseXmlGameBlock(block, rom, atEnd, p.d, p.lists);
  return p;
}

// The attributes replace the whole attribute text, so a case that adds runnable or isbios must
// repeat name="g" itself; the result is "\t<machine name=\"g\">\n" + children + "\t</machine>\n".
std::string Game(std::string_view children, std::string_view attributes = "name=\"g\"") {
  return "\t<machine " + std::string(attributes) + ">\n" + std::string(children) + "\t</machine>\n";
}

// ReduceRatio divides both values in place; the table pins the edge cases: 0x240 becomes 0:1,
// 320x0 becomes 1:0, the sign stays on the width (-320x240 gives -4:3), and 226x452 stops at
// 113:226.
TEST(ReduceRatio, Table) {
  struct Case {
    int64_t w, h, rw, rh;
  };
  const Case cases[] = {
      {320, 240, 4, 3},     {224, 288, 7, 9},     {640, 480, 4, 3}, {256, 224, 8, 7},
      {288, 224, 9, 7},     {113, 226, 113, 226},  // no common factor up to 111 is left: 113 is prime
      {226, 452, 113, 226}, {0, 0, 0, 0},         {0, 240, 0, 1},   {320, 0, 1, 0},
      {-320, 240, -4, 3},   {7, 7, 1, 1},
  };
  for (const auto& c : cases) {
    // Copies are needed because ReduceRatio writes its result through its arguments.
    int64_t w = c.w, h = c.h;
    ReduceRatio(w, h);
    EXPECT_EQ(w, c.rw) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.rh) << c.w << "x" << c.h;
  }
}

// Sizes are decimal text rounded to the nearest integer, and a leading blank is accepted; text
// that is not a number and a value too large both give 0.
TEST(RoundedSize, Table) {
  EXPECT_EQ(RoundedSize("320"), 320);
  EXPECT_EQ(RoundedSize(" 224.4"), 224);
  EXPECT_EQ(RoundedSize("224.6"), 225);
  // 2.5 rounds to 2 while 3.5 rounds to 4, so a tie goes to the even neighbour.
  EXPECT_EQ(RoundedSize("2.5"), 2);  // halves to even
  EXPECT_EQ(RoundedSize("3.5"), 4);
  EXPECT_EQ(RoundedSize("abc"), 0);
  EXPECT_EQ(RoundedSize("99999999999"), 0);
}

// Only the last display element sets the fields. The resolution keeps the width text as written,
// while the aspect uses the rounded sizes: 383.6 rounds to 384, and 384:256 reduces to 3:2. A
// display with no width or height leaves both fields empty but still sets the type.
TEST(XmlGameBlock, DisplaysGiveResolutionAndAspectOfTheLastDisplay) {
  struct Case {
    const char* displays;
    const char* resolution;
    const char* aspect;
    const char* type;
  };
  const Case cases[] = {
      {"<display type=\"raster\" width=\"640\" height=\"480\"/>", "640x480", "4:3", "raster"},
      {"<display type=\"raster\" width=\"256\" height=\"224\"/>", "256x224", "8:7", "raster"},
      {"<display type=\"raster\" width=\"320\" height=\"240\"/><display type=\"lcd\" width=\"224\" height=\"288\"/>",
       "224x288", "7:9", "lcd"},
      {"<display type=\"svg\" width=\"0\" height=\"0\"/>", "0x0", "0:0", "svg"},
      {"<display type=\"raster\" width=\"383.6\" height=\"256\"/>", "383.6x256", "3:2", "raster"},
      {"<display type=\"vector\" refresh=\"40\"/>", "", "", "vector"},
  };
  for (const auto& c : cases) {
    auto p = Xml(Game(c.displays));
    EXPECT_EQ(p.d.Resolution, c.resolution) << c.displays;
    EXPECT_EQ(p.d.DisplayAspect, c.aspect) << c.displays;
    EXPECT_EQ(p.d.DisplayType, c.type) << c.displays;
  }
}

// Runnable starts true and is cleared only by runnable="no"; an isbios attribute alone does not
// clear it.
TEST(XmlGameBlock, RunnableIsFalseOnlyForRunnableNo) {
  EXPECT_FALSE(Xml(Game("", "name=\"g\" runnable=\"no\"")).d.Runnable);
  EXPECT_TRUE(Xml(Game("", "name=\"g\" runnable=\"yes\"")).d.Runnable);
  EXPECT_TRUE(Xml(Game("", "name=\"g\" isbios=\"yes\"")).d.Runnable);
  // Older lists call the element <game>, some put runnable before the name.
  auto old = Xml("<game runnable=\"no\" name=\"g\" romof=\"p\"><rom name=\"r\" size=\"1\"/></game>", "g");
  EXPECT_FALSE(old.d.Runnable);
  EXPECT_EQ(old.d.RomOf, "p");
  // Row 0 of every list is an empty placeholder, so one rom makes a size of 2.
  EXPECT_EQ(old.lists.GameRoms.size(), 2u);
}

// The expected rows are pinned exactly: a dipswitch with no values still gets a row, and
// diplocation, condition, configuration and a stray dipvalue outside any dipswitch add no row and
// no dropped note.
TEST(XmlGameBlock, DipSwitchValuesSurviveLocationsConditionsAndOtherChildren) {
  auto p =
      Xml(Game("\t\t<dipswitch name=\"Coin A\" tag=\"D\" mask=\"15\">\n"
               "\t\t\t<diplocation name=\"SW2\" number=\"8\"/>\n"
               "\t\t\t<diplocation name=\"SW2\" number=\"7\"/>\n"
               "\t\t\t<dipvalue name=\"4C_1C\" value=\"0\">\n"
               "\t\t\t\t<condition tag=\"DSW\" mask=\"48\" relation=\"eq\" value=\"0\"/>\n"
               "\t\t\t</dipvalue>\n"
               "\t\t\t<dipvalue name=\"1C_1C\" value=\"3\" default=\"yes\"/>\n"
               "\t\t</dipswitch>\n"
               "\t\t<dipswitch name=\"Empty\" tag=\"D\" mask=\"16\"/>\n"
               "\t\t<configuration name=\"Cab\" tag=\"C\" mask=\"1\">\n"
               "\t\t\t<confsetting name=\"Up\" value=\"0\" default=\"yes\"/>\n"
               "\t\t</configuration>\n"
               "\t\t<dipvalue name=\"stray\" default=\"stray\"/>\n"
               "\t\t<dipswitch name=\"Lives\" tag=\"D\" mask=\"32\">\n"
               "\t\t\t<dipvalue name=\"3\" value=\"0\"/>\n"
               "\t\t</dipswitch>\n"));
  EXPECT_EQ(p.lists.GameDipSwitches, (std::vector<std::string>{"", "Coin A;4C_1C;yes", "Empty;;", "Lives;3;"}));
  EXPECT_TRUE(p.result.dropped.empty());
}

// Only direct children of the game fill the lists: the rom nested in <device> adds no row, and the
// z80 device_ref does not become a chip, which leaves GameChips holding only the placeholder.
TEST(XmlGameBlock, ChildrenOfOtherElementsNeverFillTheLists) {
  auto p = Xml(
      Game("\t\t<rom name=\"own.bin\" size=\"4\"/>\n"
           "\t\t<device_ref name=\"z80\"/>\n"
           "\t\t<port tag=\":IN0\">\n\t\t\t<analog mask=\"16\"/>\n\t\t</port>\n"
           "\t\t<slot name=\"ext\">\n\t\t\t<slotoption name=\"rom\" devname=\"chip\" default=\"yes\"/>\n\t\t</slot>\n"
           "\t\t<device type=\"cartridge\" tag=\"cart\">\n\t\t\t<instance name=\"cart\" briefname=\"cart\"/>\n"
           "\t\t\t<rom name=\"inside-device.bin\" size=\"9\"/>\n\t\t</device>\n"
           "\t\t<feature type=\"sound\" status=\"imperfect\"/>\n"
           "\t\t<softwarelist tag=\"cart\" name=\"carts\" status=\"original\"/>\n"
           "\t\t<ramoption name=\"64K\" default=\"yes\">65536</ramoption>\n"));
  EXPECT_EQ(p.lists.GameRoms, (std::vector<std::string>{"", "own.bin;4;;;;;;;;"}));
  EXPECT_EQ(p.lists.GameChips.size(), 1u);
  EXPECT_TRUE(p.result.dropped.empty());
}

// Reading stops at the first game's end tag, so the device machine that follows adds no rom, no
// sound channels and no runnable="no".
TEST(XmlGameBlock, OnlyTheFirstGameIsRead) {
  std::string block = Game("\t\t<rom name=\"a.bin\" size=\"1\"/>\n") +
                      "\t<machine name=\"dev\" isdevice=\"yes\" runnable=\"no\">\n"
                      "\t\t<rom name=\"dev.bin\" size=\"2\"/>\n\t\t<sound channels=\"1\"/>\n\t</machine>\n</mame>\n";
  auto p = Xml(block, "g");
  EXPECT_EQ(p.lists.GameRoms.size(), 2u);
  EXPECT_EQ(p.d.SoundChannels, "");
  EXPECT_TRUE(p.d.Runnable);
}

// A reader parses game after game into the same lists, clearing them between:
// each game's lists hold its own entries alone, however long the last ones were.
TEST(XmlGameBlock, ListsFilledGameAfterGameHoldOnlyTheirGame) {
  // Builds count rom lines named tag plus index. The counts 5, 2, 7, 0, 3 put shorter games after
  // longer ones, so a row left over from the previous game would show up as a wrong size or name.
  auto roms = [](int count, char tag) {
    std::string children;
    for (int i = 0; i < count; ++i)
      children += "\t\t<rom name=\"" + std::string(1, tag) + std::to_string(i) + ".bin\" size=\"1\"/>\n";
    return children;
  };
  GameDetailLists lists;
  for (auto [count, tag] : {std::pair{5, 'a'}, {2, 'b'}, {7, 'c'}, {0, 'd'}, {3, 'e'}}) {
    // The lists are cleared before each parse because the parser appends to them.
    lists.Clear();
    GameDetails d;
    ASSERT_TRUE(
        ParseXmlGameBlock(Game(roms(count, tag) + "\t\t<chip type=\"cpu\" name=\"z80\"/>\n"), "g", true, d, lists)
            .complete);
    ASSERT_EQ(lists.GameRoms.size(), static_cast<size_t>(count) + 1) << tag;
    EXPECT_EQ(lists.GameRoms[0], "");
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(lists.GameRoms[static_cast<size_t>(i) + 1], std::string(1, tag) + std::to_string(i) + ".bin;1;;;;;;;;");
    EXPECT_EQ(lists.GameChips, (std::vector<std::string>{"", "cpu;z80;"}));
    EXPECT_EQ(lists.GameDipSwitches.size(), 1u);
  }
  GameDetailLists copy = lists;  // a copy keeps the lists, not the kept strings
  EXPECT_EQ(copy.GameRoms, lists.GameRoms);
}

// A semicolon inside a value becomes a comma, so it cannot shift the fields of the joined row.
TEST(XmlGameBlock, ValuesWithSemicolonsKeepTheFieldsInPlace) {
  auto p = Xml(Game("\t\t<rom name=\"a;b.bin\" size=\"1\" crc=\"ff\"/>\n"));
  EXPECT_EQ(p.lists.GameRoms[1], "a,b.bin;1;ff;;;;;;;");
}

// Attributes are found by name, not position. A rom without a name is left out with one dropped
// note, and its crc does not turn up in another row.
TEST(XmlGameBlock, AttributesBelongToTheirOwnElementInAnyOrder) {
  auto p =
      Xml(Game("\t\t<rom size=\"2\" crc=\"aa\" name=\"first.bin\"/>\n"
               "\t\t<rom crc=\"bb\" size=\"4\"/>\n"
               "\t\t<chip clock=\"100\" type=\"cpu\" name=\"X\"/>\n"));
  EXPECT_EQ(p.lists.GameRoms, (std::vector<std::string>{"", "first.bin;2;aa;;;;;;;"}));
  EXPECT_EQ(p.lists.GameChips, (std::vector<std::string>{"", "cpu;X;100"}));
  ASSERT_EQ(p.result.dropped.size(), 1u);
  EXPECT_NE(p.result.dropped[0].find("<rom> without name"), std::string::npos);
}

// With atEnd true every malformed block still comes back complete. Roms read before the damage are
// kept, and any damage leaves a dropped note. The rom inside an unclosed input counts for nothing,
// because it is not a direct child. A comment is skipped silently, together with the rom inside
// it.
TEST(XmlGameBlock, MalformedBlocksGiveWhatTheyCan) {
  struct Case {
    const char* name;
    std::string block;
    size_t roms;
    bool dropped;
  };
  const Case cases[] = {
      {"cut inside a tag", "<machine name=\"g\"><rom name=\"a\" size=\"1\"/><rom name=\"b\" si", 1, true},
      {"cut after a tag", "<machine name=\"g\"><rom name=\"a\" size=\"1\"/>", 1, true},
      {"broken tag", "<machine name=\"g\"><rom name=\"a\"\n<rom name=\"b\"/></machine>", 1, true},
      {"next game before the end", "<machine name=\"g\"><rom name=\"a\"/><machine name=\"h\"><rom name=\"b\"/>", 1,
       true},
      {"stray end tag", "<machine name=\"g\"></input><rom name=\"a\"/></machine>", 1, true},
      {"unclosed child", "<machine name=\"g\"><input players=\"2\"><rom name=\"a\"/></machine>", 0, true},
      {"no game element", "<rom name=\"a\"/>", 0, true},
      {"empty", "", 0, true},
      {"bad attribute", "<machine name=\"g\"><rom name=\"a\" size=4/></machine>", 1, true},
      {"comment", "<machine name=\"g\"><!-- <rom name=\"x\"/> --><rom name=\"a\"/></machine>", 1, false},
  };
  for (const auto& c : cases) {
    auto p = Xml(c.block);
    EXPECT_TRUE(p.result.complete) << c.name;
    // Subtracting 1 depends on the placeholder row being present even for an empty or broken
    // block.
    EXPECT_EQ(p.lists.GameRoms.size() - 1, c.roms) << c.name;
    EXPECT_EQ(!p.result.dropped.empty(), c.dropped) << c.name;
  }
}

// With atEnd false, any cut before the end tag has been read, down to zero bytes or three bytes
// into </machine>, reports complete as false so that the caller fetches more.
TEST(XmlGameBlock, ABlockCutShortAsksForMoreUnlessItsEndWasRead) {
  std::string block = Game("\t\t<rom name=\"a.bin\" size=\"1\"/>\n\t\t<rom name=\"b.bin\" size=\"2\"/>\n");
  for (size_t cut : {size_t{0}, size_t{5}, block.find("<rom"), block.find("b.bin"), block.find("</machine>") + 3}) {
    auto part = Xml(std::string_view(block).substr(0, cut), "g", false);
    EXPECT_FALSE(part.result.complete) << cut;
  }
  auto whole = Xml(block, "g", false);
  EXPECT_TRUE(whole.result.complete);
  EXPECT_EQ(whole.lists.GameRoms.size(), 3u);
}

// When the block names another game, no rows and no details are taken, Runnable ends false, and
// one dropped note is made. Names match either as written or after entity decoding, so "a&amp;b"
// in the list matches both "a&amp;b" and "a&b".
TEST(XmlGameBlock, ABlockOfAnotherGameIsNotUsed) {
  auto p = Xml(Game("\t\t<rom name=\"a.bin\"/>\n\t\t<sound channels=\"2\"/>\n", "name=\"other\""), "mine");
  EXPECT_TRUE(p.result.complete);
  EXPECT_EQ(p.lists.GameRoms.size(), 1u);
  EXPECT_EQ(p.d.SoundChannels, "");
  EXPECT_FALSE(p.d.Runnable);
  ASSERT_EQ(p.result.dropped.size(), 1u);
  // The index may keep the name as the list wrote it.
  EXPECT_TRUE(Xml(Game("", "name=\"a&amp;b\""), "a&amp;b").result.dropped.empty());
  EXPECT_TRUE(Xml(Game("", "name=\"a&amp;b\""), "a&b").result.dropped.empty());
}

// The text list: fixture listinfo.txt.
Parsed Text(std::string_view block, bool atEnd = true) {
  // The text parser takes no expected name, unlike the XML one.
  Parsed p;
  p.result = ParseTextGameBlock(block, atEnd, p.d, p.lists);
  return p;
}

// Slices listinfo.txt from the tab before oldgame's name line up to oldpar's name line, so the
// slice holds oldgame's lines and whatever lies between its end and oldpar's name.
std::string_view FirstTextGame(const std::string& listinfo) {
  size_t start = listinfo.find("\tname oldgame");
  return std::string_view(listinfo).substr(start, listinfo.find("\tname oldpar") - start);
}

TEST(TextGameBlock, FixtureGame) {
  // Both LF and CR LF line ends must give identical results. Quotes around the manufacturer are
  // kept, and fields the block lacks, such as players and palette size, stay empty.
  for (bool crLf : {false, true}) {
    SCOPED_TRACE(crLf ? "CR LF" : "LF");
    std::string listinfo = testing::FixtureText("listinfo.txt");
    if (crLf) listinfo = testing::WithCrLf(listinfo);
    auto p = Text(FirstTextGame(listinfo));
    EXPECT_TRUE(p.result.complete);
    EXPECT_TRUE(p.result.dropped.empty());
    const GameDetails& d = p.d;
    EXPECT_EQ(d.RomName, "oldgame");
    EXPECT_EQ(d.GameName, "Old Game (Set 1)");
    EXPECT_EQ(d.Year, "1981");
    EXPECT_EQ(d.Manufacturer, "\"Old Co.\"");
    EXPECT_EQ(d.CloneOf, "oldpar");
    EXPECT_EQ(d.RomOf, "oldpar");
    EXPECT_EQ(d.SampleOf, "");
    EXPECT_EQ(d.SoundChannels, "1");
    EXPECT_EQ(d.DisplayType, "raster");
    EXPECT_EQ(d.DisplayRotate, "vertical");
    EXPECT_EQ(d.Resolution, "224x288");
    EXPECT_EQ(d.DisplayAspect, "3:4");
    EXPECT_EQ(d.DisplayRefresh, "60.606060");
    EXPECT_EQ(d.InputButtons, "1");
    EXPECT_EQ(d.InputCoins, "2");
    EXPECT_EQ(d.InputControlType, "joy4way");
    EXPECT_EQ(d.InputService, "yes");
    EXPECT_EQ(d.InputTilt, "yes");
    EXPECT_EQ(d.InputPlayers, "");
    EXPECT_EQ(d.DriverStatus, "good");
    EXPECT_EQ(d.DriverColor, "good");
    EXPECT_EQ(d.DriverSound, "imperfect");
    EXPECT_EQ(d.Colors, "16");
    EXPECT_EQ(d.DriverPaletteSize, "");
    EXPECT_FALSE(d.Runnable);
    EXPECT_EQ(p.lists.GameRoms, (std::vector<std::string>{"", "old1.bin;2048;1234abcd;;cpu1;0;;;;",
                                                          "old2.bin;2048;5678abcd;;cpu1;800;;;;baddump"}));
    EXPECT_EQ(p.lists.GameChips, (std::vector<std::string>{"", "cpu;Z80;3072000", "audio;AY-3-8910 (PSG);1500000"}));
    EXPECT_EQ(p.lists.GameDipSwitches, (std::vector<std::string>{"", "Bonus Life;10000;", "Bonus Life;15000;",
                                                                 "Bonus Life;None;15000", "Lives;3;", "Lives;5;3"}));
    EXPECT_EQ(p.lists.GameDisks.size(), 1u);
    EXPECT_EQ(p.lists.GameBiosSets.size(), 1u);
  }
}

// Each case names its field through a member pointer. "tilt" has no value and is dropped, but
// parsing goes on to the next input line. "status" after color is taken as color's value, not as a
// key. A second "game (" header ends the game, while a header at the top is skipped.
TEST(TextGameBlock, LinesAndKeysTable) {
  struct Case {
    const char* name;
    const char* block;
    std::string GameDetails::*field;
    const char* value;
    bool dropped;
  };
  const Case cases[] = {
      {"a romof line is no rom", "romof par\n)\n", &GameDetails::RomOf, "par", false},
      {"tabs and blanks around", "\t  year   1990  \n)\n", &GameDetails::Year, "1990", false},
      {"key without value goes on", "input ( coins 2 tilt )\ninput ( buttons 3 )\n)\n", &GameDetails::InputButtons, "3",
       true},
      {"a value is not read as a key", "driver ( color status )\n)\n", &GameDetails::DriverColor, "status", false},
      {"sound without channels", "sound ( )\n)\n", &GameDetails::SoundChannels, "", true},
      {"CR line ends", "year 1990\rmanufacturer Me\r)\r", &GameDetails::Manufacturer, "Me", false},
      {"stops at the game's end", "year 1990\n)\n\ngame (\n\tyear 1999\n)\n", &GameDetails::Year, "1990", false},
      {"header line first", "game (\n\tname g\n\tyear 1990\n)\n", &GameDetails::Year, "1990", false},
      {"next game before the end", "year 1990\ngame (\nyear 1999\n", &GameDetails::Year, "1990", true},
      {"no end at all", "year 1990\n", &GameDetails::Year, "1990", true},
  };
  for (const auto& c : cases) {
    auto p = Text(c.block);
    EXPECT_TRUE(p.result.complete) << c.name;
    EXPECT_EQ(p.d.*c.field, c.value) << c.name;
    EXPECT_EQ(!p.result.dropped.empty(), c.dropped) << c.name;
  }
}

// The chip line adds no row. A dipswitch entry that comes before its name is dropped, while the
// entry after it makes the row "S;2;", which gives three dropped notes in all.
TEST(TextGameBlock, EntriesNeedTheirNameOnTheSameLine) {
  auto p = Text(
      "rom ( name a.bin size 1 )\nrom ( size 2 crc ff )\nchip ( name X clock 5 )\n"
      "dipswitch ( entry 1 name S entry 2 )\n)\n");
  EXPECT_EQ(p.lists.GameRoms, (std::vector<std::string>{"", "a.bin;1;;;;;;;;"}));
  EXPECT_EQ(p.lists.GameChips.size(), 1u);
  EXPECT_EQ(p.lists.GameDipSwitches, (std::vector<std::string>{"", "S;2;"}));
  EXPECT_EQ(p.result.dropped.size(), 3u);
}

// With atEnd false, a block counts as complete only once its closing ")" line has been read; a
// finished "year" line is not enough.
TEST(TextGameBlock, AnUnfinishedLastLineAsksForMore) {
  EXPECT_FALSE(Text("year 1990\nmanufac", false).result.complete);
  EXPECT_FALSE(Text("year 1990\r", false).result.complete);
  EXPECT_FALSE(Text("year 1990\n", false).result.complete);
  EXPECT_TRUE(Text("year 1990\n)\n", false).result.complete);
}

// Parentheses and whitespace separate tokens and are not kept. A quoted value is one token, even
// with blanks or parentheses inside it, an unclosed quote runs to the end, and "" gives an empty
// token.
TEST(SplitTextTokens, Table) {
  struct Case {
    const char* rest;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"( name a.bin size 4 )", {"name", "a.bin", "size", "4"}},
      {"(channels 1)", {"channels", "1"}},
      {"( name \"Bonus Life\" entry \"1 Coin (2 Credits)\" )", {"name", "Bonus Life", "entry", "1 Coin (2 Credits)"}},
      {"  a   b\tc ", {"a", "b", "c"}},
      {"( name \"open", {"name", "open"}},
      {"name \"\" x", {"name", "", "x"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitTextTokens(c.rest), c.tokens) << c.rest;
}

}  // namespace
}  // namespace zentrova
