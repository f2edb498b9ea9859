/*
 * Checks the text forms a result list takes (clipboard text, saved list, folder ini) and the
 * reading of a rom list back into database records and its use on a result list. The text builders
 * are tested on their own. RomListTest holds a SearchFixture database and one Progress shared by
 * every read, so ReadRomList, ApplyRomList and the fixture's record numbers meet in one place.
 * Rows are built at the fixture's MaxRomNameLen, so each check can read the rom back out of a
 * line.
 */
#include "search/list_files.h"

#include <gtest/gtest.h>

#include "platform/progress.h"
#include "search/result_line.h"
#include "search_fixture.h"

namespace zentrova {
namespace {

using testing::SearchFixture;

// The caption and then each row's line as it stands, game row or message, each end in CRLF.
TEST(ListFiles, ClipboardTextIsCaptionThenLines) {
  EXPECT_EQ(ClipboardText("2 roms", {MakeResultRow(1, "a", "A", 2), MakeMessageRow("b  B")}),
            "2 roms\r\na  A\r\nb  B\r\n");
  EXPECT_EQ(ClipboardText("", {}), "\r\n") << "an empty list gives the caption and one line end";
}

// With addZip the rom column is ZipColumnWidth(w) wide. For w 3 that is 14, so "abc.zip" (7 chars)
// gets seven blanks and then the blank before the title. For w 13 the column is 17, which
// "longrangeshot.zip" fills exactly.
TEST(ListFiles, SavedListWithAndWithoutZip) {
  struct Case {
    int32_t w;
    std::vector<ResultRow> rows;
    bool addZip;
    const char* text;
  } cases[] = {
      {3, {MakeResultRow(1, "abc", "Title", 3)}, false, "5 found\r\nabc Title\r\n"},
      // A three-letter rom: the name, ".zip" and seven blanks, then the blank and the title.
      {3, {MakeResultRow(1, "abc", "Title", 3)}, true, "5 found\r\nabc.zip        Title\r\n"},
      {8,
       {MakeResultRow(1, "ab", "T", 8), MakeResultRow(2, "mspacman", "Ms", 8)},
       true,
       "5 found\r\nab.zip         T\r\nmspacman.zip   Ms\r\n"},
      // Longer rom names widen the column instead of being cut.
      {13,
       {MakeResultRow(1, "longrangeshot", "Long Range Shot", 13), MakeResultRow(2, "ab", "T", 13)},
       true,
       "5 found\r\nlongrangeshot.zip Long Range Shot\r\nab.zip            T\r\n"},
      // A row added from a rom list keeps its second blank; a message has no rom to give ".zip".
      {5,
       {MakeAddedRow(1, "ab", "T", 5), MakeMessageRow("NO ROM FOUND !")},
       true,
       "5 found\r\nab.zip          T\r\nNO ROM FOUND !\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(SavedListText("5 found", c.rows, c.w, c.addZip), c.text) << c.w;
  // All three checks fit a column of at least 14 that otherwise runs four past w, the length of
  // ".zip": 16 gives 20.
  EXPECT_EQ(ZipColumnWidth(3), 14u);
  EXPECT_EQ(ZipColumnWidth(10), 14u);
  EXPECT_EQ(ZipColumnWidth(16), 20u);
}

// A fixed settings header and two empty lines come before the folder's section. With zip, each
// name gains ".zip" and trailing blanks, and ReadRomList then takes none of them as a rom.
TEST(ListFiles, FolderIni) {
  EXPECT_EQ(FolderIniText("Shooters", {"astrofgt", "galforce"}, false),
            "[FOLDER_SETTINGS]\r\nRootFolderIcon cust1\r\nSubFolderIcon cust2\r\n\r\n\r\n[Shooters]\r\n"
            "astrofgt\r\ngalforce\r\n");
  EXPECT_EQ(FolderIniText("F", {"a"}, true),
            "[FOLDER_SETTINGS]\r\nRootFolderIcon cust1\r\nSubFolderIcon cust2\r\n\r\n\r\n[F]\r\na.zip    \r\n");
}

class RomListTest : public ::testing::Test {
 protected:
  RomListRead Read(std::string_view bytes) { return ReadRomList(bytes, f.db, progress); }
  // The roms as the texts show them; each text still beside its own game.
  std::vector<std::string> Roms(const std::vector<ResultRow>& rows) {
    std::vector<std::string> roms;
    for (const ResultRow& row : rows) {
      // The rom read from the text must equal the row's own rom, and the row's record must index
      // that same name. A row whose line and record drifted apart fails here.
      EXPECT_EQ(RomOfLine(row.line, f.db.MaxRomNameLen()), row.rom);
      EXPECT_EQ(f.db.RomNames()[static_cast<size_t>(row.record)], row.rom);
      roms.push_back(RomOfLine(row.line, f.db.MaxRomNameLen()));
    }
    return roms;
  }
  // The record comes from FindRomIndex, so the row names a game the fixture holds.
  ResultRow Row(const char* rom, const char* title) {
    return MakeResultRow(f.db.FindRomIndex(rom), rom, title, f.db.MaxRomNameLen());
  }

  SearchFixture f;
  Progress progress;
};

// Names match exactly except for blanks around them. "  galforce  " counts, while "GALFORCE",
// "longrangeshot2", the bracketed headers and "zaxxonia.zip    " do not. The four records come
// back in the list's order.
TEST_F(RomListTest, OnlyExactRomNamesOfTheIndexCount) {
  RomListRead read = Read(
      "[FOLDER_SETTINGS]\r\n  galforce  \r\n\r\nGALFORCE\nmazerun\rnot-a-rom\n"
      "longrangeshot\nlongrangeshot2\n[zaxxonia]\nzaxxonia.zip    \nbrawl");
  EXPECT_EQ(read.records, (std::vector<int32_t>{4, 8, 7, 3}));
  EXPECT_EQ(read.passedOver, 7);
  EXPECT_FALSE(read.cancelled);
}

TEST_F(RomListTest, ReadingStopsWhenCancelled) {
  // A zero interval runs the hook at each yield, and the hook cancels at once, so no rom is taken.
  progress.SetYieldHook([this] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  progress.ProgressValue = 99;
  RomListRead read = Read("galforce\nmazerun\n");
  EXPECT_TRUE(read.cancelled);
  EXPECT_TRUE(read.records.empty());
  EXPECT_EQ(progress.ProgressValue, 0) << "the position runs round after 99";
}

TEST_F(RomListTest, AddAppendsOnlyRomsNotListed) {
  std::vector<ResultRow> rows = {Row("galforce", "Galactic Force (World)")};
  // Record 8 comes twice but is added once, which gives 2. Added lines carry MakeAddedLine's extra
  // blank: "mazerun" padded to 13, then two blanks.
  int64_t added = ApplyRomList(rows, {4, 8, 8, 3}, RomListAction::Add, f.db);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(Roms(rows), (std::vector<std::string>{"galforce", "mazerun", "brawl"}));
  EXPECT_EQ(rows[1].line, "mazerun        Maze Runner") << "two blanks after the padded rom";
  EXPECT_EQ(rows[1].title, "Maze Runner");

  std::vector<ResultRow> nothingFound = {MakeMessageRow("NO ROM FOUND !")};
  ApplyRomList(nothingFound, {3}, RomListAction::Add, f.db);
  EXPECT_EQ(Roms(nothingFound), (std::vector<std::string>{"brawl"}));
}

TEST_F(RomListTest, WithdrawRemovesTheFirstLineOfEachRom) {
  std::vector<ResultRow> rows = {Row("galforce", "A"), Row("galforcej", "B"), Row("galforce", "C"), Row("brawl", "D")};
  // Record 4 removes only galforce's first line (A) and leaves C. Record 9 names no listed rom and
  // changes nothing.
  EXPECT_EQ(ApplyRomList(rows, {4, 3, 9}, RomListAction::Withdraw, f.db), 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(TitleOfLine(rows[0].line, 13), "B");
  EXPECT_EQ(TitleOfLine(rows[1].line, 13), "C");
  EXPECT_EQ(Roms(rows), (std::vector<std::string>{"galforcej", "galforce"}));

  std::vector<ResultRow> nothingFound = {MakeMessageRow("NO ROM FOUND !")};
  EXPECT_EQ(ApplyRomList(nothingFound, {3}, RomListAction::Withdraw, f.db), 0);
  EXPECT_TRUE(nothingFound.empty()) << "the no-result line goes first, so the count reads 0";
}

TEST_F(RomListTest, AnIniWrittenWithZipAddsNothing) {
  std::string ini = FolderIniText("F", {"galforce", "brawl"}, true);
  EXPECT_TRUE(Read(ini).records.empty());
  std::string plain = FolderIniText("F", {"galforce", "brawl"}, false);
  EXPECT_EQ(Read(plain).records, (std::vector<int32_t>{4, 3}));
}

}  // namespace
}  // namespace zentrova
