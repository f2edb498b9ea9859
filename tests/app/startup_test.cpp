// Runs the real main program in a fresh program folder, headless.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "platform/process_runner.h"
#include "platform/program_file.h"
#include "platform/run_record.h"
#include "platform/run_record_lines.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "support/own_mounts.h"
#include "support/scoped_environment.h"
#include "support/settings_text.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "support/without_proc.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "program");
    fs::create_directories(dir / "tmp");
    fs::copy_file(fs::path(ZENTROVA_PROGRAM_DIR) / "Zentrova", program());
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  fs::path program() const { return dir / "program/Zentrova"; }

  // Starts the program with its own TMPDIR; returns at once.
  void Start() {
    pid_ = ::fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::execl(program().c_str(), "Zentrova", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  size_t TempEntries() const {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(dir / "tmp")) n += e.path().filename().string().rfind("zentrova-", 0) == 0;
    return n;
  }
  int StopAndWait() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  testing::TempDir dir;
  pid_t pid_ = -1;
};

TEST_F(StartupTest, PreparesTheProgramFolderKeepsOneInstanceAndCleansUpOnExit) {
  dir.Write("program/Zentrova.inf", testing::SettingsText({{settings_keys::kLanguage, "1"},
                                                           {settings_keys::kMainWindowState, "0"},
                                                           {settings_keys::kMainWindowLeft, "1500"},
                                                           {settings_keys::kMainWindowTop, "3000"}}));
  dir.Write("program/Zentrova.log.txt", "log of an earlier run");
  Start();
  ASSERT_TRUE(testing::WaitUntil([&] { return TempEntries() == 1 && fs::exists(dir / "program/Zentrova.url.inf"); }));
  for (const char* folder : {"Downloads", "DataFiles", "HTML"}) {
    EXPECT_TRUE(fs::is_directory(dir / "program" / folder)) << folder;
  }
  EXPECT_NE(dir.Read("program/HTML/help.htm").find("<a name=\"Anglais\">"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "program/HTML/Default_FR.skin.zip"));
  EXPECT_NE(dir.Read("program/Zentrova.url.inf").find("SEARCH_ENGINE="), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "program/Zentrova.log.txt")) << "every run starts with an empty log";

  // A second start while the first runs ends at once, says so on its error
  // output, and touches nothing.
  dir.Write("program/Zentrova.log.txt", "written by the running instance");
  auto second = platform::RunAndWait({"sh", {"-c", "exec \"$0\" 2>&1", program().string()}, dir / "second.txt", {}},
                                     {}, 50ms);
  EXPECT_TRUE(second.Succeeded());
  EXPECT_EQ(dir.Read("second.txt"), "Zentrova is already running.\n");
  EXPECT_EQ(dir.Read("program/Zentrova.log.txt"), "written by the running instance");
  EXPECT_EQ(TempEntries(), 1u);

  int status = StopAndWait();
  EXPECT_TRUE(WIFEXITED(status)) << "a termination request closes the window the normal way";
  EXPECT_EQ(TempEntries(), 0u) << "the run's temporary folder is removed at exit";
  SettingsStore settings(dir / "program/Zentrova.inf", nullptr);
  settings.LoadSettings();
  EXPECT_EQ(settings.ReadSetting(settings_keys::kLanguage), "1");
  EXPECT_EQ(settings.ReadSetting(settings_keys::kMainWindowState), "0");
  EXPECT_NE(settings.ReadSetting(settings_keys::kMainWindowLeft), "-1");
  EXPECT_NE(settings.ReadSetting(settings_keys::kMainWindowTop), "-1");
}

TEST_F(StartupTest, ATerminationRequestDuringTheFirstLaunchWindowsEndsTheNormalWay) {
  Start();
  // The first launch writes its settings file just before its language window,
  // which a request that came before it is shown closes as soon as it runs.
  ASSERT_TRUE(testing::WaitUntil([&] { return fs::exists(dir / "program/Zentrova.inf"); }));
  ::kill(pid_, SIGTERM);
  int status = 0;
  ASSERT_TRUE(testing::WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }))
      << "the language window did not keep the program alive";
  pid_ = -1;
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(TempEntries(), 0u);
  SettingsStore settings(dir / "program/Zentrova.inf", nullptr);
  settings.LoadSettings();
  EXPECT_EQ(settings.ReadSetting(settings_keys::kMainWindowState), "2") << "what the first launch wrote is kept";
}

// An ended run's record names an item that the start-up clearing cannot prove
// that run made (a temporary it wrote into, left by an older version), one
// on a stick that is not plugged in, and one it fails to put back (its record
// says no place): each stays, its entry waits in the record for a later
// start, and the log names it for the user.
TEST_F(StartupTest, AnItemAnEndedRunsRecordNamesButTheClearingCannotProveReachOrClearIsNamedInTheLog) {
  dir.Write("program/Zentrova.inf",
            testing::SettingsText({{settings_keys::kLanguage, "1"}, {settings_keys::kMainWindowState, "0"}}));
  const fs::path item = dir / "roms/.game.zip.tmp-2-0";
  dir.Write("roms/.game.zip.tmp-2-0", "half an archive");
  platform::RecordedEntry entry{
      1, platform::RecordedKind::kTemporary, 0, 0, (dir / "roms").string(), item.filename().string(), {}};
  entry.identified = false;
  entry.makingTime =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string record = "state/zentrova/2-0000000000000000" + std::string(platform::kRunRecordSuffix);
  const platform::RecordedEntry away{2,
                                     platform::RecordedKind::kSetAside,
                                     1,
                                     1,
                                     (dir / "stick/layouts/.zentrova-old-1").string(),
                                     "pacman.zip",
                                     (dir / "stick/layouts/pacman.zip").string()};
  dir.Write("layouts/.zentrova-old-2-0a1b2c3d-3/galaga.zip", "the user's layout");
  struct stat aside {};
  ASSERT_EQ(::lstat((dir / "layouts/.zentrova-old-2-0a1b2c3d-3/galaga.zip").c_str(), &aside), 0);
  const platform::RecordedEntry noPlace{3,
                                        platform::RecordedKind::kSetAside,
                                        static_cast<uint64_t>(aside.st_dev),
                                        static_cast<uint64_t>(aside.st_ino),
                                        (dir / "layouts/.zentrova-old-2-0a1b2c3d-3").string(),
                                        "galaga.zip",
                                        {}};
  dir.Write(record, platform::MakingLine(entry) + platform::MadeLine(away) + platform::MadeLine(noPlace));
  testing::ScopedEnvironment state("XDG_STATE_HOME", (dir / "state").string());

  Start();
  const std::string awayItem = (dir / "stick/layouts/.zentrova-old-1/pacman.zip").string();
  ASSERT_TRUE(testing::WaitUntil([&] {
    const std::string log = dir.Read("program/Zentrova.log.txt");
    return log.find("Left in place: " + item.string()) != std::string::npos &&
           log.find("Waits for its disk: " + awayItem) != std::string::npos &&
           log.find("Not cleared: " + (dir / "layouts/.zentrova-old-2-0a1b2c3d-3/galaga.zip").string() +
                    ": no place to go back to is recorded") != std::string::npos;
  })) << "named in the log: " << dir.Read("program/Zentrova.log.txt");
  EXPECT_EQ(dir.Read("roms/.game.zip.tmp-2-0"), "half an archive");
  EXPECT_EQ(dir.Read("layouts/.zentrova-old-2-0a1b2c3d-3/galaga.zip"), "the user's layout");
  const std::vector<platform::RecordedEntry> kept = platform::ReadRecordLines(dir.Read(record)).pending;
  ASSERT_EQ(kept.size(), 3u) << "kept for a later start";
  EXPECT_EQ(kept[0].name, item.filename().string());
  EXPECT_EQ(kept[1].name, "pacman.zip");
  EXPECT_EQ(kept[2].name, "galaga.zip");
  const int status = StopAndWait();
  EXPECT_TRUE(WIFEXITED(status)) << status;
}

// Where /proc is not mounted (some containers and chroots) the program finds
// its folder by the path it was run from, and keeps one instance by its file;
// run from a descriptor, it cannot find its folder: it says so and touches
// nothing, never taking the current folder for its own.
TEST_F(StartupTest, WithoutProcItStartsOnceOrSaysItCannotFindItsFolder) {
  dir.Write("program/Zentrova.inf", testing::SettingsText({{settings_keys::kLanguage, "1"},
                                                           {settings_keys::kMainWindowState, "0"}}));
  fs::create_directories(dir / "user");
  const std::vector<std::pair<std::string, std::string>> environment = {{"TMPDIR", (dir / "tmp").string()},
                                                                        {"QT_QPA_PLATFORM", "offscreen"}};
  testing::WithOwnMounts([&](testing::OwnMounts&) {
    if (!testing::CoverProc()) GTEST_SKIP() << "/proc cannot be covered here";
    if (*testing::SanitizedProgramsNeedProc() != 0) GTEST_SKIP() << testing::SanitizedProgramsNeedProc();
    // The run started here ends with the namespace's child, whatever fails.
    struct EndsWithTheChild {
      pid_t& pid;
      ~EndsWithTheChild() {
        if (pid > 0) ::kill(pid, SIGKILL), ::waitpid(pid, nullptr, 0);
      }
    } ends{pid_};

    const testing::ProgramRun lost =
        testing::RunProgram(program(), {}, testing::StartedAs::kDescriptor, dir / "user", environment);
    EXPECT_TRUE(lost.ExitedWith(1)) << lost.status << ": " << lost.errors;
    EXPECT_EQ(lost.errors, "Zentrova: " + std::string(platform::kProgramFolderNotFound) + ".\n");
    EXPECT_TRUE(fs::is_empty(dir / "user"));
    EXPECT_EQ(TempEntries(), 0u);

    Start();
    ASSERT_TRUE(testing::WaitUntil([&] { return TempEntries() == 1 && fs::exists(dir / "program/Zentrova.url.inf"); }))
        << "it starts";
    const testing::ProgramRun second =
        testing::RunProgram(program(), {}, testing::StartedAs::kPath, dir / "user", environment);
    EXPECT_TRUE(second.ExitedWith(0)) << second.status << ": " << second.errors;
    EXPECT_EQ(second.errors, "Zentrova is already running.\n");
    EXPECT_TRUE(fs::is_empty(dir / "user"));
    const int status = StopAndWait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(TempEntries(), 0u);
  });
}

}  // namespace
}  // namespace zentrova
