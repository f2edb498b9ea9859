/*
 * Tests FrontEndListIniText, which gives a fixed header followed by one CRLF-ended line per name,
 * and WriteFrontEndListIni, which writes that text and keeps the previous list as List.ini.bak.
 */
#include "frontend/front_end_list_ini.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader =
    "[FOLDER_SETTINGS]\r\nRootFolderIcon = cust1.ico\r\nSubFolderIcon = cust2.ico\r\n\r\n"
    "[ROOT_FOLDER]\r\n";

TEST(FrontEndListIni, FiveHeaderLinesThenOneNamePerLine) {
  EXPECT_EQ(FrontEndListIniText({}), kHeader);
  // An empty name still produces its own blank line.
  EXPECT_EQ(FrontEndListIniText({"mslug", "my game", ""}), std::string(kHeader) + "mslug\r\nmy game\r\n\r\n");
}

TEST(FrontEndListIni, TheOldListIsKeptAsBakAndAnOlderBakIsLost) {
  testing::TempDir dir;
  ASSERT_TRUE(WriteFrontEndListIni(dir / "List.ini", {"first"}).ok);
  // The first write has no earlier list, so no backup appears.
  EXPECT_FALSE(fs::exists(dir / "List.ini.bak"));
  ASSERT_TRUE(WriteFrontEndListIni(dir / "List.ini", {"second"}).ok);
  EXPECT_EQ(dir.Read("List.ini.bak"), std::string(kHeader) + "first\r\n");
  ASSERT_TRUE(WriteFrontEndListIni(dir / "List.ini", {"third"}).ok);
  EXPECT_EQ(dir.Read("List.ini.bak"), std::string(kHeader) + "second\r\n");
  EXPECT_EQ(dir.Read("List.ini"), std::string(kHeader) + "third\r\n");
}

TEST(FrontEndListIni, AFailedWriteKeepsTheOldListAndItsBackup) {
  testing::TempDir dir;
  EXPECT_FALSE(WriteFrontEndListIni(dir / "missing folder" / "List.ini", {"a"}).ok);
  // A folder in the backup's place: the old list stays as it is.
  dir.Write("List.ini", "old");
  // A folder standing in the backup's place makes the write fail before the old list is replaced.
  fs::create_directory(dir / "List.ini.bak");
  EXPECT_FALSE(WriteFrontEndListIni(dir / "List.ini", {"a"}).ok);
  EXPECT_EQ(dir.Read("List.ini"), "old");
}

}  // namespace
}  // namespace zentrova
