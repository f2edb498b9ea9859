// Plico asked to stop (SIGTERM) at several points of its run, as a cancelled
// task stops it: it leaves nothing of its own, neither a part of an archive nor a
// record, and the archive that stood at the path stays as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "support/own_mounts.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "support/tool_writes.h"

extern char** environ;

namespace zentrova {
namespace {

namespace fs = std::filesystem;

constexpr size_t kFileSize = 6 << 20;

// Bytes that do not compress, the same for the same seed.
std::string Noise(size_t size, uint32_t seed) {
  std::string noise(size, '\0');
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
  return noise;
}

// Where in Plico's run the signal comes.
struct Point {
  const char* name;
  int64_t written;  // bytes of the archive written when the signal comes; -1: as the tool starts
  int signal = SIGTERM;
};
constexpr Point kPoints[] = {
    {"as it starts", -1}, {"in its first file", 1}, {"in its last file", 2 * static_cast<int64_t>(kFileSize) + 1}};

class PlicoStopTest : public ::testing::Test {
 protected:
  PlicoStopTest() {
    fs::create_directories(dir / "zips");
    for (uint32_t i = 0; i < 3; ++i)
      dir.Write("roms/big/" + std::string(1, char('a' + i)) + ".bin", Noise(kFileSize, i));
  }

  // Runs Plico on the big folder and stops it at `point`; how it ended. `written`
  // tells how far the archive is.
  int RunStopped(const Point& point, const std::function<int64_t(pid_t)>& written) {
    const std::string program = ZENTROVA_PROGRAM_DIR "/Plico";
    const std::string request = (dir / "zips/big.zip").string() + ">" + (dir / "roms/big/*.*").string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(request.c_str()), nullptr};
    // Its request and result files go into a folder of its own, even where it cannot find its program folder.
    const std::string own = (dir / "program").string();
    fs::create_directories(own);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, own.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int started = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (point.written >= 0 && written(pid) < point.written) {
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        ADD_FAILURE() << point.name << ": Plico ended before the point";
        return status;
      }
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, point.signal);
    while (::waitpid(pid, &status, 0) < 0) {}
    return status;
  }

  // Run records in the test's state folder, but this process's own.
  std::vector<std::string> OthersRecords() const {
    std::vector<std::string> names;
    std::error_code ec;
    const std::string own = std::to_string(::getpid()) + "-";
    for (fs::directory_iterator it(dir / "state/zentrova", ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.rfind(own, 0) != 0) names.push_back(name);
    }
    return names;
  }

  // The user's archive at the path, written as the user's tools write it.
  void WriteOlderArchive() { std::ofstream(dir / "zips/big.zip", std::ios::binary) << "the user's older archive"; }

  // What must be true once Plico ended, stopped at `point`.
  void ExpectNothingLeft(const Point& point, int status) {
    EXPECT_EQ(dir.Read("zips/big.zip"), "the user's older archive") << point.name;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "zips")) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"big.zip"}) << point.name;
    EXPECT_EQ(OthersRecords(), std::vector<std::string>{}) << point.name;
    if (point.written >= 0 && point.signal == SIGTERM) {
      // Stopped while it worked, it ended by itself: what it made is gone with it.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << point.name << ": status " << status;
    }
  }

  testing::TempDir dir;
};

// The archive is written with no name where the disk allows it: even a kill
// leaves nothing.
TEST_F(PlicoStopTest, StoppedAtAnyPointItLeavesNothing) {
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  const fs::path zips = fs::canonical(dir.path()) / "zips";
  std::vector<Point> points(std::begin(kPoints), std::end(kPoints));
  points.push_back({"killed in its first file", 1, SIGKILL});
  for (const Point& point : points) {
    WriteOlderArchive();
    const int status = RunStopped(point, [&](pid_t pid) { return testing::BytesWrittenInto(pid, zips); });
    ExpectNothingLeft(point, status);
  }
}

// Where /proc is not mounted the archive is written under a temporary name with
// a record; stopped, Plico removes both.
TEST_F(PlicoStopTest, StoppedWhileItWritesUnderATemporaryNameItRemovesItAndItsRecord) {
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    if (::mount("tmpfs", "/proc", "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "/proc cannot be covered here";
    ASSERT_FALSE(fs::exists("/proc/self")) << "an empty /proc";
    // The temporary's size, found by its name beside the archive.
    const auto temporarySize = [&](pid_t) {
      int64_t bytes = -1;
      for (const auto& entry : fs::directory_iterator(dir / "zips")) {
        std::error_code ec;
        const uintmax_t size = fs::file_size(entry.path(), ec);
        if (entry.path().filename() != "big.zip" && !ec) bytes = static_cast<int64_t>(size);
      }
      return bytes;
    };
    for (const Point& point : kPoints) {
      WriteOlderArchive();
      ExpectNothingLeft(point, RunStopped(point, temporarySize));
    }
  });
}

}  // namespace
}  // namespace zentrova
