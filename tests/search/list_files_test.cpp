#include "search/list_files.h"

#include <gtest/gtest.h>

#include "platform/progress.h"
#include "search/result_line.h"
#include "search_fixture.h"

namespace zentrova {
namespace {

using testing::SearchFixture;

TEST(ListFiles, ClipboardTextIsCaptionThenLines) {
  EXPECT_EQ(ClipboardText("2 roms", {"a  A", "b  B"}), "2 roms\r\na  A\r\nb  B\r\n");
  EXPECT_EQ(ClipboardText("", {}), "\r\n") << "an empty list gives the caption and one line end";
}

TEST(ListFiles, SavedListWithAndWithoutZip) {
  struct Case {
    int32_t w;
    std::vector<std::string> lines;
    bool addZip;
    const char* text;
  } cases[] = {
      {3, {MakeResultLine("abc", "Title", 3)}, false, "5 found\r\nabc Title\r\n"},
      // A three-letter rom: the name, ".zip" and seven blanks, then the blank and the title.
      {3, {MakeResultLine("abc", "Title", 3)}, true, "5 found\r\nabc.zip        Title\r\n"},
      {8,
       {MakeResultLine("ab", "T", 8), MakeResultLine("mspacman", "Ms", 8)},
       true,
       "5 found\r\nab.zip         T\r\nmspacman.zip   Ms\r\n"},
      // Longer rom names widen the column instead of being cut.
      {13,
       {MakeResultLine("longrangeshot", "Long Range Shot", 13), MakeResultLine("ab", "T", 13)},
       true,
       "5 found\r\nlongrangeshot.zip Long Range Shot\r\nab.zip            T\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(SavedListText("5 found", c.lines, c.w, c.addZip), c.text) << c.w;
  EXPECT_EQ(ZipColumnWidth(3), 14u);
  EXPECT_EQ(ZipColumnWidth(10), 14u);
  EXPECT_EQ(ZipColumnWidth(16), 20u);
}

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
  std::vector<std::string> Roms(const std::vector<std::string>& lines) {
    std::vector<std::string> roms;
    for (const std::string& line : lines) roms.push_back(RomOfLine(line, f.db.MaxRomNameLen()));
    return roms;
  }

  SearchFixture f;
  Progress progress;
};

TEST_F(RomListTest, OnlyExactRomNamesOfTheIndexCount) {
  RomListRead read = Read(
      "[FOLDER_SETTINGS]\r\n  galforce  \r\n\r\nGALFORCE\nmazerun\rnot-a-rom\n"
      "longrangeshot\nlongrangeshot2\n[zaxxonia]\nzaxxonia.zip    \nbrawl");
  EXPECT_EQ(read.records, (std::vector<int32_t>{4, 8, 7, 3}));
  EXPECT_EQ(read.passedOver, 7);
  EXPECT_FALSE(read.cancelled);
}

TEST_F(RomListTest, ReadingStopsWhenCancelled) {
  progress.SetYieldHook([this] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  progress.ProgressValue = 99;
  RomListRead read = Read("galforce\nmazerun\n");
  EXPECT_TRUE(read.cancelled);
  EXPECT_TRUE(read.records.empty());
  EXPECT_EQ(progress.ProgressValue, 0) << "the position runs round after 99";
}

TEST_F(RomListTest, AddAppendsOnlyRomsNotListed) {
  const std::string noResult = "NO ROM FOUND !";
  std::vector<std::string> lines = {MakeResultLine("galforce", "Galactic Force (World)", 13)};
  int64_t added = ApplyRomList(lines, {4, 8, 8, 3}, RomListAction::Add, f.db, noResult);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(Roms(lines), (std::vector<std::string>{"galforce", "mazerun", "brawl"}));
  EXPECT_EQ(lines[1], "mazerun        Maze Runner") << "two blanks after the padded rom";

  std::vector<std::string> nothingFound = {noResult};
  ApplyRomList(nothingFound, {3}, RomListAction::Add, f.db, noResult);
  EXPECT_EQ(Roms(nothingFound), (std::vector<std::string>{"brawl"}));
}

TEST_F(RomListTest, WithdrawRemovesTheFirstLineOfEachRom) {
  const std::string noResult = "NO ROM FOUND !";
  std::vector<std::string> lines = {MakeResultLine("galforce", "A", 13), MakeResultLine("galforcej", "B", 13),
                                    MakeResultLine("galforce", "C", 13), MakeResultLine("brawl", "D", 13)};
  EXPECT_EQ(ApplyRomList(lines, {4, 3, 9}, RomListAction::Withdraw, f.db, noResult), 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(TitleOfLine(lines[0], 13), "B");
  EXPECT_EQ(TitleOfLine(lines[1], 13), "C");

  std::vector<std::string> nothingFound = {noResult};
  EXPECT_EQ(ApplyRomList(nothingFound, {3}, RomListAction::Withdraw, f.db, noResult), 0);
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
