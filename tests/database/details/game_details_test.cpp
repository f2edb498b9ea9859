/*
 * Checks that GameDetailsReader, loading each game of DetailsFixture, renders every GameDetails
 * member and fills the five child lists exactly as the kExpected table says. The parameterised
 * test runs once over a fixture built with LF line ends and once with CRLF, against the same
 * table, so line ends must not change any expected value. A member a row leaves out is expected to
 * keep the value StartValue gives for it. The lists from reader.Lists() carry an empty element 0,
 * which Entries checks and strips before comparing. A second test pins the names, count and order
 * that GameDetailsFields yields.
 */
#include "database/details/game_details.h"

#include <gtest/gtest.h>

#include <set>

#include "database/details/details_fixture.h"
#include "database/details/game_details_reader.h"

namespace zentrova {
namespace {

using testing::DetailsFixture;

// Every member of GameDetails that differs from its start value, and every entry
// of the five lists, for each game of the fixture.
struct Expected {
  // Name passed to LoadGameDetails and shown by SCOPED_TRACE when a check for this game fails.
  const char* rom;
  // Member name and the text GameDetailsFields gives for it: flags as "True", numbers in decimal.
  // The test looks pairs up by name, so their order here does not matter.
  std::vector<std::pair<std::string, std::string>> fields;
  // Entries as reader.Lists() holds them, without the empty element 0. Empty columns keep their
  // place, so "gf.prom;32;;;proms;0;;;nodump;" has several consecutive ";" separators.
  std::vector<std::string> roms, disks, biosSets, chips, dips;
};

// Shared by galforce and its clone galforcej, so both rows must get the same text.
const std::string kGalforceHistory = "\nGalactic Force (c) 1984 Ferrand & Sons.\n\nA vertical shooter.\n";

// Rows follow the fixture's record order, so RecordNumber runs 1 to 7. The index members count
// distinct values in order of first appearance: YearIndex is 1 for 1984, 2 for 1985, 3 for 1990
// and 4 for 1992. A row that leaves out a member, as galforceu does with VerAddedIndex, demands
// its start value ("0"). discwar's SampleName still holds "&amp;", so the test expects that text
// left undecoded.
const Expected kExpected[] = {
    {"galforce",
     {{"RomName", "galforce"},
      {"GameName", "Galactic Force (World)"},
      {"Year", "1984"},
      {"Manufacturer", "Ferrand & Sons"},
      {"SampleOf", "galforce"},
      {"SampleName", "explode"},
      {"Runnable", "True"},
      {"SoundChannels", "1"},
      {"Genre", "Shooter"},
      {"Category", "Shooter / Flying Vertical"},
      {"VerAdded", "0.251"},
      {"History", kGalforceHistory},
      {"DisplayType", "raster"},
      {"DisplayRotate", "Vertical"},
      {"DisplayAspect", "8:7"},
      {"Resolution", "256x224"},
      {"nPlayers", "2P sim"},
      {"GotIt", "True"},
      {"Cheat", "True"},
      {"Hiscore", "True"},
      {"MyNotes", "  Beat it on level 3.\r\n\tUse the bomb.\r\n"},
      {"MameInfo", "MAME v0.251\nGalactic Force runs at full speed."},
      {"Driver", "galforce.cpp"},
      {"InputControlType", "joy8way"},
      {"DisplayRefresh", "60.606061"},
      {"InputPlayers", "2"},
      {"InputCoins", "2"},
      {"InputButtons", "2"},
      {"InputService", "yes"},
      {"DriverStatus", "imperfect"},
      {"DriverEmulation", "good"},
      {"DriverSaveState", "supported"},
      {"Command", "$info=galforce\n$cmd\n[Moves]\nFire: A\n$end"},
      {"CategoryIndex", "1"},
      {"GenreIndex", "1"},
      {"ManufacturerIndex", "1"},
      {"VerAddedIndex", "1"},
      {"YearIndex", "1"},
      {"RecordNumber", "1"}},
     {"gf1.bin;8192;0a1b2c3d;00112233445566778899aabbccddeeff00112233;maincpu;0;;;;",
      "gf2.bin;8192;1a2b3c4d;1111111111111111111111111111111111111111;maincpu;2000;;;;",
      "gf.prom;32;;;proms;0;;;nodump;"},
     {},
     {},
     {"cpu;Zilog Z80;3072000", "audio;Speaker;"},
     {}},
    {"galforcej",
     {{"RomName", "galforcej"},
      {"GameName", "Galactic Force (Japan)"},
      {"Year", "1984"},
      {"Manufacturer", "Ferrand & Sons"},
      {"CloneOf", "galforce"},
      {"SampleOf", "galforce"},
      {"RomOf", "galforce"},
      {"SampleName", "laser"},
      {"Runnable", "True"},
      {"SoundChannels", "1"},
      {"Genre", "Shooter"},
      {"Category", "Shooter / Flying Vertical"},
      {"VerAdded", "0.251"},
      {"History", kGalforceHistory},
      {"DisplayType", "raster"},
      {"DisplayRotate", "Vertical"},
      {"DisplayAspect", "4:3"},
      {"Resolution", "640x480"},
      {"nPlayers", "2P sim"},
      {"Driver", "galforce.cpp"},
      {"InputControlType", "joy8way"},
      {"DisplayRefresh", "60"},
      {"InputPlayers", "2"},
      {"InputCoins", "1"},
      {"InputButtons", "2"},
      {"InputTilt", "yes"},
      {"DriverStatus", "good"},
      {"DriverEmulation", "good"},
      {"DriverSaveState", "unsupported"},
      {"CategoryIndex", "1"},
      {"GenreIndex", "1"},
      {"ManufacturerIndex", "1"},
      {"VerAddedIndex", "1"},
      {"YearIndex", "1"},
      {"RecordNumber", "2"}},
     {"gfj1.bin;8192;2a2b2c2d;2222222222222222222222222222222222222222;maincpu;0;;;;",
      "gf2.bin;8192;1a2b3c4d;1111111111111111111111111111111111111111;maincpu;2000;;gf2.bin;;",
      "gf.prom;32;;;proms;0;;gf.prom;nodump;"},
     {},
     {},
     {"cpu;Zilog Z80;3072000"},
     {}},
    {"galforceu",
     {{"RomName", "galforceu"},
      {"GameName", "Galactic Force (US)"},
      {"Year", "1985"},
      {"Manufacturer", "Ferrand & Sons"},
      {"CloneOf", "galforce"},
      {"RomOf", "galforce"},
      {"Runnable", "True"},
      {"Driver", "galforce.cpp"},
      {"DriverStatus", "good"},
      {"DriverEmulation", "good"},
      {"DriverSaveState", "supported"},
      {"ManufacturerIndex", "1"},
      {"YearIndex", "2"},
      {"RecordNumber", "3"}},
     {"gfu1.bin;8192;3a3b3c3d;;maincpu;0;;;;"},
     {},
     {},
     {},
     {}},
    {"arcbios",
     {{"RomName", "arcbios"},
      {"GameName", "Arcadia System BIOS"},
      {"Year", "1990"},
      {"Manufacturer", "Arcadia Systems"},
      {"Runnable", "True"},
      {"SoundChannels", "2"},
      {"VerAdded", "0.037b5"},
      {"DisplayType", "raster"},
      {"DisplayRotate", "Horizontal"},
      {"DisplayAspect", "10:7"},
      {"Resolution", "320x224"},
      {"Driver", "arcadia.cpp"},
      {"Bios", "arcbios"},
      {"DisplayRefresh", "59.185606"},
      {"InputPlayers", "2"},
      {"InputCoins", "4"},
      {"InputService", "yes"},
      {"DriverStatus", "good"},
      {"DriverEmulation", "good"},
      {"DriverSaveState", "supported"},
      {"ManufacturerIndex", "2"},
      {"VerAddedIndex", "2"},
      {"YearIndex", "3"},
      {"RecordNumber", "4"}},
     {"bios-v2.bin;131072;4a4b4c4d;4444444444444444444444444444444444444444;mainbios;0;v2;;;",
      "bios-v1.bin;131072;5a5b5c5d;5555555555555555555555555555555555555555;mainbios;0;v1;;;",
      "sm1.sm1;131072;6a6b6c6d;6666666666666666666666666666666666666666;audiobios;0;;;;"},
     {},
     {"v2;BIOS v2.0 (World);yes", "v1;BIOS v1.0 <early>;"},
     {"cpu;Motorola MC68000;12000000"},
     {}},
    {"discwar",
     {{"RomName", "discwar"},
      {"GameName", "Disc Wars \"Deluxe\""},
      {"Year", "1990"},
      {"Manufacturer", "Discwar Corp"},
      {"RomOf", "arcbios"},
      {"SampleName", "crash&amp;burn"},
      {"Runnable", "True"},
      {"SoundChannels", "2"},
      {"Genre", "Fighter"},
      {"Category", "Fighter / Versus"},
      {"VerAdded", "0.251"},
      {"History", "\nDisc Wars (c) 1990 Discwar Corp."},
      {"DisplayType", "lcd"},
      {"DisplayRotate", "Horizontal"},
      {"DisplayAspect", "7:9"},
      {"Resolution", "224x288"},
      {"nPlayers", "4P alt"},
      {"Mature", "True"},
      {"GotIt", "True"},
      {"MyNotes", "Disc notes line"},
      {"MameInfo", "MAME v0.250\nDisc images needed."},
      {"Driver", "arcadia.cpp"},
      {"Bios", "arcbios"},
      {"InputControlType", "joy4way"},
      {"DisplayRefresh", "30"},
      {"InputPlayers", "4"},
      {"InputCoins", "4"},
      {"InputButtons", "3"},
      {"InputService", "yes"},
      {"InputTilt", "yes"},
      {"DriverStatus", "good"},
      {"DriverEmulation", "good"},
      {"DriverCocktail", "preliminary"},
      {"DriverSaveState", "supported"},
      {"Command", "$info=discwar\n$cmd\nSpin: B\n$end"},
      {"CategoryIndex", "2"},
      {"GenreIndex", "2"},
      {"ManufacturerIndex", "3"},
      {"VerAddedIndex", "1"},
      {"YearIndex", "3"},
      {"RecordNumber", "5"}},
     {"dw-prog.bin;524288;7a7b7c7d;7777777777777777777777777777777777777777;maincpu;0;;;;",
      "bios-v2.bin;131072;4a4b4c4d;4444444444444444444444444444444444444444;mainbios;0;v2;bios-v2.bin;;",
      "dw-bad.bin;1024;8a8b8c8d;8888888888888888888888888888888888888888;user1;0;;;baddump;yes"},
     {"discwar;;9999999999999999999999999999999999999999;;ata:0:hdd:image;0;",
      "discwar-cd;0123456789abcdef0123456789abcdef;;discwar-cd;cdrom;1;nodump"},
     {},
     {"cpu;Motorola MC68000;12000000", "audio;Yamaha <YM2610> & FM;8000000"},
     {"Lives;2;yes", "Time, Bonus;Min:10, Max:80;yes", "Demo \"Sounds\";Off;"}},
    {"galforce2",
     {{"RomName", "galforce2"},
      {"GameName", "Galactic Force II"},
      {"Year", "1992"},
      {"Manufacturer", "Ferrand & Sons"},
      {"Runnable", "True"},
      {"Genre", "Shooter"},
      {"Category", "Shooter / Flying Vertical"},
      {"VerAdded", "0.251"},
      {"DisplayType", "vector"},
      {"DisplayRotate", "Vertical"},
      {"nPlayers", "2P sim"},
      {"Driver", "galforce.cpp"},
      {"InputControlType", "joy8way"},
      {"DisplayRefresh", "40"},
      {"InputButtons", "2"},
      {"DriverStatus", "preliminary"},
      {"DriverEmulation", "preliminary"},
      {"DriverColor", "good"},
      {"DriverSound", "imperfect"},
      {"DriverGraphic", "good"},
      {"DriverProtection", "imperfect"},
      {"DriverSaveState", "unsupported"},
      {"DriverPaletteSize", "256"},
      {"CategoryIndex", "1"},
      {"GenreIndex", "1"},
      {"ManufacturerIndex", "1"},
      {"VerAddedIndex", "1"},
      {"YearIndex", "4"},
      {"RecordNumber", "6"}},
     {"gf2-1.bin;16384;bababa01;;maincpu;0;;;;"},
     {},
     {},
     {},
     {}},
    {"galforce2a",
     {{"RomName", "galforce2a"},
      {"GameName", "Galactic Force II (alt)"},
      {"Year", "1992"},
      {"Manufacturer", "Ferrand & Sons"},
      {"CloneOf", "galforce2"},
      {"RomOf", "galforce2"},
      {"Runnable", "True"},
      {"Driver", "galforce.cpp"},
      {"DriverStatus", "preliminary"},
      {"DriverEmulation", "preliminary"},
      {"DriverSaveState", "unsupported"},
      {"ManufacturerIndex", "1"},
      {"YearIndex", "4"},
      {"RecordNumber", "7"}},
     {"gf2a-1.bin;16384;bababa02;;maincpu;0;;;;"},
     {},
     {},
     {},
     {}},
};

// Gives the text a member of a default GameDetails renders to: "False" for the seven flags, "0"
// for the six numbers, an empty string for every other member. The sets are static, so they are
// built once and reused for every field of every game.
std::string StartValue(std::string_view field) {
  static const std::set<std::string_view> flags = {"Runnable", "CorrectColors", "CorrectSounds", "Mature",
                                                   "GotIt",    "Cheat",         "Hiscore"};
  static const std::set<std::string_view> numbers = {"CategoryIndex", "GenreIndex", "ManufacturerIndex",
                                                     "VerAddedIndex", "YearIndex",  "RecordNumber"};
  if (flags.contains(field)) return "False";
  if (numbers.contains(field)) return "0";
  return {};
}

// Checks that element 0 is the empty placeholder and returns a copy of the rest. On an empty list
// the offset is 0 rather than 1, so the copy does not start past end().
std::vector<std::string> Entries(const std::vector<std::string>& list) {
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(list.front(), "") << "element 0 holds nothing";
  return std::vector<std::string>(list.begin() + (list.empty() ? 0 : 1), list.end());
}

// The bool parameter goes to DetailsFixture. The instantiation below names the true run "CrLf" and
// the false run "Lf".
class FixtureGames : public ::testing::TestWithParam<bool> {};

TEST_P(FixtureGames, EveryMemberAndListMatchesTheTable) {
  DetailsFixture fixture(GetParam());
  GameDetailsReader reader(fixture.db, fixture.Sources());
  for (const auto& expected : kExpected) {
    SCOPED_TRACE(expected.rom);
    std::string rom = expected.rom;
    // Each game is loaded on its own and then checked fully before the next load.
    GameDetails d = reader.LoadGameDetails(rom, 0, false);
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // when dropped holds at least one entry.
    EXPECT_TRUE(reader.LastReport().dropped.empty()) << reader.LastReport().dropped.front();
    EXPECT_TRUE(reader.LastReport().faults.empty());
    // The table's values are the ones read from the XML list, so the load must report that source.
    EXPECT_TRUE(reader.LastReport().fromXml);

    // Counts table pairs that named a member. A row naming a member twice, or naming something
    // that is no member, makes the count differ from the row's size at the check below.
    size_t matched = 0;
    // Each member starts from its default text and is replaced by the row's value when the row
    // names it. For galforceu, "Genre" is not in the row, so the test demands "".
    for (const auto& [field, value] : GameDetailsFields(d)) {
      std::string want = StartValue(field);
      for (const auto& [name, text] : expected.fields) {
        if (name == field) {
          want = text;
          ++matched;
        }
      }
      EXPECT_EQ(value, want) << field;
    }
    // Catches table names that the member loop never met, such as a misspelt field, which would
    // otherwise be silently ignored.
    EXPECT_EQ(matched, expected.fields.size()) << "a field of the table is no member";

    // Read right after this game's load, since the test relies on these lists holding this game's
    // entries.
    const auto& lists = reader.Lists();
    EXPECT_EQ(Entries(lists.GameRoms), expected.roms);
    EXPECT_EQ(Entries(lists.GameDisks), expected.disks);
    EXPECT_EQ(Entries(lists.GameBiosSets), expected.biosSets);
    EXPECT_EQ(Entries(lists.GameChips), expected.chips);
    EXPECT_EQ(Entries(lists.GameDipSwitches), expected.dips);
  }
}

// The name generator labels each instance in the test output by its line ends.
INSTANTIATE_TEST_SUITE_P(LineEnds, FixtureGames, ::testing::Values(false, true),
                         [](const auto& instance) { return instance.param ? "CrLf" : "Lf"; });

// Uses a default GameDetails for the names and then a changed one to check how values are
// rendered.
TEST(GameDetailsFields, NamesEveryMemberOnceInRecordOrder) {
  GameDetails d;
  auto fields = GameDetailsFields(d);
  ASSERT_EQ(fields.size(), 53u);  // 42 texts, 7 flags, 6 numbers, as the record declares them
  std::set<std::string_view> names;
  // insert().second is false when the name was already seen, so a repeated member name fails with
  // that name.
  for (const auto& [name, value] : fields) EXPECT_TRUE(names.insert(name).second) << name;
  EXPECT_EQ(fields.front().first, "RomName");
  // Pins Runnable at position 8, which the rendering checks below read back.
  EXPECT_EQ(fields[8].first, "Runnable");
  EXPECT_EQ(fields.back().first, "RecordNumber");

  // Sets one flag, one number and one text member, to check each kind of rendering.
  d.Runnable = true;
  d.RecordNumber = 42;
  d.DriverPaletteSize = "256";
  auto filled = GameDetailsFields(d);
  // The flag set to true renders as "True", the opposite of the "False" that StartValue expects
  // for a default flag.
  EXPECT_EQ(filled[8].second, "True");
  EXPECT_EQ(filled.back().second, "42");
  // DriverPaletteSize sits eighth from the end, just before the six trailing numbers and one more
  // member.
  EXPECT_EQ(filled[filled.size() - 8].second, "256");
}

}  // namespace
}  // namespace zentrova
