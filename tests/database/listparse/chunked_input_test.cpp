#include "database/listparse/chunked_input.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/french_locale.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

// Why a list cannot be read goes to the activity log, which stays English under
// a French desktop (Qt sets the C library's locale from it).
TEST(FileByteSource, SaysWhyInEnglishUnderAFrenchDesktop) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "list.xml");
  dir.Write("list-ok.xml", "<mame/>");
  testing::FrenchLocale french;
  ASSERT_TRUE(french.InForce()) << testing::FrenchLocale::kMissing;

  FileByteSource folder(dir / "list.xml");
  EXPECT_FALSE(folder.ok());
  EXPECT_TRUE(folder.exists());
  EXPECT_EQ(folder.error(), "Is a directory");

  FileByteSource missing(dir / "none.xml");
  EXPECT_FALSE(missing.exists());
  EXPECT_EQ(missing.error(), "No such file or directory");

  FileByteSource list(dir / "list-ok.xml");
  EXPECT_TRUE(list.ok());
  EXPECT_EQ(list.error(), "");
}

}  // namespace
}  // namespace zentrova
