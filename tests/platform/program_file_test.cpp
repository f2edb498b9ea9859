// How a program finds its own file and folder, with /proc and without it, and
// the lock that keeps one instance of it.
#include "platform/program_file.h"

#include <gtest/gtest.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/desktop.h"
#include "support/own_mounts.h"
#include "support/temp_dir.h"
#include "support/without_proc.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

TEST(CheckedProgramFile, OnlyARegularFileThatMayRunIsTakenAndItIsResolved) {
  testing::TempDir dir;
  const fs::path root = fs::canonical(dir.path());
  dir.Write("bin/tool", "#!/bin/sh\n");
  ::chmod((root / "bin/tool").c_str(), 0755);
  dir.Write("bin/notes.txt", "not a program");
  ::chmod((root / "bin/notes.txt").c_str(), 0644);
  fs::create_directories(root / "bin/folder");
  fs::create_directory_symlink(root / "bin", root / "link-to-bin");
  fs::create_symlink(root / "bin/tool", root / "tool-link");
  fs::create_symlink(root / "bin/gone", root / "dangling");
  struct Case {
    fs::path candidate;
    fs::path found;
  };
  const Case cases[] = {
      {root / "bin/tool", root / "bin/tool"},
      {root / "link-to-bin/../bin/./tool", root / "bin/tool"},
      {root / "tool-link", root / "bin/tool"},
      {"bin/tool", root / "bin/tool"},  // from the current folder
      {root / "bin/notes.txt", {}},
      {root / "bin/folder", {}},
      {root / "dangling", {}},
      {root / "bin/missing", {}},
      {"", {}},
  };
  const fs::path before = fs::current_path();
  fs::current_path(root);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.candidate.string());
    EXPECT_EQ(CheckedProgramFile(c.candidate), c.found);
  }
  fs::current_path(before);
}

// Without /proc the program's file is found by the path the kernel ran, never
// taken from the current folder.
TEST(RunningProgramFile, IsFoundWithAndWithoutProc) {
  testing::TempDir dir;
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(RunningProgramFile(), self);
  EXPECT_EQ(ExecutableFolder(), self.parent_path());
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    if (!testing::CoverProc()) GTEST_SKIP() << "/proc cannot be covered here";
    // A relative path the kernel ran is taken from the folder the run started
    // in; from any other folder, an absolute one leads to the program all the same.
    if (fs::path(reinterpret_cast<const char*>(::getauxval(AT_EXECFN))).is_absolute()) fs::current_path(dir.path());
    ASSERT_NE(fs::current_path(), self.parent_path()) << "run the test from another folder than its own";
    EXPECT_EQ(RunningProgramFile(), self);
    EXPECT_EQ(ExecutableFolder(), self.parent_path()) << "never the current folder";
  });
}

TEST(SingleInstanceLock, OnlyAnotherHolderTellsOfAnotherInstance) {
  testing::TempDir dir;
  const fs::path program = dir.Write("Zentrova", "program");
  SingleInstanceLock first(program);
  EXPECT_TRUE(first.acquired());
  EXPECT_FALSE(first.heldByAnother());
  {
    SingleInstanceLock second(program);
    EXPECT_FALSE(second.acquired());
    EXPECT_TRUE(second.heldByAnother());
  }
  SingleInstanceLock missing(dir / "no-such-program");
  EXPECT_FALSE(missing.acquired());
  EXPECT_FALSE(missing.heldByAnother()) << "a lock that cannot be had tells of no other instance";
}

}  // namespace
}  // namespace zentrova::platform
