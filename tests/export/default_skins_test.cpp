// The two default skins as they stand in the source tree, before the build packs
// them: the files each holds, the placeholders each page needs for its use, the
// text shape and the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/details/game_details_reader.h"
#include "export/game_page.h"
#include "list_built_index.h"
#include "page_checks.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::CountOf;
using testing::kGamePlaceholders;
using testing::Placeholders;
using testing::With;
using testing::Without;

// Root of the skins in the source tree, given by the build as the ZENTROVA_SKINS definition.
const fs::path kSkins = ZENTROVA_SKINS;

// Reads in binary so CRLF pairs stay intact for the line-ending check. A file that cannot be
// opened yields an empty string, which ForEachPage treats as fatal.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// files is the exact set the folder must hold, no more and no fewer.
struct Skin {
  const char* folder;
  const char* language;
  std::set<std::string> files;
};

// Only the French skin ships the three pictures; the English skin holds the five pages alone.
const std::vector<Skin> kDefaultSkins = {
    {"Default_FR",
     "fr",
     {"index.htm", "list.htm", "listroms.htm", "rom.htm", "search.htm", "index.gif", "rom.gif", "search.gif"}},
    {"Default_EN", "en", {"index.htm", "list.htm", "listroms.htm", "rom.htm", "search.htm"}},
};

// Links to the group pages of a generated site. rom.htm may hold them, but the search sheet must
// hold none.
const std::set<std::string> kSiteGroupLinks = {"#LISTCATEGORY", "#LISTGENRE", "#LISTMANUFACTURER", "#LISTVERADDED",
                                               "#LISTYEAR"};

// What each page must hold, and all it may hold: a placeholder outside its use
// would stay in the page as text, or be cut by a shorter one ("#LIST").
const std::map<std::string, std::set<std::string>> kPagePlaceholders = {
    {"index.htm", With(kSiteGroupLinks, {"#LISTROMS", "#HELP", "#VERMAME", "#VERZROVA"})},
    {"list.htm", {"#TITLE", "#LIST", "#HOME", "#VERMAME", "#VERZROVA"}},
    {"listroms.htm", {"#COMPLETELIST", "#HOME", "#VERMAME", "#VERZROVA"}},
    {"rom.htm", With(kGamePlaceholders, {"#PREVIOUS", "#HOME", "#NEXT"})},
    // The search sheet lies outside any site: no navigation, no links to group pages.
    {"search.htm", Without(kGamePlaceholders, kSiteGroupLinks)},
};

// Lists names directly inside the folder without recursing. The throwing form of
// directory_iterator is used, so a missing folder ends the test with an exception.
std::set<std::string> FilesOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Collects, in page order, the text between each attribute=" and the next double quote.
// Single-quoted or bare values are not seen.
std::vector<std::string> AttributeValues(const std::string& page, const std::string& attribute) {
  std::vector<std::string> values;
  const std::string open = attribute + "=\"";
  for (size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    size_t start = at + open.size();
    values.push_back(page.substr(start, page.find('"', start) - start));
  }
  return values;
}

class DefaultSkins : public ::testing::Test {
 protected:
  // Calls `check` with each page of each skin.
  template <class F>
  void ForEachPage(F check) {
    // Pages come from kPagePlaceholders, so every skin must hold all five. An empty or missing
    // page is a fatal failure that returns from ForEachPage, which skips the remaining pages and
    // skins.
    for (const Skin& skin : kDefaultSkins) {
      for (const auto& [file, placeholders] : kPagePlaceholders) {
        SCOPED_TRACE(std::string(skin.folder) + "/" + file);
        std::string page = ReadAll(kSkins / skin.folder / file);
        ASSERT_FALSE(page.empty());
        check(skin, file, page);
      }
    }
  }
};

TEST_F(DefaultSkins, HoldTheirFiles) {
  for (const Skin& skin : kDefaultSkins) {
    SCOPED_TRACE(skin.folder);
    EXPECT_EQ(FilesOf(kSkins / skin.folder), skin.files);
  }
}

TEST_F(DefaultSkins, PagesHoldThePlaceholdersOfTheirUse) {
  ForEachPage([](const Skin&, const std::string& file, const std::string& page) {
    // Set equality: a page missing one of its placeholders fails, and so does a page holding an
    // extra one.
    EXPECT_EQ(Placeholders(page), kPagePlaceholders.at(file));
    // Values go in unescaped; inside a tag a title with a quote would break it.
    EXPECT_TRUE(testing::PlaceholdersInsideTags(page).empty());
  });
}

TEST_F(DefaultSkins, GamePagesMeetTheFillersRules) {
  ForEachPage([](const Skin&, const std::string& file, const std::string& page) {
    // Only the two game pages go through the game page filler.
    if (file != "rom.htm" && file != "search.htm") return;
    // The dip-switch table is found with the blank in front of it.
    EXPECT_EQ(CountOf(page, " #DIPSWITCH"), CountOf(page, "#DIPSWITCH"));
    // Navigation only as the whole group, which the filler removes outside a site.
    size_t groups = CountOf(page, "#PREVIOUS - #HOME - #NEXT");
    // Each of the three names appears only inside the whole group: two groups mean exactly two of
    // each.
    EXPECT_EQ(CountOf(page, "#PREVIOUS"), groups);
    EXPECT_EQ(CountOf(page, "#NEXT"), groups);
    EXPECT_EQ(CountOf(page, "#HOME"), groups);
    if (file == "rom.htm") {
      // rom.htm must offer navigation at least once, while search.htm may have no group.
      EXPECT_GE(groups, 1u);
    }
  });
}

TEST_F(DefaultSkins, CompleteListHasOneListAndTheLetterBar) {
  ForEachPage([](const Skin&, const std::string& file, const std::string& page) {
    if (file != "listroms.htm") return;
    // The list goes in at the first "#COMPLETELIST"; a second would stay as text.
    EXPECT_EQ(CountOf(page, "#COMPLETELIST"), 1u);
    // last starts at 0, so each anchor must come strictly after the one before, in the order 0
    // then A to Z. The last anchor must still come before the list.
    size_t last = 0;
    for (char label : std::string("0ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
      size_t at = page.find(std::string("href=\"#") + label + "\"");
      ASSERT_NE(at, std::string::npos) << label;
      EXPECT_GT(at, last);
      last = at;
    }
    EXPECT_LT(last, page.find("#COMPLETELIST"));
  });
}

TEST_F(DefaultSkins, TextIsUtf8WithCrLfInTheSkinsLanguage) {
  ForEachPage([](const Skin& skin, const std::string&, const std::string& page) {
    EXPECT_TRUE(testing::IsValidUtf8(page));
    EXPECT_TRUE(testing::OnlyCrLfBreaks(page));
    // rfind at position 0 tests that the page starts with this prefix.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find(std::string("<html lang=\"") + skin.language + "\">"), std::string::npos);
    // The size check keeps the nine-byte tail read in range.
    ASSERT_GE(page.size(), 9u);
    EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
  });
}

TEST_F(DefaultSkins, PagesAreWrittenInTheSkinsLanguage) {
  struct Words {
    const char* file;
    const char* french;
    const char* english;
  };
  // One phrase per page must appear in its own skin and be absent from the other language's copy.
  const std::vector<Words> words = {{"rom.htm", "Éditeur", "Manufacturer"},
                                    {"search.htm", "Rom disponible", "Rom available"},
                                    {"index.htm", "Menu principal", "Main menu"},
                                    {"listroms.htm", "Liste complète", "Complete list"},
                                    {"list.htm", "Catégories", "Categories"}};
  for (const Words& w : words) {
    SCOPED_TRACE(w.file);
    std::string french = ReadAll(kSkins / "Default_FR" / w.file);
    std::string english = ReadAll(kSkins / "Default_EN" / w.file);
    EXPECT_NE(french.find(w.french), std::string::npos);
    EXPECT_EQ(french.find(w.english), std::string::npos);
    EXPECT_NE(english.find(w.english), std::string::npos);
    EXPECT_EQ(english.find(w.french), std::string::npos);
  }
}

TEST_F(DefaultSkins, LinksAndPicturesReachTheirTargetsInTheSite) {
  // Where each page lands in the site, and so what a relative address may name.
  const std::set<std::string> sitePages = {
      "../index.htm",        "../manufacturers/manufacturer.htm", "../years/year.htm",   "../veradded/veradded.htm",
      "../genres/genre.htm", "../categories/category.htm",        "../roms/listroms.htm"};
  // Every page lands one folder below the site root, so each link climbs with ../ to one of the
  // known pages listed in sitePages.
  ForEachPage([&](const Skin& skin, const std::string& file, const std::string& page) {
    for (const std::string& href : AttributeValues(page, "href")) {
      if (href.rfind('#', 0) == 0) continue;  // the letter bar's anchors
      EXPECT_TRUE(sitePages.count(href)) << href;
    }
    // A picture goes with its page only when its name begins like the page's:
    // those are the companions copied beside the generated pages.
    const std::string base = file.substr(0, file.size() - 4);
    // Strips ".htm" from the file name, so rom.htm may show rom.gif and index.htm may show
    // index.gif. Each source must also be one of the skin's own files.
    for (const std::string& src : AttributeValues(page, "src")) {
      EXPECT_TRUE(skin.files.count(src)) << src;
      EXPECT_EQ(src.rfind(base, 0), 0u) << src;
    }
  });
}

// The control rows of a game's page: "#PLAYERSBUTTONS" is the list's player
// count, so a four-player game with two buttons reads 4 players, 2 buttons.
TEST_F(DefaultSkins, GamePagesCaptionThePlayerCountOfTheList) {
  // A one-game list: the input element gives 4 players, while its single control has 2 buttons, so
  // the two counts cannot be confused.
  testing::TempDir dir;
  GameDatabase db;
  ASSERT_TRUE(testing::BuildIndexFromList(
      dir,
      "<?xml version=\"1.0\"?>\n<mame build=\"0.251\">\n"
      "\t<machine name=\"turtles4\"><description>Turtle Brawl (4 players)</description>"
      "<input players=\"4\" coins=\"4\"><control type=\"joy\" player=\"1\" buttons=\"2\" ways=\"8\"/>"
      "</input></machine>\n</mame>\n",
      db));
  ProgramFolder program(dir.path());
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  GameDetailsReader reader(db, SheetDetailSources(settings, program));
  UiText texts;
  GamePageContext context{db, reader, texts, {}, {}, dir.path(), "Zentrova v2.20"};
  struct Captions {
    const char* folder;
    const char* players;
    const char* buttons;
    const char* wrong;
  } skins[] = {{"Default_EN", "<dt>Players</dt><dd>4</dd>", "<dt>Buttons</dt><dd>2</dd>", "Buttons per player"},
               {"Default_FR", "<dt>Joueurs</dt><dd>4</dd>", "<dt>Boutons</dt><dd>2</dd>", "Boutons par joueur"}};
  for (const Captions& skin : skins) {
    for (const char* file : {"rom.htm", "search.htm"}) {
      SCOPED_TRACE(std::string(skin.folder) + "/" + file);
      // Each skin's rom and search pages are prepared and filled for the game, then checked for
      // the player caption, the button caption and the absence of the per-player wording.
      std::string page =
          BuildGamePage("turtles4", PrepareTemplate(ReadAll(kSkins / skin.folder / file)), 0, {}, context).text;
      EXPECT_NE(page.find(skin.players), std::string::npos);
      EXPECT_NE(page.find(skin.buttons), std::string::npos);
      EXPECT_EQ(page.find(skin.wrong), std::string::npos);
    }
  }
}

// Width and height are the logical screen's, pixels is the total decoded over all images, and
// error holds the first fault; an empty error means the file passed.
struct GifCheck {
  int width = 0;
  int height = 0;
  size_t pixels = 0;
  std::string error;
};

// The pixel indexes of one LZW-coded image; nullopt on a bad code or short data.
std::optional<std::string> DecodeLzw(std::string_view data, int minSize) {
  // GIF's LZW rule: the clear code is 2^minSize and end-of-information is the next code, with
  // codes starting one bit wider. For example, minSize 2 gives codes 4 and 5, read 3 bits wide.
  const size_t clear = size_t{1} << minSize, eoi = clear + 1;
  std::vector<std::string> table;
  // Rebuilds the single-byte roots and two empty slots for the special codes, so the first new
  // string gets code eoi + 1.
  auto reset = [&] {
    table.clear();
    for (size_t i = 0; i < clear; ++i) table.emplace_back(1, static_cast<char>(i));
    table.resize(eoi + 1);
  };
  reset();
  int size = minSize + 1;
  std::string out, prev;
  bool havePrev = false;
  // Codes are read least significant bit first and may cross byte boundaries, as GIF packs them.
  // Running out of bits before end-of-information counts as short data.
  for (size_t bit = 0;;) {
    if (bit + size > data.size() * 8) return std::nullopt;
    size_t code = 0;
    for (int k = 0; k < size; ++k, ++bit)
      code |= static_cast<size_t>((static_cast<unsigned char>(data[bit / 8]) >> (bit % 8)) & 1) << k;
    if (code == clear) {
      reset();
      size = minSize + 1;
      havePrev = false;
      continue;
    }
    if (code == eoi) return out;
    std::string entry;
    // A code one past the table's end is the previous string plus its own first byte. Any larger
    // code, or that case with no previous string, is invalid.
    if (code < table.size())
      entry = table[code];
    else if (code == table.size() && havePrev)
      entry = prev + prev[0];
    else
      return std::nullopt;
    out += entry;
    // The table is capped at 4096 entries. The width grows once the table fills the current width,
    // up to 12 bits: for minSize 2, codes go from 3 to 4 bits when the table reaches 8 entries.
    if (havePrev && table.size() < 4096) {
      table.push_back(prev + entry[0]);
      if (table.size() == (size_t{1} << size) && size < 12) ++size;
    }
    prev = entry;
    havePrev = true;
  }
}

// Walks a GIF87a or GIF89a file: the header and screen descriptor, an optional global colour
// table, then extensions and images up to the trailer. Every image must lie inside the screen and
// decode to exactly width × height indexes, each below the active colour table's size.
GifCheck CheckGif(std::string_view b) {
  GifCheck r;
  auto u8 = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(b[i])); };
  auto u16 = [&](size_t i) { return static_cast<int>(u8(i) | (u8(i + 1) << 8)); };
  auto fail = [&](const char* why) {
    r.error = why;
    return r;
  };
  if (b.size() < 13 || (b.substr(0, 6) != "GIF89a" && b.substr(0, 6) != "GIF87a")) return fail("header");
  r.width = u16(6);
  r.height = u16(8);
  size_t pos = 13;
  size_t colours = 0;
  if (u8(10) & 0x80) {
    // The table holds 2^(n+1) three-byte entries: low bits 7 give 256 colours, which is 768 bytes.
    colours = size_t{1} << ((u8(10) & 7) + 1);
    pos += 3 * colours;
  }
  // Reads length-prefixed sub-blocks until a zero length, appending their data when into is given.
  // It returns false if the data ends first.
  auto subBlocks = [&](std::string* into) {
    while (pos < b.size()) {
      size_t n = u8(pos++);
      if (n == 0) return true;
      if (pos + n > b.size()) return false;
      if (into) into->append(b.substr(pos, n));
      pos += n;
    }
    return false;
  };
  bool image = false;
  while (pos < b.size()) {
    unsigned kind = u8(pos++);
    // The trailer ends the walk; a file with no image fails even when it is otherwise well formed.
    if (kind == 0x3B) return image ? r : fail("no image");
    if (kind == 0x21) {
      // Skips the extension's label byte, then all of its sub-blocks.
      ++pos;
      if (!subBlocks(nullptr)) return fail("extension");
    } else if (kind == 0x2C) {
      // Needs the nine descriptor bytes and at least one byte after them.
      if (pos + 10 > b.size()) return fail("image descriptor");
      int left = u16(pos), top = u16(pos + 2), w = u16(pos + 4), h = u16(pos + 6);
      unsigned flags = u8(pos + 8);
      pos += 9;
      if (left + w > r.width || top + h > r.height) return fail("image outside the screen");
      if (flags & 0x80) {
        // A local table's size replaces colours for the index check.
        colours = size_t{1} << ((flags & 7) + 1);
        pos += 3 * colours;
      }
      if (pos >= b.size()) return fail("image data");
      int minSize = static_cast<int>(u8(pos++));
      std::string data;
      // Minimum code sizes outside 2 to 8 are refused before any decoding.
      if (minSize < 2 || minSize > 8 || !subBlocks(&data)) return fail("image data");
      std::optional<std::string> pixels = DecodeLzw(data, minSize);
      if (!pixels) return fail("lzw");
      if (pixels->size() != static_cast<size_t>(w) * h) return fail("pixel count");
      for (char index : *pixels)
        if (static_cast<unsigned char>(index) >= colours) return fail("colour index");
      r.pixels += pixels->size();
      image = true;
    } else {
      return fail("unknown block");
    }
  }
  return fail("no trailer");
}

TEST_F(DefaultSkins, PicturesAreWholeSmallGifs) {
  for (const Skin& skin : kDefaultSkins) {
    for (const std::string& file : skin.files) {
      if (!file.ends_with(".gif")) continue;
      SCOPED_TRACE(std::string(skin.folder) + "/" + file);
      GifCheck gif = CheckGif(ReadAll(kSkins / skin.folder / file));
      EXPECT_EQ(gif.error, "");
      EXPECT_GT(gif.pixels, 0u);
      EXPECT_LE(gif.width, 400);
      EXPECT_LE(gif.height, 200);
    }
  }
}

// Three damaged copies of a known good picture: the last byte cut off, which removes the trailer,
// half the file cut off, and a wrong signature. Each must produce an error.
TEST(GifCheck, RefusesBrokenPictures) {
  std::string good = ReadAll(kSkins / "Default_FR" / "rom.gif");
  ASSERT_EQ(CheckGif(good).error, "");
  std::string noTrailer = good.substr(0, good.size() - 1);
  std::string cut = good.substr(0, good.size() / 2);
  std::string wrongHeader = "GIF00a" + good.substr(6);
  for (const std::string* bad : {&noTrailer, &cut, &wrongHeader}) EXPECT_NE(CheckGif(*bad).error, "");
}

}  // namespace
}  // namespace zentrova
