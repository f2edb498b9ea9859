/*
 * Checks that a ScopedOutputLimit sets an UnzipService's OutputLimit to kRomArchiveOutputLimit
 * while it lives, keeps a lower caller limit (zero is replaced), and puts the caller's value back
 * afterwards.
 */
#include "filetasks/unzip_limit.h"

#include <gtest/gtest.h>

#include "shell/unzip_service.h"

namespace zentrova {
namespace {

TEST(UnzipLimitTest, ATaskSetsItsLimitUnlessTheCallersIsLowerAndPutsTheCallersBack) {
  struct Case {
    uint64_t caller;
    uint64_t during;
  } cases[] = {
      {0, kRomArchiveOutputLimit},
      {1000, 1000},
      {kRomArchiveOutputLimit * 2, kRomArchiveOutputLimit},
  };
  Progress progress;
  UnzipService unzip{".", progress, nullptr};
  for (const Case& c : cases) {
    unzip.OutputLimit = c.caller;
    {
      // The braces end the guard before the check below, so that check sees the restored value.
      const ScopedOutputLimit limit(unzip, kRomArchiveOutputLimit);
      EXPECT_EQ(unzip.OutputLimit, c.during) << c.caller;
    }
    EXPECT_EQ(unzip.OutputLimit, c.caller);
  }
}

}  // namespace
}  // namespace zentrova
