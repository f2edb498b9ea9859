#include "ziptool/plico_request.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/process_runner.h"
#include "support/scoped_trash.h"
#include "support/stand_in_sync.h"
#include "support/temp_dir.h"
#include "zip/zip_reader.h"

namespace zentrova {
namespace {

using testing::TempDir;

// The closing quote is stripped even when no opening quote is present. A '|' is the feedback mark
// only outside the quotes; inside them it stays in the file spec. When a '>' is present it alone
// splits the line, so a comma stays in the archive path; otherwise the first comma splits it. A
// line with no separator is invalid, though "|" alone still sets feedback.
TEST(PlicoRequest, QuotesSeparatorsAndTheFeedbackMark) {
  struct Case {
    std::string line;
    bool valid, feedback;
    std::string zipPath, fileSpec;
  } cases[] = {
      {"\"D:\\zips\\pac.zip,C:\\roms\\pac\\*.*\"", true, false, "D:\\zips\\pac.zip", "C:\\roms\\pac\\*.*"},
      {"D:\\zips\\pac.zip,C:\\roms\\pac\\*.*\"", true, false, "D:\\zips\\pac.zip", "C:\\roms\\pac\\*.*"},
      {"  \"a.zip > b/*.*\" | ", true, true, "a.zip", "b/*.*"},
      {"\"a.zip,b/*.*|\"", true, false, "a.zip", "b/*.*|"},
      {"D:\\a,b.zip>C:\\x\\*.*", true, false, "D:\\a,b.zip", "C:\\x\\*.*"},
      {"D:\\a,b.zip,C:\\x\\*.*", true, false, "D:\\a", "b.zip,C:\\x\\*.*"},
      {"only a path", false, false, "", ""},
      {"|", false, true, "", ""},
  };
  for (const auto& c : cases) {
    ZipToolRequest r = ParseZipToolRequest(c.line);
    EXPECT_EQ(r.valid, c.valid) << c.line;
    EXPECT_EQ(r.feedback, c.feedback) << c.line;
    EXPECT_EQ(r.zipPath, c.zipPath) << c.line;
    EXPECT_EQ(r.fileSpec, c.fileSpec) << c.line;
  }
}

class PlicoRunTest : public ::testing::Test {
 protected:
  PlicoRunTest() {
    std::filesystem::create_directories(dir / "program");
    dir.Write("roms/pac/pac.6e", "six e");
    dir.Write("roms/pac/sub/pac.7f", "seven f");
  }
  std::string Feedback() const { return dir.Read("program/plico.feedback.tmp"); }
  bool HasFeedback() const { return std::filesystem::exists(dir / "program/plico.feedback.tmp"); }

  TempDir dir;
};

TEST_F(PlicoRunTest, ACommandLineRequestWithFeedback) {
  std::string request = "\"" + (dir / "out.zip").string() + "," + (dir / "roms/pac/*.*").string() + "\"|";
  PlicoOutcome outcome = RunPlico(request, dir / "program");
  EXPECT_TRUE(outcome.succeeded) << outcome.error;
  EXPECT_EQ(Feedback(), "OK - 2 files.\r\n");
  zip::ZipReaderEvents quiet;
  Progress progress;
  zip::ZipReader reader(quiet, progress);
  ASSERT_TRUE(reader.ZipOpen((dir / "out.zip").string()));
  EXPECT_EQ(reader.filename(1), "pac.6e");
  EXPECT_EQ(reader.filename(2), "pac.7f");
}

// A line that fails to parse still writes the cancel result when it ends in '|'.
TEST_F(PlicoRunTest, NoMatchingFileWritesNoArchiveAndKeepsTheOldOne) {
  dir.Write("out.zip", "old");
  PlicoOutcome outcome =
      RunPlico((dir / "out.zip").string() + ">" + (dir / "roms/none/*.*").string() + "|", dir / "program");
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(Feedback(), "CANCEL - Zip error.\r\n");
  EXPECT_EQ(dir.Read("out.zip"), "old");

  (void)RunPlico("no separator here|", dir / "program");  // the result file tells
  EXPECT_EQ(Feedback(), "CANCEL - Zip error.\r\n");
}

TEST_F(PlicoRunTest, TheRequestFileIsReadOnlyWithoutACommandLineAndAlwaysDeleted) {
  dir.Write("program/Plico.Todo.tmp", (dir / "from-file.zip").string() + "," + (dir / "roms/pac/*.*").string() +
                                          "|\r\nsecond line is ignored\r\n");
  dir.Write("program/plico.feedback.tmp", "stale");
  PlicoOutcome outcome = RunPlico("   ", dir / "program");
  EXPECT_TRUE(outcome.succeeded) << outcome.error;
  EXPECT_TRUE(std::filesystem::exists(dir / "from-file.zip"));
  EXPECT_FALSE(std::filesystem::exists(dir / "program/Plico.Todo.tmp"));
  EXPECT_EQ(Feedback(), "OK - 2 files.\r\n");

  // A request file left over is deleted, unread, by a run with its own request.
  dir.Write("program/plico.todo.tmp", (dir / "never.zip").string() + "," + (dir / "roms/pac/*.*").string());
  (void)RunPlico((dir / "cmd.zip").string() + "," + (dir / "roms/pac/*.*").string(), dir / "program");
  EXPECT_FALSE(std::filesystem::exists(dir / "never.zip"));
  EXPECT_TRUE(std::filesystem::exists(dir / "cmd.zip"));
  EXPECT_FALSE(std::filesystem::exists(dir / "program/plico.todo.tmp"));
  // This run had no '|', and it still deleted the OK result left by the first run.
  EXPECT_FALSE(HasFeedback()) << "no feedback was asked for";
}

TEST_F(PlicoRunTest, NoRequestAtAllOnlyDeletesTheOldResult) {
  dir.Write("program/plico.feedback.tmp", "stale");
  PlicoOutcome outcome = RunPlico("", dir / "program");
  EXPECT_FALSE(outcome.hadRequest);
  EXPECT_FALSE(HasFeedback());
}

// The program runs with roms as its working folder, yet its result file appears in dir/program,
// next to the copied executable.
TEST_F(PlicoRunTest, TheProgramKeepsItsFilesInItsOwnFolderAndReportsByExitCode) {
  std::filesystem::copy_file(ZENTROVA_PROGRAM_DIR "/Plico", dir / "program/Plico");
  auto run = [&](std::vector<std::string> arguments) {
    platform::ProcessRequest request;
    request.program = (dir / "program/Plico").string();
    request.arguments = std::move(arguments);
    request.workingFolder = dir / "roms";
    return platform::RunAndWait(request);
  };
  // Relative paths start from the current folder; blanks between arguments belong to the request.
  dir.Write("roms/my pac/a b.txt", "spaced");
  // The arguments are joined with a blank into one request line, so "../with blank.zip", taken
  // from roms, becomes dir/with blank.zip.
  auto ok = run({"\"../with", "blank.zip,my", "pac/*.*\"|"});
  EXPECT_TRUE(ok.Succeeded()) << ok.error;
  EXPECT_TRUE(std::filesystem::exists(dir / "with blank.zip"));
  EXPECT_EQ(Feedback(), "OK - 1 files.\r\n");

  auto failed = run({"../x.zip,nothing/*.*|"});
  EXPECT_EQ(failed.outcome, platform::ProcessResult::Outcome::Exited);
  // A failed request ends with exit code 1, not by a signal.
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(Feedback(), "CANCEL - Zip error.\r\n");
}

// The outcome matches the disk: an archive that stands under its name is
// reported written, with the older one it sent to the trash, even when its
// folder cannot be synced after; one whose bytes cannot be synced is not
// written, the older archive stays, and the outcome says why.
TEST_F(PlicoRunTest, AnArchiveThatStandsUnderItsNameIsReportedWritten) {
  // Each case swaps the sync call for one file type: FailedSyncOf<S_IFDIR> makes syncing a folder
  // fail and S_IFREG a regular file, each with an input/output error.
  struct Case {
    const char* what;
    const char* older;  // the archive that stood at the path; null: none
    bool syncAsked;
    int (*sync)(int fd);
    bool written;
    const char* said;  // found in the note when written, else in the reason
  };
  const Case cases[] = {
      {"over an older archive, its folder unsynced", "older", false, testing::FailedSyncOf<S_IFDIR>, true,
       "but its folder cannot be synced: Input/output error"},
      {"a new archive asked synced, its folder unsynced", nullptr, true, testing::FailedSyncOf<S_IFDIR>, true,
       "but its folder cannot be synced: Input/output error"},
      {"over an older archive, its bytes unsynced", "older", false, testing::FailedSyncOf<S_IFREG>, false,
       "Input/output error"},
  };
  testing::ScopedTrash trash(dir / "data");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes its own archive name, so archives and trash entries from earlier cases do
    // not collide.
    const std::string name = "out" + std::to_string(n++) + ".zip";
    if (c.older) dir.Write(name, c.older);
    PlicoOutcome outcome;
    {
      // The swapped sync lasts only for this RunPlico call, and the checks below see the normal
      // one.
      testing::ScopedSync sync(c.sync);
      outcome = RunPlico((dir / name).string() + ">" + (dir / "roms/pac/*.*").string() + "|", dir / "program",
                         c.syncAsked);
    }
    EXPECT_EQ(outcome.succeeded, c.written) << outcome.error;
    if (c.written) {
      EXPECT_EQ(Feedback(), "OK - 2 files.\r\n");  // a disk that syncs no file keeps no result file
    }
    EXPECT_NE((c.written ? outcome.note : outcome.error).find(c.said), std::string::npos)
        << "note: " << outcome.note << "; error: " << outcome.error;
    // keptOld is true only when an archive was written over an older one.
    EXPECT_EQ(outcome.keptOld, c.written && c.older != nullptr);
    if (c.written) {
      EXPECT_EQ(dir.Read(name).substr(0, 2), "PK");
      EXPECT_EQ(dir.Read("data/Trash/files/" + name), c.older ? c.older : "");
    } else {
      // A failed byte sync leaves the older archive's contents under the name.
      EXPECT_EQ(dir.Read(name), c.older);
    }
  }
}

}  // namespace
}  // namespace zentrova
