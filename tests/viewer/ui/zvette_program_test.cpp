// Runs a copy of the real Zvette in a fresh folder, headless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/program_file.h"
#include "support/caught_signal.h"
#include "support/own_mounts.h"
#include "support/wait_until.h"
#include "support/without_proc.h"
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
  void TearDown() override { Kill(); }
  // Ends a copy still running, as one that a failed case left behind.
  void Kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  // Starts the copy with standard error into "stderr.txt", headless; with
  // `x11Display`, on that X display alone ("" for none at all).
  void Start(std::vector<std::string> arguments, const char* x11Display = nullptr) {
    Kill();
    std::string errors = (dir / "stderr.txt").string();
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd >= 0) ::dup2(fd, 2);
      const struct rlimit noCore {};
      ::setrlimit(RLIMIT_CORE, &noCore);  // an abort that a case expects leaves no core file
      if (x11Display == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      } else {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) ::unsetenv(name);
        if (*x11Display != '\0') ::setenv("DISPLAY", x11Display, 1);
      }
      std::vector<char*> argv;
      std::string program = (dir / "Zvette").string();
      argv.push_back(program.data());
      for (std::string& a : arguments) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  // The sign that the window is up and a termination closes it the normal way:
  // the viewer catches SIGTERM only once its window is made.
  bool WindowUp() {
    return zentrova::testing::WaitUntil([&] { return zentrova::testing::CatchesSignal(pid_, SIGTERM); }) &&
           ExitWithin(0ms) == -1;
  }
  // The exit status once the program ended by itself; -1 when it still runs;
  // kNotRunning when no copy was started or its end was already taken.
  static constexpr int kNotRunning = -2;
  int ExitWithin(std::chrono::milliseconds limit) {
    // Never waitpid(-1) or kill(-1): those reach every child, or every process of the user.
    if (pid_ <= 0) return kNotRunning;
    int status = 0;
    const bool ended = zentrova::testing::WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, limit);
    if (!ended) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int Terminate() {
    if (pid_ <= 0) return kNotRunning;
    ::kill(pid_, SIGTERM);
    return ExitWithin(zentrova::testing::kSignLimit);
  }

  zentrova::testing::TempDir dir;
  pid_t pid_ = -1;
};

TEST_F(ZvetteProgramTest, PacmanSheetIsSavedWithItsPicturesAndTerminationClosesTheWindow) {
  dir.Write("art/snap/pacman.png", testing::SolidPng(32, 24, 0x336699));
  dir.Write("Zentrova.inf", "SnapPath=" + (dir / "art/snap").string() + "\r\n");
  dir.Write("one-launch.inf", "SavePath=" + dir.path().string() + "\r\nColor=Yellow\r\nCenter\r\n");
  Start({"--settings=" + (dir / "one-launch.inf").string(), "pacman.zip"});
  ASSERT_TRUE(zentrova::testing::WaitUntil([&] { return fs::exists(dir / "ZVT_pacman.rtf"); }))
      << dir.Read("Zvette.Log.txt");
  ASSERT_TRUE(
      zentrova::testing::WaitUntil([&] { return dir.Read("ZVT_pacman.rtf").find("\\pngblip") != std::string::npos; }));
  RtfDocument saved = ReadRtf(dir.Read("ZVT_pacman.rtf"));
  int pictures = 0;
  for (const RtfParagraph& p : saved.paragraphs)
    for (const RtfRun& run : p.runs) pictures += run.picture.has_value();
  EXPECT_EQ(pictures, 1);
  // The sheet saved is the one shown: every text in the text colour.
  for (const RtfParagraph& p : saved.paragraphs)
    for (const RtfRun& run : p.runs) ASSERT_EQ(run.format.color, 0xFFFF00u) << run.text;
  EXPECT_EQ(Terminate(), 0);
  // Settings read from a one-launch file never become the viewer's own file.
  EXPECT_FALSE(fs::exists(dir / "Zvette.inf"));
}

TEST_F(ZvetteProgramTest, AOneLaunchRunLeavesTheUsersOwnSettingsAsTheyWere) {
  const std::string own = "Width=640\r\nHeight=480\r\nColor=Red\r\n";
  dir.Write("Zvette.inf", own);
  dir.Write("one-launch.inf", "Width=853\r\nHeight=533\r\nColor=White\r\nBackColor=Black\r\nCenter\r\n");
  Start({"--settings=" + (dir / "one-launch.inf").string(), "pacman"});
  ASSERT_TRUE(WindowUp()) << dir.Read("Zvette.Log.txt");
  EXPECT_EQ(Terminate(), 0);
  EXPECT_EQ(dir.Read("Zvette.inf"), own);
}

TEST_F(ZvetteProgramTest, EveryArgumentIsTheViewersNoneTheToolkits) {
  dir.Write("style.qss", "QWidget { color: red; }");
  // Each would be taken by the toolkit as its own option, leaving no rom.
  const std::vector<std::string> cases[] = {
      {"-reverse"}, {"-stylesheet=" + (dir / "style.qss").string()}, {"-platform", "none"}};
  for (const std::vector<std::string>& arguments : cases) {
    Start(arguments);
    EXPECT_EQ(ExitWithin(zentrova::testing::kSignLimit), 1) << arguments[0];
    // The rom name ends before the first "/", as for any rom.
    const std::string rom = arguments[0].substr(0, arguments[0].find('/'));
    EXPECT_NE(dir.Read("Zvette.Log.txt").find("Can't find the rom '" + rom), std::string::npos)
        << dir.Read("Zvette.Log.txt");
  }
}

TEST_F(ZvetteProgramTest, WithoutADisplayFailuresAreLoggedAndShownOnStandardError) {
  const struct {
    const char* rom;
    const char* display;
    int exit;  // 128 + 6: the toolkit's own abort
    const char* message;
  } cases[] = {
      {"nosuchgame", "", 1, "Can't find the rom 'nosuchgame' into the index. file."},
      {"PACMAN", "", 1, "did you mean 'pacman'?"},
      {"pacman", "", 1, "Can't open the window: no display"},
      {"nosuchgame", ":9999", 1, "Can't find the rom 'nosuchgame' into the index. file."},
      {"pacman", ":9999", 128 + SIGABRT, "Can't open the window: "},
  };
  for (const auto& [rom, display, exit, message] : cases) {
    Start({rom}, display);
    EXPECT_EQ(ExitWithin(zentrova::testing::kSignLimit), exit) << rom << " " << display;
    EXPECT_NE(dir.Read("Zvette.Log.txt").find(message), std::string::npos) << dir.Read("Zvette.Log.txt");
    EXPECT_NE(dir.Read("stderr.txt").find(message), std::string::npos) << dir.Read("stderr.txt");
  }
}

TEST_F(ZvetteProgramTest, UnknownRomEndsAtOnceWithALogLine) {
  Start({"GNG"});
  EXPECT_EQ(ExitWithin(zentrova::testing::kSignLimit), 1);
  EXPECT_NE(dir.Read("Zvette.Log.txt").find("Can't find the rom 'GNG' into the index. file."), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "Zvette.inf"));
}

TEST_F(ZvetteProgramTest, WithoutArgumentsItShowsTheUsageUntilClosed) {
  Start({});
  ASSERT_TRUE(WindowUp()) << "the usage window opens and stays until closed: " << dir.Read("Zvette.Log.txt");
  EXPECT_EQ(Terminate(), 0);
  EXPECT_TRUE(fs::exists(dir / "Zvette.inf"));
}

// Where /proc is not mounted (some containers and chroots) the viewer finds its
// folder by the path it was run from; run from a descriptor, it cannot find it
// and says so. Its log never goes into the current folder.
TEST_F(ZvetteProgramTest, WithoutProcItFindsItsFolderOrSaysItCannot) {
  fs::create_directories(dir / "user");
  const struct {
    zentrova::testing::StartedAs how;
    std::string errors;
    bool logged;  // its log line is in its own folder
  } cases[] = {
      {zentrova::testing::StartedAs::kPath, "Zvette: Can't find the rom 'GNG' into the index. file.\n", true},
      {zentrova::testing::StartedAs::kDescriptor,
       "Zvette: " + std::string(platform::kProgramFolderNotFound) + ".\n", false},
  };
  zentrova::testing::WithOwnMounts([&](zentrova::testing::OwnMounts&) {
    if (!zentrova::testing::CoverProc()) GTEST_SKIP() << "/proc cannot be covered here";
    if (*zentrova::testing::SanitizedProgramsNeedProc() != 0) GTEST_SKIP() << zentrova::testing::SanitizedProgramsNeedProc();
    for (const auto& c : cases) {
      SCOPED_TRACE(zentrova::testing::Named(c.how));
      fs::remove(dir / "Zvette.Log.txt");
      const zentrova::testing::ProgramRun run = zentrova::testing::RunProgram(
          dir / "Zvette", {"GNG"}, c.how, dir / "user", {{"QT_QPA_PLATFORM", "offscreen"}});
      EXPECT_TRUE(run.ExitedWith(1)) << run.status;
      EXPECT_EQ(run.errors, c.errors);
      EXPECT_EQ(dir.Read("Zvette.Log.txt").find("Can't find the rom 'GNG'") != std::string::npos, c.logged)
          << dir.Read("Zvette.Log.txt");
      EXPECT_TRUE(fs::is_empty(dir / "user")) << "the current folder is never the viewer's";
    }
  });
}

}  // namespace
}  // namespace zentrova::viewer
