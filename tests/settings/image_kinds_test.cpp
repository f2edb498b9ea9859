/*
 * Pins every field of the six kImageKinds entries (display word, settings key, folder name and
 * online key) so stored settings and site files still match them; kSnapKind and kFlyersKind index
 * into that table.
 */
#include "settings/image_kinds.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova {
namespace {

// The keys stand in users' settings and site-address files: they keep their bytes.
TEST(ImageKinds, StoredKeysAndFoldersKeepTheirSpelling) {
  // Each field is joined with a trailing bar per kind, so a kind that is added, dropped or
  // reordered changes the string.
  std::string words, keys, folders, online;
  for (const ImageKind& kind : kImageKinds) {
    words += std::string(kind.word) + "|";
    keys += std::string(kind.folderKey) + "|";
    folders += std::string(kind.folderName) + "|";
    online += std::string(kind.onlineKey) + "|";
  }
  EXPECT_EQ(words, "Titles|Snap|Marquees|Cabinets|Cpanel|Flyers|");
  EXPECT_EQ(keys, "TitlesPath|SnapPath|MarqueesPath|CabinetsPath|CpanelPath|FlyersPath|");
  EXPECT_EQ(folders, "titles|snap|marquees|cabinets|cpanel|flyers|");
  EXPECT_EQ(online, "ONLINE_TITLES|ONLINE_SNAP|ONLINE_MARQUEES|ONLINE_CABINETS|ONLINE_CPANEL|ONLINE_FLYERS|");
  EXPECT_EQ(kImageKinds[kSnapKind].sitePath, "img/shots/mwsnap/");
  EXPECT_EQ(kImageKinds[kFlyersKind].word, "Flyers");
}

}  // namespace
}  // namespace zentrova
