#pragma once
// The six artwork kinds, as the sheet, its download and the search window's
// download know them. A kind travels between windows and settings as its word
// ("Titles"); its pictures are "<rom>.png" files in the folder its setting names,
// or entries of the archive "<word>.zip" in that folder.
#include <array>
#include <string_view>

#include "settings/image_kinds.h"

namespace zentrova {

// An image kind (settings/image_kinds.h) with its button on the sheet's artwork page.
struct ArtworkKind : ImageKind {
  int button;
};

// In download order, kImageKinds' order: titles, snap, marquees, cabinets, cpanel,
// flyers; entry k - 1 uses OnlineImageUrls(k).
inline constexpr std::array<ArtworkKind, kImageKindCount> kArtworkKinds = {{
    {kImageKinds[kTitlesKind], 0},
    {kImageKinds[kSnapKind], 1},
    {kImageKinds[kMarqueesKind], 4},
    {kImageKinds[kCabinetsKind], 3},
    {kImageKinds[kCpanelKind], 5},
    {kImageKinds[kFlyersKind], 2},
}};

// The kind of a word, compared without regard to case; null for any other text.
[[nodiscard]] const ArtworkKind* FindArtworkKind(std::string_view word);
// The kind of the sheet's button `index` (0..5); null for any other index.
[[nodiscard]] const ArtworkKind* ArtworkKindOfButton(int index);

}  // namespace zentrova
