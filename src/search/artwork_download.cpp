/*
 * Downloads the artwork pictures a game lacks, one kind at a time. FetchArtwork checks the folder,
 * the rom name, an existing file and the template, in that order. It then fills the address and
 * calls Fetch, which runs the download hook and keeps the file only when it begins with the PNG
 * signature. The two loops share one Progress, yield before each game or kind, stop on cancel and
 * log the abort. Status and log texts go through hooks that may be left empty.
 */
#include "search/artwork_download.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "artwork/web_addresses.h"
#include "common/file_utilities.h"
#include "downloads/site_addresses.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/progress.h"
#include "settings/image_kinds.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace {

// A setting or template that is not set: empty, or reading as -1.
bool NotSet(std::string_view value) { return value.empty() || LeadingNumber(value) == -1; }

void Call(const std::function<void(const std::string&)>& hook, const std::string& text) {
  // An empty hook is skipped, so every hook is optional.
  if (hook) hook(text);
}

// A site may answer a missing picture with a page of its own; only a PNG is kept.
bool HoldsPng(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char head[8] = {};
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  // A file shorter than eight bytes reads fewer bytes and is refused.
  return n == sizeof head && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0;
}

// Nothing stood at `destination` (FetchArtwork looked), so what the download left
// there when it is no PNG is the program's own file, removed alone. A failed
// download adds its reason to `why`, once.
bool Fetch(const std::string& address, const std::string& destination, const ArtworkDownloadHooks& hooks,
           std::vector<std::string>& why) {
  if (address.empty() || !hooks.download) return false;
  DownloadReport report = hooks.download(address, destination);
  if (report.status != kDownloadDone) {
    // The template and the fallback may fail for the same reason; it is kept once.
    if (!report.error.empty() && std::find(why.begin(), why.end(), report.error) == why.end()) {
      why.push_back(std::move(report.error));
    }
    return false;
  }
  // A finished download counts only when the file holds a PNG; any other content is deleted.
  if (HoldsPng(destination)) return true;
  (void)platform::DeletePermanently(destination);  // the fetch failed either way, and the log says so
  return false;
}

// "Can't download <kind>\<rom>.png", then " : " and each reason the tries gave.
std::string CantDownloadLine(const std::string& picture, const std::vector<std::string>& why) {
  std::string line = "Can't download " + picture;
  // Example: reasons {"A", "B"} give "Can't download <kind>\pacman.png : A; B"; with no reasons,
  // nothing follows the name.
  for (size_t i = 0; i < why.size(); ++i) line += (i == 0 ? " : " : "; ") + why[i];
  return line;
}

void LogAbort(const ArtworkDownloadHooks& hooks) { Call(hooks.log, "Download procedure aborted by user."); }

}  // namespace

std::array<std::string, 6> ArtworkFolders(const SettingsStore& settings) {
  std::array<std::string, 6> folders;
  for (size_t k = 0; k < kArtworkKinds.size(); ++k) {
    std::string folder = settings.ReadSetting(kArtworkKinds[k].folderKey);
    // An unset folder stays empty, which FetchArtwork reports as NoFolder.
    if (!NotSet(folder)) folders[k] = std::move(folder);
  }
  return folders;
}

std::string DefaultArtworkAddress(const ArtworkKind& kind, std::string_view rom) {
  std::string pattern = std::string(kDefaultMawsBase) + std::string(kind.sitePath) + "#ROMNAME#.png";
  // The title is empty here, so only the rom fills the template.
  return FillAddressTemplate(pattern, rom, {});
}

ArtworkFetch FetchArtwork(const ArtworkGame& game, const ArtworkKind& kind, const std::string& folder,
                          std::string_view pattern, std::string_view fallback, const ArtworkDownloadHooks& hooks,
                          Progress& progress) {
  const std::string png = game.rom + ".png";
  const std::string word = std::string(kind.word) + "\\";  // how log lines and progress texts name the kind
  if (folder.empty()) {
    Call(hooks.log, "Can't download " + png + " - No destination path.");
    return ArtworkFetch::NoFolder;
  }
  if (!platform::IsPlainFileName(game.rom)) {
    Call(hooks.log, "Can't download " + word + png);
    return ArtworkFetch::BadName;
  }
  const std::string destination = AddPathSeparator(folder) + png;
  // An existing picture is reported as present before the template is checked, so it counts even
  // without a template.
  if (FileExists(destination)) {
    Call(hooks.status, word + png + " already exists.");
    progress.YieldNow();
    Call(hooks.log, word + png + " already exists : " + destination);
    return ArtworkFetch::Present;
  }
  if (NotSet(pattern)) {
    Call(hooks.log, "Can't download " + png + " non valid destination path for " + word);
    Call(hooks.status, "No path for " + word);
    progress.YieldNow();
    return ArtworkFetch::NoTemplate;
  }
  const std::string address = FillAddressTemplate(pattern, game.rom, game.title);
  std::vector<std::string> why;
  bool done = Fetch(address, destination, hooks, why);
  // The fallback shares `why` with the first try, so the log line lists the reasons of both.
  if (!done && !fallback.empty() && address != fallback && !progress.CancelRequested) {
    done = Fetch(std::string(fallback), destination, hooks, why);
  }
  if (done) {
    Call(hooks.status, "Download " + word + png);
  } else {
    Call(hooks.status, "Can't download " + png);
    Call(hooks.log, CantDownloadLine(word + png, why));
  }
  progress.YieldNow();
  return done ? ArtworkFetch::Downloaded : ArtworkFetch::Failed;
}

bool DownloadMissingArtwork(const std::vector<ArtworkGame>& games, const std::array<std::string, 6>& folders,
                            const std::array<std::string, 7>& templates, const ArtworkDownloadHooks& hooks,
                            Progress& progress) {
  // Positions run from 0 to size - 1, one per game index.
  progress.Begin(static_cast<int64_t>(games.size()) - 1);
  progress.YieldNow();
  for (size_t i = 0; i < games.size(); ++i) {
    progress.ProgressValue = static_cast<int64_t>(i);
    progress.YieldNow();
    // The yield just before lets a cancel request arrive before the next game starts.
    if (progress.CancelRequested) break;
    if (!games[i].selected) continue;
    for (size_t k = 0; k < kArtworkKinds.size(); ++k) {
      // A failed kind is in the log already; the next one is tried all the same.
      static_cast<void>(FetchArtwork(games[i], kArtworkKinds[k], folders[k], templates[k + 1], {}, hooks, progress));
    }
  }
  if (progress.CancelRequested) {
    LogAbort(hooks);
    return false;
  }
  return true;
}

bool DownloadGameArtwork(const ArtworkGame& game, const std::array<std::string, 6>& folders,
                         const std::array<std::string, 7>& templates, const ArtworkDownloadHooks& hooks,
                         Progress& progress) {
  progress.Begin(static_cast<int64_t>(kArtworkKinds.size()));
  progress.YieldNow();
  for (size_t k = 0; k < kArtworkKinds.size(); ++k) {
    const ArtworkKind& kind = kArtworkKinds[k];
    // Positions run from 1 to the number of kinds, one per kind.
    progress.ProgressValue = static_cast<int64_t>(k) + 1;
    progress.YieldNow();
    if (progress.CancelRequested) break;
    ArtworkFetch fetched =
        FetchArtwork(game, kind, folders[k], templates[k + 1], DefaultArtworkAddress(kind, game.rom), hooks, progress);
    bool shown = k == kTitlesKind || k == kSnapKind;
    // Only the titles and snap kinds are shown, and only when their file exists after the try.
    if (shown && hooks.show && (fetched == ArtworkFetch::Present || fetched == ArtworkFetch::Downloaded)) {
      hooks.show(kind);
    }
  }
  if (progress.CancelRequested) {
    LogAbort(hooks);
    return false;
  }
  return true;
}

}  // namespace zentrova
