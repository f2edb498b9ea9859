/*
 * Tests how an info sheet is built from an RTF template. BuiltInTemplate gives the default
 * template for a language, font and size, and FillSheet puts a rom's SheetFields into its
 * #-placeholders. FillPictures inserts picture groups or removes their placeholders, and the file
 * helpers write the default template and saved sheets. Results are mostly checked by reading them
 * back with ReadRtf and flattening paragraphs to text.
 */
#include "viewer/sheet_template.h"

#include <gtest/gtest.h>

#include "viewer/rtf_reader.h"
#include "viewer/viewer_fixture.h"

namespace zentrova::viewer {
namespace {

// The title holds braces, a backslash and code page 1252 bytes to test escaping. The history mixes
// LF, CR LF and CR line ends and holds #YEAR, which must itself be filled.
SheetFields Fields() {
  SheetFields f;
  f.rom = "pacman";
  f.title = "Pac-Man {1980} \\ \xE9t\xE9";  // code page 1252 bytes
  f.year = "1980";
  f.driver = "pacman.cpp";
  f.driverStatus = "good";
  f.gotIt = true;
  f.history = "Line one\nHas #YEAR in it\r\n- TRIVIA -\rlast";
  f.mameInfo = "MAME v0.001\r\nInfo";
  f.notes = "n1\r\nn2\r\nn3";
  return f;
}

// Each paragraph ends with |, so || marks an empty paragraph and paragraph breaks can be checked
// inside one string.
std::string AllText(const RtfDocument& doc) {
  std::string text;
  for (const RtfParagraph& p : doc.paragraphs) {
    for (const RtfRun& run : p.runs) text += run.text;
    text += "|";
  }
  return text;
}

TEST(SheetTemplate, BuiltInTemplatesInBothLanguages) {
  // Language 1 gives English and 0 gives French. The size is the body size in half-points and the
  // title is 8 larger, so 20 gives fs28 and 24 gives fs32.
  std::string english = BuiltInTemplate(1, "Arial", 20);
  EXPECT_EQ(
      english.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}} ", 0),
      0u);
  EXPECT_NE(english.find("\\pard\\b\\f0\\fs28 #TITLE\\par \\b0\\fs20\\par Name of Rom : #ROMNAME\\par Rom available"),
            std::string::npos);
  EXPECT_NE(english.find("CPO:\\par #CPO\\par \\par }"), std::string::npos);
  std::string french = BuiltInTemplate(0, "Arial", 24);
  EXPECT_NE(french.find("\\fs32  #TITLE\\par \\b0\\fs24\\par  Nom de la Rom"), std::string::npos);
  // French accented letters are written as \' code page 1252 escapes, keeping the template ASCII;
  // read back they come out as UTF-8.
  EXPECT_NE(french.find(" \\'c9diteur : #MANUFACTURER"), std::string::npos);
  EXPECT_NE(french.find("\\par Notes personnelles :\\par #MYNOTES\\par \\par  Flyer"), std::string::npos);
  EXPECT_NE(french.find(" \\'c9cran titre :"), std::string::npos);
  // Read as RTF, the French labels carry their accents.
  std::string text = AllText(ReadRtf(french));
  EXPECT_NE(text.find("\xC3\x89"
                      "diteur : #MANUFACTURER"),
            std::string::npos);
  EXPECT_NE(text.find("Contr\xC3\xB4leurs"), std::string::npos);
  // Every placeholder is there, each on its own line where the table has it.
  for (std::string_view placeholder : kPicturePlaceholders) EXPECT_NE(english.find(placeholder), std::string::npos);
}

TEST(SheetTemplate, FillEscapesValuesAndKeepsTheOrder) {
  std::string sheet = FillSheet(BuiltInTemplate(1, "Arial", 20), Fields(), 1);
  RtfDocument doc = ReadRtf(sheet);
  EXPECT_TRUE(doc.dropped.empty());
  std::string text = AllText(doc);
  // The title with its braces, backslash and accents reads back as it was.
  ASSERT_FALSE(doc.paragraphs[0].runs.empty());
  // The title is the last run of the first paragraph, after whatever the template puts before
  // #TITLE, and it keeps the template's bold fs28.
  const RtfRun& title = doc.paragraphs[0].runs.back();
  EXPECT_EQ(title.text, "Pac-Man {1980} \\ \xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(title.format.bold);
  EXPECT_EQ(title.format.halfPoints, 28);
  // gotIt is worded True in language 1. The doubled | is the empty paragraph from the template's
  // own \par.
  EXPECT_NE(text.find("|Name of Rom : pacman|Rom available : True||"), std::string::npos);
  EXPECT_NE(text.find("Driver : pacman.cpp||Driver status : good"), std::string::npos);
  // A history text holding a placeholder shows its value; every line end makes a paragraph.
  EXPECT_NE(text.find("|HISTORY |Line one|Has 1980 in it|- TRIVIA -|last|"), std::string::npos);
  EXPECT_NE(text.find("|MAMEINFO |MAME v0.001|Info|"), std::string::npos);
  EXPECT_NE(text.find("|Notes :|n1|n2|n3||"), std::string::npos);
  // The history heading is bold.
  bool boldHeading = false;
  for (const RtfParagraph& p : doc.paragraphs)
    for (const RtfRun& run : p.runs)
      if (run.text.find("- TRIVIA -") != std::string::npos) boldHeading = run.format.bold;
  EXPECT_TRUE(boldHeading);
}

TEST(SheetTemplate, UserTemplateWithoutOrWithRepeatedPlaceholders) {
  // Every occurrence of a placeholder is replaced, not only the first, and a template without some
  // placeholders is fine.
  std::string sheet = FillSheet("{\\rtf1 #ROMNAME #ROMNAME #TITLE}", Fields(), 1);
  EXPECT_EQ(AllText(ReadRtf(sheet)), "pacman pacman Pac-Man {1980} \\ \xC3\xA9t\xC3\xA9|");
}

// The viewer writes truth values as a system of its language does.
TEST(SheetTemplate, TruthValuesAreWordedInTheViewersLanguage) {
  // Fields() sets gotIt and this adds cheat, while mature and hiscore stay false, giving true,
  // false, true, false. A language other than 0 or 1, such as -1, falls back to English.
  SheetFields fields = Fields();
  fields.cheat = true;
  struct Case {
    int language;
    const char* expected;
  } cases[] = {
      {0, "Vrai Faux Vrai Faux|"},
      {1, "True False True False|"},
      {-1, "True False True False|"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AllText(ReadRtf(FillSheet("{\\rtf1 #GOTIT #MATURE #CHEAT #HIGHSCORE}", fields, c.language))), c.expected)
        << c.language;
}

TEST(SheetTemplate, PicturesFilledOrRemoved) {
  std::array<std::string, kImageKindCount> groups;
  // Only index 1 is set, so both #SNAP placeholders get the group. #SCRTITLE and #FLYER, whose
  // groups are empty, are removed while the spaces around them stay.
  groups[1] = "{\\pict\\pngblip 00}";
  EXPECT_EQ(FillPictures("a#SCRTITLE b#SNAP c#SNAP d#FLYER", groups),
            "a b{\\pict\\pngblip 00} c{\\pict\\pngblip 00} d");
}

TEST(SheetTemplate, DefaultTemplateKeepsTheUsersBackup) {
  zentrova::testing::TempDir dir;
  dir.Write("Zvette.rtf", "{\\rtf1 my own #TITLE}");
  dir.Write("Zvette.bak", "an older backup");
  // An empty return means success. The user's template moves to Zvette.bak, replacing the older
  // backup.
  ASSERT_EQ(WriteDefaultTemplate(dir.path(), 1), "");
  EXPECT_EQ(dir.Read("Zvette.bak"), "{\\rtf1 my own #TITLE}");
  EXPECT_EQ(dir.Read("Zvette.rtf"), BuiltInTemplate(1, "Arial", 20));
  // A second call finds its own template and keeps the user's backup.
  ASSERT_EQ(WriteDefaultTemplate(dir.path(), 1), "");
  EXPECT_EQ(dir.Read("Zvette.bak"), "{\\rtf1 my own #TITLE}");
  // The user's template wins unless asked for the built-in one.
  dir.Write("Zvette.rtf", "{\\rtf1 mine}");
  // False keeps the user's file; true returns the built-in template for the given language and
  // size whatever the file holds.
  EXPECT_EQ(SheetTemplate(dir.path(), false, 1, "Arial", 20), "{\\rtf1 mine}");
  EXPECT_EQ(SheetTemplate(dir.path(), true, 0, "Arial", 24), BuiltInTemplate(0, "Arial", 24));
}

TEST(SheetTemplate, SavedSheetNameComesFromACheckedRomName) {
  zentrova::testing::TempDir dir;
  // The sheet is written as ZVT_ followed by the rom name, and a non-empty return is an error
  // message.
  EXPECT_EQ(SaveSheet(dir.path(), "pacman", "{\\rtf1 x}"), "");
  EXPECT_EQ(dir.Read("ZVT_pacman.rtf"), "{\\rtf1 x}");
  // Names with a slash, an empty name, . and .. are refused, so no sheet is written outside the
  // folder.
  for (const char* bad : {"../pacman", "a/b", "", "..", "."}) EXPECT_NE(SaveSheet(dir.path(), bad, "x"), "") << bad;
}

}  // namespace
}  // namespace zentrova::viewer
