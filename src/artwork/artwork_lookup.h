#pragma once
// Where the game sheet finds the picture of one kind for a game: the rom's
// picture in the kind's folder (FindPictureInFolder), then the parent's, then the
// "<rom>.png" and "<parent>.png" entries
// of the kind's archive ("Titles.zip" in the titles folder), taken out into the
// kind's own folder inside the run's temporary folder. Which picture is shown is
// decided by what this lookup found or extracted now, never by a file that an
// earlier lookup left in the temporary folder, so a picture of another kind or of
// another game is never taken for this one.
//
// Rom and parent names that are no plain file name (empty, separators, "..") are
// not looked for. A missing folder or archive, an archive without the entries and
// a damaged archive all give "nothing found"; the archive's errors stay in the
// unzip service's `ReaderErrors` and are no run-time errors.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "artwork/artwork_kinds.h"

namespace zentrova {

class SettingsStore;
class UiText;
class UnzipService;

struct ArtworkFolder {
  std::string path;     // ends with "/"; the program folder when the setting is not set
  std::string setting;  // the setting as read; empty when it is not set
};

// The kind's folder from its setting ("\" read as "/"); empty or -1 means not set.
ArtworkFolder SheetArtworkFolder(const SettingsStore& settings, const std::filesystem::path& programFolder,
                                 const ArtworkKind& kind);

// The picture of `name` in a kind's folder: "<name>.png", else the first of the
// snapshots MAME writes, "<name>/NNNN.png" or "<name>/NNNN.jpg" (four digits; the
// lowest number first, ".png" before ".jpg"). Names match in any case. Empty when
// there is none or `name` is no plain file name.
[[nodiscard]] std::string FindPictureInFolder(const std::string& folder, std::string_view name);

// The kind's own folder inside the temporary folder (which ends with "/"): "titles/" and so on.
std::string ArtworkExtractFolder(std::string_view tempFolder, const ArtworkKind& kind);

struct ArtworkLookup {
  std::string rom;
  std::string parent;  // may be empty
  const ArtworkKind* kind = nullptr;
  ArtworkFolder folder;
  std::string tempFolder;  // the run's temporary folder; empty: the archive is not opened
};

enum class ArtworkSource { None, RomFile, ParentFile, RomInArchive, ParentInArchive };

struct ArtworkFound {
  ArtworkSource source = ArtworkSource::None;
  std::string path;  // the file to draw; empty when none
};

// Looks in the order above. `step` (may be empty) hears 20 after the rom's entry
// and 30 after the parent's when the archive exists; the archive is read with
// `unzip`, hidden.
[[nodiscard]] ArtworkFound FindArtwork(const ArtworkLookup& lookup, UnzipService& unzip,
                                       const std::function<void(int)>& step);

// The hint shown when nothing was found: where to put the pictures, and the
// archive that may hold them; `setting` is the folder setting as read (empty when
// not set, which names the kind and "(set in the options)" instead).
std::string MissingArtworkHint(const UiText& texts, const ArtworkKind& kind, std::string_view setting);

// The artwork page's layout after a picture of `pictureWidth` is drawn (twips):
// the picture starts right of the text column, and one that would pass the page's
// right edge moves left to end there, narrowing the text column to 100 left of it.
struct ArtworkLayout {
  int pictureLeft;
  int textWidth;
};
inline constexpr int kArtworkPictureLeft = 4800;
inline constexpr int kArtworkTextWidth = 4575;
ArtworkLayout FitArtwork(int pictureWidth, int pageWidth);

}  // namespace zentrova
