#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/layout_swap.h"
#include "platform/trash_test_support.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// The desktop's trash tools list a replaced layout under its own place, and put
// it back there, not in the folder it waited in.
TEST(SwapInLayouts, AnOldLayoutIsTrashedUnderItsPlaceInTheLayoutsFolder) {
  testing::TempDir dir;
  testing::ScopedTrash trash(dir / "data");
  testing::TrashTools tools(dir / "tools");
  dir.Write("layouts/pacman/default.lay", "old pacman layout");
  dir.Write("staging/pacman/default.lay", "new pacman layout");
  LayoutSwap swapped = SwapInLayouts({{dir / "staging/pacman", dir / "layouts/pacman"}}, dir / "layouts");
  ASSERT_TRUE(swapped.ok) << swapped.error;
  EXPECT_EQ(dir.Read("layouts/pacman/default.lay"), "new pacman layout");
  EXPECT_TRUE(tools.Lists(dir / "layouts/pacman")) << tools.List();
  fs::rename(dir / "layouts/pacman", dir / "layouts/pacman-new");
  EXPECT_EQ(tools.Restore(dir / "layouts/pacman"), "");
  EXPECT_EQ(dir.Read("layouts/pacman/default.lay"), "old pacman layout");
}

}  // namespace
}  // namespace zentrova
