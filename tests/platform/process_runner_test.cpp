/*
 * Exercises program launching: RunAndWait starts a program with its arguments handed over
 * unchanged, an optional output file and working folder, calls a poll callback at a given interval
 * while waiting, and reports how the program ended (exit code, signal, cancel, start failure, lost
 * track) along with optional kept standard error. StartDetached starts a program that never
 * remains a child of this process, and FindExecutable searches PATH for plain names. The Children
 * helper reads the kernel's per-thread child lists to prove nothing is left to reap.
 */
#include "platform/process_runner.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <set>
#include <sstream>

#include "support/temp_dir.h"
#include "support/wait_until.h"

namespace zentrova::platform {
namespace {

TEST(RunAndWait, WritesOutputIntoTheNamedFileAndReturnsTheExitCode) {
  testing::TempDir dir;
  // After "-c" and the script, "sh" becomes $0 and "a b; rm -rf /" becomes $1, which echo prints
  // as plain text.
  ProcessRequest request{"sh", {"-c", "echo \"$1\"; exit 3", "sh", "a b; rm -rf /"}, dir / "out.txt", {}};
  ProcessResult result = RunAndWait(request);
  EXPECT_EQ(result.outcome, ProcessResult::Outcome::Exited);
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(dir.Read("out.txt"), "a b; rm -rf /\n") << "arguments reach the program unchanged, no shell reads them";
}

// What a program says on its standard error is kept when asked for (the first
// kKeptErrorOutput bytes), whatever its end, a stop on cancel included;
// otherwise nothing is kept.
TEST(RunAndWait, KeepsWhatTheProgramWritesOnItsStandardErrorWhenAsked) {
  // Fourteen doublings give 2^14 = 16384 'x' bytes on standard error; the case expects exactly
  // kKeptErrorOutput of them, so the flood must exceed that bound.
  const std::string flood = "s=x; i=0; while [ $i -lt 14 ]; do s=$s$s; i=$((i+1)); done; printf %s \"$s\" >&2";
  struct Case {
    const char* name;
    std::string script;
    bool keep;
    ProcessResult::Outcome outcome;
    std::string kept;
    // The "stopped" case ends with exec sleep 30, so only this cancel can end it within the test.
    bool cancelOnceOut = false;  // the poll cancels once the standard output holds "out"
  } cases[] = {
      {"a failure's reason", "echo out; echo 'two files would be stored as a.bin' >&2; exit 1", true,
       ProcessResult::Outcome::Exited, "two files would be stored as a.bin\n"},
      {"a success says nothing", "echo out", true, ProcessResult::Outcome::Exited, ""},
      {"killed after a word", "echo dying >&2; kill -SEGV $$", true, ProcessResult::Outcome::Signalled, "dying\n"},
      {"not asked", "echo unseen >&2; exit 1", false, ProcessResult::Outcome::Exited, ""},
      {"a flood is cut", flood, true, ProcessResult::Outcome::Exited, std::string(kKeptErrorOutput, 'x')},
      {"stopped after a word", "echo stopping >&2; echo out; exec sleep 30", true, ProcessResult::Outcome::Cancelled,
       "stopping\n", true},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    ProcessRequest request{"sh", {"-c", c.script}, dir / "out.txt", {}};
    request.keepErrorOutput = c.keep;
    ProcessResult result = RunAndWait(
        request, [&] { return !(c.cancelOnceOut && dir.Read("out.txt") == "out\n"); }, std::chrono::milliseconds(1));
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(result.errorOutput, c.kept) << c.name;
    // Every script that echoes "out" leaves exactly that line in the output file, whatever its
    // end; the others leave it empty.
    EXPECT_EQ(dir.Read("out.txt"), c.script.find("echo out") != std::string::npos ? "out\n" : "") << c.name;
  }
}

TEST(RunAndWait, TellsAStartFailureFromAnExitCode) {
  // A missing program is a start failure with a reason, never mistaken for an exit code.
  ProcessResult missing = RunAndWait({"/nonexistent/mame", {}, {}, {}});
  EXPECT_EQ(missing.outcome, ProcessResult::Outcome::StartFailed);
  EXPECT_FALSE(missing.error.empty());

  testing::TempDir dir;
  dir.Write("notexec", "#!/bin/sh\n");
  // A file that was not made executable cannot start despite its shebang, and an output file
  // inside a missing folder also fails the start before the program runs.
  EXPECT_EQ(RunAndWait({(dir / "notexec").string(), {}, {}, {}}).outcome, ProcessResult::Outcome::StartFailed);
  EXPECT_EQ(RunAndWait({"true", {}, dir / "no/such/folder/out", {}}).outcome, ProcessResult::Outcome::StartFailed);
}

TEST(RunAndWait, ReportsAProgramKilledBySignal) {
  ProcessResult r = RunAndWait({"sh", {"-c", "kill -SEGV $$"}, {}, {}});
  EXPECT_EQ(r.outcome, ProcessResult::Outcome::Signalled);
  EXPECT_EQ(r.signal, SIGSEGV);
  // The failure names the program and the signal as "11 (SIGSEGV)"; err stays 0 since no errno is
  // involved.
  EXPECT_EQ(r.failure, (PlatformFailure{FailureKind::StoppedBySignal, "sh", {}, 0, "11 (SIGSEGV)", {}, {}}));
  EXPECT_EQ(r.error, "sh was stopped by signal 11 (SIGSEGV)");
}

// While SIGCHLD is ignored the system reaps the program itself: its end is
// lost track of, a failure with the program and the system's reason.
TEST(RunAndWait, AProgramWhoseEndIsLostTrackOfIsAFailure) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  // With SIGCHLD ignored the kernel reaps ended children itself, so waiting for the child finds
  // none and fails with ECHILD; the previous action is put back right after the run.
  ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &previous), 0);
  ProcessResult r = RunAndWait({"true", {}, {}, {}}, {}, std::chrono::milliseconds(1));
  ::sigaction(SIGCHLD, &previous, nullptr);
  // The outcome reads Signalled although no signal came; the LostTrack kind in the failure tells
  // the two apart.
  EXPECT_EQ(r.outcome, ProcessResult::Outcome::Signalled);
  EXPECT_FALSE(r.Succeeded());
  EXPECT_EQ(r.failure, (PlatformFailure{FailureKind::LostTrack, "true", {}, ECHILD, {}, {}, {}}));
  EXPECT_EQ(r.error, "lost track of true: " + EnglishErrorWords(ECHILD));
}

TEST(RunAndWait, PollsWhileWaitingAndStopsTheProgramOnCancel) {
  int polls = 0;
  auto started = std::chrono::steady_clock::now();
  ProcessResult r = RunAndWait(
      {"sleep", {"30"}, {}, {}}, [&] { return ++polls < 3; }, std::chrono::milliseconds(20));
  EXPECT_EQ(r.outcome, ProcessResult::Outcome::Cancelled);
  EXPECT_EQ(polls, 3);
  // The ten-second bound shows the 30-second sleep was stopped, not waited out.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(RunAndWait, RunsInTheGivenFolder) {
  testing::TempDir dir;
  ProcessResult r = RunAndWait({"sh", {"-c", "pwd"}, dir / "pwd.txt", dir.path()});
  ASSERT_TRUE(r.Succeeded());
  // The expected folder is the canonical form of the temporary folder, which is what pwd prints
  // there.
  EXPECT_EQ(dir.Read("pwd.txt"), std::filesystem::canonical(dir.path()).string() + "\n");
}

// The processes whose parent is this one, as the kernel lists them per thread.
std::set<std::string> Children() {
  std::set<std::string> children;
  // Each thread of this process has its own children file under /proc/self/task, so the set unites
  // all of them.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream list(task.path() / "children");
    std::string pid;
    while (list >> pid) children.insert(pid);
  }
  return children;
}

TEST(StartDetached, TheProgramRunsAndNeverStaysAChildOfThisProcess) {
  testing::TempDir dir;
  const auto before = Children();
  // Arguments reach it as they are, and it ends at once: what ended must not linger.
  PlatformResult started =
      StartDetached({"sh", {"-c", "echo \"$1\" > \"$2\"", "sh", "a b; c", (dir / "ran").string()}, {}, {}});
  ASSERT_TRUE(started.ok) << started.error;
  // Checked at once after the start and again after the program has written, so the program is
  // neither a child while it runs nor after it ends.
  EXPECT_EQ(Children(), before) << "the started program is not a child left to reap";
  EXPECT_TRUE(testing::WaitUntil([&] { return dir.Read("ran") == "a b; c\n"; })) << dir.Read("ran");
  EXPECT_EQ(Children(), before);
}

TEST(StartDetached, AProgramThatCannotStartIsAFailure) {
  testing::TempDir dir;
  dir.Write("notexec", "plain text, not a program\n");
  ::chmod((dir / "notexec").c_str(), 0755);
  const auto before = Children();
  for (const std::string& program : {(dir / "notexec").string(), std::string("/nonexistent/zvette")}) {
    PlatformResult started = StartDetached({program, {}, {}, {}});
    EXPECT_FALSE(started.ok) << program;
    // Both a non-program and a missing path fail with a reason that holds "cannot start".
    EXPECT_NE(started.error.find("cannot start"), std::string::npos) << started.error;
  }
  EXPECT_EQ(Children(), before);
}

TEST(FindExecutable, LooksOnPathOnlyForPlainNames) {
  EXPECT_FALSE(FindExecutable("sh").empty());
  EXPECT_TRUE(FindExecutable("no-such-program-zentrova").empty());
  // An empty name finds nothing rather than any PATH entry.
  EXPECT_TRUE(FindExecutable("").empty());
}

}  // namespace
}  // namespace zentrova::platform
