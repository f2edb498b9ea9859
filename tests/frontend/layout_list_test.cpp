/*
 * Tests the layout list loaders, sorting, filtering and naming helpers against a fixture file,
 * generated lists and temporary folders. Most tests are tables of cases: each case puts bytes or
 * lines through a loader or filter, then compares only the ROM field of each surviving line, in
 * order, through Roms. The loader tests cover the expert and simple rules, the line and byte
 * limits with their cut note in English and French, and reading a file in pieces against loading
 * the same text. The sort, orientation, missing-folder and save-name tests start from the expert
 * fixture lines.
 */
#include "frontend/layout_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/atomic_file.h"
#include "support/line_ends.h"
#include "support/temp_dir.h"
#include "texts/ui_text.h"

namespace zentrova {
namespace {

using testing::WithCrLf;

// A missing fixture reads as empty text through value_or, so the cases fail on their expected ROMs
// instead of the test stopping.
std::string FixtureList() {
  return platform::ReadFileBytes(std::string(ZENTROVA_FIXTURES) + "/frontend/layouts/layouts.txt").value_or("");
}

// Keeps line order, so each expectation checks both which lines survive and where they sit.
std::vector<std::string> Roms(const std::vector<std::string>& lines) {
  std::vector<std::string> roms;
  for (const std::string& line : lines) roms.emplace_back(LayoutRomField(line));
  return roms;
}

// From the cases: expert keeps only lines whose tenth field is exactly lowercase mame, or that
// have nine fields and no tenth. Eight fields count as short. Simple keeps every system and empty
// lines, so an empty file gives one empty line there and nothing in expert.
TEST(LayoutListLoaders, FilterAsEachWindowDoesAndCountShortLines) {
  struct Case {
    const char* name;
    std::string bytes;
    bool expert;
    std::vector<std::string> roms;
    int64_t shortLines;
  } cases[] = {
      {"expert, fixture", FixtureList(), true, {"../evil", "dkong", "frogger", "galaga_v", "packed", "pacman"}, 1},
      {"expert, CR LF reads alike",
       WithCrLf(FixtureList()),
       true,
       {"../evil", "dkong", "frogger", "galaga_v", "packed", "pacman"},
       1},
      {"simple keeps empty lines and every system",
       FixtureList(),
       false,
       {"", "", "../evil", "1942", "dkong", "frogger", "galaga_v", "packed", "pacman", "smb"},
       1},
      {"expert: empty tenth field, MAME, and fields after mame are dropped",
       "a;t;x;01/01/01;;;;;;\nb;t;x;01/01/01;;;;;;MAME\nc;t;x;01/01/01;;;;;;mame;more\nd;t;x;01/01/01;;;;;;mame\n"
       "e;t;x;01/01/01;;;;;\n",
       true,
       {"d", "e"},
       0},
      {"short lines are skipped by both, an empty file gives nothing", "", true, {}, 0},
      {"a line of eight fields is short", "a;b;c;d;e;f;g;h\nz;t;x;01/01/01;;;;;;mame", true, {"z"}, 1},
      {"simple: an empty file is one empty line", "", false, {""}, 0},
      {"simple: the short line goes, a CR anywhere is dropped",
       "a;b\r\nz;t\r;x;01/01/01;;;;;;nes\r\n",
       false,
       {"", "z"},
       1},
  };
  for (const Case& c : cases) {
    LayoutListLoad load = c.expert ? LoadExpertLayoutLines(c.bytes) : LoadSimpleLayoutLines(c.bytes);
    EXPECT_EQ(Roms(load.lines), c.roms) << c.name;
    EXPECT_EQ(load.shortLines, c.shortLines) << c.name;
    // Whatever the line ends, no kept line may still hold a carriage return.
    for (const std::string& line : load.lines) EXPECT_EQ(line.find('\r'), std::string::npos) << c.name;
  }
}

// `count` layout lines "r0000;t;a;01/01/01;;;;;;mame" (28 bytes and the line end).
std::string GeneratedList(int count, const std::string& lineEnd) {
  // Each line is 28 bytes: five for the ROM, 23 for the fixed fields.
  std::string text;
  for (int i = 0; i < count; ++i) {
    char rom[16];
    // The four-digit padding keeps every line the same length for counts below 10000.
    std::snprintf(rom, sizeof rom, "r%04d", i);
    text += std::string(rom) + ";t;a;01/01/01;;;;;;mame" + lineEnd;
  }
  return text;
}

// With 29-byte lines, a byte limit of 68 falls inside the third line, so two lines stay. A limit
// of 58 ends exactly after two. A limit of 145 takes all five, and simple adds the empty line
// after the last newline, giving six.
TEST(LayoutListLoaders, AListPastItsLimitsIsCutAtALineAndSaysSo) {
  const std::string five = GeneratedList(5, "\n");  // 29 bytes a line
  struct Case {
    const char* name;
    LayoutListKind kind;
    LayoutListLimits limits;
    size_t lines;
    bool cut;
    bool atLines;
  } cases[] = {
      {"within both limits", LayoutListKind::Expert, {1000, 100}, 5, false, false},
      {"the line limit", LayoutListKind::Expert, {1000, 3}, 3, true, true},
      {"the simple loader's line limit", LayoutListKind::Simple, {1000, 2}, 2, true, true},
      {"the byte limit drops the line it cuts through", LayoutListKind::Expert, {29 * 2 + 10, 100}, 2, true, false},
      {"a limit at a line end keeps that line", LayoutListKind::Expert, {29 * 2, 100}, 2, true, false},
      {"a list exactly the byte limit is whole", LayoutListKind::Simple, {29 * 5, 100}, 6, false, false},
  };
  for (const Case& c : cases) {
    LayoutListLoad load = LoadLayoutLines(five, c.kind, c.limits);
    EXPECT_EQ(load.lines.size(), c.lines) << c.name;
    EXPECT_EQ(load.cut, c.cut) << c.name;
    for (const std::string& line : load.lines) {
      // A kept line is either whole (28 bytes) or empty, so a limit never leaves a partial line.
      EXPECT_TRUE(line.empty() || line.size() == 28) << c.name << ": " << line;
    }
    std::string note = LayoutListCutNote(UiLanguage::English, load);
    std::string french = LayoutListCutNote(UiLanguage::French, load);
    EXPECT_EQ(note.empty(), !c.cut) << c.name;
    EXPECT_EQ(french.empty(), !c.cut) << c.name;
    if (c.cut) {
      // The note must name whichever limit stopped the load, lines or bytes, with the limit's own
      // number.
      std::string limit =
          c.atLines ? std::to_string(c.limits.maxLines) + " lines" : std::to_string(c.limits.maxBytes) + " bytes";
      EXPECT_NE(note.find("more than " + limit), std::string::npos) << note;
      std::string limite =
          c.atLines ? std::to_string(c.limits.maxLines) + " lignes" : std::to_string(c.limits.maxBytes) + " octets";
      EXPECT_EQ(french, "layouts.txt contient plus de " + limite + " : les lignes au-delà ont été laissées de côté.");
      EXPECT_EQ(load.cutAtLines, c.atLines) << c.name;
      // The cut note comes last among the load's notes.
      EXPECT_EQ(LayoutListLoadNotes(load).back(), note);
    }
  }
}

TEST(LayoutListFile, ReadInPiecesAsIfWholeAndCutLikeTheText) {
  testing::TempDir dir;
  // Far more than one read of the file, so lines run across the pieces.
  for (const char* lineEnd : {"\n", "\r\n"}) {
    // The trailing short line must be counted once by both loaders, even after the file is read in
    // pieces.
    std::string text = GeneratedList(5000, lineEnd) + "short;line\n";
    std::filesystem::path path = dir.Write("layouts.txt", text);
    for (LayoutListKind kind : {LayoutListKind::Expert, LayoutListKind::Simple}) {
      std::optional<LayoutListLoad> load = LoadLayoutListFile(path, kind);
      ASSERT_TRUE(load);
      LayoutListLoad fromText = LoadLayoutLines(text, kind);
      EXPECT_EQ(load->lines, fromText.lines);
      EXPECT_EQ(load->shortLines, 1);
      EXPECT_FALSE(load->cut);
    }
    // Only the byte limit can bind here, and 100003 falls inside a line for both line ends.
    LayoutListLimits limits{100'003, 1'000'000};
    std::optional<LayoutListLoad> cut = LoadLayoutListFile(path, LayoutListKind::Expert, limits);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->cut);
    // With LF, 100003 / 29 = 3448 whole lines (99992 bytes). With CRLF, 100003 / 30 = 3333 (99990
    // bytes).
    EXPECT_EQ(cut->lines.size(), 100'003 / (28 + std::string(lineEnd).size()));
    EXPECT_EQ(cut->lines, LoadLayoutLines(text, LayoutListKind::Expert, limits).lines);
  }
  // A file that cannot be read gives no load at all, not an empty one.
  EXPECT_FALSE(LoadLayoutListFile(dir / "missing.txt", LayoutListKind::Simple));
}

// Keys 0 to 3 sort by ROM, title, creation date newest first, and modification date. Keys outside
// the range, here -1 and 9, leave the loader's order as it is.
TEST(LayoutListSort, EachKeyOnTheFixtureList) {
  struct Case {
    int key;
    std::vector<std::string> roms;
  } cases[] = {
      {0, {"../evil", "dkong", "frogger", "galaga_v", "packed", "pacman"}},
      // Titles: "Pac-Man" before "Packed Game" ('-' before 'k').
      {1, {"dkong", "../evil", "frogger", "galaga_v", "pacman", "packed"}},
      // Newest first, 1999 older than 2004.
      {2, {"../evil", "dkong", "pacman", "frogger", "packed", "galaga_v"}},
      // The modification date where there is one (pacman 02/01/07).
      {3, {"../evil", "pacman", "dkong", "frogger", "packed", "galaga_v"}},
      {4, {"dkong", "pacman", "frogger", "galaga_v", "packed", "../evil"}},
      {-1, {"../evil", "dkong", "frogger", "galaga_v", "packed", "pacman"}},
      {9, {"../evil", "dkong", "frogger", "galaga_v", "packed", "pacman"}},
  };
  for (const Case& c : cases) {
    // The lines are reloaded for each case, because SortLayoutLines reorders them in place.
    std::vector<std::string> lines = LoadExpertLayoutLines(FixtureList()).lines;
    std::vector<std::string> before = lines;
    SortLayoutLines(lines, c.key);
    EXPECT_EQ(Roms(lines), c.roms) << "key " << c.key;
    // Comparing sorted copies checks that the sort only reorders: no line is lost, doubled or
    // changed.
    std::sort(before.begin(), before.end());
    std::vector<std::string> after = lines;
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "the lines come back whole, key " << c.key;
  }
}

TEST(LayoutListSort, DatesSortByTheirRealYear) {
  struct Case {
    const char* date;
    const char* key;
  } cases[] = {
      {"12/03/05", "20050312"}, {"01/12/99", "19991201"}, {"31/12/68", "20681231"},
      {"01/01/69", "19690101"}, {"1/2/05", "/01/"},       {"", ""},
  };
  // Dates dd/mm/yy become yyyymmdd keys. Years 69 to 99 fall in the 1900s and 00 to 68 in the
  // 2000s, so 31/12/68 gives 20681231.
  for (const Case& c : cases) EXPECT_EQ(LayoutDateKey(c.date), c.key) << c.date;
  std::vector<std::string> lines = {"old;t;a;31/12/99;;;;;;mame", "new;t;a;01/01/00;;;;;;mame"};
  // Under the pivot, 01/01/00 is 2000 and newer than 1999, so "new" sorts first.
  SortLayoutLines(lines, 2);
  EXPECT_EQ(Roms(lines), (std::vector<std::string>{"new", "old"}));
  // A blank modification date falls back to the creation date.
  lines = {"a;t;x;01/01/04;;;;y; ;mame", "b;t;x;01/01/03;;;;y;01/01/05;mame"};
  SortLayoutLines(lines, 3);
  EXPECT_EQ(Roms(lines), (std::vector<std::string>{"b", "a"}));
}

// Choice 1 keeps ROMs ending in lowercase _v and choice 2 keeps the rest. 0 and -1 keep
// everything. A line with no separator survives every choice.
TEST(LayoutListFilter, OrientationByTheRomsMark) {
  struct Case {
    int choice;
    std::vector<std::string> roms;
  } cases[] = {
      {0, {"../evil", "dkong", "frogger", "galaga_v", "packed", "pacman", "nofields"}},
      {1, {"galaga_v", "nofields"}},
      {2, {"../evil", "dkong", "frogger", "packed", "pacman", "nofields"}},
      {-1, {"../evil", "dkong", "frogger", "galaga_v", "packed", "pacman", "nofields"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = LoadExpertLayoutLines(FixtureList()).lines;
    lines.push_back("nofields");
    FilterLayoutOrientation(lines, c.choice);
    EXPECT_EQ(Roms(lines), c.roms) << c.choice;
  }
  std::vector<std::string> upper = {"x_V;t"};
  FilterLayoutOrientation(upper, 1);
  // An uppercase _V does not mark a vertical ROM, so choice 1 drops this line.
  EXPECT_TRUE(upper.empty()) << "the mark is case-sensitive";
}

TEST(LayoutListFilter, MissingOnlyLooksForTheRomsFolder) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "layouts" / "galaga");
  std::filesystem::create_directories(dir / "layouts" / "pacman");
  std::filesystem::create_directories(dir / "evil");
  std::vector<std::string> lines = LoadExpertLayoutLines(FixtureList()).lines;
  // galaga_v is dropped because the galaga folder exists once its mark is stripped. ../evil stays
  // although an evil folder sits beside the layouts folder.
  KeepMissingLayouts(lines, (dir / "layouts").string());
  EXPECT_EQ(Roms(lines), (std::vector<std::string>{"../evil", "dkong", "frogger", "packed"}));
  // A folder spelt in another case is the layout's, as an install merges into it.
  std::filesystem::create_directories(dir / "layouts" / "DKong");
  KeepMissingLayouts(lines, (dir / "layouts").string());
  EXPECT_EQ(Roms(lines), (std::vector<std::string>{"../evil", "frogger", "packed"}));
  // A file of the layout's name, in any case, is no layout folder.
  std::ofstream(dir / "layouts" / "Frogger") << "not a folder";
  KeepMissingLayouts(lines, (dir / "layouts").string());
  EXPECT_EQ(Roms(lines), (std::vector<std::string>{"../evil", "frogger", "packed"}));
  EXPECT_FALSE(LayoutFolderExists((dir / "layouts").string(), "frogger"));
  EXPECT_TRUE(LayoutFolderExists((dir / "layouts").string(), "dkong"));
}

TEST(LayoutListNames, SaveListNamesAreUniqueWithoutTheVerticalMark) {
  std::vector<std::string> lines = {"pacman;a",     "pacman_v;b", "galaga_V;c", "galaga;d",
                                    "no separator", "dkong;e",    "pacman;f"};
  // Lines without a separator are skipped and repeats keep their first place. Here the mark is
  // stripped in either case, unlike WithoutVerticalMark below. False adds .zip.
  EXPECT_EQ(LayoutListNames(lines, true), (std::vector<std::string>{"pacman", "galaga", "dkong"}));
  EXPECT_EQ(LayoutListNames(lines, false), (std::vector<std::string>{"pacman.zip", "galaga.zip", "dkong.zip"}));
  // The .ini extension matches in any case, with or without a path; a bare ini is not a list name.
  EXPECT_TRUE(IsIniListName("/a/LIST.INI"));
  EXPECT_TRUE(IsIniListName("list.Ini"));
  EXPECT_FALSE(IsIniListName("list.txt"));
  EXPECT_FALSE(IsIniListName("ini"));
}

TEST(LayoutFieldsTest, AbsentFieldsReadEmpty) {
  // Fields are numbered from 1. Index 0, or any index past the last field, reads as empty.
  LayoutFields fields("rom;title;;date");
  EXPECT_EQ(fields[1], "rom");
  EXPECT_EQ(fields[2], "title");
  EXPECT_EQ(fields[3], "");
  EXPECT_EQ(fields[4], "date");
  EXPECT_EQ(fields[10], "");
  EXPECT_EQ(fields[0], "");
  // Only a lowercase trailing _v is removed, and a name that is only the mark becomes empty.
  EXPECT_EQ(WithoutVerticalMark("galaga_v"), "galaga");
  EXPECT_EQ(WithoutVerticalMark("_v"), "");
  EXPECT_EQ(WithoutVerticalMark("galaga_V"), "galaga_V");
}

}  // namespace
}  // namespace zentrova
