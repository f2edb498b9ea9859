/*
 * Works out the folders and addresses a layout window uses. OpenLayoutPlaces runs the steps in
 * order: built-in addresses from the two site hosts and program subfolders made when missing, then
 * stored address settings, then the two folders of "AtomicLayouts.inf", then a Wine-prefix default
 * for the layouts folder. Each later step overrides only what it finds. The save side writes the
 * inf file atomically and puts the three stored addresses back into the settings.
 */
#include "frontend/layout_places.h"

#include <cstdlib>

#include "common/error_reporter.h"
#include "common/file_utilities.h"
#include "common/lasting_fault.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/regular_file.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// Looked up in the program folder without regard to case, both when read and when written, so one
// spelling on disk serves both.
constexpr char kInfName[] = "AtomicLayouts.inf";
// The front end's own folders under drive C of a Wine prefix, the fuller one first.
constexpr const char* kWineLayoutFolders[] = {"drive_c/VizezoZE_v020/Projects/Layouts/qabo_HyperSkin_Mame_Set",
                                              "drive_c/VizezoZE_v020/Projects/Layouts"};

std::string Joined(std::string_view host, std::string_view path) {
  while (!host.empty() && host.back() == '/') host.remove_suffix(1);
  if (host.empty()) return {};
  return std::string(host) + std::string(path);
}

// An empty string counts as blank too, since it has no character other than space or tab.
bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

// A folder of the program folder found without regard to case, made when missing.
std::string ProgramSubFolder(const fs::path& appPath, std::string_view relative, ErrorReporter* log) {
  // The folder is looked at again after the make, so a failed make yields "" and the caller falls
  // back to the parent folder.
  fs::path folder = platform::ResolveCaseInsensitive(appPath, relative);
  if (!FolderExists(folder.string()) && !MakeFolder(folder.string()) && log) {
    log->WriteLog("Can't create folder : " + (appPath / std::string(relative)).string());
  }
  return FolderExists(folder.string()) ? folder.string() : std::string();
}

}  // namespace

LayoutSites LayoutSitesFrom(std::string_view layoutsSite, std::string_view frontEndSite) {
  LayoutSites sites;
  sites.listUrl = Joined(layoutsSite, "/atomic/layouts.txt");
  sites.atomicPageUrl = Joined(layoutsSite, "/atomic/");
  sites.zipBaseUrl = Joined(frontEndSite, "/Downloads/Layouts_in_progress/");
  sites.packUrl = Joined(frontEndSite, std::string("/Downloads/Layouts3/") + kLayoutPackName);
  return sites;
}

LayoutPlaces SetUpLayoutFolders(const fs::path& appPath, const LayoutSites& sites, ErrorReporter* log) {
  LayoutPlaces places;
  std::string layouts = ProgramSubFolder(appPath, "Layouts", log);
  // Previews are only tried under a Layouts folder that exists; otherwise both fall back to the
  // program folder.
  std::string previews = layouts.empty() ? std::string() : ProgramSubFolder(appPath, "Layouts/Previews", log);
  places.downloadFolder = AddPathSeparator(layouts.empty() ? appPath.string() : layouts);
  places.previewFolder = previews.empty() ? places.downloadFolder : AddPathSeparator(previews);
  places.listFolder = places.downloadFolder;
  places.listUrl = sites.listUrl;
  places.zipBaseUrl = sites.zipBaseUrl;
  // Pictures are fetched from the zip base until a stored picture address replaces it.
  places.jpgBaseUrl = sites.zipBaseUrl;
  places.packUrl = sites.packUrl;
  places.atomicPageUrl = sites.atomicPageUrl;
  return places;
}

void LoadLayoutUrls(LayoutPlaces& places, const SettingsStore& settings) {
  auto overlay = [&settings](std::string_view key, std::string& value) {
    std::string stored = settings.ReadSetting(key);
    if (!stored.empty() && stored != "-1") value = stored;
  };
  overlay(settings_keys::kLayoutListUrl, places.listUrl);
  overlay(settings_keys::kLayoutZipUrl, places.zipBaseUrl);
  overlay(settings_keys::kLayoutPictureUrl, places.jpgBaseUrl);
}

void LoadLayoutPaths(LayoutPlaces& places, const fs::path& appPath) {
  fs::path file = platform::ResolveCaseInsensitive(appPath, kInfName);
  if (!FileExists(file.string())) return;
  // A missing or unreadable file leaves every place as set up.
  auto bytes = platform::ReadBoundedFile(file, platform::FileKind::kSettings).bytes;
  if (!bytes) return;
  std::vector<std::string> lines = SplitLines(*bytes);
  if (!lines.empty()) {
    if (!IsBlank(lines[0])) places.downloadFolder = AddPathSeparator(lines[0]);
    // This runs whenever the file has a line, even a blank first one, so the preview folder is
    // then rebuilt as "Previews" under the download folder kept from setup; when it cannot be
    // made, previews go to the download folder itself.
    std::string previews = places.downloadFolder + "Previews";
    if (!FolderExists(previews) && !MakeFolder(previews)) previews = places.downloadFolder;
    places.previewFolder = AddPathSeparator(previews);
  }
  // A blank or absent second line leaves the layouts folder empty, so DefaultLayoutFolder can
  // still fill it.
  if (lines.size() > 1 && !IsBlank(lines[1])) places.layoutsFolder = AddPathSeparator(lines[1]);
}

fs::path CurrentWinePrefix() {
  // An empty variable counts as unset, so WINEPREFIX="" falls through to HOME.
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) return prefix;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".wine";
  return {};
}

void DefaultLayoutFolder(LayoutPlaces& places, const fs::path& winePrefix) {
  // A layouts folder from the inf file wins; of the two Wine folders, the first one found is
  // taken.
  if (!places.layoutsFolder.empty() || winePrefix.empty()) return;
  for (const char* relative : kWineLayoutFolders) {
    fs::path folder = platform::ResolveCaseInsensitive(winePrefix, relative);
    if (FolderExists(folder.string())) {
      places.layoutsFolder = AddPathSeparator(folder.string());
      return;
    }
  }
}

LayoutPlaces OpenLayoutPlaces(const fs::path& appPath, const LayoutSites& sites, const SettingsStore& settings,
                              const fs::path& winePrefix, ErrorReporter* log) {
  LayoutPlaces places = SetUpLayoutFolders(appPath, sites, log);
  LoadLayoutUrls(places, settings);
  LoadLayoutPaths(places, appPath);
  // Must come after LoadLayoutPaths, since it only fills a layouts folder still empty.
  DefaultLayoutFolder(places, winePrefix);
  return places;
}

// An empty layouts folder gives an empty second line, which LoadLayoutPaths reads back as blank
// and so leaves unknown.
std::string AtomicLayoutsInfText(std::string_view downloadFolder, std::string_view layoutsFolder) {
  std::string text;
  for (std::string_view line :
       {downloadFolder, layoutsFolder,
        std::string_view("; The first line is the path where to download the layouts' zip files."),
        std::string_view("; The second line is the path for your layouts.")}) {
    text += line;
    text += "\r\n";
  }
  return text;
}

platform::PlatformResult SaveLayoutPaths(const fs::path& appPath, std::string_view downloadFolder,
                                         std::string_view layoutsFolder) {
  return platform::WriteFileAtomically(platform::ResolveCaseInsensitive(appPath, kInfName),
                                       AtomicLayoutsInfText(downloadFolder, layoutsFolder));
}

void SaveLayoutPathsAtClose(const fs::path& appPath, std::string_view downloadFolder, std::string_view layoutsFolder,
                            LastingFault& fault, ErrorReporter& log) {
  platform::PlatformResult saved = SaveLayoutPaths(appPath, downloadFolder, layoutsFolder);
  // Success clears the fault, so the next failure is written again; a failure is written only when
  // fault.Met accepts it.
  if (saved) {
    fault.Clear();
  } else if (fault.Met(saved.failure)) {
    log.WriteLog(saved.error);
  }
}

void SaveLayoutUrls(const LayoutPlaces& places, SettingsStore& settings) {
  // All three are written, built-in values included, so what the window held becomes the stored
  // value; the pack address is not stored.
  settings.WriteSetting(settings_keys::kLayoutListUrl, places.listUrl);
  settings.WriteSetting(settings_keys::kLayoutZipUrl, places.zipBaseUrl);
  settings.WriteSetting(settings_keys::kLayoutPictureUrl, places.jpgBaseUrl);
}

}  // namespace zentrova
