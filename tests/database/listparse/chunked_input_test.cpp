#include "database/listparse/chunked_input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "support/french_locale.h"
#include "support/temp_dir.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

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

// The same reason as a failure of the file layer, which a window words in its
// language: the system's words alone, or the path that is no regular file.
TEST(FileByteSource, SaysWhyAsAFailureAWindowWordsInItsLanguage) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "list.xml");
  const std::filesystem::path pipe = dir / "pipe.xml";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::filesystem::path path;
    std::string english, french;
  } cases[] = {
      {dir / "list.xml", "Is a directory", SystemErrorWords(UiLanguage::French, EISDIR)},
      {pipe, pipe.string() + " is not a regular file", pipe.string() + " n'est pas un fichier ordinaire"},
  };
  for (const auto& c : cases) {
    FileByteSource source(c.path);
    ASSERT_FALSE(source.ok()) << c.path;
    EXPECT_EQ(PlatformFailureText(UiLanguage::English, source.failure()), c.english);
    EXPECT_EQ(PlatformFailureText(UiLanguage::French, source.failure()), c.french);
  }
  EXPECT_NE(SystemErrorWords(UiLanguage::French, EISDIR), "Is a directory") << "the system has French words";
}

}  // namespace
}  // namespace zentrova
