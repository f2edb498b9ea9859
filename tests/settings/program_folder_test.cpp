/*
 * Exercises ProgramFolder on a temporary directory: making the application folders and help page,
 * writing embedded resources only when they are absent, and setting up, falling back from and
 * deleting a private temp folder. A private folder made inside the given system temporary folder
 * is entered in a per-run record, kept under an XDG_STATE_HOME pointed at a scratch directory, so
 * that ClearFinishedRuns can remove the folder of a run killed with SIGKILL. InitTempFolder
 * returns an empty string on success or the path it could not make, and TempFolder is then the
 * folder with a trailing slash, or empty.
 */
#include "settings/program_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <iterator>
#include <map>
#include <string>

#include "common/error_reporter.h"
#include "platform/atomic_file.h"
#include "platform/run_record.h"
#include "platform/run_record_sweep.h"
#include "resources/embedded.h"
#include "support/forked_run.h"
#include "support/scoped_environment.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

class ProgramFolderTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  // Errors are logged into the scratch directory; the callback ignores the path it is given, so
  // the tests only look at ErrorCount.
  ErrorReporter reporter{dir / "Zentrova.log.txt", [](const std::filesystem::path&) {}};
};

TEST_F(ProgramFolderTest, CreatesFoldersAndKeepsAnEditedHelpPage) {
  ProgramFolder folder(dir.path());
  folder.CreateAppFolders("<html>help</html>", reporter);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Downloads"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "DataFiles"));
  EXPECT_EQ(dir.Read("HTML/help.htm"), "<html>help</html>");
  dir.Write("HTML/help.htm", "edited");
  // A second call leaves an existing help page as it is, even one the user has edited.
  folder.CreateAppFolders("<html>help</html>", reporter);
  EXPECT_EQ(dir.Read("HTML/help.htm"), "edited");
  EXPECT_EQ(reporter.ErrorCount(), 0);
}

TEST_F(ProgramFolderTest, UsesFoldersOfAnyCase) {
  // Folders already present in lower case are used as found, and the mixed-case names are not made
  // beside them.
  std::filesystem::create_directories(dir / "html");
  std::filesystem::create_directories(dir / "datafiles");
  ProgramFolder folder(dir.path());
  folder.CreateAppFolders("help", reporter);
  EXPECT_EQ(dir.Read("html/help.htm"), "help");
  EXPECT_FALSE(std::filesystem::exists(dir / "HTML"));
  EXPECT_FALSE(std::filesystem::exists(dir / "DataFiles"));
}

TEST_F(ProgramFolderTest, WritesResourcesOnlyWhenMissing) {
  ProgramFolder folder(dir.path());
  std::filesystem::create_directories(dir / "HTML");
  dir.Write("HTML/Default_EN.skin.zip", "edited");
  // The English skin is already present and stays edited; the French skin is missing and is
  // written from the embedded bytes.
  folder.ExtractSkinEN(reporter);
  folder.ExtractSkinFR(reporter);
  folder.ExtractZipTool(reporter);
  EXPECT_EQ(dir.Read("HTML/Default_EN.skin.zip"), "edited");
  std::string french = dir.Read("HTML/Default_FR.skin.zip");
  EXPECT_EQ(french, std::string(resources::ResourceBytes(resources::kSkinFrench)));
  // A zip archive starts with the bytes "PK".
  EXPECT_EQ(french.substr(0, 2), "PK");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "Plico").c_str(), &st), 0);
  // The zip tool is written with the owner's execute bit set and the full size of its embedded
  // bytes.
  EXPECT_TRUE(st.st_mode & S_IXUSR) << "the zip tool must be runnable";
  EXPECT_EQ(static_cast<size_t>(st.st_size), resources::ResourceBytes(resources::kZipToolProgram).size());
  EXPECT_EQ(reporter.ErrorCount(), 0);
}

TEST_F(ProgramFolderTest, TempFolderIsPrivateNewAndDeletedAlone) {
  ProgramFolder folder(dir.path());
  std::filesystem::create_directory(dir / "tmp");
  // An empty return means the private folder was made inside the given system temporary folder.
  ASSERT_EQ(folder.InitTempFolder(dir / "tmp"), "");
  std::string temp = folder.TempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '/');
  struct stat st {};
  ASSERT_EQ(::stat(temp.c_str(), &st), 0);
  // Mode 0700, so only the owner can read, write or enter the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  dir.Write("tmp/other-owner.txt", "keep");
  // Removes only its own folder, so a sibling file in the system temporary folder stays.
  folder.DeleteTempFolder(reporter);
  EXPECT_FALSE(std::filesystem::exists(temp));
  EXPECT_EQ(dir.Read("tmp/other-owner.txt"), "keep");
  folder.DeleteTempFolder(reporter);  // a second call deletes nothing
  EXPECT_EQ(dir.Read("tmp/other-owner.txt"), "keep");
}

// A private folder in the system's temporary folder is in the run's record; the
// program folder's own "Temp" is not (a later run clears no plain name), and
// goes as the next run makes it again.
TEST_F(ProgramFolderTest, TheTempFolderOfAKilledRunIsClearedByTheNextRun) {
  testing::TempDir records;
  testing::ScopedEnvironment state("XDG_STATE_HOME", records.path().string());
  // The first pass uses an existing system temporary folder, so a recorded private folder is made.
  // The second pass names a missing one, so the program's own Temp is used, and that folder is not
  // recorded.
  for (const char* systemTemp : {"tmp", "does-not-exist"}) {
    const bool own = std::string(systemTemp) == "does-not-exist";
    std::filesystem::create_directories(dir / "tmp");
    ASSERT_TRUE(testing::RunKilled([&] {
      ProgramFolder folder(dir.path());
      // In the child: stop if no temp folder was made; otherwise write one file into it and kill
      // the process so that no cleanup runs.
      if (!folder.InitTempFolder(dir / systemTemp).empty()) return;
      (void)platform::WriteFileAtomically(folder.TempFolder() + "unpacked.png", "a picture from a pack");
      ::raise(SIGKILL);
    })) << systemTemp;
    // The killed child leaves exactly one file under the program folder: its picture.
    ASSERT_EQ(testing::FilesUnder(dir.path()).size(), 1u) << systemTemp << ": the killed run's picture";
    // ClearFinishedRuns removes the recorded private folder (1) but not the program folder's Temp
    // (0).
    EXPECT_EQ(platform::ClearFinishedRuns().removed, own ? 0 : 1) << systemTemp;
    // For Temp, the next run's InitTempFolder empties what the killed run left, and
    // DeleteTempFolder then removes the folder.
    if (own) {
      ProgramFolder next(dir.path());
      EXPECT_EQ(next.InitTempFolder(dir / systemTemp), "");
      next.DeleteTempFolder(reporter);
    }
    EXPECT_TRUE(testing::FilesUnder(dir.path()).empty()) << systemTemp;
    // In both passes the system temporary folder ends empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "tmp")) << systemTemp;
  }
}

// Killed in the instant after its private folder is made, before the record
// knows the folder's device and inode: the next run clears it all the same.
TEST_F(ProgramFolderTest, ATempFolderKilledAsItIsMadeIsClearedByTheNextRun) {
  testing::TempDir records;
  testing::ScopedEnvironment state("XDG_STATE_HOME", records.path().string());
  std::filesystem::create_directories(dir / "tmp");
  dir.Write("tmp/zentrova-notes.txt", "the user's");
  ASSERT_TRUE(testing::RunKilled([&] {
    // The hook runs once the folder exists, so raising SIGKILL there leaves the new folder on disk
    // and the process dead.
    platform::test_seam::beforeTemporaryIdentified = [](const std::string&) { ::raise(SIGKILL); };
    ProgramFolder folder(dir.path());
    (void)folder.InitTempFolder(dir / "tmp");
  }));
  // Two entries: the user's notes file and the half-made folder.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir / "tmp"), {}), 2) << "killed as it was made";
  // Only the half-made folder is removed; the user's file stays even though its name starts like
  // the program's.
  EXPECT_EQ(platform::ClearFinishedRuns().removed, 1);
  EXPECT_EQ(testing::FilesUnder(dir / "tmp"), (std::map<std::string, std::string>{{"zentrova-notes.txt", "the user's"}}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "tmp"), {}), 1) << "the folder is gone";
}

TEST_F(ProgramFolderTest, FallsBackToTheProgramsOwnTempFolder) {
  ProgramFolder folder(dir.path());
  dir.Write("Temp/stale.txt", "old run");
  // A missing system temporary folder makes it fall back to dir/Temp, and the files a previous run
  // left there are deleted.
  ASSERT_EQ(folder.InitTempFolder(dir / "does-not-exist"), "");
  EXPECT_EQ(folder.TempFolder(), (dir / "Temp").string() + "/");
  EXPECT_FALSE(std::filesystem::exists(dir / "Temp/stale.txt"));
}

TEST_F(ProgramFolderTest, ReportsThePathThatCouldNotBeMade) {
  dir.Write("blocker", "a file where the program folder should be");
  ProgramFolder folder(dir / "blocker");
  // A plain file sits where the program folder should be, so Temp cannot be made under it; that
  // path is returned and TempFolder stays empty.
  EXPECT_EQ(folder.InitTempFolder(dir / "does-not-exist"), (dir / "blocker/Temp").string());
  EXPECT_EQ(folder.TempFolder(), "");
}

}  // namespace
}  // namespace zentrova
