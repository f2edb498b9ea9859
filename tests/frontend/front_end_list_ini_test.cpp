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
  EXPECT_EQ(FrontEndListIniText({"mslug", "my game", ""}), std::string(kHeader) + "mslug\r\nmy game\r\n\r\n");
}

TEST(FrontEndListIni, TheOldListIsKeptAsBakAndAnOlderBakIsLost) {
  testing::TempDir dir;
  ASSERT_EQ(WriteFrontEndListIni(dir / "List.ini", {"first"}), "");
  EXPECT_FALSE(fs::exists(dir / "List.ini.bak"));
  ASSERT_EQ(WriteFrontEndListIni(dir / "List.ini", {"second"}), "");
  EXPECT_EQ(dir.Read("List.ini.bak"), std::string(kHeader) + "first\r\n");
  ASSERT_EQ(WriteFrontEndListIni(dir / "List.ini", {"third"}), "");
  EXPECT_EQ(dir.Read("List.ini.bak"), std::string(kHeader) + "second\r\n");
  EXPECT_EQ(dir.Read("List.ini"), std::string(kHeader) + "third\r\n");
}

TEST(FrontEndListIni, AFailedWriteKeepsTheOldListAndItsBackup) {
  testing::TempDir dir;
  EXPECT_NE(WriteFrontEndListIni(dir / "missing folder" / "List.ini", {"a"}), "");
  // A folder in the backup's place: the old list stays as it is.
  dir.Write("List.ini", "old");
  fs::create_directory(dir / "List.ini.bak");
  EXPECT_NE(WriteFrontEndListIni(dir / "List.ini", {"a"}), "");
  EXPECT_EQ(dir.Read("List.ini"), "old");
}

}  // namespace
}  // namespace zentrova
