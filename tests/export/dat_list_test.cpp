/*
 * Checks the dat list export. ParseDatMask splits mask text into header and game lines and finds
 * the rom and disk lines. DatVersionDate and DefaultDatMaskText build the default mask from the
 * version line, and DatGameText renders one game. BuildDatList creates a missing mask, reads each
 * game's roms and disks from the game list, can filter games through an ini file, and reports its
 * outcome, notes and problems in a ListExportResult. The cancelled and refused runs shown leave
 * the previous output file as it was.
 */
#include "export/dat_list.h"

#include <gtest/gtest.h>

#include "database/details/details_fixture.h"
#include "export/dat_mask.h"
#include "export/export_note_text.h"
#include "platform/progress.h"
#include "settings/settings_store.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::DetailsFixture;

std::string FixtureMask(std::string_view name) {
  // ZENTROVA_FIXTURES is a string macro naming the fixture folder; a fixture that cannot be read
  // gives empty text.
  auto bytes = platform::ReadFileBytes(std::string(ZENTROVA_FIXTURES "/export/") + std::string(name));
  return bytes ? *bytes : std::string();
}

class DatList : public ::testing::Test {
 protected:
  // The request carries the mask, the program site, an optional ini filter and the output, which
  // is List.dat in the fixture folder.
  ListExportResult Build(fs::path ini = {}) {
    DatListRequest request{fixture.dir / "zr_mask.dat", "https://zentrova.example", std::move(ini),
                           fixture.dir / "List.dat"};
    return BuildDatList(request, fixture.db, reader, progress);
  }
  std::string Output() const { return fixture.dir.Read("List.dat"); }
  // The block of `rom` written with `mask`.
  std::string Block(std::string_view maskText, std::string rom) {
    // A RecordNumber of 0 is taken to mean the rom was not found.
    GameDetails d = reader.LoadGameDetails(rom, 0, true);
    EXPECT_NE(d.RecordNumber, 0) << rom;
    return DatGameText(ParseDatMask(maskText), d, reader.Lists());
  }
  std::string DefaultMask() const { return DefaultDatMaskText("MAME v0.251 (mame0251)", "https://zentrova.example"); }

  DetailsFixture fixture{false};
  GameDetailsReader reader{fixture.db, fixture.Sources()};
  Progress progress;
};

TEST(DatMaskParse, PartsAndMarkers) {
  DatMask mask = ParseDatMask(FixtureMask("user_mask.dat"));
  EXPECT_TRUE(mask.found);
  EXPECT_EQ(mask.header, (std::vector<std::string>{"  #START_HEAD is only the first marker", "clrmamepro (",
                                                   "\tname \"mine\"", ")"}));
  // The fixture's game part has eight lines, with the rom line at index 5 and the disk line at 6,
  // counting from 0.
  ASSERT_EQ(mask.game.size(), 8u);
  EXPECT_EQ(mask.romLine, 5);
  EXPECT_EQ(mask.diskLine, 6);
  EXPECT_TRUE(mask.notes.empty());

  // Without #END_HEAD, everything after #START_HEAD is header and one note is raised; without
  // #START_HEAD nothing is found. A line holding both markers counts as the rom line, not the disk
  // line. Uppercase DISK is no disk marker, and romLine and diskLine stay -1 when no line matches.
  struct Case {
    std::string_view text;
    bool found;
    size_t header, game;
    int rom, disk;
    size_t notes;
  } cases[] = {
      {"#START_HEAD\nh\n#END_HEAD\ng\n", true, 1, 1, -1, -1, 0},
      {"x\n#START_HEAD\nh1\nh2\n", true, 2, 0, -1, -1, 1},  // no #END_HEAD
      {"; only comments\n", false, 0, 0, -1, -1, 0},        // no #START_HEAD
      {"", false, 0, 0, -1, -1, 0},
      {"#START_HEAD\n#END_HEAD\nrom (\nrom(\ndisk (\nrom ( disk (\n", true, 0, 4, 3, 2, 0},  // both: the rom line
      {"#START_HEAD\r#END_HEAD\rdisk(a)\rDISK (b)\r", true, 0, 2, -1, 0, 0},  // CR line ends, case counts
  };
  for (const Case& c : cases) {
    DatMask m = ParseDatMask(c.text);
    EXPECT_EQ(m.found, c.found) << c.text;
    EXPECT_EQ(m.header.size(), c.header) << c.text;
    EXPECT_EQ(m.game.size(), c.game) << c.text;
    EXPECT_EQ(m.romLine, c.rom) << c.text;
    EXPECT_EQ(m.diskLine, c.disk) << c.text;
    EXPECT_EQ(m.notes.size(), c.notes) << c.text;
  }
}

TEST(DatMaskVersion, DateAndDefaultMaskHead) {
  struct Case {
    // Dates in parentheses are read in three written forms and in ISO form. An impossible date
    // such as Feb 30 or 29 Feb 2007, an unclosed parenthesis, a missing date or text that is not a
    // date all give 20080205.
    std::string_view line, date;
  } dates[] = {
      {"M.A.M.E. v0.123 (Feb  4 2008) - Multiple Arcade Machine Emulator", "20080204"},
      {"MAME v0.123 (4 February 2008)", "20080204"},
      {"MAME v0.123 (February 4, 2008)", "20080204"},
      {"MAME v0.123 ( 2008-02-29 )", "20080229"},
      {"MAME v0.123 (Feb 30 2008)", "20080205"},
      {"MAME v0.123 (2007-02-29)", "20080205"},
      {"MAME v0.251 (mame0251)", "20080205"},
      {"MAME v0.123", "20080205"},
      {"MAME v0.123 (Feb 4 2008", "20080205"},
      {"", "20080205"},
  };
  for (const Case& c : dates) EXPECT_EQ(DatVersionDate(c.line), c.date) << c.line;

  std::string text = DefaultDatMaskText("M.A.M.E. v0.123 (Feb  4 2008) - Multiple Arcade Machine Emulator", "S");
  std::vector<std::string> lines = SplitLines(text);
  // The default mask has 54 lines ending in an empty one, so its text ends with two CRLFs, and the
  // header lines checked below sit at fixed places.
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[0], "; This is the file used by Zentrova to create .dat files.");
  EXPECT_EQ(lines[5], ";   #name");
  EXPECT_EQ(lines[22], ";   #sample");
  EXPECT_EQ(lines[24], "#START_HEAD");
  // The description keeps the version line up to its parenthesis, version 20080204 is the parsed
  // date, and the later version line holds the number after "v" together with its parenthesised
  // part.
  EXPECT_EQ(lines[27], "\tDescription \"M.A.M.E. v0.123\"");
  EXPECT_EQ(lines[29], "\tversion 20080204");
  EXPECT_EQ(lines[30], "\tauthor \"Zentrova, S\"");
  EXPECT_EQ(lines[35], "\tversion \"0.123 (Feb  4 2008)\"");
  EXPECT_EQ(lines[53], "");
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");

  lines = SplitLines(DefaultDatMaskText("MAME v0.251 (mame0251)", "S"));
  EXPECT_EQ(lines[27], "\tDescription \"MAME v0.251\"");
  EXPECT_EQ(lines[29], "\tversion 20080205");
  EXPECT_EQ(lines[35], "\tversion \"0.251 (mame0251)\"");
  // With an empty version line every field derived from it is empty.
  lines = SplitLines(DefaultDatMaskText("", ""));
  EXPECT_EQ(lines[27], "\tDescription \"\"");
  EXPECT_EQ(lines[30], "\tauthor \"Zentrova\"");  // no program site set
  EXPECT_EQ(lines[35], "\tversion \"\"");
}

TEST_F(DatList, DefaultMaskGameBlocks) {
  struct Case {
    std::string_view rom, block;
  } cases[] = {
      {"galforce",
       "game (\r\n\tname galforce\r\n\tdescription \"Galactic Force (World)\"\r\n\tyear 1984\r\n"
       "\tmanufacturer \"Ferrand & Sons\"\r\n\tsourcefile galforce.cpp\r\n"
       "\trom ( name gf1.bin size 8192 crc 0a1b2c3d sha1 00112233445566778899aabbccddeeff00112233 )\r\n"
       "\trom ( name gf2.bin size 8192 crc 1a2b3c4d sha1 1111111111111111111111111111111111111111 )\r\n"
       "\trom ( name gf.prom size 32 flags nodump )\r\n"
       "\tsampleof galforce\r\n\tsample explode\r\n)\r\n\r\n"},
      {"galforceu",
       "game (\r\n\tname galforceu\r\n\tdescription \"Galactic Force (US)\"\r\n\tyear 1985\r\n"
       "\tmanufacturer \"Ferrand & Sons\"\r\n\tsourcefile galforce.cpp\r\n\tcloneof galforce\r\n\tromof galforce\r\n"
       "\trom ( name gfu1.bin size 8192 crc 3a3b3c3d )\r\n)\r\n\r\n"},
  };
  // The parent lists sampleof and its sample. The clone adds cloneof and romof, and its single rom
  // line has no sha1 words.
  for (const Case& c : cases) EXPECT_EQ(Block(DefaultMask(), std::string(c.rom)), c.block);

  // Disks, a merged rom, and a sample without "sampleof": "#sampleof" is not "#sample".
  std::vector<std::string> discwar = SplitLines(Block(DefaultMask(), "discwar"));
  auto has = [&](std::string_view line) { return std::find(discwar.begin(), discwar.end(), line) != discwar.end(); };
  EXPECT_TRUE(
      has("\trom ( name bios-v2.bin merge bios-v2.bin size 131072 crc 4a4b4c4d "
          "sha1 4444444444444444444444444444444444444444 )"));
  EXPECT_TRUE(
      has("\trom ( name dw-bad.bin size 1024 crc 8a8b8c8d sha1 8888888888888888888888888888888888888888 "
          "flags baddump )"));
  EXPECT_TRUE(has("\tdisk ( name discwar sha1 9999999999999999999999999999999999999999 )"));
  EXPECT_TRUE(has("\tdisk ( name discwar-cd merge discwar-cd flags nodump )"));
  EXPECT_TRUE(has("\tromof arcbios"));
  // Every marker must be filled or its line dropped, so no '#' remains, and exactly one sample
  // line appears.
  int samples = 0;
  for (const std::string& line : discwar) {
    EXPECT_EQ(line.find("sampleof"), std::string::npos) << line;
    EXPECT_EQ(line.find('#'), std::string::npos) << line;
    if (line.rfind("\tsample ", 0) == 0) ++samples;
  }
  EXPECT_EQ(samples, 1);
}

TEST_F(DatList, UserMaskFlagsCommentsAndBiosResource) {
  // Appending a Bios genre and setting field 'I' of arcbios to 3 prepares the resource blocks
  // checked below.
  fixture.db.GenreList.Append("Bios");
  ASSERT_TRUE(fixture.db.SetField(fixture.db.FindRomIndex("arcbios"), 'I', "3"));
  std::string mask = FixtureMask("user_mask.dat");
  // A comment without "#" is repeated; one with "#" is dropped; a flag right
  // before ")" stays when its value is empty; an unfilled cloneof line goes.
  EXPECT_EQ(Block(mask, "galforcej"),
            "; per game, no flag\r\ngame(\r\n\tname galforcej year 1984\r\n\tcloneof galforce\r\n"
            "\trom(name gfj1.bin #rom_flags)\r\n\trom(name gf2.bin #rom_flags)\r\n"
            "\trom(name gf.prom flags nodump)\r\n)\r\n");
  EXPECT_EQ(Block(mask, "arcbios"),
            "; per game, no flag\r\nresource(\r\n\tname arcbios year 1990\r\n"
            "\trom(name bios-v2.bin #rom_flags)\r\n\trom(name bios-v1.bin #rom_flags)\r\n"
            "\trom(name sm1.sm1 #rom_flags)\r\n)\r\n");
  // The default mask also turns the same game into a resource block.
  EXPECT_EQ(Block(DefaultMask(), "arcbios").substr(0, 12), "resource (\r\n");
}

TEST_F(DatList, WritesHeaderThenGamesAndCreatesAMissingMask) {
  fixture.db.MameVersionLine = "MAME v0.123 (Feb  4 2008)";
  // With no mask file present, the default mask is first written from the version line and program
  // site and then used.
  ListExportResult r = Build();
  ASSERT_EQ(r.outcome, ListExportOutcome::Written) << ExportNoteLogLine(r.problem);
  EXPECT_EQ(r.gamesWritten, 7);
  std::string mask = fixture.dir.Read("zr_mask.dat");
  EXPECT_EQ(mask, DefaultDatMaskText("MAME v0.123 (Feb  4 2008)", "https://zentrova.example"));
  std::string out = Output();
  EXPECT_EQ(out.rfind("clrmamepro (\r\n\tname MAME\r\n\tDescription \"MAME v0.123\"\r\n", 0), 0u);
  // The header comes first, and the first game follows it.
  size_t firstGame = out.find("game (\r\n\tname galforce\r\n");
  ASSERT_NE(firstGame, std::string::npos);
  EXPECT_EQ(out.substr(firstGame - 7, 7), ")\r\n\r\n\r\n");  // the mask's empty line, then the one added
  EXPECT_NE(out.find("\tname galforce2a\r\n"), std::string::npos);
  // No marker may leak into the written file.
  EXPECT_EQ(out.find('#'), std::string::npos);
}

TEST_F(DatList, IniFilterAndMalformedMasks) {
  // This mask has no rom line and only #name per game. The ini lists galforceu twice, once with a
  // leading space, along with names the database lacks.
  fixture.dir.Write("zr_mask.dat", "#START_HEAD\r\nhead\r\n#END_HEAD\r\n\t#name\r\n");
  fs::path ini = fixture.dir.Write("games.ini", "[ROOT_FOLDER]\r\ngalforceu\r\ngalforce.zip\r\n\r\n galforceu\r\nnope");
  ListExportResult r = Build(ini);
  ASSERT_EQ(r.outcome, ListExportOutcome::Written);
  // The header is followed by an empty line and then one game line per ini entry. A repeated name
  // is written twice, and the leading space is ignored.
  EXPECT_EQ(Output(), "head\r\n\r\n\tname galforceu\r\n\tname galforceu\r\n");
  EXPECT_EQ(r.notInDatabase, (std::vector<std::string>{"galforce.zip", "nope"}));

  // A mask without #START_HEAD is refused as MaskMalformed, and the problem names the mask file.
  fixture.dir.Write("zr_mask.dat", FixtureMask("no_start_mask.dat"));
  r = Build();
  EXPECT_EQ(r.outcome, ListExportOutcome::MaskMalformed);
  EXPECT_EQ(r.problem.kind, ExportNoteKind::MaskWithoutStartHead);
  EXPECT_EQ(r.problem.subject, (fixture.dir / "zr_mask.dat").string());
  EXPECT_EQ(Output(), "head\r\n\r\n\tname galforceu\r\n\tname galforceu\r\n");  // the last list stays

  // Without #END_HEAD the rest is header. The file is still written, with no game lines, and
  // carries a MaskWithoutEndHead note.
  fixture.dir.Write("zr_mask.dat", "#START_HEAD\r\nh1\r\nh2\r\n");
  r = Build();
  ASSERT_EQ(r.outcome, ListExportOutcome::Written);
  EXPECT_EQ(Output(), "h1\r\nh2\r\n\r\n");
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(r.notes[0].kind, ExportNoteKind::MaskWithoutEndHead);
}

// The games' roms and disks are read from the game list: without it the file is
// refused rather than written with games that need nothing.
TEST_F(DatList, WithoutTheGameListNothingIsWrittenAndTheListIsNamed) {
  fixture.dir.Write("List.dat", "previous");
  fs::remove(fixture.dir / "DataFiles/ListXML");
  ListExportResult r = Build();
  EXPECT_EQ(r.outcome, ListExportOutcome::GameListMissing);
  EXPECT_EQ(r.problem.kind, ExportNoteKind::DatWithoutGameList);
  // The problem names the first place where the game list is looked for.
  EXPECT_EQ(r.problem.subject, (fixture.dir / "DataFiles/ListXML").string());
  EXPECT_EQ(r.gamesWritten, 0);
  EXPECT_EQ(Output(), "previous");
  EXPECT_FALSE(fs::exists(fixture.dir / "zr_mask.dat"));

  // A later place of the list will do; a folder in the first place is no list.
  fs::create_directory(fixture.dir / "DataFiles/ListXML");
  fixture.dir.Write("listxml.txt", fixture.list);
  // A second listXml source makes the copy in listxml.txt reachable after the folder that now
  // stands in the first place.
  reader.SetSources([&] {
    DetailSources sources = fixture.Sources();
    sources.listXml.push_back(fixture.dir / "listxml.txt");
    return sources;
  }());
  r = Build();
  ASSERT_EQ(r.outcome, ListExportOutcome::Written) << ExportNoteLogLine(r.problem);
  EXPECT_NE(Output().find("\trom ( name "), std::string::npos);
}

TEST_F(DatList, CancelAndFailedWriteKeepThePreviousFile) {
  fixture.dir.Write("List.dat", "previous");
  int games = 0;
  // The hook runs at every yield with no delay and asks to cancel on its second call, partway
  // through the export.
  progress.SetYieldHook(
      [&] {
        if (++games == 2) progress.CancelRequested = true;
      },
      std::chrono::milliseconds(0));
  EXPECT_EQ(Build().outcome, ListExportOutcome::Cancelled);
  EXPECT_EQ(Output(), "previous");
  // The hook is cleared so that the later builds run to their end.
  progress.SetYieldHook(nullptr);

  // An output in a folder that does not exist fails as ListNotWritten, naming that path, with a
  // non-empty detail.
  DatListRequest request{fixture.dir / "zr_mask.dat", "", {}, fixture.dir / "missing/List.dat"};
  ListExportResult r = BuildDatList(request, fixture.db, reader, progress);
  EXPECT_EQ(r.outcome, ListExportOutcome::Failed);
  EXPECT_EQ(r.problem.kind, ExportNoteKind::ListNotWritten);
  EXPECT_EQ(r.problem.subject, (fixture.dir / "missing/List.dat").string());
  EXPECT_FALSE(r.problem.detail.empty());

  // A mask that cannot be created in a missing folder fails as MaskNotCreated, and List.dat keeps
  // its previous text.
  request.maskFile = fixture.dir / "missing/zr_mask.dat";
  request.output = fixture.dir / "List.dat";
  r = BuildDatList(request, fixture.db, reader, progress);
  EXPECT_EQ(r.outcome, ListExportOutcome::Failed);
  EXPECT_EQ(r.problem.kind, ExportNoteKind::MaskNotCreated);
  EXPECT_EQ(r.problem.subject, (fixture.dir / "missing/zr_mask.dat").string());
  EXPECT_FALSE(r.problem.detail.empty());
  EXPECT_EQ(Output(), "previous");
}

}  // namespace
}  // namespace zentrova
