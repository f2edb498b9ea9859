/*
 * Tests the XML-to-list conversion at two levels. XmlListText builds the list text in memory and
 * returns a result with its outcome, counts and flags; MakeListFromXml writes the same kind of
 * list to a destination and keeps the old file as .bak. Each call takes an options brace-list of
 * source, which names to write, whether to add ".zip" and whether to drop clones; members left out
 * take their defaults. Each call also takes a Progress whose CancelRequested can stop it.
 * XmlListLeftOutNote turns a result's left-out entries into one sentence built from the caller's
 * own words.
 */
#include "frontend/xml_to_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "support/line_ends.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMixed = ZENTROVA_FIXTURES "/frontend/mixed.xml";

// Ends every line with CR LF, the last one included, so Lines({"a"}) is "a\r\n" and an empty list
// gives "".
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// One row per mix of names, ".zip" and clones, all over the same fixture.
TEST(XmlToList, LinesForEachChoice) {
  struct Case {
    const char* name;
    XmlListNames names;
    bool addZip;
    bool noClones;
    std::string expected;
  } cases[] = {
      {"roms", XmlListNames::Roms, false, false,
       Lines({"puckman", "pacman", "tomjerry", "neogeo", "galagamw", "galaga"})},
      {"roms with .zip", XmlListNames::Roms, true, false,
       Lines({"puckman.zip", "pacman.zip", "tomjerry.zip", "neogeo.zip", "galagamw.zip", "galaga.zip"})},
      {"roms without clones keeps the parents", XmlListNames::Roms, false, true,
       Lines({"puckman", "tomjerry", "neogeo", "galaga"})},
      {"titles, entities decoded once, breaks as blanks", XmlListNames::Titles, false, false,
       Lines({"PuckMan (Japan set 1)", "Pac-Man (Midway)", "Tom & Jerry &amp; \"Cat\" <1>", "Neo-Geo MV-6F",
              "Galaga (Midway set 1)", "Galaga (Namco rev. B)"})},
      {"titles without clones", XmlListNames::Titles, true, true,
       Lines({"PuckMan (Japan set 1)", "Tom & Jerry &amp; \"Cat\" <1>", "Neo-Geo MV-6F", "Galaga (Namco rev. B)"})},
      {"both, each title with its own rom", XmlListNames::Both, true, true,
       Lines({"puckman.zip;PuckMan (Japan set 1)", "tomjerry.zip;Tom & Jerry &amp; \"Cat\" <1>",
              "neogeo.zip;Neo-Geo MV-6F", "galaga.zip;Galaga (Namco rev. B)"})},
      {"both with clones", XmlListNames::Both, false, false,
       Lines({"puckman;PuckMan (Japan set 1)", "pacman;Pac-Man (Midway)", "tomjerry;Tom & Jerry &amp; \"Cat\" <1>",
              "neogeo;Neo-Geo MV-6F", "galagamw;Galaga (Midway set 1)", "galaga;Galaga (Namco rev. B)"})},
  };
  // A fresh Progress and text for each case, so a case cannot see the text or cancel state left by
  // the one before.
  for (const Case& c : cases) {
    Progress progress;
    std::string text;
    XmlToListResult result = XmlListText({kMixed, c.names, c.addZip, c.noClones}, progress, text);
    ASSERT_EQ(result.outcome, XmlToListOutcome::Written) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
    // The fixture's one device entry is skipped whatever the options, so the count is 1 in every
    // case.
    EXPECT_EQ(result.devicesSkipped, 1u) << c.name;
    EXPECT_FALSE(result.sourceCutShort) << c.name;
  }
}

// Without clones the fixture gives four lines: the six listed entries less the two clones.
TEST(XmlToList, WritesWholeAndKeepsTheOldListAsBak) {
  testing::TempDir dir;
  dir.Write("List.ini", "old list");
  Progress progress;
  XmlToListResult result = MakeListFromXml({kMixed, XmlListNames::Roms, false, true}, dir / "List.ini", progress);
  ASSERT_EQ(result.outcome, XmlToListOutcome::Written) << result.error;
  EXPECT_EQ(result.lines, 4u);
  EXPECT_EQ(result.clonesSkipped, 2u);
  EXPECT_EQ(dir.Read("List.ini"), Lines({"puckman", "tomjerry", "neogeo", "galaga"}));
  EXPECT_EQ(dir.Read("List.ini.bak"), "old list");
}

// The same Progress serves every call; CancelRequested is only set before the last one, so the
// earlier calls are not cancelled.
TEST(XmlToList, MissingSourceCancelAndFailureLeaveTheDestination) {
  testing::TempDir dir;
  dir.Write("List.ini", "old list");
  Progress progress;
  // A source that does not exist and a source that is a folder are both reported as SourceMissing.
  EXPECT_EQ(MakeListFromXml({dir / "none.xml"}, dir / "List.ini", progress).outcome, XmlToListOutcome::SourceMissing);
  EXPECT_EQ(MakeListFromXml({dir.path()}, dir / "List.ini", progress).outcome, XmlToListOutcome::SourceMissing);
  // The missing folder makes the write fail, and the error text must say why.
  XmlToListResult failed = MakeListFromXml({kMixed}, dir / "no folder" / "List.ini", progress);
  EXPECT_EQ(failed.outcome, XmlToListOutcome::Failed);
  EXPECT_FALSE(failed.error.empty());
  progress.CancelRequested = true;
  EXPECT_EQ(MakeListFromXml({kMixed}, dir / "List.ini", progress).outcome, XmlToListOutcome::Cancelled);
  // None of the four outcomes changed the old list or left a backup beside it.
  EXPECT_EQ(dir.Read("List.ini"), "old list");
  EXPECT_FALSE(fs::exists(dir / "List.ini.bak"));
}

TEST(XmlToList, ASourceCutShortListsTheGamesReadAndSaysSo) {
  testing::TempDir dir;
  // Machine "b" is opened but never closed before the file ends.
  dir.Write("cut.xml",
            "<mame>\n<machine name=\"a\">\n<description>A</description>\n</machine>\n<machine name=\"b\">\n");
  Progress progress;
  std::string text;
  XmlToListResult result = XmlListText({dir / "cut.xml", XmlListNames::Both}, progress, text);
  EXPECT_EQ(result.outcome, XmlToListOutcome::Written);
  EXPECT_TRUE(result.sourceCutShort);
  // The cut entry is still listed, with an empty title after the separator, and the outcome stays
  // Written with sourceCutShort set.
  EXPECT_EQ(text, Lines({"a;A", "b;"}));
}

// An entry whose name no list line can carry is left out of the list, counted
// and named, whatever names are chosen.
TEST(XmlToList, EntriesWithoutAUsableNameAreCountedAndNamed) {
  testing::TempDir dir;
  // Five entries: names with a leading space, a tab and an inner space, one usable "ok", and one
  // machine with no name at all.
  const std::string list =
      "<mame>\n<machine name=\" x\"><description>X</description></machine>\n<machine name=\"tab\tname\"/>\n"
      "<machine name=\"ok\"><description>Ok</description></machine>\n<machine name=\"sp ace\"/>\n"
      "<machine sourcefile=\"n.cpp\"/>\n</mame>\n";
  dir.Write("bad.xml", list);
  // The same four are left out whichever names are asked for, titles alone included.
  for (XmlListNames names : {XmlListNames::Roms, XmlListNames::Titles, XmlListNames::Both}) {
    Progress progress;
    std::string text;
    XmlToListResult result = XmlListText({dir / "bad.xml", names}, progress, text);
    ASSERT_EQ(result.outcome, XmlToListOutcome::Written);
    EXPECT_EQ(result.lines, 1u);
    EXPECT_EQ(result.gamesLeftOut, 4u);
    // Named entries are quoted, with the tab shown as "?"; the nameless one is given as the
    // caller's "entry at" words plus its byte offset in the source.
    EXPECT_EQ(XmlListLeftOutNote(result, " left out:", "entry at"),
              "4 left out: \" x\", \"tab?name\", \"sp ace\", entry at " +
                  std::to_string(list.find("<machine sourcefile")) + ".");
  }

  std::string many = "<mame>";
  // Seven names holding ";", the separator of a both-names line, so none of them can be written.
  for (int i = 0; i < 7; ++i) many += "<machine name=\"b;" + std::to_string(i) + "\"/>";
  dir.Write("many.xml", many + "<machine name=\"a\"><description>A</description></machine></mame>");
  Progress progress;
  std::string text;
  XmlToListResult result = XmlListText({dir / "many.xml", XmlListNames::Both}, progress, text);
  EXPECT_EQ(text, "a;A\r\n");
  // The count stays 7, but only the first five names are quoted and the rest are replaced by
  // "...".
  EXPECT_EQ(XmlListLeftOutNote(result, " left out:", "entry at"),
            "7 left out: \"b;0\", \"b;1\", \"b;2\", \"b;3\", \"b;4\", ...");

  // Defaults only, and an entry without a description: nothing is left out, so the note is empty.
  dir.Write("good.xml", "<mame><machine name=\"a\"/></mame>");
  result = XmlListText({dir / "good.xml"}, progress, text);
  EXPECT_EQ(result.gamesLeftOut, 0u);
  EXPECT_EQ(XmlListLeftOutNote(result, " left out:", "entry at"), "");
}

// A name cut at the line end leaves out its own entry, not the next game: the
// count and the names shown cover exactly the entries not written.
TEST(XmlToList, ACutNameCostsItsOwnEntryOnly) {
  // The fixture has a name attribute broken by a line end, checked here before it is relied on.
  const std::string lf = platform::ReadFileBytes(ZENTROVA_FIXTURES "/database/lists/cut_name_lf.xml").value_or("");
  ASSERT_NE(lf.find("name=\"brok\n"), std::string::npos);
  testing::TempDir dir;
  // Run once with LF and once with CR LF; the offsets in the note are looked up in each version,
  // because CR LF shifts them.
  for (const std::string& list : {lf, testing::WithCrLf(lf)}) {
    dir.Write("cut.xml", list);
    Progress progress;
    std::string text;
    XmlToListResult result = XmlListText({dir / "cut.xml", XmlListNames::Both}, progress, text);
    ASSERT_EQ(result.outcome, XmlToListOutcome::Written);
    EXPECT_FALSE(result.sourceCutShort);
    EXPECT_EQ(text, Lines({"mslug;Metal Slug - Super Vehicle-001", "galaga;Galaga (Namco rev. B)"}));
    // The nameless entry and the cut name are the two left out; the game after the cut name still
    // gets its line.
    EXPECT_EQ(result.gamesLeftOut, 2u);
    EXPECT_EQ(XmlListLeftOutNote(result, " left out:", "entry at"),
              "2 left out: entry at " + std::to_string(list.find("<machine sourcefile")) + ", entry at " +
                  std::to_string(list.find("<machine name=\"brok")) + ".");
  }
}

TEST(XmlToList, AFileWithoutGamesGivesAnEmptyList) {
  testing::TempDir dir;
  // An empty file, text that is not XML and an empty root all count as Written with no lines.
  for (const char* bytes : {"", "not xml at all\n", "<mame></mame>\n"}) {
    dir.Write("in.xml", bytes);
    Progress progress;
    // Starting from "x" shows the text is replaced, not appended to.
    std::string text = "x";
    XmlToListResult result = XmlListText({dir / "in.xml"}, progress, text);
    EXPECT_EQ(result.outcome, XmlToListOutcome::Written) << bytes;
    EXPECT_EQ(text, "") << bytes;
  }
}

// The real list, when one is at hand (ZENTROVA_MAME_LIST, else /tmp/list.xml):
// one line per entry that is not a device, counted independently line by line.
TEST(XmlToList, RealListGivesOneLinePerGame) {
  // ZENTROVA_MAME_LIST names the list, else /tmp/list.xml; the test is skipped when that file is
  // missing or empty.
  const char* env = std::getenv("ZENTROVA_MAME_LIST");
  fs::path list = env ? env : "/tmp/list.xml";
  std::error_code ec;
  if (!fs::is_regular_file(list, ec) || fs::file_size(list, ec) == 0) GTEST_SKIP() << "no MAME list at " << list;
  size_t games = 0;
  std::ifstream in(list);
  // The count assumes one machine or game start per line and leaves out lines marked
  // isdevice="yes".
  for (std::string line; std::getline(in, line);) {
    if ((line.find("<machine ") != std::string::npos || line.find("<game ") != std::string::npos) &&
        line.find("isdevice=\"yes\"") == std::string::npos)
      ++games;
  }
  ASSERT_GT(games, 0u);
  Progress progress;
  std::string text;
  // Both names, ".zip", clones kept: every non-device entry should give exactly one line.
  XmlToListResult result = XmlListText({list, XmlListNames::Both, true, false}, progress, text);
  ASSERT_EQ(result.outcome, XmlToListOutcome::Written);
  EXPECT_FALSE(result.sourceCutShort);
  EXPECT_EQ(result.lines, games);
  size_t lineEnds = 0;
  // Counts CR LF pairs, stepping past each pair so that pairs cannot overlap.
  for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lineEnds;
  EXPECT_EQ(lineEnds, games);
  // The first LF must sit right after the first CR, so the list uses no bare LF line ends.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
}

}  // namespace
}  // namespace zentrova
