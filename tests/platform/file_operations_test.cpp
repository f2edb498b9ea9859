#include "platform/file_operations.h"

#include <gtest/gtest.h>

#include "platform/platform_result_checks.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

// Points the home trash into the test's folder for the lifetime of the object.
class ScopedDataHome {
 public:
  explicit ScopedDataHome(const std::filesystem::path& p) {
    const char* old = std::getenv("XDG_DATA_HOME");
    if (old) old_ = old;
    had_ = old != nullptr;
    ::setenv("XDG_DATA_HOME", p.c_str(), 1);
  }
  ~ScopedDataHome() {
    if (had_) {
      ::setenv("XDG_DATA_HOME", old_.c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(MoveToTrash, MovesTheItemWithItsRestoreRecord) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  auto file = dir.Write("roms/pac man.zip", "rom");
  ASSERT_TRUE(Done(MoveToTrash(file)));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(dir.Read("data/Trash/files/pac man.zip"), "rom");
  std::string info = dir.Read("data/Trash/info/pac man.zip.trashinfo");
  EXPECT_NE(info.find("[Trash Info]\nPath="), std::string::npos);
  EXPECT_NE(info.find("pac%20man.zip"), std::string::npos);

  auto again = dir.Write("roms/pac man.zip", "second");
  ASSERT_TRUE(Done(MoveToTrash(again)));
  EXPECT_EQ(dir.Read("data/Trash/files/pac man.zip.1"), "second")
      << "a second item of that name does not replace the first";
}

TEST(MoveToTrash, FailsForAMissingItem) {
  testing::TempDir dir;
  ScopedDataHome home(dir / "data");
  EXPECT_TRUE(Refused(MoveToTrash(dir / "none")));
}

TEST(DeletePermanently, RefusesEmptyAndRootPaths) {
  EXPECT_TRUE(Refused(DeletePermanently("")));
  EXPECT_TRUE(Refused(DeletePermanently("/")));
  testing::TempDir dir;
  dir.Write("a/b/c", "x");
  EXPECT_TRUE(Done(DeletePermanently(dir / "a")));
  EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

TEST(CopyItem, CopiesFilesAndFoldersAndRefusesItself) {
  testing::TempDir dir;
  auto file = dir.Write("src/a.zip", "AAA");
  dir.Write("src/sub/b.txt", "BBB");
  std::filesystem::create_directory(dir / "dst");
  EXPECT_TRUE(Done(CopyItem(file, dir / "dst")));
  EXPECT_EQ(dir.Read("dst/a.zip"), "AAA");
  EXPECT_TRUE(Refused(CopyItem(file, file)));
  EXPECT_TRUE(Refused(CopyItem(file, dir / "src"))) << "copying a file onto itself through its folder is refused";
  EXPECT_EQ(dir.Read("src/a.zip"), "AAA");
  EXPECT_TRUE(Done(CopyItem(dir / "src", dir / "tree")));
  EXPECT_EQ(dir.Read("tree/sub/b.txt"), "BBB");
  EXPECT_TRUE(Refused(CopyItem(dir / "src", dir / "src/inner")));
  EXPECT_TRUE(Refused(CopyItem(dir / "missing", dir / "dst")));
}

TEST(MoveItem, MovesAndRefusesTheSamePlace) {
  testing::TempDir dir;
  auto file = dir.Write("a/x.zip", "X");
  std::filesystem::create_directory(dir / "b");
  EXPECT_TRUE(Refused(MoveItem(file, dir / "a")));
  EXPECT_EQ(dir.Read("a/x.zip"), "X");
  EXPECT_TRUE(Done(MoveItem(file, dir / "b")));
  EXPECT_EQ(dir.Read("b/x.zip"), "X");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SameFileBytes, ComparesBytes) {
  testing::TempDir dir;
  auto a = dir.Write("a", "same bytes");
  auto b = dir.Write("b", "same bytes");
  auto c = dir.Write("c", "same bytez");
  auto d = dir.Write("d", "same");
  EXPECT_TRUE(SameFileBytes(a, b));
  EXPECT_FALSE(SameFileBytes(a, c));
  EXPECT_FALSE(SameFileBytes(a, d));
  EXPECT_FALSE(SameFileBytes(a, dir / "missing"));
}

TEST(SameFolder, SeesThroughLinksAndSpellingButNeverAFile) {
  testing::TempDir dir;
  namespace fs = std::filesystem;
  auto file = dir.Write("roms/a.zip", "A");
  fs::create_directory(dir / "other");
  fs::create_directory_symlink(dir / "roms", dir / "link");
  struct Case {
    fs::path a, b;
    bool same;
  } cases[] = {{dir / "roms", dir / "roms", true},
               {dir / "roms", dir / "roms/./", true},
               {dir / "roms", dir / "other/../roms", true},
               {dir / "roms", dir / "link", true},
               {dir / "roms", dir / "other", false},
               {dir / "missing", dir / "missing", false},
               {file, file, false}};
  for (const Case& c : cases) EXPECT_EQ(SameFolder(c.a, c.b), c.same) << c.a << " " << c.b;
}

}  // namespace
}  // namespace zentrova::platform
