#pragma once
// The download of the pictures that the kinds' folders lack, for the search
// window (many games, one try per kind) and for a game sheet (one game, a failed
// kind tried once more on the built-in artwork site). A picture is "<rom>.png" in
// its kind's folder; its address is the kind's online template filled with the
// rom name and the title (web_addresses.h). Every failure is logged with the
// download's reason (a picture that cannot be written names the file and the
// system's words) and the next kind is tried; a failed download leaves the
// folder as it was (download.h).
// Nothing here draws a picture: the sheet's `show` hook does.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "artwork/artwork_kinds.h"
#include "downloads/download.h"
#include "platform/progress.h"

namespace zentrova {

class SettingsStore;

// The six folders in download order; a folder that reads -1 (not set) is empty.
std::array<std::string, 6> ArtworkFolders(const SettingsStore& settings);

struct ArtworkGame {
  std::string rom;
  std::string title;
  bool selected = false;
};

struct ArtworkDownloadHooks {
  // Fetches `url` into `path`, creating its folder; status 0 when done, else its
  // English `error` says why (empty: no reason to log).
  std::function<DownloadReport(const std::string& url, const std::string& path)> download;
  std::function<void(const std::string&)> status;  // the progress window's text
  std::function<void(const std::string&)> log;     // one line of the activity log
  // The sheet shows a titles or snap picture once it is in its folder.
  std::function<void(const ArtworkKind&)> show;
};

enum class [[nodiscard]] ArtworkFetch{NoFolder, BadName, Present, NoTemplate, Downloaded, Failed};

// The address of a kind's picture of `rom` on the built-in artwork site.
std::string DefaultArtworkAddress(const ArtworkKind& kind, std::string_view rom);

// One kind of one game. `pattern` is the kind's template; `fallback`, a filled
// address or empty, is tried once when the template's download failed, unless it
// is that same address or the operation was cancelled meanwhile.
[[nodiscard]] ArtworkFetch FetchArtwork(const ArtworkGame& game, const ArtworkKind& kind, const std::string& folder,
                                        std::string_view pattern, std::string_view fallback,
                                        const ArtworkDownloadHooks& hooks, Progress& progress);

// The search window's download: every kind of every selected game, in list
// order; the position of `progress` is the game's index, and cancel stops before
// the next game. `templates` holds OnlineImageUrls (entries 1..6 used). Returns
// false when cancelled.
[[nodiscard]] bool DownloadMissingArtwork(const std::vector<ArtworkGame>& games,
                                          const std::array<std::string, 6>& folders,
                                          const std::array<std::string, 7>& templates,
                                          const ArtworkDownloadHooks& hooks, Progress& progress);

// The sheet's download: the six kinds of one game; the position of `progress` is
// the kind's order (1..6) and cancel stops before the next kind. A failed kind is
// tried once on its built-in address; titles and snap are shown when they are in
// their folder or were fetched. Returns false when cancelled.
[[nodiscard]] bool DownloadGameArtwork(const ArtworkGame& game, const std::array<std::string, 6>& folders,
                                       const std::array<std::string, 7>& templates, const ArtworkDownloadHooks& hooks,
                                       Progress& progress);

}  // namespace zentrova
