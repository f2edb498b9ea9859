#pragma once
// The six kinds of artwork, in the one order every list of them follows: titles,
// snap, marquees, cabinets, control panels, flyers. The options window, the path
// wizard, the site-address file, the artwork window, the game sheet, the exports
// and the viewer all take a kind's names from here; the settings and file keys
// below are stored in users' files and keep their bytes.
#include <array>
#include <string_view>

namespace zentrova {

struct ImageKind {
  std::string_view word;        // "Titles": as lists show the kind and windows pass it on
  std::string_view folderKey;   // "TitlesPath": the setting of its folder
  std::string_view folderName;  // "titles": MAME's folder of the kind, also its own temporary folder
  std::string_view onlineKey;   // "ONLINE_TITLES": its address template in the site-address file
  std::string_view sitePath;    // "img/shots/titles/": where the built-in artwork site keeps it
};

inline constexpr int kImageKindCount = 6;

// Positions in kImageKinds.
enum ImageKindIndex { kTitlesKind, kSnapKind, kMarqueesKind, kCabinetsKind, kCpanelKind, kFlyersKind };

inline constexpr std::array<ImageKind, kImageKindCount> kImageKinds = {{
    {"Titles", "TitlesPath", "titles", "ONLINE_TITLES", "img/shots/titles/"},
    {"Snap", "SnapPath", "snap", "ONLINE_SNAP", "img/shots/mwsnap/"},
    {"Marquees", "MarqueesPath", "marquees", "ONLINE_MARQUEES", "img/marquees/"},
    {"Cabinets", "CabinetsPath", "cabinets", "ONLINE_CABINETS", "img/cabinets/"},
    {"Cpanel", "CpanelPath", "cpanel", "ONLINE_CPANEL", "img/cpanel/"},
    {"Flyers", "FlyersPath", "flyers", "ONLINE_FLYERS", "img/flyers/"},
}};

}  // namespace zentrova
