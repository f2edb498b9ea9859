/*
 * Tests ScanFolderNames, which lists a folder's entries in one of three modes (files of one
 * extension, any file, or sub-folders), can cut extensions, and can add before and after texts. It
 * also tests ScanFolderToList, which writes those names as a front-end list INI and keeps the old
 * list as a backup. The fixture fills a temporary roms folder with mixed-case names, a name
 * without an extension, a double extension, and dot files and folders, so each case shows which of
 * them are kept. Expected names come in case-insensitive sorted order, for example "a.zip",
 * "B.ZIP", "mslug.zip".
 */
#include "frontend/folder_scan_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/front_end_list_ini.h"
#include "platform/progress.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// A scratch folder with short names, dot files and sub-folders.
class FolderScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dot entries ".hidden.zip" and ".git" appear in no expected list, in any mode.
    for (const char* file : {"mslug.zip", "a.zip", "B.ZIP", "z", "x.7z", "readme.txt", ".hidden.zip", "sf2.zip.bak"})
      dir.Write(std::string("roms/") + file, "x");
    for (const char* folder : {"dkong", "pb", "q.v2", ".git"}) fs::create_directories(dir / "roms" / folder);
    dir.Write("roms/.git/config", "x");
  }
  // When subfolders is true, only sub-folders are listed; an empty extension means any file.
  FolderScanRequest Request(bool subfolders, std::string extension = {}) {
    FolderScanRequest request;
    request.folder = dir / "roms";
    request.subfolders = subfolders;
    request.extension = std::move(extension);
    return request;
  }
  std::vector<std::string> Names(const FolderScanRequest& request) {
    FolderScanResult result = ScanFolderNames(request, progress);
    // The outcome must be Written even when no entry matches.
    EXPECT_EQ(result.outcome, FolderScanOutcome::Written);
    return result.names;
  }

  testing::TempDir dir;
  Progress progress;
};

TEST_F(FolderScanTest, NamesOfEachModeAndOption) {
  struct Case {
    const char* name;
    FolderScanRequest request;
    std::vector<std::string> names;
  };
  // Takes the base request by value and applies the change to that copy, so the shared requests
  // stay unchanged for later cases.
  auto with = [](FolderScanRequest r, auto change) {
    change(r);
    return r;
  };
  const FolderScanRequest files = Request(false, "zip");
  const FolderScanRequest any = Request(false);
  const FolderScanRequest folders = Request(true);
  // Cutting extensions in one-extension mode removes ".zip" in any case; in any-file mode only the
  // last extension goes ("sf2.zip.bak" becomes "sf2.zip"); a folder loses only a dotted suffix, so
  // "q.v2" becomes "q" and "pb" stays "pb".
  Case cases[] = {
      {"files of one extension, any case", files, {"a.zip", "B.ZIP", "mslug.zip"}},
      {"extension typed with blanks", Request(false, " zip "), {"a.zip", "B.ZIP", "mslug.zip"}},
      {"extension cut exactly, short names too",
       with(files, [](auto& r) { r.removeExtension = true; }),
       {"a", "B", "mslug"}},
      {"any file", any, {"a.zip", "B.ZIP", "mslug.zip", "readme.txt", "sf2.zip.bak", "x.7z", "z"}},
      {"any file, each loses its own extension",
       with(any, [](auto& r) { r.removeExtension = true; }),
       {"a", "B", "mslug", "readme", "sf2.zip", "x", "z"}},
      {"sub-folders only", folders, {"dkong", "pb", "q.v2"}},
      {"sub-folders lose only a real extension",
       with(folders, [](auto& r) { r.removeExtension = true; }),
       {"dkong", "pb", "q"}},
      {"before and after texts",
       with(files,
            [](auto& r) {
              // The texts wrap the name after its extension is cut, giving "before_a_after".
              r.removeExtension = true;
              r.addAfter = true;
              r.afterText = "_after";
              r.addBefore = true;
              r.beforeText = "before_";
            }),
       {"before_a_after", "before_B_after", "before_mslug_after"}},
      {"texts typed but not ticked",
       with(files, [](auto& r) { r.afterText = r.beforeText = "!"; }),
       {"a.zip", "B.ZIP", "mslug.zip"}},
      {"no matching entry", Request(false, "chd"), {}},
  };
  // Every case scans the same folder again from scratch.
  for (const Case& c : cases) EXPECT_EQ(Names(c.request), c.names) << c.name;
}

TEST_F(FolderScanTest, WritesTheListWholeAndKeepsTheOldOneAsBak) {
  // The list's backup adds ".bak" to the full file name, giving List.ini.bak.
  dir.Write("List.ini", "old list");
  FolderScanResult result = ScanFolderToList(Request(true), dir / "List.ini", progress);
  ASSERT_EQ(result.outcome, FolderScanOutcome::Written) << result.error;
  EXPECT_EQ(dir.Read("List.ini"), FrontEndListIniText({"dkong", "pb", "q.v2"}));
  EXPECT_EQ(dir.Read("List.ini.bak"), "old list");
}

TEST_F(FolderScanTest, NoMatchingEntryWritesTheHeaderOnly) {
  // With no matches the list is still written, holding its header only.
  ASSERT_EQ(ScanFolderToList(Request(false, "chd"), dir / "List.ini", progress).outcome, FolderScanOutcome::Written);
  EXPECT_EQ(dir.Read("List.ini"), FrontEndListIniText({}));
}

TEST_F(FolderScanTest, AMissingFolderOrACancelWritesNothing) {
  dir.Write("List.ini", "old list");
  FolderScanRequest missing = Request(true);
  missing.folder = dir / "nowhere";
  EXPECT_EQ(ScanFolderToList(missing, dir / "List.ini", progress).outcome, FolderScanOutcome::FolderMissing);
  // A path that names a file is reported as a missing folder.
  missing.folder = dir / "roms" / "mslug.zip";  // a file is no folder
  EXPECT_EQ(ScanFolderToList(missing, dir / "List.ini", progress).outcome, FolderScanOutcome::FolderMissing);
  // A cancel set before the scan yields Cancelled, writes no list and makes no backup.
  progress.CancelRequested = true;
  EXPECT_EQ(ScanFolderToList(Request(true), dir / "List.ini", progress).outcome, FolderScanOutcome::Cancelled);
  EXPECT_EQ(dir.Read("List.ini"), "old list");
  EXPECT_FALSE(fs::exists(dir / "List.ini.bak"));
}

TEST_F(FolderScanTest, ANameWithALineBreakIsLeftOutAndReported) {
  // A name containing a line break goes to skipped instead of names.
  dir.Write("roms/two\nlines.zip", "x");
  FolderScanResult result = ScanFolderNames(Request(false, "zip"), progress);
  EXPECT_EQ(result.names, (std::vector<std::string>{"a.zip", "B.ZIP", "mslug.zip"}));
  EXPECT_EQ(result.skipped, (std::vector<std::string>{"two\nlines.zip"}));
}

TEST_F(FolderScanTest, ANameTheIniWouldReadAsAHeaderOrAKeyIsLeftOut) {
  for (const char* name : {"[bios].zip", "key=value.zip", ";note.zip"}) dir.Write(std::string("roms/") + name, "x");
  FolderScanResult result = ScanFolderToList(Request(false, "zip"), dir / "List.ini", progress);
  EXPECT_EQ(result.names, (std::vector<std::string>{"a.zip", "B.ZIP", "mslug.zip"}));
  std::vector<std::string> skipped = result.skipped;
  // The order of skipped names is not checked, so they are sorted before comparing.
  std::sort(skipped.begin(), skipped.end());
  EXPECT_EQ(skipped, (std::vector<std::string>{";note.zip", "[bios].zip", "key=value.zip"}));
  // The written list holds only the kept names.
  EXPECT_EQ(dir.Read("List.ini"), FrontEndListIniText(result.names));
}

TEST_F(FolderScanTest, AnUnwritableDestinationFailsAndSaysWhy) {
  // The destination's folder does not exist, so the write fails with a non-empty reason.
  FolderScanResult result = ScanFolderToList(Request(true), dir / "no folder" / "List.ini", progress);
  EXPECT_EQ(result.outcome, FolderScanOutcome::Failed);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace zentrova
