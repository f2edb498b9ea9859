#include "frontend/layout_install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/progress.h"
#include "shell/unzip_service.h"
#include "support/temp_dir.h"
#include "zip/crafted_zip.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::CraftedEntry;
using testing::CraftedZip;

// A layouts folder that already holds galaga's layout and pacman's old one.
class LayoutInstallTest : public ::testing::Test {
 protected:
  LayoutInstallTest() : unzip(dir.path(), progress, nullptr) {
    dir.Write("layouts/galaga/galaga.lay", "galaga's own");
    dir.Write("layouts/pacman/pacman.lay", "old pacman");
    dir.Write("layouts/pacman/mine.txt", "the user's note");
    layouts = (dir / "layouts").string() + "/";
  }
  std::string Zip(const std::vector<CraftedEntry>& entries) {
    CraftedZip zip;
    zip.entries = entries;
    return dir.Write("downloads/layout.zip", zip.Build()).string();
  }
  // Every file under the layouts folder with its content.
  std::vector<std::string> LayoutFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "layouts")) {
      if (!entry.is_regular_file()) continue;
      std::string name = fs::relative(entry.path(), dir / "layouts").string();
      files.push_back(name + "=" + dir.Read("layouts/" + name));
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  testing::TempDir dir;
  Progress progress;
  UnzipService unzip;
  std::string layouts;
  const std::vector<std::string> before = {"galaga/galaga.lay=galaga's own", "pacman/mine.txt=the user's note",
                                           "pacman/pacman.lay=old pacman"};
};

TEST_F(LayoutInstallTest, AnUnsoundZipLeavesTheLayoutsFolderAsItWas) {
  CraftedEntry sound{"pacman/pacman.lay", "new pacman"};
  CraftedEntry huge{"pacman/huge.png", "small"};
  huge.declaredSize = kLayoutZipOutputLimit + 1;
  CraftedEntry badCrc{"pacman/art.png", "picture"};
  badCrc.crc = 1234;
  struct Case {
    const char* name;
    std::vector<CraftedEntry> entries;
    const char* because;  // a piece of the reason given
  } cases[] = {
      {"a parent reference", {sound, {"../escaped.lay", "x"}}, "escaped.lay"},
      {"an absolute name", {sound, {"/tmp/absolute.lay", "x"}}, "absolute.lay"},
      {"another layout's folder", {sound, {"galaga/galaga.lay", "overwritten"}}, "galaga"},
      {"a loose file beside the folder", {sound, {"readme.txt", "x"}}, "readme.txt"},
      {"a damaged entry", {sound, badCrc}, "art.png"},
      {"more than the output limit", {sound, huge}, "Erreur"},
      {"nothing at all", {}, "no layout"},
      {"a file where a folder is", {{"pacman/pacman.lay/inner.txt", "x"}}, "is a file where the zip has a folder"},
  };
  for (const Case& c : cases) {
    LayoutFetch installed = InstallLayoutZip(unzip, Zip(c.entries), layouts, "pacman");
    EXPECT_FALSE(installed) << c.name;
    EXPECT_NE(installed.error.find(c.because), std::string::npos) << c.name << ": " << installed.error;
    EXPECT_EQ(LayoutFiles(), before) << c.name;
    EXPECT_FALSE(fs::exists(dir / "layouts" / kLayoutStagingName)) << c.name;
    EXPECT_FALSE(fs::exists(dir / "escaped.lay")) << c.name;
    EXPECT_FALSE(fs::exists("/tmp/absolute.lay")) << c.name;
    EXPECT_TRUE(unzip.ReaderErrors.empty()) << c.name;
  }
}

TEST_F(LayoutInstallTest, ASoundZipIsMergedIntoItsOwnFolder) {
  // The vertical layout of pacman installs into "pacman", its folder spelt in any case.
  LayoutFetch installed = InstallLayoutZip(
      unzip, Zip({{"PACMAN/pacman.lay", "new pacman"}, {"PACMAN/art/back.png", "back"}}), layouts, "pacman");
  ASSERT_TRUE(installed) << installed.error;
  EXPECT_EQ(LayoutFiles(),
            (std::vector<std::string>{"galaga/galaga.lay=galaga's own", "pacman/art/back.png=back",
                                      "pacman/mine.txt=the user's note", "pacman/pacman.lay=new pacman"}));
  EXPECT_FALSE(fs::exists(dir / "layouts" / kLayoutStagingName));
}

TEST_F(LayoutInstallTest, ThePackMayHoldManyLayoutsButNotTooMuch) {
  ASSERT_TRUE(InstallLayoutZip(unzip, Zip({{"dkong/dkong.lay", "d"}, {"frogger/frogger.lay", "f"}}), layouts, ""));
  EXPECT_EQ(dir.Read("layouts/dkong/dkong.lay"), "d");
  EXPECT_EQ(dir.Read("layouts/frogger/frogger.lay"), "f");

  CraftedEntry huge{"mario/huge.png", "small"};
  huge.declaredSize = kLayoutPackOutputLimit + 1;
  LayoutFetch refused = InstallLayoutZip(unzip, Zip({{"mario/mario.lay", "m"}, huge}), layouts, "");
  EXPECT_FALSE(refused);
  EXPECT_FALSE(fs::exists(dir / "layouts/mario"));
}

TEST_F(LayoutInstallTest, ADownloadedZipIsDeletedWhenItsInstallFailsAndOnlyWhenAskedOtherwise) {
  struct Case {
    std::vector<CraftedEntry> entries;
    bool deleteAfter;
    bool installs;
    bool zipStays;
  } cases[] = {
      {{{"pacman/pacman.lay", "new"}}, false, true, true},
      {{{"pacman/pacman.lay", "new"}}, true, true, false},
      {{{"pacman/pacman.lay", "new"}, {"../x", "x"}}, false, false, false},
      {{{"galaga/galaga.lay", "new"}}, false, false, false},
  };
  for (const Case& c : cases) {
    std::string zip = Zip(c.entries);
    LayoutFetch installed = InstallDownloadedLayout(unzip, zip, layouts, "pacman", c.deleteAfter);
    EXPECT_EQ(static_cast<bool>(installed), c.installs) << installed.error;
    EXPECT_EQ(fs::exists(zip), c.zipStays) << installed.error;
    if (!c.installs) {
      EXPECT_NE(installed.error.find(zip + " deleted"), std::string::npos) << installed.error;
    }
  }
}

TEST_F(LayoutInstallTest, ACancelledInstallKeepsTheLayoutsAsTheyWereAndTheZip) {
  std::string zip = Zip({{"pacman/pacman.lay", "new"}, {"pacman/more.png", "more"}});
  progress.CancelRequested = true;
  LayoutFetch installed = InstallDownloadedLayout(unzip, zip, layouts, "pacman", true);
  EXPECT_FALSE(installed);
  EXPECT_TRUE(fs::exists(zip));
  EXPECT_EQ(LayoutFiles(), before);
  EXPECT_FALSE(fs::exists(dir / "layouts" / kLayoutStagingName));
}

}  // namespace
}  // namespace zentrova
