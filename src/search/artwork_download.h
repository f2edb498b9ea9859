#pragma once
// The six artwork kinds and the download of the pictures that the kinds' folders
// lack. A picture is "<rom>.png" in its kind's folder; its address is the kind's
// online template filled with the rom name and the title (web_addresses.h). Each
// kind of each game is tried once; every failure is logged and the next kind is
// tried. Nothing here draws a picture.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

class Progress;
class SettingsStore;

struct ArtworkKind {
  std::string_view word;         // "Titles", as kinds travel between windows
  std::string_view folderKey;    // its folder setting
  std::string_view messageWord;  // how log lines and progress texts name it
};

// In download order: titles, snap, marquees, cabinets, cpanel, flyers; entry k - 1
// uses OnlineImageUrls(k).
inline constexpr std::array<ArtworkKind, 6> kArtworkKinds = {{
    {"Titles", "TitlesPath", "Titles\\"},
    {"Snap", "SnapPath", "Snap\\"},
    {"Marquees", "MarqueesPath", "Marquees\\"},
    {"Cabinets", "CabinetsPath", "Cabinets\\"},
    {"Cpanel", "CpanelPath", "Cpanel\\"},
    {"Flyers", "FlyersPath", "Flyers\\"},
}};

// The six folders in download order; a folder that reads -1 (not set) is empty.
std::array<std::string, 6> ArtworkFolders(const SettingsStore& settings);

struct ArtworkGame {
  std::string rom;
  std::string title;
  bool selected = false;
};

struct ArtworkDownloadHooks {
  // Fetches `url` into `path`, creating its folder; 0 when done.
  std::function<int32_t(const std::string& url, const std::string& path)> download;
  std::function<void(const std::string&)> status;  // the progress window's text
  std::function<void(const std::string&)> log;     // one line of the activity log
};

// Tries every kind of every selected game, in list order; the position of
// `progress` is the game's index, and cancel stops before the next game.
// `templates` holds OnlineImageUrls (entries 1..6 used). Returns false when cancelled.
bool DownloadMissingArtwork(const std::vector<ArtworkGame>& games, const std::array<std::string, 6>& folders,
                            const std::array<std::string, 7>& templates, const ArtworkDownloadHooks& hooks,
                            Progress& progress);

}  // namespace zentrova
