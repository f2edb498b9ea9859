// A stick whose disk keeps no modes (NTFS through ntfs-3g, exFAT through
// exfat-fuse: every folder shows 0777 whatever it was made with) keeps its
// items in this user's trash on the stick, as the desktop's own trash does,
// rather than sending each across disks to the home trash.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/platform_result_checks.h"
#include "platform/trash.h"
#include "platform/trash_test_support.h"
#include "support/exfat_mount.h"
#include "support/ntfs_mount.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "support/trash_contents.h"

namespace zentrova::platform {
namespace {

namespace fs = std::filesystem;

enum class ModelessStick { Ntfs, Exfat };

class TrashOnAModelessStick : public ::testing::TestWithParam<ModelessStick> {
 protected:
  // Runs `body` with the stick mounted at dir/stick, or skips the test.
  void OnTheStick(const std::function<void(const testing::FuseStick&)>& body) {
    if (GetParam() == ModelessStick::Ntfs) {
      testing::WithNtfsStick(dir / "stick.img", dir / "stick", [&](const testing::NtfsMount& ntfs) { body(ntfs); });
    } else {
      testing::WithExfatStick(dir / "stick.img", dir / "stick", [&](const testing::ExfatMount& exfat) { body(exfat); });
    }
  }

  testing::TempDir dir;
  testing::ScopedTrash trash{dir / "data"};
};

std::string StickName(const ::testing::TestParamInfo<ModelessStick>& stick) {
  return stick.param == ModelessStick::Ntfs ? "Ntfs" : "Exfat";
}

INSTANTIATE_TEST_SUITE_P(Sticks, TrashOnAModelessStick, ::testing::Values(ModelessStick::Ntfs, ModelessStick::Exfat),
                         StickName);

TEST_P(TrashOnAModelessStick, ItsItemsGoToTheStickTrashThatTheDesktopReads) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& usersTrash)> prepare;
  };
  const Case cases[] = {
      {"no trash folder on the stick yet", [](const fs::path&) {}},
      {"an empty trash folder left on the stick by an earlier run",
       [](const fs::path& usersTrash) { fs::create_directory(usersTrash); }},
  };
  OnTheStick([&](const testing::FuseStick& stick) {
    testing::TrashTools tools(dir / "tools");
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      c.prepare(stick.UsersTrash());
      const fs::path item = dir.Write("stick/roms/pacman.zip", "rom");
      PlatformResult trashed = MoveToTrash(item);
      ASSERT_TRUE(Done(trashed));
      EXPECT_EQ(trashed.note, "") << "sent across disks";
      EXPECT_FALSE(fs::exists(item));
      EXPECT_EQ(testing::TrashedFiles({stick.UsersTrash()}),
                (std::multimap<std::string, std::string>{{item.string(), "rom"}}));
      EXPECT_TRUE(testing::TrashedFiles({dir / "data/Trash"}).empty()) << "an item in the home trash";
      EXPECT_TRUE(tools.Lists(item)) << tools.List();
      EXPECT_EQ(tools.Restore(item), "");
      EXPECT_EQ(dir.Read("stick/roms/pacman.zip"), "rom");
      fs::remove_all(stick.UsersTrash());
      fs::remove(item);
    }
  });
}

}  // namespace
}  // namespace zentrova::platform
