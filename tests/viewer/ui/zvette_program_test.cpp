// Runs a copy of the real Zvette in a fresh folder, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "viewer/rtf_reader.h"
#include "viewer/viewer_fixture.h"

namespace zentrova::viewer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ZvetteProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::CopyViewerFixture(dir.path());
    fs::copy_file(fs::path(ZENTROVA_PROGRAM_DIR) / "Zvette", dir / "Zvette");
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  void Start(std::vector<std::string> arguments) {
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      std::vector<char*> argv;
      std::string program = (dir / "Zvette").string();
      argv.push_back(program.data());
      for (std::string& a : arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  template <class F>
  bool WaitFor(F done, std::chrono::milliseconds limit = 20s) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(50ms);
    }
    return done();
  }
  // The exit status once the program ended by itself; -1 when it still runs.
  int ExitWithin(std::chrono::milliseconds limit) {
    int status = 0;
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(20ms);
    }
    return -1;
  }
  int Terminate() {
    ::kill(pid_, SIGTERM);
    return ExitWithin(20s);
  }

  zentrova::testing::TempDir dir;
  pid_t pid_ = -1;
};

TEST_F(ZvetteProgramTest, PacmanSheetIsSavedWithItsPicturesAndTerminationClosesTheWindow) {
  dir.Write("art/snap/pacman.png", testing::SolidPng(32, 24, 0x336699));
  dir.Write("Zentrova.inf", "SnapPath=" + (dir / "art/snap").string() + "\r\n");
  dir.Write("one-launch.inf", "SavePath=" + dir.path().string() + "\r\nCenter\r\n");
  Start({"--settings=" + (dir / "one-launch.inf").string(), "pacman.zip"});
  ASSERT_TRUE(WaitFor([&] { return fs::exists(dir / "ZVT_pacman.rtf"); })) << dir.Read("Zvette.Log.txt");
  ASSERT_TRUE(WaitFor([&] { return dir.Read("ZVT_pacman.rtf").find("\\pngblip") != std::string::npos; }));
  RtfDocument saved = ReadRtf(dir.Read("ZVT_pacman.rtf"));
  int pictures = 0;
  for (const RtfParagraph& p : saved.paragraphs)
    for (const RtfRun& run : p.runs) pictures += run.picture.has_value();
  EXPECT_EQ(pictures, 1);
  EXPECT_EQ(Terminate(), 0);
  // The viewer's own file did not exist: it is written at close, with the folder in use.
  EXPECT_NE(dir.Read("Zvette.inf").find("SnapPath=" + (dir / "art/snap/").string() + "\r\n"), std::string::npos);
}

TEST_F(ZvetteProgramTest, UnknownRomEndsAtOnceWithALogLine) {
  Start({"GNG"});
  EXPECT_EQ(ExitWithin(20s), 1);
  EXPECT_NE(dir.Read("Zvette.Log.txt").find("Can't find the rom 'GNG' into the index. file."), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "Zvette.inf"));
}

TEST_F(ZvetteProgramTest, WithoutArgumentsItShowsTheUsageUntilClosed) {
  Start({});
  EXPECT_EQ(ExitWithin(1s), -1) << "the usage window stays open";
  EXPECT_EQ(Terminate(), 0);
  EXPECT_TRUE(fs::exists(dir / "Zvette.inf"));
}

}  // namespace
}  // namespace zentrova::viewer
