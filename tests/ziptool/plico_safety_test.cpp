// Plico's runs against paths and folders that would make it harm what it touches.
#include "ziptool/plico_safety.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/progress.h"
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
  dir.Write("roms/pac/.out.zip.tmp-Ab3xYz", std::string("PK\x03\x04", 4) + "half an archive");
  dir.Write("roms/pac/.out.zip.tmp-Zz9000", "");  // killed before its first write
  dir.Write("roms/pac/.other.zip.tmp-Ab3xYz", "another archive's");
  // Names of the pattern that are not the writer's: other letters, or other bytes.
  dir.Write("roms/pac/.out.zip.tmp-a.b-cd", std::string("PK\x03\x04", 4));
  dir.Write("roms/pac/.out.zip.tmp-Notes1", "a user's notes");
  dir.Write("elsewhere.txt", "not ours");
  fs::create_symlink(dir / "elsewhere.txt", dir / "roms/pac/.out.zip.tmp-linked");
  PlicoOutcome outcome = Run(dir / "roms/pac/out.zip", (dir / "roms/pac/*.*").string());
  EXPECT_TRUE(outcome.succeeded) << outcome.error;
  EXPECT_FALSE(fs::exists(dir / "roms/pac/.out.zip.tmp-Ab3xYz"));
  EXPECT_FALSE(fs::exists(dir / "roms/pac/.out.zip.tmp-Zz9000"));
  EXPECT_EQ(dir.Read("roms/pac/.out.zip.tmp-Notes1"), "a user's notes") << "not a start of an archive";
  EXPECT_TRUE(fs::exists(dir / "roms/pac/.out.zip.tmp-a.b-cd")) << "not letters and digits";
  EXPECT_TRUE(fs::exists(dir / "roms/pac/.other.zip.tmp-Ab3xYz")) << "not of this archive's name";
  EXPECT_TRUE(fs::is_symlink(dir / "roms/pac/.out.zip.tmp-linked")) << "not of the pattern, and a link";
  EXPECT_EQ(dir.Read("elsewhere.txt"), "not ours");
  std::vector<std::string> names = Names(dir / "roms/pac/out.zip");
  EXPECT_EQ(std::count(names.begin(), names.end(), ".out.zip.tmp-Ab3xYz"), 0);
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
