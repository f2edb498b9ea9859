// The mount id of an open folder, by each way the kernel may offer: the same
// number from each alone, one for every folder of a mount, another for a bind
// mount of the same file system; none when no way is left.
#include "platform/mount_id.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/owned_fd.h"
#include "support/own_mounts.h"
#include "support/scoped_hook.h"
#include "support/temp_dir.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

std::optional<uint64_t> MountIdAt(const fs::path& folder) {
  OwnedFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd ? MountIdOf(fd.get()) : std::nullopt;
}

TEST(MountId, EachWayTellsABindMountFromTheFolderItShows) {
  testing::TempDir dir;
  fs::create_directories(dir / "user/photos");
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.Bind(dir / "user", dir / "run/shown"));
    struct stat folder {}, shown {};
    ASSERT_EQ(::stat((dir / "user").c_str(), &folder), 0);
    ASSERT_EQ(::stat((dir / "run/shown").c_str(), &shown), 0);
    ASSERT_EQ(folder.st_dev, shown.st_dev) << "a bind mount has the device number of what it shows";

    const std::optional<uint64_t> first = MountIdAt(dir.path());
    ASSERT_TRUE(first.has_value());
    // All ways, then each alone.
    for (unsigned missing : {0b000u, 0b110u, 0b101u, 0b011u}) {
      SCOPED_TRACE("ways missing: " + std::to_string(missing));
      testing::ScopedHook ways(test_seam::mountIdWaysMissing, missing);
      EXPECT_EQ(MountIdAt(dir.path()), first) << "every way gives the same number";
      EXPECT_EQ(MountIdAt(dir / "user/photos"), first);
      EXPECT_EQ(MountIdAt(dir / "run"), first);
      const std::optional<uint64_t> bound = MountIdAt(dir / "run/shown");
      ASSERT_TRUE(bound.has_value());
      EXPECT_NE(bound, first);
      EXPECT_EQ(MountIdAt(dir / "run/shown/photos"), bound);
    }
    testing::ScopedHook none(test_seam::mountIdWaysMissing, 0b111u);
    EXPECT_EQ(MountIdAt(dir.path()), std::nullopt);
  });
}

}  // namespace
}  // namespace zentrova::platform
