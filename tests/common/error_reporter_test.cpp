/*
 * Checks the error reporter. Guard and GuardVoid run a callable under a tracking number and, when
 * it throws, write a five-line block to the log. LogError counts errors and calls the stop
 * callback given to the constructor once the sixth arrives. WriteLog appends CRLF-ended lines,
 * starts the file anew, or writes another log. DescribeCurrentException turns the exception being
 * handled into a number and a description. Each test gives the reporter its own log path in a
 * temporary folder and reads the file back.
 */
#include "common/error_reporter.h"

#include <gtest/gtest.h>

#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

TEST(ErrorReporter, WritesTheFiveLineBlockWithTheTraceNumber) {
  testing::TempDir dir;
  // The second argument is the stop callback; an empty lambda lets the test run on however many
  // errors are logged.
  ErrorReporter reporter(dir / "Zentrova.log.txt", [](const std::filesystem::path&) {});
  // Guard returns the callable's value, or the third argument when the callable throws, so -7
  // comes back here.
  int result = reporter.Guard(
      42, []() -> int { throw RunTimeError(53, "File not found"); }, -7);
  EXPECT_EQ(result, -7);
  auto lines = SplitLines(dir.Read("Zentrova.log.txt"));
  ASSERT_EQ(lines.size(), 5u);
  // rfind at position 0 matches only at the start: the first line must begin with the marker, and
  // the next check requires more text after it.
  EXPECT_EQ(lines[0].rfind("<START DEBUGGING> ", 0), 0u);
  EXPECT_GT(lines[0].size(), std::string("<START DEBUGGING> ").size());
  EXPECT_EQ(lines[1], "TRACKING BUG NUMBER = 42");
  EXPECT_EQ(lines[2], "53 File not found");
  EXPECT_EQ(lines[3], "<END>");
  // The block ends with a line holding one space, not an empty line; the following find checks the
  // CRLF endings around it.
  EXPECT_EQ(lines[4], " ");
  EXPECT_NE(dir.Read("Zentrova.log.txt").find("<END>\r\n \r\n"), std::string::npos);
}

TEST(ErrorReporter, NamesTheInnerProcedureWhenTheOuterFailsAfterIt) {
  testing::TempDir dir;
  ErrorReporter reporter(dir / "log", [](const std::filesystem::path&) {});
  reporter.GuardVoid(10, [&] {
    // The inner Guard returns normally, yet the block names 11, not 10: the number reported is the
    // last one entered, not the number of the guard that caught the exception.
    reporter.Guard(11, [] { return 1; });
    throw std::out_of_range("index");
  });
  auto lines = SplitLines(dir.Read("log"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "TRACKING BUG NUMBER = 11");
  // A std::out_of_range is described as number 9 with this text.
  EXPECT_EQ(lines[2], "9 Subscript out of range");
}

TEST(ErrorReporter, StopsAtTheSixthErrorNotTheFifth) {
  testing::TempDir dir;
  int stops = 0;
  ErrorReporter reporter(dir / "log", [&](const std::filesystem::path& log) {
    ++stops;
    EXPECT_EQ(log, dir / "log");
  });
  // Five errors write 5 blocks of 5 lines, 25 lines in all, and the stop callback is not called
  // yet.
  for (int i = 0; i < 5; ++i) reporter.LogError({5, "Invalid procedure call or argument"});
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(dir.Read("log").find("5 BUG ERRORS"), std::string::npos);
  // The sixth error calls the stop once, with the log's path; 6 blocks of 5 lines plus the closing
  // line make 31.
  reporter.LogError({5, "Invalid procedure call or argument"});
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(reporter.ErrorCount(), 6);
  auto lines = SplitLines(dir.Read("log"));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines.back(), "5 BUG ERRORS => Sorry, Zentrova Stopped.");
}

TEST(ErrorReporter, ClassifiesTheExceptionsTheProgramMeets) {
  // Returns what DescribeCurrentException reports inside the catch, or a default ErrorDescription
  // when nothing is thrown.
  auto describe = [](auto thrower) {
    try {
      thrower();
    } catch (...) {
      return DescribeCurrentException();
    }
    return ErrorDescription{};
  };
  EXPECT_EQ(describe([] { throw std::bad_alloc(); }).number, 7);
  EXPECT_EQ(describe([] { throw std::overflow_error("x"); }).number, 6);
  auto sys = describe([] { throw std::system_error(ENOENT, std::generic_category()); });
  // A std::system_error keeps its errno value as the number.
  EXPECT_EQ(sys.number, ENOENT);
  EXPECT_FALSE(sys.description.empty());
}

TEST(ErrorReporter, AnUnwritableLogLosesTheReportButNotTheProgram) {
  testing::TempDir dir;
  int stops = 0;
  // The folder does not exist, so every write to this log fails.
  ErrorReporter reporter(dir / "missing-folder/log", [&](const std::filesystem::path&) { ++stops; });
  for (int i = 0; i < 10; ++i) reporter.WriteLog("line");
  EXPECT_EQ(reporter.ErrorCount(), 0) << "a lost activity line is not a run-time error";
  // LogError still counts the error although its block cannot be written, and one error calls no
  // stop.
  reporter.LogError({1, "x"});
  EXPECT_EQ(reporter.ErrorCount(), 1);
  EXPECT_EQ(stops, 0);
}

TEST(WriteLog, AppendsOrStartsAnewAndReportsOtherLogs) {
  testing::TempDir dir;
  ErrorReporter reporter(dir / "Zentrova.log.txt", [](const std::filesystem::path&) {});
  reporter.WriteLog("one");
  reporter.WriteLog("two");
  EXPECT_EQ(dir.Read("Zentrova.log.txt"), "one\r\ntwo\r\n");
  // The second argument true empties the file first, so only this line remains.
  reporter.WriteLog(" New indexing...", true);
  EXPECT_EQ(dir.Read("Zentrova.log.txt"), " New indexing...\r\n");
  reporter.WriteLog("copied", false, dir / "Zentrova.CopyTasks.LOG.txt");
  EXPECT_EQ(dir.Read("Zentrova.CopyTasks.LOG.txt"), "copied\r\n");
  // A failed write to another log is itself logged as an error in the reporter's own log, under
  // tracking number 73.
  reporter.WriteLog("x", false, dir / "no/such/dir/log");
  EXPECT_EQ(reporter.ErrorCount(), 1);
  EXPECT_NE(dir.Read("Zentrova.log.txt").find("TRACKING BUG NUMBER = 73"), std::string::npos);
}

}  // namespace
}  // namespace zentrova
