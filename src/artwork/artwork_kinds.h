#pragma once
// The six artwork kinds, as the sheet, its download and the search window's
// download know them. A kind travels between windows and settings as its word
// ("Titles"); its pictures are "<rom>.png" files in the folder its setting names,
// or entries of the archive "<word>.zip" in that folder.
#include <array>
#include <string_view>

namespace zentrova {

struct ArtworkKind {
  std::string_view word;         // "Titles", as kinds travel between windows
  std::string_view folderKey;    // its folder setting
  std::string_view messageWord;  // how log lines and progress texts name it
  std::string_view tempName;     // its own folder inside the temporary folder
  std::string_view sitePath;     // where the built-in artwork site keeps it, below the site's base
  int button;                    // its button on the sheet's artwork page
};

// In download order: titles, snap, marquees, cabinets, cpanel, flyers; entry k - 1
// uses OnlineImageUrls(k).
inline constexpr std::array<ArtworkKind, 6> kArtworkKinds = {{
    {"Titles", "TitlesPath", "Titles\\", "titles", "img/shots/titles/", 0},
    {"Snap", "SnapPath", "Snap\\", "snap", "img/shots/mwsnap/", 1},
    {"Marquees", "MarqueesPath", "Marquees\\", "marquees", "img/marquees/", 4},
    {"Cabinets", "CabinetsPath", "Cabinets\\", "cabinets", "img/cabinets/", 3},
    {"Cpanel", "CpanelPath", "Cpanel\\", "cpanel", "img/cpanel/", 5},
    {"Flyers", "FlyersPath", "Flyers\\", "flyers", "img/flyers/", 2},
}};

// The kind of a word, compared without regard to case; null for any other text.
[[nodiscard]] const ArtworkKind* FindArtworkKind(std::string_view word);
// The kind of the sheet's button `index` (0..5); null for any other index.
[[nodiscard]] const ArtworkKind* ArtworkKindOfButton(int index);

}  // namespace zentrova
