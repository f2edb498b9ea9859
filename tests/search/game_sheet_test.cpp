/*
 * Tests the game sheet texts built from a search fixture's database and side files: every section
 * for a parent, a clone and a game without texts, truth values worded in the interface language,
 * the format of list entries and colour counts, and the orientation stored by an index build.
 * GameSheetTest connects a GameDetailsReader to SheetDetailSources and loads UiText, then Sheet
 * calls LoadGameSheet with the info lookup path. Expected sheet lines are joined with CRLF, while
 * text taken from the side files keeps its own LF breaks.
 */
#include "search/game_sheet.h"

#include <gtest/gtest.h>

#include "common/error_reporter.h"
#include "list_built_index.h"
#include "platform/progress.h"
#include "search_fixture.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

class GameSheetTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so f must come first: program, settings and reader all
  // use its folder or database.
  GameSheetTest() : program(f.dir.path()), settings(f.dir / "Zentrova.inf", nullptr), reader(f.db, {}) {
    reader.SetSources(SheetDetailSources(settings, program));
    texts.LoadLanguage(f.dir.path(), settings, nullptr);
  }
  GameSheetTexts Sheet(std::string_view rom) {
    return LoadGameSheet(reader, rom, MameInfoLookupPath(settings, program), texts, progress);
  }

  testing::SearchFixture f;
  ProgramFolder program;
  SettingsStore settings;
  GameDetailsReader reader;
  UiText texts;
  Progress progress;
};

TEST_F(GameSheetTest, AParentShowsItsFactsTextsClonesAndLists) {
  GameSheetTexts sheet = Sheet("galforce");
  EXPECT_EQ(sheet.title, "Galactic Force (World)");
  EXPECT_EQ(sheet.romName, "galforce");
  // Exact strings pin the order of every line and blank line, empty values included.
  EXPECT_EQ(sheet.facts,
            "Name of Rom : galforce\r\n\r\n"
            "Hiscore.dat support : True\r\nCheat.dat support : True\r\nCommand.dat support : False\r\n"
            "Savestate support: supported\r\n\r\n"
            "Sample : laser\r\nDriver : galforce.cpp\r\nDriver status : imperfect\r\nEmulation status : good\r\n"
            "Colors emulation : \r\nSounds emulation : \r\nGraphic emulation : \r\nCocktail driver : \r\n\r\n"
            "Screen : raster\r\nOrientation : Vertical\r\n"
            "Clones list : galforcej, galforceu\r\nThis is the original Rom.");
  EXPECT_EQ(sheet.technics,
            "Manufacturer : Arcadia Systems\r\nYear : 1984\r\nVersion added : 0.251\r\n\r\n"
            "Genre : Shooter\r\nCategory : Shooter / Flying Vertical\r\n\r\n"
            "Working : True\r\nCorrect colors : False\r\nCorrect sounds : False\r\n\r\n"
            "Sound channels : 1\r\nNumber of colors : \r\nResolution : 256x224\r\nAspect : 8:7\r\n"
            "Refresh : 60.606061Hz\r\n\r\n"
            "Control : joy8way\r\nButtons : 2\r\nPlayer buttons : 2\r\nCoin slots : 2\r\nService : yes\r\nTilt : ");
  EXPECT_EQ(sheet.history,
            "- HISTORY -\r\n\nGalactic Force (c) 1984 Arcadia Systems.\n\nA vertical shooter with a laser.\n\r\n"
            "- MAMEINFO -\r\nMAME v0.251\nGalactic Force runs at full speed.\r\n\r\n"
            "- NOTES -\r\nBeat it on level 3.");
  EXPECT_EQ(sheet.chips, "CHIPS\r\nZilog Z80 (cpu) - 3072000\r\nSpeaker (audio) - ");
  EXPECT_EQ(sheet.dipSwitches, "DIPSWITCHS\r\nLives - 3 - yes");
  EXPECT_EQ(sheet.romFiles,
            "ROMS\r\n\r\nName: gf1.bin\r\nSize: 8192\r\nCRC: 0a1b2c3d\r\n"
            "Sha1: 00112233445566778899aabbccddeeff00112233\r\nRegion: maincpu\r\nOffset: 0"
            "\r\n\r\nName: gf.prom\r\nSize: 32\r\nRegion: proms\r\nOffset: 0\r\nStatus: nodump");
  EXPECT_EQ(sheet.biosSets, "BIOS SET");
  EXPECT_EQ(sheet.disks, "DISKS");
}

// The sheet writes truth values as a system of the interface's language does.
TEST_F(GameSheetTest, TruthValuesAreWordedInTheInterfaceLanguage) {
  struct Case {
    UiLanguage language;
    std::vector<const char*> facts;     // Hiscore, Cheat, Command
    std::vector<const char*> technics;  // Working, colours, sounds
  } cases[] = {
      {UiLanguage::French, {"Vrai", "Vrai", "Faux"}, {"Vrai", "Faux", "Faux"}},
      {UiLanguage::English, {"True", "True", "False"}, {"True", "False", "False"}},
  };
  // Splits on CRLF; the last piece is whatever follows the final break, so a text with n breaks
  // gives n + 1 lines.
  auto lines = [](const std::string& text) {
    std::vector<std::string> split;
    for (size_t start = 0;;) {
      size_t end = text.find("\r\n", start);
      split.push_back(text.substr(start, end - start));
      if (end == std::string::npos) return split;
      start = end + 2;
    }
  };
  // A word matches only as the whole last word after a space, so a line ending in something like
  // xTrue does not pass.
  auto endsWith = [](const std::string& line, std::string_view word) {
    return line.size() > word.size() && line.ends_with(word) && line[line.size() - word.size() - 1] == ' ';
  };
  for (const Case& c : cases) {
    texts.language = c.language;
    texts.LoadLanguage(f.dir.path(), settings, nullptr);
    GameSheetTexts sheet = Sheet("galforce");
    const std::vector<std::string> facts = lines(sheet.facts), technics = lines(sheet.technics);
    ASSERT_GT(facts.size(), 4u);
    ASSERT_GT(technics.size(), 9u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(endsWith(facts[2 + i], c.facts[i])) << facts[2 + i];
      EXPECT_TRUE(endsWith(technics[7 + i], c.technics[i])) << technics[7 + i];
    }
  }
}

TEST_F(GameSheetTest, AClonePointsAtItsParentAndBorrowsItsMameinfo) {
  GameSheetTexts sheet = Sheet("galforcej");
  EXPECT_EQ(sheet.cloneOf, "galforce");
  // The clone's last facts line names its parent instead of listing clones, and the parent's info
  // text appears in the history while the parent's notes do not.
  EXPECT_EQ(sheet.facts.substr(sheet.facts.rfind("\r\n") + 2), "This is a clone of : galforce");
  EXPECT_EQ(sheet.facts.find("Clones list"), std::string::npos);
  EXPECT_NE(sheet.history.find("- MAMEINFO -\r\nMAME v0.251\nGalactic Force runs at full speed."), std::string::npos)
      << sheet.history;
  EXPECT_EQ(sheet.history.find("- NOTES -"), std::string::npos);
}

TEST_F(GameSheetTest, AGameWithoutAnyTextShowsTheHeadingsAlone) {
  GameSheetTexts sheet = Sheet("mazerun");
  // Its notes heading is in the notes file, with no line under it.
  EXPECT_EQ(sheet.history, "- HISTORY -\r\n\r\n- MAMEINFO -");
  // A rom the store does not know shows empty facts, not the lists of the game before.
  GameSheetTexts unknown = Sheet("nosuchgame");
  EXPECT_EQ(unknown.romName, "nosuchgame");
  EXPECT_EQ(unknown.romFiles, "ROMS");
  EXPECT_EQ(unknown.facts.substr(0, 14), "Name of Rom : ");
}

TEST(GameSheetParts, ListEntriesAsTheyAreShown) {
  GameDetailLists lists;
  // Index 0 of each list is empty and left out, and entries are split at ';'. Fields starting with
  // '#' print as empty here, and an entry without ';' is shown as it is.
  lists.GameBiosSets = {"", "v2;BIOS v2.0 (World);#D", "plain"};
  lists.GameChips = {"", "cpu;z80;4000000", "audio;Speaker;", "odd"};
  lists.GameDipSwitches = {"", "Lives;3,5;3", "Free Play;#V;#D"};
  lists.GameDisks = {"", "disc;;9999;;cdrom;0;nodump", ";#M;abc"};
  EXPECT_EQ(SheetBiosSets(lists), "BIOS SET\r\nv2: BIOS v2.0 (World) - \r\nplain");
  EXPECT_EQ(SheetChips(lists), "CHIPS\r\nz80 (cpu) - 4000000\r\nSpeaker (audio) - \r\nodd");
  EXPECT_EQ(SheetDipSwitches(lists), "DIPSWITCHS\r\nLives - 3,5 - 3\r\nFree Play - ");
  EXPECT_EQ(SheetDisks(lists),
            "DISKS\r\n\r\nName: disc\r\nSha1: 9999\r\nRegion: cdrom\r\nIndex: 0\r\nStatus: nodump"
            "\r\n\r\n\r\nSha1: abc");
}

TEST(GameSheetParts, ColoursFallBackToThePaletteSize) {
  testing::TempDir dir;
  UiText texts;
  texts.LoadLanguage(dir.path(), SettingsStore(dir / "Zentrova.inf", nullptr), nullptr);
  struct Case {
    const char* colors;
    const char* shown;
  } cases[] = {{"0", "256"}, {"", "256"}, {"many", "256"}, {"32768", "32768"}};
  for (const auto& c : cases) {
    GameDetails d;
    d.Colors = c.colors;
    d.DriverPaletteSize = "256";
    EXPECT_NE(SheetTechnics(d, texts).find(std::string("Number of colors : ") + c.shown + "\r\n"), std::string::npos)
        << c.colors;
  }
}

// The orientation line shows what the index build stored from the list: the
// rotation of the game's display, as MAME writes it.
TEST(GameSheetOrientation, IsTheRotationOfTheBuiltIndex) {
  // Builds a two-machine index from list XML and expects each display's rotate attribute, 0 and
  // 270, on the Orientation line.
  testing::TempDir dir;
  GameDatabase db;
  ASSERT_TRUE(
      testing::BuildIndexFromList(dir,
                                  "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n"
                                  "\t<machine name=\"flat\"><description>Flat</description>"
                                  "<display type=\"raster\" rotate=\"0\" width=\"320\" height=\"240\"/></machine>\n"
                                  "\t<machine name=\"tall\"><description>Tall</description>"
                                  "<display type=\"raster\" rotate=\"270\" width=\"224\" height=\"288\"/></machine>\n"
                                  "</mame>\n",
                                  db));
  ProgramFolder program(dir.path());
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  Progress progress;
  GameDetailsReader reader(db, SheetDetailSources(settings, program));
  UiText texts;
  texts.LoadLanguage(dir.path(), settings, nullptr);
  for (auto [rom, shown] : {std::pair{"flat", "Orientation : 0\r\n"}, std::pair{"tall", "Orientation : 270\r\n"}}) {
    // An empty info lookup path is passed; only the facts are checked.
    GameSheetTexts sheet = LoadGameSheet(reader, rom, {}, texts, progress);
    EXPECT_NE(sheet.facts.find(shown), std::string::npos) << sheet.facts;
  }
}

}  // namespace
}  // namespace zentrova
