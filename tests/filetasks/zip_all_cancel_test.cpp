// Zip all cancelled at several points of the zip tool's work, with the real
// Plico: once the task returns, nothing of the tool's stays (no part of an
// archive, no record), what stood in the destination is as it was, and the
// archives finished before the cancel are whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>

#include <fstream>

#include "filetasks/rom_folder_zip.h"
#include "filetasks_support.h"
#include "support/forked_run.h"
#include "support/own_mounts.h"
#include "support/scoped_environment.h"
#include "support/tool_writes.h"
#include "zip/archive_test.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

constexpr size_t kRomSize = 6 << 20;
constexpr char kOlderArchive[] = "the user's older archive";

class ZipAllCancelTest : public ::testing::Test, public testing::ScratchWithTrash {
 protected:
  ZipAllCancelTest() { MakeRoms(); }

  void MakeRoms() {
    for (const char* name : {"a", "b", "c"}) {
      dir.Write(std::string("roms/") + name + "/" + name + ".rom", testing::NoiseBytes(kRomSize, name[0]));
      dir.Write(std::string("roms/") + name + "/small.bin", name);
    }
  }

  // The destination as a cancelled run is to find it: only the user's older b.zip.
  void FreshDestination() {
    fs::remove_all(dir / "zips");
    fs::create_directories(dir / "zips");
    std::ofstream(dir / "zips/b.zip", std::ios::binary) << kOlderArchive;
  }

  // Zip all of roms into zips, cancelled by the hook `cancelWhen` (given the
  // folder under way).
  RomZipReport RunCancelled(const std::function<bool(const std::string&)>& cancelWhen) {
    std::string underWay;
    progress.SetYieldHook(
        [&] {
          if (!progress.CancelRequested && cancelWhen(underWay)) progress.CancelRequested = true;
        },
        std::chrono::milliseconds(0));
    return ZipRomFolders({dir / "roms", dir / "zips", true}, PlicoRunner(Plico(), progress), progress,
                         [&](const std::string& name) { underWay = name; });
  }

  // What a cancelled run must leave: every archive whole (or the user's own),
  // nothing else in the destination, every folder in place, no record of the
  // tool (this process's own and that of a run `alive` may stay).
  void ExpectNothingOfTheToolLeft(const std::string& point, const std::vector<std::string>& archives,
                                  pid_t alive = -1) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "zips")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, archives) << point;
    for (const std::string& name : names) {
      if (dir.Read("zips/" + name) == kOlderArchive) continue;
      EXPECT_TRUE(zip::TestArchive(dir / "zips" / name, nullptr).ok) << point << ": " << name << " is not whole";
    }
    for (const char* name : {"a", "b", "c"}) {
      EXPECT_TRUE(fs::exists(dir / "roms" / name / (std::string(name) + ".rom"))) << point << ": " << name;
    }
    std::vector<std::string> records;
    std::error_code ec;
    for (fs::directory_iterator it(dir / "state/zentrova", ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const std::string pid = name.substr(0, name.find('-'));
      if (pid != std::to_string(::getpid()) && pid != std::to_string(alive)) records.push_back(name);
    }
    EXPECT_EQ(records, std::vector<std::string>{}) << point << ": the tool's record stays";
  }

  Progress progress;
};

TEST_F(ZipAllCancelTest, CancelledAtAnyPointTheToolLeavesNothing) {
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  const fs::path zips = fs::canonical(dir.path()) / "zips";
  struct Point {
    const char* name;
    const char* folder;  // the folder under way
    int64_t written;     // bytes of its archive written; -1: as soon as the tool runs
    std::vector<std::string> left;
  } points[] = {
      {"a as the tool starts", "a", -1, {"b.zip"}},
      {"a under way", "a", 1, {"b.zip"}},
      {"b under way, over the user's b.zip", "b", 1, {"a.zip", "b.zip"}},
      {"c half written", "c", kRomSize / 2, {"a.zip", "b.zip"}},
  };
  for (const Point& point : points) {
    // The point is seen by polling the tool: on a loaded machine the tool may
    // run past it unseen and finish, so such a run is tried again, a few times.
    RomZipReport report;
    for (int attempt = 0; attempt < 5 && !report.cancelled; ++attempt) {
      MakeRoms();
      FreshDestination();
      report = RunCancelled([&](const std::string& underWay) {
        return underWay == point.folder && !testing::ChildProcesses().empty() &&
               testing::BytesChildrenWroteInto(zips) >= point.written;
      });
    }
    ASSERT_TRUE(report.cancelled) << point.name << ": the tool always ran past the point unseen";
    EXPECT_TRUE(report.trashed.empty()) << point.name;
    ExpectNothingOfTheToolLeft(point.name, point.left);
    if (std::string(point.folder) != "c") {
      EXPECT_EQ(dir.Read("zips/b.zip"), kOlderArchive) << point.name;
    }
  }
}

// A tool that does not end when asked is killed; what it left under a
// temporary name (where the disk has no nameless files), and its record, the
// task clears before it returns. A run still alive keeps its own.
TEST_F(ZipAllCancelTest, WhatAStoppedToolLeftIsClearedBeforeTheTaskReturns) {
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    if (::mount("tmpfs", "/proc", "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "/proc cannot be covered here";
    ASSERT_FALSE(fs::exists("/proc/self")) << "an empty /proc";
    fs::create_directories(dir / "elsewhere");
    testing::LiveRun alive([&] { (new platform::AtomicFileWriter(dir / "elsewhere/x.zip"))->Write("in use"); });
    ASSERT_TRUE(alive.Started());
    FreshDestination();
    pid_t frozen = -1;
    RomZipReport report = RunCancelled([&](const std::string& underWay) {
      if (underWay != "b") return false;
      // The tool's temporary beside b.zip names the tool: ".b.zip.tmp-<pid>-<tag>-<n>". Once it
      // holds bytes, its record holds it.
      for (const auto& entry : fs::directory_iterator(dir / "zips")) {
        const std::string name = entry.path().filename().string();
        const std::string lead = ".b.zip.tmp-";
        std::error_code ec;
        if (name.rfind(lead, 0) != 0 || fs::file_size(entry.path(), ec) == 0 || ec) continue;
        frozen = std::stoi(name.substr(lead.size()));
        ::kill(frozen, SIGSTOP);  // it can no longer answer the stop: it is killed
        return true;
      }
      return false;
    });
    ASSERT_GT(frozen, 0) << "the tool was never seen writing b.zip";
    EXPECT_TRUE(report.cancelled);
    ExpectNothingOfTheToolLeft("the tool killed in b", {"a.zip", "b.zip"}, alive.pid());
    EXPECT_EQ(dir.Read("zips/b.zip"), kOlderArchive);
    std::vector<std::string> aliveItems;
    for (const auto& entry : fs::directory_iterator(dir / "elsewhere")) {
      aliveItems.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(aliveItems.size(), 1u) << "the live run's temporary stays";
    EXPECT_EQ(aliveItems[0].rfind(".x.zip.tmp-", 0), 0u) << aliveItems[0];
  });
}

}  // namespace
}  // namespace zentrova
