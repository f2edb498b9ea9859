// Plico's runs against paths and folders that would make it harm what it touches.
#include "ziptool/plico_safety.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/progress.h"
#include "support/stand_in_sync.h"
#include "support/temp_dir.h"
#include "zip/zip_reader.h"
#include "ziptool/plico_request.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

class PlicoSafetyTest : public ::testing::Test {
 protected:
  PlicoSafetyTest() {
    fs::create_directories(dir / "program");
    dir.Write("roms/pac/pac.6e", "six e");
    dir.Write("roms/pac/pac.7f", "seven f");
  }
  PlicoOutcome Run(const fs::path& archive, const std::string& files) {
    return RunPlico(archive.string() + ">" + files, dir / "program");
  }
  // The entry names of an archive, or nothing when it is no archive.
  std::vector<std::string> Names(const fs::path& archive) {
    zip::ZipReaderEvents quiet;
    Progress progress;
    zip::ZipReader reader(quiet, progress);
    std::vector<std::string> names;
    if (!reader.ZipOpen(archive.string())) return names;
    for (int64_t i = 1; i <= reader.FileCount(); ++i) names.push_back(reader.filename(i));
    return names;
  }

  TempDir dir;
};

TEST_F(PlicoSafetyTest, AFolderOrALinkToOneIsNeverReplacedByTheArchive) {
  dir.Write("folder/kept.txt", "kept");
  fs::create_directory_symlink(dir / "folder", dir / "link.zip");
  fs::create_directory(dir / "real.zip");
  for (const char* name : {"link.zip", "real.zip"}) {
    PlicoOutcome outcome = Run(dir / name, (dir / "roms/pac/*.*").string());
    EXPECT_FALSE(outcome.succeeded) << name;
    EXPECT_NE(outcome.error.find("folder"), std::string::npos) << name << ": " << outcome.error;
    EXPECT_TRUE(fs::is_directory(dir / name)) << name;
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.zip"));
  EXPECT_EQ(dir.Read("folder/kept.txt"), "kept");
  EXPECT_EQ(ArchivePathProblem((dir / "link.zip").string()), (dir / "link.zip").string() + " is a link to a folder");
  EXPECT_EQ(ArchivePathProblem((dir / "new.zip").string()), "");
}

TEST_F(PlicoSafetyTest, TemporariesOfAKilledRunAreClearedAtTheNextStart) {
  // A run killed mid-write left its temporary beside the archive (here inside the source folder).
  std::ifstream maxPid("/proc/sys/kernel/pid_max");
  long highest = 4194304;
  maxPid >> highest;
  const std::string gone = std::to_string(highest + 1);  // no process has it
  const std::string live = std::to_string(::getpid());
  dir.Write("roms/pac/.out.zip.tmp-" + gone + "-3", std::string("PK\x03\x04", 4) + "half an archive");
  dir.Write("roms/pac/.other.zip.tmp-" + gone + "-0", "");  // another archive's, killed before its first write
  // A run still under way, and names of the kind that are not the writer's.
  dir.Write("roms/pac/.out.zip.tmp-" + live + "-1", "in use");
  dir.Write("roms/pac/.out.zip.tmp-Ab3xYz", "a user's notes");
  dir.Write("elsewhere.txt", "not ours");
  fs::create_symlink(dir / "elsewhere.txt", dir / "roms/pac/.out.zip.tmp-linked");
  EXPECT_EQ(RemoveStaleTemporaries((dir / "roms/pac/out.zip").string()), 2);
  EXPECT_FALSE(fs::exists(dir / ("roms/pac/.out.zip.tmp-" + gone + "-3")));
  EXPECT_FALSE(fs::exists(dir / ("roms/pac/.other.zip.tmp-" + gone + "-0")));
  EXPECT_EQ(dir.Read("roms/pac/.out.zip.tmp-" + live + "-1"), "in use");
  EXPECT_EQ(dir.Read("roms/pac/.out.zip.tmp-Ab3xYz"), "a user's notes");
  EXPECT_TRUE(fs::is_symlink(dir / "roms/pac/.out.zip.tmp-linked"));
  EXPECT_EQ(dir.Read("elsewhere.txt"), "not ours");
  PlicoOutcome outcome = Run(dir / "roms/pac/out.zip", (dir / "roms/pac/*.*").string());
  EXPECT_TRUE(outcome.succeeded) << outcome.error;
  std::vector<std::string> names = Names(dir / "roms/pac/out.zip");
  EXPECT_EQ(std::count(names.begin(), names.end(), ".out.zip.tmp-" + live + "-1"), 0)
      << "a temporary of the archive is never an entry of it";
}

// Plico syncs an archive it writes over one that stood there, or one its caller
// asks synced, before it answers (a sync that fails is no success, and the old
// archive stays); a new archive is left to the system, as zip leaves it.
TEST_F(PlicoSafetyTest, SyncsAnArchiveOverAnOldOneOrWhenAskedAndNoOther) {
  struct Case {
    const char* what;
    bool oldArchive;
    bool syncAsked;
    bool synced;
  };
  const Case cases[] = {
      {"a new archive", false, false, false},
      {"over an old archive", true, false, true},
      {"a new archive, synced when asked", false, true, true},
  };
  const std::string files = (dir / "roms/pac/*.*").string();
  for (const Case& c : cases) {
    const fs::path archive = dir / (std::string(c.what) + ".zip");
    if (c.oldArchive) dir.Write(archive.filename().string(), "old archive");
    {
      testing::ScopedSync counted(testing::CountedSync);
      PlicoOutcome outcome = RunPlico(archive.string() + ">" + files, dir / "program", c.syncAsked);
      EXPECT_TRUE(outcome.succeeded) << c.what << ": " << outcome.error;
      EXPECT_EQ(testing::standInSyncs > 0, c.synced) << c.what;
    }
    fs::remove(archive);
    if (c.oldArchive) dir.Write(archive.filename().string(), "old archive");
    testing::ScopedSync failing(testing::FailedSync);
    PlicoOutcome outcome = RunPlico(archive.string() + ">" + files, dir / "program", c.syncAsked);
    EXPECT_EQ(outcome.succeeded, !c.synced) << c.what << ": a sync that failed is no success";
    if (c.oldArchive) {
      EXPECT_EQ(dir.Read(archive.filename().string()), "old archive") << c.what;
    }
  }
}

TEST_F(PlicoSafetyTest, ASubFolderThatCannotBeListedFailsTheRun) {
  if (::geteuid() == 0) GTEST_SKIP() << "root lists every folder";
  dir.Write("out.zip", "old archive");
  dir.Write("roms/pac/locked/inside.bin", "hidden");
  ::chmod((dir / "roms/pac/locked").c_str(), 0);
  PlicoOutcome outcome = Run(dir / "out.zip", (dir / "roms/pac/*.*").string());
  ::chmod((dir / "roms/pac/locked").c_str(), 0755);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_NE(outcome.error.find("locked"), std::string::npos) << outcome.error;
  EXPECT_EQ(dir.Read("out.zip"), "old archive");
}

TEST_F(PlicoSafetyTest, TheArchiveIsNeverPutInsideItself) {
  fs::path archive = dir / "roms/pac/out.zip";
  for (int run = 1; run <= 2; ++run) {
    PlicoOutcome outcome = Run(archive, (dir / "roms/pac/*.*").string());
    EXPECT_TRUE(outcome.succeeded) << run << ": " << outcome.error;
    EXPECT_EQ(outcome.entries, 2) << run;
    EXPECT_EQ(Names(archive), (std::vector<std::string>{"pac.6e", "pac.7f"})) << run;
  }
  // Through a link to its folder too.
  fs::create_directory_symlink(dir / "roms/pac", dir / "pac-link");
  PlicoOutcome outcome = Run(dir / "pac-link/out.zip", (dir / "roms/pac/*.*").string());
  EXPECT_TRUE(outcome.succeeded) << outcome.error;
  EXPECT_EQ(Names(archive), (std::vector<std::string>{"pac.6e", "pac.7f"}));
}

}  // namespace
}  // namespace zentrova
