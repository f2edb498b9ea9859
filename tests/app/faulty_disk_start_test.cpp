// Runs the real main program from a program folder on a disk of the test's own
// that a first start left as a user has it (the address file there, maws.inf
// not yet), then made full or read-only: the next start reaches its main window
// and ends the normal way. The sixth logged error would have stopped it, opening
// the log with the desktop's opener; a stand-in opener leaves a mark. Runs on a
// private X display, where the main window is seen by its title.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/process_runner.h"
#include "settings/settings_keys.h"
#include "shell/version.h"
#include "support/full_disk.h"
#include "support/own_mounts.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "support/x_session.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class FaultyDiskStartTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { session_ = new testing::XSession(1280, 800); }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  void SetUp() override {
    if (!session_->Running()) GTEST_SKIP() << session_->why;
    fs::create_directories(dir / "tmp");
    dir.Write("opener/xdg-open", "#!/bin/sh\necho \"$@\" >> '" + (dir / "opened.txt").string() + "'\n");
    fs::permissions(dir / "opener/xdg-open", fs::perms::owner_all);
    // The X libraries keep caches until the process ends (a sanitizer build's leak checker is told so).
    dir.Write("leaks.supp", "leak:libfontconfig\nleak:libdbus-1\n");
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  fs::path program() const { return dir / "program"; }

  // Puts a copy of the program on a disk of its own, sized for it and a little
  // more, and a settings file that is not a first launch's.
  void MakeProgramDisk(testing::OwnMounts& mounts) {
    const fs::path built = fs::path(ZENTROVA_PROGRAM_DIR) / "Zentrova";
    const uintmax_t room = fs::file_size(built) + 8 * 1024 * 1024;
    ASSERT_TRUE(mounts.NewDisk(program(), "size=" + std::to_string(room) + ",mode=0755"));
    fs::copy_file(built, program() / "Zentrova");
    dir.Write("program/Zentrova.inf",
              testing::SettingsText({{settings_keys::kLanguage, "1"}, {settings_keys::kMainWindowState, "0"}}));
  }

  // Starts the copy on the private display, with the stand-in opener first on its PATH.
  void Start() {
    const std::string path = (dir / "opener").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    const std::string leaks = "suppressions=" + (dir / "leaks.supp").string();
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      ::setenv("DISPLAY", session_->display.c_str(), 1);
      ::setenv("PATH", path.c_str(), 1);
      ::setenv("LSAN_OPTIONS", leaks.c_str(), 1);
      ::execl((program() / "Zentrova").c_str(), "Zentrova", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  // True once the window manager lists a window with the main window's title.
  static bool MainWindowListed() {
    const std::string list = testing::XSession::RootProperty("_NET_CLIENT_LIST");
    const std::string title = "\"Zentrova " + ZentrovaVersion() + "\"";
    for (size_t at = list.find("0x"); at != std::string::npos; at = list.find("0x", at + 2)) {
      const std::string id = list.substr(at, list.find_first_of(", \n", at) - at);
      if (WindowName(id).find(title) != std::string::npos) return true;
    }
    return false;
  }
  static std::string WindowName(const std::string& id) {
    const auto xprop = platform::FindExecutable("xprop");
    const fs::path out = fs::temp_directory_path() / ("zentrova-xprop-" + std::to_string(::getpid()));
    auto run = platform::RunAndWait({xprop.string(), {"-id", id, "WM_NAME"}, out, {}});
    std::string text = run.Succeeded() ? platform::ReadFileBytes(out).value_or(std::string()) : std::string();
    std::error_code ec;
    fs::remove(out, ec);
    return text;
  }
  // Asks the program to end until it has: a request closes what is open, the
  // main window and then each message box it shows as it closes. Its exit
  // status, or -1 when it did not end.
  int Terminate() {
    int status = 0;
    const bool ended = testing::WaitUntil([&] {
      ::kill(pid_, SIGTERM);
      return testing::WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 200ms);
    });
    if (!ended) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // A first start on the disk while it still takes files: it leaves the
  // address file, and no maws.inf yet.
  void FirstStart() {
    Start();
    ASSERT_TRUE(testing::WaitUntil(MainWindowListed)) << dir.Read("program/Zentrova.log.txt");
    ASSERT_EQ(Terminate(), 0);
    ASSERT_TRUE(fs::exists(program() / "Zentrova.url.inf"));
    ASSERT_FALSE(fs::exists(program() / "maws.inf"));
  }
  // The start on the faulty disk reaches its main window and closes the normal
  // way, and at no time is the stop's opener run.
  void StartReachesTheMainWindow() {
    Start();
    int status = 0;
    bool ended = false;
    ASSERT_TRUE(testing::WaitUntil([&] {
      ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
      return ended || MainWindowListed();
    })) << "the main window did not come";
    if (ended) pid_ = -1;
    ASSERT_FALSE(ended) << "the program ended (exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
                        << ") before its main window came; the opener was given: " << dir.Read("opened.txt");
    EXPECT_FALSE(fs::exists(dir / "opened.txt")) << dir.Read("opened.txt");
    EXPECT_EQ(Terminate(), 0);
    EXPECT_FALSE(fs::exists(dir / "opened.txt")) << dir.Read("opened.txt");
  }

  static testing::XSession* session_;
  testing::TempDir dir;
  pid_t pid_ = -1;
};

testing::XSession* FaultyDiskStartTest::session_ = nullptr;

TEST_F(FaultyDiskStartTest, OnAFullDiskTheProgramReachesItsMainWindow) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_NO_FATAL_FAILURE(MakeProgramDisk(mounts));
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    ASSERT_TRUE(testing::FillDisk(program()));
    StartReachesTheMainWindow();
  });
}

TEST_F(FaultyDiskStartTest, OnAReadOnlyDiskTheProgramReachesItsMainWindow) {
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_NO_FATAL_FAILURE(MakeProgramDisk(mounts));
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    ASSERT_TRUE(mounts.MakeReadOnly(program()));
    StartReachesTheMainWindow();
  });
}

}  // namespace
}  // namespace zentrova
