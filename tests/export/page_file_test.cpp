#include "export/page_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// A new page and a page written over an old one both end up whole, with the
// permissions a new file gets, and nothing else is left in the folder; the
// same through a path and through a folder opened once.
TEST(PageFile, NewAndReplacedPagesAreWholeAndLeaveNothingBehind) {
  testing::TempDir dir;
  mode_t mask = ::umask(022);
  ::umask(mask);
  PageFolder folder(dir.path());
  const std::function<std::string(std::string_view)> writers[] = {
      [&](std::string_view text) { return WritePageFile(dir / "game.htm", text).error; },
      [&](std::string_view text) { return folder.Write("game.htm", text).error; },
  };
  const std::string texts[] = {"<html>first</html>", std::string(200000, 'x'), ""};
  for (const auto& write : writers) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(text.size());
      ASSERT_EQ(write(text), "");
      EXPECT_EQ(dir.Read("game.htm"), text);
      EXPECT_EQ(static_cast<unsigned>(fs::status(dir / "game.htm").permissions()), 0666u & ~mask);
      size_t files = 0;
      for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file() ? 1 : 0;
      EXPECT_EQ(files, 1u);
    }
  }
}

TEST(PageFile, PagesThatCannotBeWrittenSayWhy) {
  testing::TempDir dir;
  EXPECT_FALSE(WritePageFile(dir / "missing/game.htm", "x"));
  EXPECT_FALSE(fs::exists(dir / "missing"));

  PageFolder missing(dir / "missing");
  std::string error = missing.Write("game.htm", "x").error;
  EXPECT_NE(error.find((dir / "missing/game.htm").string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir / "missing"));

  // A page's name never leads out of its folder.
  fs::create_directories(dir / "site/roms");
  PageFolder roms(dir / "site/roms");
  for (std::string_view name : {"../index.htm", "a/b.htm", "..", ".", ""}) EXPECT_FALSE(roms.Write(name, "x")) << name;
  EXPECT_FALSE(fs::exists(dir / "site/index.htm"));
  EXPECT_TRUE(fs::is_empty(dir / "site/roms"));
}

// A link standing where the old writer put its fixed temporary is never
// followed nor replaced, and a page named near the longest name a file can
// have is written over an earlier one.
TEST(PageFile, ALinkNamedLikeATemporaryIsNeitherFollowedNorReplaced) {
  const std::string longName = std::string(251, 'p') + ".htm";
  for (const std::string& page : {std::string("game.htm"), longName}) {
    testing::TempDir dir;
    PageFolder folder(dir.path());
    const std::function<std::string(std::string_view)> writers[] = {
        [&](std::string_view text) { return WritePageFile(dir / page, text).error; },
        [&](std::string_view text) { return folder.Write(page, text).error; },
    };
    dir.Write("victim.txt", "the user's");
    if (page.size() + 5 <= 255) fs::create_symlink(dir / "victim.txt", dir / (page + ".tmp~"));
    for (const auto& write : writers) {
      SCOPED_TRACE(page.size());
      ASSERT_EQ(write("<html>first</html>"), "");
      ASSERT_EQ(write("<html>second</html>"), "") << "over the earlier page";
      EXPECT_EQ(dir.Read(page), "<html>second</html>");
      EXPECT_FALSE(fs::is_symlink(dir / page));
      EXPECT_EQ(dir.Read("victim.txt"), "the user's");
    }
    if (page.size() + 5 <= 255) {
      EXPECT_TRUE(fs::is_symlink(dir / (page + ".tmp~")));
    }
  }
}

}  // namespace
}  // namespace zentrova
