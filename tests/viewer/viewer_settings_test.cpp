/*
 * Tests how the viewer reads and writes its settings. ReadViewerInf fills ViewerPaths from the
 * viewer's own file, and ReadMainInf fills them from the main program's file. ReadDisplaySettings
 * fills DisplaySettings and ViewerFlags, and ComposeViewerInf writes everything back out. Colour
 * words go through ColorFromName and ColorToName. Several tests write with ComposeViewerInf and
 * read the result back, so key names, CRLF line ends and the half-point size must stay matched on
 * both sides.
 */
#include "viewer/viewer_settings.h"

#include <gtest/gtest.h>

#include "support/french_locale.h"

namespace zentrova::viewer {
namespace {

TEST(ViewerSettings, ZvetteInfPathKeysLanguageAndSavePath) {
  struct Case {
    std::string text;
    // A pointer to a member picks which path each case checks, so one loop covers every field.
    std::string ViewerPaths::*member;
    std::string expected;
  };
  // Keys match regardless of case. A folder gets its default file name (Index, history.dat or
  // mameinfo.dat) added, and backslashes become slashes. The mameinfo case shows that spaces
  // before '=' still match, the value keeps its leading space and ends at the next '='.
  const Case cases[] = {
      {"IndexPath=/data/\r\n", &ViewerPaths::index, "/data/Index"},
      {"indexpath=/data/MyIndex\r\n", &ViewerPaths::index, "/data/MyIndex"},
      {"HistoryPath=C:\\mame\\dats\\\r\n", &ViewerPaths::history, "C:/mame/dats/history.dat"},
      {"MameinfoPath=/dats/\r\n", &ViewerPaths::mameinfo, "/dats/mameinfo.dat"},
      {"MameinfoPath = /dats/mi.dat=ignored\r\n", &ViewerPaths::mameinfo, " /dats/mi.dat"},
      {"SavePath=/sheets\r\n", &ViewerPaths::savePath, "/sheets/"},
      {"SavePath=\r\n", &ViewerPaths::savePath, ""},
      // A longer key is another key.
      {"IndexPathX=/other\r\n", &ViewerPaths::index, "/default/Index"},
      // LF and CR alone end lines too.
      {"Font=x\nIndexPath=/lf/\n", &ViewerPaths::index, "/lf/Index"},
      {"Font=x\rIndexPath=/cr/\r", &ViewerPaths::index, "/cr/Index"},
  };
  for (const Case& c : cases) {
    ViewerPaths paths;
    // A preset index shows that an unmatched key leaves the earlier value alone.
    paths.index = "/default/Index";
    ReadViewerInf(c.text, paths);
    EXPECT_EQ(paths.*c.member, c.expected) << c.text;
  }
}

TEST(ViewerSettings, ImageFoldersGetASeparatorAndEmptyStaysEmpty) {
  ViewerPaths paths;
  // Folders are indexed titles, snap, marquees, cabinets, control panel and flyers. A missing
  // separator is added, and an empty or unset folder stays empty.
  ReadViewerInf("TitlesPath=/art/titles\r\nSnapPath=/art/snap/\r\nMarqueesPath=\r\nCPANELPATH=c:\\cp\r\n", paths);
  EXPECT_EQ(paths.imageFolders[0], "/art/titles/");
  EXPECT_EQ(paths.imageFolders[1], "/art/snap/");
  EXPECT_EQ(paths.imageFolders[2], "");
  EXPECT_EQ(paths.imageFolders[3], "");
  EXPECT_EQ(paths.imageFolders[4], "c:/cp/");
}

TEST(ViewerSettings, LanguageByNumberOrWord) {
  // English reads as 1 and French as 0. A leading space is allowed, and a number too large for an
  // int leaves the value unset at -1.
  const std::pair<std::string, int> cases[] = {{"Language=0", 0},       {"Language=1", 1},       {"Language=2", 2},
                                               {"Language=English", 1}, {"Language=ENGLISH", 1}, {"Language=French", 0},
                                               {"Language= 1", 1},      {"language=0", 0},
                                               // too large for a number: unset, not a wrapped value
                                               {"Language=99999999999", -1}, {"Language=-99999999999", -1}};
  for (const auto& [text, expected] : cases) {
    ViewerPaths paths;
    ReadViewerInf(text, paths);
    EXPECT_EQ(paths.language, expected) << text;
  }
}

TEST(ViewerSettings, DisplayKeysAndFlagLines) {
  DisplaySettings display;
  ViewerFlags flags;
  // Passing true means Width and Height are read. Among the flag lines, unknown ones are ignored.
  ReadDisplaySettings(
      "Width=800\r\nHeight=600\r\n  Size =  12 \r\nFont=DejaVu Sans\r\nColor=white\r\nBackColor= Blue \r\n"
      "center\r\nNOSNAP\r\nOnTop\r\nNoSuchFlag\r\nDefaultRtf\r\n",
      true, display, flags);
  EXPECT_EQ(display.width, 800);
  EXPECT_EQ(display.height, 600);
  // 12 points read as 24 half-points.
  EXPECT_EQ(display.sizeHalfPoints, 24);
  EXPECT_EQ(display.font, "DejaVu Sans");
  EXPECT_EQ(display.color, kWhite);
  // Colours hold red in the low byte, so Blue is 0xFF0000.
  EXPECT_EQ(display.backColor, 0xFF0000);
  EXPECT_TRUE(flags.center);
  EXPECT_TRUE(flags.noSnap);
  EXPECT_TRUE(flags.onTop);
  EXPECT_FALSE(flags.defaultRtf);  // the command line's only
  EXPECT_FALSE(flags.noImage);
}

TEST(ViewerSettings, SizeInHalfPointsAndSizeIgnoredInUsageMode) {
  const std::pair<std::string, int> sizes[] = {
      {"Size=12", 24}, {"Size=10.5", 21}, {"Size=10.3", 21}, {"Size=abc", 0}, {"Size= 9", 18}};
  for (const auto& [text, expected] : sizes) {
    DisplaySettings display;
    ViewerFlags flags;
    ReadDisplaySettings(text, true, display, flags);
    EXPECT_EQ(display.sizeHalfPoints, expected) << text;
  }
  DisplaySettings display;
  ViewerFlags flags;
  // With false, Width and Height are not read and stay -1.
  ReadDisplaySettings("Width=300\r\nHeight=200\r\n", false, display, flags);
  EXPECT_EQ(display.width, -1);
  EXPECT_EQ(display.height, -1);
}

// The viewer runs under the desktop's locale; a French one must not cut a size at its point.
TEST(ViewerSettings, SizesReadAndWriteTheSameUnderAFrenchLocale) {
  testing::FrenchLocale french;
  // The check that the French locale is actually in force comes first; otherwise the cases would
  // prove nothing.
  ASSERT_TRUE(french.InForce()) << testing::FrenchLocale::kMissing;
  // 8.75 points make 17.5 half-points, which round to 18.
  const std::pair<std::string, int> sizes[] = {{"Size=7.5", 15}, {"Size=10.3", 21}, {"Size = 8.75", 18}};
  for (const auto& [text, expected] : sizes) {
    DisplaySettings display;
    ViewerFlags flags;
    ReadDisplaySettings(text, true, display, flags);
    EXPECT_EQ(display.sizeHalfPoints, expected) << text;
  }
  for (int halfPoints : {21, 15, 24}) {
    DisplaySettings display;
    display.sizeHalfPoints = halfPoints;
    // Each size is written and read back under the same locale and must return unchanged.
    std::string text = ComposeViewerInf(ViewerPaths{}, display, 1280, 800);
    DisplaySettings back;
    ViewerFlags flags;
    ReadDisplaySettings(text, true, back, flags);
    EXPECT_EQ(back.sizeHalfPoints, halfPoints) << text;
  }
}

TEST(ViewerSettings, ColourNamesBothWays) {
  // An unknown name such as orange gives 0 (black), and spaces around a name are trimmed.
  const std::pair<std::string, int32_t> names[] = {
      {"WHITE", 0xFFFFFF}, {"black", 0},          {"Red", 0xFF},      {"GREEN", 0xFF00}, {"blue", 0xFF0000},
      {"Cyan", 0xFFFF00},  {"magenta", 0xFF00FF}, {"yellow", 0xFFFF}, {"orange", 0},     {"  green ", 0xFF00}};
  for (const auto& [name, value] : names) EXPECT_EQ(ColorFromName(name), value) << name;
  EXPECT_EQ(ColorToName(0xFF00), "Green");
  EXPECT_EQ(ColorToName(0xFF0000), "Blue");
  // A colour with no name in the table gives an empty name.
  EXPECT_EQ(ColorToName(0x123456), "");
}

TEST(ViewerSettings, MainInfKeysWholeNineLinesAndNoMinusOne) {
  ViewerPaths paths = DefaultViewerPaths("/prog");
  EXPECT_EQ(paths.index, "/prog/DataFiles/Index");
  // Only the first nine recognised lines are read. TitlesPathOld is another key and does not
  // count. SnapPath=-1 leaves the folder empty. DataFile2 sets history, and the empty DataFile3
  // keeps the default mameinfo. The second Language line would be the tenth.
  ReadMainInf(
      "TitlesPathOld=/wrong/\r\n"
      "TitlesPath=/art/titles\r\n"
      "SnapPath=-1\r\n"
      "DataFile2=C:\\dats\\history.dat\r\n"
      "DataFile3=\r\n"
      "Language=0\r\n"
      "MarqueesPath=/m/\r\n"
      "CabinetsPath=/c/\r\n"
      "CpanelPath=/cp/\r\n"
      "FlyersPath=/f/\r\n"
      "Language=1\r\n"  // the tenth recognised line is not read
      "TitlesPath=/late/\r\n",
      paths);
  EXPECT_EQ(paths.imageFolders[0], "/art/titles/");
  EXPECT_EQ(paths.imageFolders[1], "");
  EXPECT_EQ(paths.history, "C:/dats/history.dat");
  EXPECT_EQ(paths.mameinfo, "/prog/DataFiles/mameinfo.dat");
  EXPECT_EQ(paths.imageFolders[5], "/f/");
  EXPECT_EQ(paths.language, 0);
}

TEST(ViewerSettings, WrittenFileReadsBackToTheSameSettings) {
  ViewerPaths paths;
  paths.index = "/p/DataFiles/Index";
  paths.history = "/p/h.dat";
  paths.mameinfo = "/p/m.dat";
  // Six folders, with the unset ones empty, must read back exactly.
  paths.imageFolders = {"/a/titles/", "", "/a/marquees/", "", "", "/a/flyers/"};
  paths.savePath = "/sheets/";
  paths.language = 0;
  DisplaySettings display;
  display.font = "Liberation Sans";
  display.sizeHalfPoints = 21;
  display.color = kWhite;
  std::string text = ComposeViewerInf(paths, display, 1920, 1080);
  EXPECT_NE(text.find("Size=10.5\r\n"), std::string::npos);
  EXPECT_NE(text.find("Width=1920\r\nHeight=1080\r\n"), std::string::npos);
  EXPECT_NE(text.find("Color=White\r\nBackColor=Black\r\n"), std::string::npos);
  // No setting is written as -1.
  EXPECT_EQ(text.find("-1"), std::string::npos);
  ViewerPaths back;
  ReadViewerInf(text, back);
  EXPECT_EQ(back.index, paths.index);
  EXPECT_EQ(back.history, paths.history);
  EXPECT_EQ(back.mameinfo, paths.mameinfo);
  EXPECT_EQ(back.imageFolders, paths.imageFolders);
  EXPECT_EQ(back.savePath, paths.savePath);
  EXPECT_EQ(back.language, 0);
  DisplaySettings shown;
  ViewerFlags flags;
  ReadDisplaySettings(text, true, shown, flags);
  EXPECT_EQ(shown.font, display.font);
  EXPECT_EQ(shown.sizeHalfPoints, 21);
  EXPECT_EQ(shown.color, kWhite);
  EXPECT_EQ(shown.backColor, kBlack);
  // No SavePath line when none is set.
  paths.savePath.clear();
  // An empty save path writes no SavePath line.
  EXPECT_EQ(ComposeViewerInf(paths, display, 1, 1).find("SavePath"), std::string::npos);
}

}  // namespace
}  // namespace zentrova::viewer
