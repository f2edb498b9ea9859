/*
 * Checks the text that BuildGamePage makes when it fills a page template for one rom, using a
 * fixture whose context, settings, language texts and unzip service the tests change before
 * building. A table of cases covers placeholders, the flags for site links, navigation, rom-name
 * prefix and online pictures, and the tables, notes and picture blocks a page may hold. Later
 * tests cover the helpers the pages rely on: file-name mapping, file URLs, HTML escaping, the
 * group page namer, numbered names and template charset rewriting. Files and settings written into
 * the fixture persist within a test, so the order of writes and builds matters.
 */
#include "export/game_page.h"

#include <gtest/gtest.h>

#include "export/html_text.h"
#include "export_fixture.h"
#include "settings/image_kinds.h"
#include "zip/crafted_zip.h"

namespace zentrova {
namespace {

using testing::ExportFixture;

// One row of the table test: the rom looked up, the template filled, the flags passed through and
// the full text the page must equal; name is only printed when the row fails.
struct PageCase {
  const char* name;
  std::string rom;
  std::string pageTemplate;
  GamePageFlags flags;
  std::string expected;  // the whole page
};

class GamePageTest : public ::testing::Test {
 protected:
  // Always passes 0 as the third argument and keeps only the text of the result; flags default to
  // none, so links, navigation and online pictures stay off unless a case asks for them.
  std::string Page(std::string_view rom, std::string_view text, GamePageFlags flags = {}) {
    return BuildGamePage(rom, text, 0, flags, x.context).text;
  }
  // Every Page call reads this fixture's context, so a change to it (online addresses, texts,
  // settings) holds for every later call in the same test.
  ExportFixture x;
};

// Flags for a page built as part of a site: links between pages are on, and the
// #PREVIOUS/#HOME/#NEXT navigation is left in the text.
GamePageFlags Site() {
  GamePageFlags flags;
  flags.SiteLinks = true;
  flags.KeepNavigation = true;
  return flags;
}
// Flags that put the rom name, padded or cut to a fixed width, ahead of the value; in the cases
// below, longrangeshot becomes longrangesho and brawl gets seven blanks, a width of 12.
GamePageFlags Prefix() {
  GamePageFlags flags;
  flags.RomNamePrefix = true;
  return flags;
}
// Flags that make picture placeholders use the context's online addresses instead of local files.
GamePageFlags Online() {
  GamePageFlags flags;
  flags.ImagesOnline = true;
  return flags;
}

TEST_F(GamePageTest, PlaceholdersFlagsAndBlocks) {
  // Slot 2 is an address whose placeholders are filled and percent-escaped, so Brawl Masters
  // becomes Brawl%20Masters; slot 1 is not a web address, and the #SCRTITLE case expects the empty
  // picture box from it.
  x.context.onlineImageUrls[2] = "http://img.example/snap/#ROMNAME#.png?t=#GAMENAME#";
  x.context.onlineImageUrls[1] = "javascript:alert(1)";
  // Worked examples: #DRIVERSTATUS is matched before #DRIVER and #FLIPSCREEN before #SCREEN, so
  // the longer name wins; #DIPSWITCH is filled only after a blank and takes that blank, so "a
  // #DIPSWITCH" with no switches gives "aN/A"; a rom missing from the data reads as Dummy.
  const PageCase cases[] = {
      {"title and rom", "galforce", "#TITLE/#ROMNAME", {}, "Galactic Force (World)/galforce"},
      {"lower case is no placeholder", "galforce", "#title #Title", {}, "#title #Title"},
      {"longer placeholder first",
       "galforce",
       "#DRIVERSTATUS|#DRIVER|#FLIPSCREEN|#SCREEN",
       {},
       "imperfect|galforce.cpp||raster"},
      {"booleans", "galforce", "#GOTIT #MATURE #HIGHSCORE #CHEAT #COMMAND", {}, "True False True True False"},
      {"dip switch at the start is not replaced", "brawl", "#DIPSWITCH", {}, "#DIPSWITCH"},
      {"dip switch after a line break is not replaced", "brawl", "a\r\n#DIPSWITCH", {}, "a\r\n#DIPSWITCH"},
      {"dip switch after a blank takes the blank", "brawl", "a #DIPSWITCH", {}, "aN/A"},
      {"empty tables", "brawl", "#BIOSSET|#DISKS|#CHIPS", {}, "N/A|N/A|N/A"},
      {"navigation removed outside a site",
       "galforce",
       "[#PREVIOUS - #HOME - #NEXT][#PREVIOUS - #NEXT][#HOME]",
       {},
       "[][][]"},
      {"navigation kept for the site", "galforce", "#PREVIOUS - #HOME - #NEXT", Site(), "#PREVIOUS - #HOME - #NEXT"},
      {"parent without site links",
       "galforce",
       "#CLONES",
       {},
       "<br>Clones list : galforcej, galforceu<br><b>This is the original Rom.</b>"},
      {"clone with site links", "galforcej", "#CLONES", Site(),
       "<br>This is a clone of : <a href=\"galforce.htm\">galforce</a>"},
      {"parent without clones", "brawl", "#CLONES", {}, "<br><br><b>This is the original Rom.</b>"},
      {"group value as link", "astrofgt", "#MANUFACTURER", Site(),
       "<a href=\"../manufacturers/Ferrand%20%26%20Sons.htm\">Ferrand &amp; Sons</a>"},
      {"values are escaped", "astrofgt", "<title>#MANUFACTURER</title>", {}, "<title>Ferrand &amp; Sons</title>"},
      {"refresh", "galforce", "#REFRESH", {}, "60.606061Hz"},
      {"refresh without a list block", "brawl", "#REFRESH", {}, "Hz"},
      {"prefix of a long rom name", "longrangeshot", "#YEAR", Prefix(), "longrangesho1992"},
      {"prefix of a short rom name", "brawl", "#YEAR", Prefix(), "brawl       1992"},
      {"a missing game is Dummy", "nosuchgame", "#TITLE #ROMNAME #ROMFILES", {}, "Dummy Dummy N/A"},
      {"version texts", "brawl", "#VERMAME - #VERZROVA", {}, "M.A.M.E. v0.251 (fixture) - Zentrova v2.20"},
      {"history block",
       "galforce",
       "#HISTORY",
       {},
       "<b>HISTORY.DAT</b><br><br>Galactic Force (c) 1984 Arcadia Systems.<br><br>A vertical shooter with a "
       "laser.<br>"},
      {"the parent's mameinfo stands in",
       "galforcej",
       "#MAMEINFO",
       {},
       "<b>MAMEINFO.DAT</b><br>MAME v0.251<br>Galactic Force runs at full speed."},
      {"online picture with its credit", "brawl", "#SNAP", Online(),
       "<img border=\"0\" src=\"http://img.example/snap/brawl.png?t=Brawl%20Masters\"><br><font size=\"1\">"
       "<a href=\"http://img.example\">from img.example</a></font>"},
      {"an online address that is no web address", "brawl", "#SCRTITLE", Online(), NoImageBox()},
      {"no picture offline", "brawl", "#CPO", {}, NoImageBox()},
  };
  // Each row is checked separately and tagged with its name, so one failing row does not hide the
  // others.
  for (const PageCase& c : cases) {
    EXPECT_EQ(Page(c.rom, c.pageTemplate, c.flags), c.expected) << c.name;
  }
}

// A page writes truth values as a system of the interface's language does.
TEST_F(GamePageTest, TruthValuesAreWordedInTheInterfaceLanguage) {
  // The truth words come from the loaded language texts, not from the template, which is the same
  // for both languages.
  struct Case {
    UiLanguage language;
    const char* expected;
  } cases[] = {
      {UiLanguage::French, "Vrai Faux Vrai Vrai Faux"},
      {UiLanguage::English, "True False True True False"},
  };
  for (const Case& c : cases) {
    // The order matters: the language is set first, then LoadLanguage reads that language's texts
    // from the fixture folder, and only then is the page built.
    x.texts.language = c.language;
    x.texts.LoadLanguage(x.f.dir.path(), x.settings, nullptr);
    EXPECT_EQ(Page("galforce", "#GOTIT #MATURE #HIGHSCORE #CHEAT #COMMAND"), c.expected);
  }
}

// Text taken from notes.txt is not scanned for placeholders or escaped, so the note's #YEAR and
// its markup stay literal while the template's own #YEAR becomes 1992.
TEST_F(GamePageTest, InsertedTextIsNotReadForPlaceholders) {
  // A note that names a placeholder stays as the user wrote it.
  x.f.dir.Write("notes.txt", "[brawl] Brawl\r\nbest #YEAR ever <i>really</i>\r\n");
  // The notes file opens with a "[rom] Title" header line; only the lines under that header appear
  // in the page.
  EXPECT_EQ(Page("brawl", "#MYNOTES/#YEAR"), "best #YEAR ever <i>really</i>/1992");
}

TEST_F(GamePageTest, EveryLineEndOfTheNotesBreaksTheLine) {
  struct Case {
    const char* name;
    std::string notes;
  } cases[] = {
      {"CR LF", "[brawl] Brawl\r\none\r\ntwo\r\n\r\nthree\r\n"},
      {"LF", "[brawl] Brawl\none\ntwo\n\nthree\n"},
      {"CR", "[brawl] Brawl\rone\rtwo\r\rthree\r"},
  };
  // All three line-end styles must give the same text: each line end becomes <br>, a blank line
  // gives two in a row, and the final line end adds none.
  for (const Case& c : cases) {
    x.f.dir.Write("notes.txt", c.notes);
    EXPECT_EQ(Page("brawl", "#MYNOTES"), "one<br>two<br><br>three") << c.name;
  }
}

// Tables are checked by fragments rather than whole text: the rom file table carries id
// AutoNumber3, lists a nodump entry and ends with </table>.
TEST_F(GamePageTest, TablesOfAGame) {
  std::string roms = Page("galforce", "#ROMFILES");
  EXPECT_NE(roms.find("id=\"AutoNumber3\""), std::string::npos);
  EXPECT_NE(roms.find("<td><font size=\"1\">gf1.bin</font></td><td><font size=\"1\">8192</font></td>"),
            std::string::npos);
  EXPECT_NE(roms.find("nodump"), std::string::npos);
  EXPECT_TRUE(roms.ends_with("</table>"));
  std::string chips = Page("galforce", "#CHIPS");
  EXPECT_NE(chips.find("<td><font size=\"2\">cpu</font></td><td><font size=\"2\">Zilog Z80</font></td>"
                       "<td><font size=\"2\">3072000</font></td>"),
            std::string::npos);
  std::string dips = Page("galforce", "x #DIPSWITCH");
  // With a switch table present, the blank before #DIPSWITCH is still taken, so the text runs
  // straight from x into <table.
  EXPECT_TRUE(dips.starts_with("x<table")) << dips;
  EXPECT_NE(dips.find("Lives"), std::string::npos);
}

TEST_F(GamePageTest, LocalPicturesOutsideASite) {
  x.f.dir.Write("art/snap/galforce.png", "png");
  x.f.dir.Write("art/snap dir/brawl.png", "png");
  // The snap folder setting is rewritten later in this test; each Page call reads whatever the
  // setting holds at that moment.
  ASSERT_TRUE(x.settings.WriteSetting(kImageKinds[kSnapKind].folderKey, (x.f.dir / "art/snap").string()));
  // A clone without its own picture shows its parent's.
  EXPECT_EQ(Page("galforcej", "#SNAP"),
            "<img border=\"0\" src=\"" + PathToFileUrl((x.f.dir / "art/snap/galforce.png").string()) + "\">");
  ASSERT_TRUE(x.settings.WriteSetting(kImageKinds[kSnapKind].folderKey, (x.f.dir / "art/snap dir").string()));
  // A folder name containing a blank shows up percent-escaped in the file URL.
  EXPECT_NE(Page("brawl", "#SNAP").find("snap%20dir/brawl.png"), std::string::npos);
}

// Each case writes a fresh Snap.zip holding brawl.png in zip64 form; the second case declares 1
// GiB for three bytes of data.
TEST_F(GamePageTest, PicturesOutOfAPackOfTheKind) {
  ASSERT_TRUE(x.settings.WriteSetting(kImageKinds[kSnapKind].folderKey, (x.f.dir / "art/snap").string()));
  struct Case {
    const char* name;
    std::optional<uint64_t> declared;
    bool shown;
  } cases[] = {
      {"a picture of the pack", std::nullopt, true},
      {"a picture claiming more than a picture can be", uint64_t{1} << 30, false},
  };
  for (const Case& c : cases) {
    // temp is emptied first so the extraction check below sees only this case's output.
    std::filesystem::remove_all(x.f.dir / "temp");
    std::filesystem::create_directories(x.f.dir / "temp");
    testing::CraftedZip pack;
    pack.entries.push_back({.name = "brawl.png", .data = "png", .zip64 = true, .declaredSize = c.declared});
    pack.zip64End = true;
    x.f.dir.Write("art/snap/Snap.zip", pack.Build());
    std::string picture = Page("brawl", "#SNAP");
    EXPECT_EQ(picture != NoImageBox(), c.shown) << c.name << ": " << picture;
    bool extracted = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(x.f.dir / "temp"))
      extracted = extracted || entry.path().filename() == "brawl.png";
    EXPECT_EQ(extracted, c.shown) << c.name;
    // The unzip service's output limit must be back at its default after every page build,
    // whichever case ran.
    EXPECT_EQ(x.unzip.OutputLimit, zip::kDefaultOutputLimit) << c.name;
    // Refused for its claim, before a byte is written.
    EXPECT_EQ(x.unzip.ReaderErrors.find("limite de 256 Mo") != std::string::npos, !c.shown) << x.unzip.ReaderErrors;
  }
}

TEST(HtmlText, SafeNamesAddressesAndEscaping) {
  EXPECT_EQ(SafeFileName("A/B: x*"), "A!B_ x#");
  EXPECT_EQ(SafeFileName("a\\b?c\"d<e>f|g"), "a!b&c'd(e)f!g");
  struct UrlCase {
    std::string path, url;
  } urls[] = {
      {"C:\\A\\b.png", "file:///C:/A/b.png"},
      {"\\\\server\\share\\b.png", "file://///server/share/b.png"},
      {"/home/a b/#1%?.png", "file:///home/a%20b/%231%25%3F.png"},
      {"http://site/x\\y.png", "http://site/x/y.png"},
  };
  for (const UrlCase& c : urls) EXPECT_EQ(PathToFileUrl(c.path), c.url) << c.path;
  EXPECT_EQ(HrefSegment(SafeFileName("Shooter * Special") + ".htm"), "Shooter%20%23%20Special.htm");
  EXPECT_EQ(EscapeHtml("a & <b> \"c\""), "a &amp; &lt;b&gt; &quot;c&quot;");
  struct HistoryCase {
    std::string in, out;
  } histories[] = {
      {"x <a href=\"https://h.example/p?a=1&b=2\">See</a> y",
       "x <a href=\"https://h.example/p?a=1&amp;b=2\">See</a> y"},
      {"<a href=\"javascript:x\">bad</a>", "&lt;a href=&quot;javascript:x&quot;&gt;bad&lt;/a&gt;"},
      {"<a href=\"https://h\" onclick=\"x\">bad</a>",
       "&lt;a href=&quot;https://h&quot; onclick=&quot;x&quot;&gt;bad&lt;/a&gt;"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"1 < 2 & 3", "1 &lt; 2 &amp; 3"},
  };
  // Only a plain link with a web address and no other attribute survives, its & turned into &amp;;
  // any other tag is escaped whole.
  for (const HistoryCase& c : histories) EXPECT_EQ(EscapeHistoryText(c.in), c.out) << c.in;
  // An empty value gets the page 0.htm, and a long value is cut so that the page name is 255
  // bytes.
  EXPECT_EQ(GroupPageName(""), "0.htm");
  EXPECT_EQ(GroupPageName(std::string(300, 'x')).size(), 255u);
}

// The namer remembers each value it has named: the same value gets the same page again, while a
// different value with the same mapped name, even one equal only when case is ignored, gets ~2, ~3
// and so on in order of asking.
TEST(GroupPageNames, EqualSafeNamesGetTheirOwnPages) {
  SitePageNamer namer;
  EXPECT_EQ(namer.NameOf("A/B"), "A!B.htm");
  EXPECT_EQ(namer.NameOf("A!B"), "A!B~2.htm");
  EXPECT_EQ(namer.NameOf("a!b"), "a!b~3.htm");  // the same file where case is ignored
  EXPECT_EQ(namer.NameOf("A/B"), "A!B.htm");
  EXPECT_EQ(namer.NameOf(""), "0.htm");
  EXPECT_EQ(namer.NameOf("0"), "0~2.htm");

  // Values that differ only past the 251st byte: the number is put in before
  // ".htm" and the name still fits in 255 bytes, cut between characters.
  const std::string common = std::string(249, 'x') + "\xC3\xA9";  // 251 bytes, "é" last
  std::vector<std::string> names;
  for (const char* tail : {"aaaa", "bbbb", "cccc"}) names.push_back(namer.NameOf(common + tail));
  EXPECT_EQ(names[0], common + ".htm");
  EXPECT_EQ(names[1], std::string(249, 'x') + "~2.htm");
  EXPECT_EQ(names[2], std::string(249, 'x') + "~3.htm");
  for (const std::string& name : names) EXPECT_LE(name.size(), 255u);
  // A number of 1 adds no suffix; any other number goes before the extension after a ~.
  EXPECT_EQ(NumberedFileName("pacman", 1, ".png"), "pacman.png");
  EXPECT_EQ(NumberedFileName("pacman", 12, ".png"), "pacman~12.png");
}

// Any declared charset becomes utf-8 with the tag's case kept, and the body is converted too: the
// lone byte \xe9 becomes the two bytes \xc3\xa9.
TEST(PageTemplate, MetaCharsetBecomesUtf8) {
  EXPECT_EQ(PrepareTemplate("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
  EXPECT_EQ(PrepareTemplate("<META CHARSET=\"iso-8859-1\">\xe9"), "<META CHARSET=\"utf-8\">\xc3\xa9");
  // Trailing zeros and then a trailing point are dropped: 57.500000 gives 57.5 and 60.000000 gives
  // 60.
  EXPECT_EQ(RefreshText("57.500000"), "57.5");
  EXPECT_EQ(RefreshText("60.000000"), "60");
  EXPECT_EQ(RefreshText("60"), "60");
}

}  // namespace
}  // namespace zentrova
