// The never-replacing rename on file systems without RENAME_NOREPLACE: it links
// the item to its new name and then removes the old one; only a file system
// that makes no links at all goes on to look then rename; and an old name that
// cannot go fails the rename with nothing moved.
#include "platform/no_replace_rename.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/file_operations.h"
#include "platform/owned_fd.h"
#include "platform/place_seam.h"
#include "platform/platform_result_checks.h"
#include "support/readied_child.h"
#include "support/scoped_hook.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "support/without_file_overrides.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a forked child that cannot pass over file permissions; its
// failures fail the test.
void WithoutFileOverrides(const std::function<void()>& body) {
  testing::InReadiedChild(testing::DropFileAccessOverrides, body,
                          "the system keeps the power to pass over permissions");
}

TEST(RenameByLink, OnlyAFileSystemThatMakesNoLinksFallsBackToLookThenRename) {
  const std::map<int, bool> cases = {
      {EPERM, true}, {EOPNOTSUPP, true}, {ENOSYS, true}, {EMLINK, false}, {ENOSPC, false}, {EIO, false},
  };
  testing::ScopedHook refused(test_seam::refusedRename, test_seam::RenameRefusal::kNoReplaceFlag);
  for (const auto& [error, fallsBack] : cases) {
    SCOPED_TRACE(std::strerror(error));
    testing::TempDir dir;
    dir.Write("from/x.zip", "NEW");
    fs::create_directories(dir / "to");
    OwnedFd from(::open((dir / "from").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    OwnedFd to(::open((dir / "to").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    testing::ScopedHook link(test_seam::refusedLinkError, error);
    const int renamed = RenameWithoutReplacing(from.get(), "x.zip", to.get(), "x.zip");
    EXPECT_EQ(renamed, fallsBack ? 0 : error);
    EXPECT_EQ(fs::exists(dir / "from/x.zip"), !fallsBack);
    EXPECT_EQ(fs::exists(dir / "to/x.zip"), fallsBack);
  }
}

TEST(RenameByLink, AMoveOutOfAReadOnlyFolderFailsAndLeavesTheFileAtItsSource) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  dir.Write("from/x.zip", "NEW");
  fs::create_directories(dir / "to");
  fs::permissions(dir / "from", fs::perms::owner_read | fs::perms::owner_exec);
  WithoutFileOverrides([&] {
    testing::ScopedHook refused(test_seam::refusedRename, test_seam::RenameRefusal::kNoReplaceFlag);
    PlatformResult moved = MoveItem(dir / "from/x.zip", dir / "to/x.zip");
    EXPECT_FALSE(moved.ok);
    EXPECT_NE(moved.error.find(std::strerror(EACCES)), std::string::npos) << moved.error;
  });
  fs::permissions(dir / "from", fs::perms::owner_all);
  EXPECT_EQ(dir.Read("from/x.zip"), "NEW");
  EXPECT_EQ(fs::hard_link_count(dir / "from/x.zip"), 1u);
  EXPECT_FALSE(fs::exists(dir / "to/x.zip"));
  EXPECT_TRUE(testing::FilesUnder(dir / "data").empty());
}

}  // namespace
}  // namespace zentrova::platform
