// The copy road made durable once: the batch syncs the file systems written to,
// and a moved source leaves only after that sync.
#include "platform/durable_writes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_operations.h"
#include "platform/platform_result_checks.h"
#include "support/scoped_trash.h"
#include "support/stand_in_sync.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// Returns st_dev, or 0 when stat fails, so a failed stat shows as a wrong device in the expected
// list.
dev_t DeviceOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_dev : 0;
}

// Two copies into one folder must cause no sync of their own. Finish then syncs once, for the one
// device of dst.
TEST(DurableWrites, ACopyIsMadeDurableByOneSyncOfItsFileSystem) {
  testing::TempDir dir;
  dir.Write("src/a.rom", "A");
  dir.Write("src/set/b.rom", "B");
  testing::standInSyncs = 0;
  // For this scope, syncs go to testing::CountedSync; the test reads the count in
  // testing::standInSyncs.
  ScopedFileSystemSync counted(testing::CountedSync);
  // The batch exists before the copies, so the copies below are recorded in it.
  DurableWrites batch;
  fs::create_directories(dir / "dst");
  ASSERT_TRUE(Done(CopyItem(dir / "src/a.rom", dir / "dst/a.rom")));
  ASSERT_TRUE(Done(CopyItem(dir / "src/set", dir / "dst/set")));
  EXPECT_EQ(testing::standInSyncs, 0) << "nothing is synced file by file";
  DurableOutcome outcome = batch.Finish();
  ASSERT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.synced, std::vector<dev_t>{DeviceOf(dir / "dst")});
  EXPECT_EQ(testing::standInSyncs, 1);
}

TEST(DurableWrites, AMovedSourceLeavesOnlyAfterTheSync) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  auto source = dir.Write("src/a.rom", "A");
  {
    // The inner scope ends this batch before the second batch below is made.
    DurableWrites batch;
    ASSERT_TRUE(Done(MoveItemByCopy(source, dir / "a.rom")));
    EXPECT_EQ(dir.Read("a.rom"), "A");
    EXPECT_TRUE(fs::exists(source)) << "not before the batch's sync";
    DurableOutcome outcome = batch.Finish();
    ASSERT_TRUE(outcome.ok) << outcome.failures.front();
    EXPECT_EQ(outcome.trashed, std::vector<fs::path>{source});
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(dir.Read("data/Trash/files/a.rom"), "A");
  }

  auto kept = dir.Write("src/b.rom", "B");
  // With every sync failing, Finish must report failure and the moved source must stay where it
  // was.
  ScopedFileSystemSync failing(testing::FailedSync);
  DurableWrites batch;
  ASSERT_TRUE(Done(MoveItemByCopy(kept, dir / "b.rom")));
  DurableOutcome outcome = batch.Finish();
  EXPECT_FALSE(outcome.ok);
  EXPECT_FALSE(outcome.failures.empty());
  EXPECT_EQ(dir.Read("src/b.rom"), "B") << "a sync that failed keeps every source";
}

TEST(DurableWrites, AMoveOutsideABatchSyncsBeforeItsSourceLeaves) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  auto source = dir.Write("src/a.rom", "A");
  ScopedFileSystemSync failing(testing::FailedSync);
  // With no batch open, the move syncs itself, and a failed sync refuses the move and keeps the
  // source.
  EXPECT_TRUE(Refused(MoveItemByCopy(source, dir / "a.rom")));
  EXPECT_EQ(dir.Read("src/a.rom"), "A");
}

}  // namespace
}  // namespace zentrova::platform
