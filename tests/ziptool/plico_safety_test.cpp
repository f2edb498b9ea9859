// Plico's runs against paths and folders that would make it harm what it touches.
#include "ziptool/plico_safety.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "platform/run_record.h"
#include "platform/run_record_lines.h"
#include "support/forked_run.h"
#include "support/scoped_environment.h"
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

  // The names in `folder` that start with a dot.
  static std::vector<std::string> HiddenNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename().string());
    }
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

TEST_F(PlicoSafetyTest, TemporariesAreClearedOrLeftOutByTheRunRecordAndAUsersLookAlikeIsZipped) {
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  // A run under way writes beside the archive.
  testing::LiveRun underWay([&] { (new platform::AtomicFileWriter(dir / "roms/pac/out.zip"))->Write("in use"); });
  ASSERT_TRUE(underWay.Started());
  // A run killed mid-write left its temporary beside the archive (here inside the source folder).
  ASSERT_TRUE(testing::RunKilled([&] {
    platform::AtomicFileWriter writer(dir / "roms/pac/out.zip");
    writer.Write(std::string("PK\x03\x04", 4) + "half an archive");
    ::raise(SIGKILL);
  }));
  // The user's own file, whatever its name looks like.
  const std::string lookAlike = ".out.zip.tmp-4000000-3";
  dir.Write("roms/pac/" + lookAlike, "a user's notes");
  ASSERT_EQ(HiddenNames(dir / "roms/pac").size(), 3u);

  PlicoOutcome outcome = Run(dir / "roms/pac/out.zip", (dir / "roms/pac/*.*").string());
  EXPECT_TRUE(outcome.succeeded) << outcome.error;
  std::vector<std::string> names = Names(dir / "roms/pac/out.zip");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{lookAlike, "pac.6e", "pac.7f"}))
      << "neither the killed run's temporary nor the live run's goes into the archive";
  std::vector<std::string> left = HiddenNames(dir / "roms/pac");
  EXPECT_EQ(left.size(), 2u) << "the killed run's temporary is cleared, the live run's kept";
  EXPECT_EQ(std::count(left.begin(), left.end(), lookAlike), 1);
  EXPECT_EQ(dir.Read("roms/pac/" + lookAlike), "a user's notes");
}

// A live run's record leaves out only the temporary it names, in its folder:
// a user's file that holds a recorded item's device and inode under another
// name (it took the item's place while the run went on), or in another folder
// (a second link), is zipped.
TEST_F(PlicoSafetyTest, AUsersFileWithARecordedTemporarysIdentityIsZipped) {
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  dir.Write("roms/pac/notes.txt", "a user's notes");
  struct stat st {};
  ASSERT_EQ(::lstat((dir / "roms/pac/notes.txt").c_str(), &st), 0);
  const auto device = static_cast<uint64_t>(st.st_dev);
  const auto inode = static_cast<uint64_t>(st.st_ino);
  fs::create_directories(dir / "roms/elsewhere");
  const std::string lines =
      platform::MadeLine({1,
                          platform::RecordedKind::kTemporary,
                          device,
                          inode,
                          (dir / "roms/pac").string(),
                          ".notes.txt.tmp-4000000-0",
                          {}}) +
      platform::MadeLine(
          {2, platform::RecordedKind::kTemporary, device, inode, (dir / "roms/elsewhere").string(), "notes.txt", {}});
  const fs::path records = dir / "state/zentrova";
  fs::create_directories(records);
  const fs::path record = records / ("4000000-0000000000000000" + std::string(platform::kRunRecordSuffix));
  testing::LiveRun live([&] {
    int fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(fd, lines.data(), lines.size()) != ssize_t(lines.size())) {
      ::_exit(1);
    }
  });
  ASSERT_TRUE(live.Started());

  PlicoOutcome outcome = Run(dir / "out.zip", (dir / "roms/pac/*.*").string());
  EXPECT_TRUE(outcome.succeeded) << outcome.error;
  std::vector<std::string> names = Names(dir / "out.zip");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "pac.6e", "pac.7f"}));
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
