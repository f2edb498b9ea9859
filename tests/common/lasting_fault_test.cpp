/*
 * Checks LastingFault, which decides whether a platform failure earns a new error block. It logs a
 * fault when it first appears and stays quiet while the same fault repeats. It logs again when the
 * reason or the file changes, or when a failure follows a success recorded by Clear. Fault builds
 * a PlatformFailure from a kind, a path and an errno, with the other fields empty.
 */
#include "common/lasting_fault.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/temp_dir.h"

namespace zentrova {
namespace {

using platform::FailureKind;
using platform::PlatformFailure;

PlatformFailure Fault(FailureKind kind, const std::string& path, int err) { return {kind, path, {}, err, {}, {}, {}}; }

// Each step meets a failure (or a success) and says whether the log gains a block.
TEST(LastingFault, IsLoggedOnceWhileItLastsADifferentFaultAnewAndAgainAfterASuccess) {
  testing::TempDir dir;
  int stops = 0;
  ErrorReporter reporter(dir / "log.txt", [&](const std::filesystem::path&) { ++stops; });
  const PlatformFailure full = Fault(FailureKind::Write, "/p/maws.inf", ENOSPC);
  const PlatformFailure readOnly = Fault(FailureKind::CreateTemporary, "/p/maws.inf", EROFS);
  const PlatformFailure otherFile = Fault(FailureKind::Write, "/p/Zentrova.inf", ENOSPC);
  PlatformFailure fullWithUndo = full;
  // The added failure in also differs, yet the step using it expects no new block, so the entries
  // in also do not make a fault new.
  fullWithUndo.also.push_back(Fault(FailureKind::Remove, "/p/.maws.inf.tmp-1-2", ENOENT));
  const struct {
    const char* what;
    const PlatformFailure* failure;  // null: the writer succeeded
    bool logged;
  } steps[] = {
      {"the first failure", &full, true},
      {"the same again", &full, false},
      {"the same, its undo meeting something else", &fullWithUndo, false},
      {"a different reason", &readOnly, true},
      {"the same different reason again", &readOnly, false},
      {"the first reason back", &full, true},
      {"another file", &otherFile, true},
      {"a success", nullptr, false},
      {"the same failure after the success", &otherFile, true},
      {"and again", &otherFile, false},
  };
  LastingFault fault;
  int blocks = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    if (!step.failure) {
      fault.Clear();
      EXPECT_FALSE(fault.Lasting());
      continue;
    }
    // Log returns whether it wrote a block. The error count must equal the blocks expected so far,
    // and Lasting stays true after any failure.
    const bool logged = fault.Log(&reporter, {EIO, EnglishFailureSentence(*step.failure)}, *step.failure);
    EXPECT_EQ(logged, step.logged);
    blocks += step.logged;
    EXPECT_EQ(reporter.ErrorCount(), blocks);
    EXPECT_TRUE(fault.Lasting());
  }
  // Only five steps write a block, fewer than the six errors that call the stop.
  EXPECT_EQ(stops, 0);
  EXPECT_NE(dir.Read("log.txt").find(EnglishFailureSentence(readOnly)), std::string::npos);
}

}  // namespace
}  // namespace zentrova
