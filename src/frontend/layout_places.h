#pragma once
// Where a layout window works: the folders it downloads to and installs into,
// the addresses it fetches from, and "AtomicLayouts.inf" in the program folder,
// which keeps the two folders the user chose (line 1 the download folder, line 2
// the layouts folder, then two comment lines; CR LF, written whole).
//
// Every folder value ends with a separator, except the layouts folder, which is
// empty when none is known: nothing is ever installed into an empty one.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform_result.h"

namespace zentrova {

class ErrorReporter;
class LastingFault;
class SettingsStore;

// The addresses the program starts from: the layouts list and the "/atomic/"
// page on the program's own site, the zip and preview base and the layout pack
// on the front end's site. Empty when the site-address file names no site.
struct LayoutSites {
  std::string listUrl;
  std::string atomicPageUrl;
  std::string zipBaseUrl;
  std::string packUrl;
};

// The built-in addresses from the two hosts of the site-address file (either may
// be empty, and gives empty addresses).
LayoutSites LayoutSitesFrom(std::string_view layoutsSite, std::string_view frontEndSite);

inline constexpr char kLayoutPackName[] = "hyperSkinMameSet001_640x480(15khz).zip";

struct LayoutPlaces {
  std::string downloadFolder;  // zips and the pack
  std::string previewFolder;   // preview pictures
  std::string listFolder;      // "layouts.txt", always the program's "Layouts" folder (or the program folder)
  std::string layoutsFolder;   // the front end's layouts, "" when unknown
  std::string listUrl;
  std::string zipBaseUrl;
  std::string jpgBaseUrl;
  std::string packUrl;  // fixed, never stored
  std::string atomicPageUrl;

  std::filesystem::path ListFile() const { return std::filesystem::path(listFolder) / "layouts.txt"; }
  std::string PackFile() const { return downloadFolder + kLayoutPackName; }
};

// The folders a window opens with: "Layouts" and "Layouts/Previews" of the
// program folder are made when missing (a failure is logged and the parent used).
LayoutPlaces SetUpLayoutFolders(const std::filesystem::path& appPath, const LayoutSites& sites, ErrorReporter* log);
// A stored address other than "" and "-1" replaces the built-in one.
void LoadLayoutUrls(LayoutPlaces& places, const SettingsStore& settings);
// Lines 1 and 2 of "AtomicLayouts.inf" when the file exists: a line of blanks
// changes nothing; the preview folder follows the download folder.
void LoadLayoutPaths(LayoutPlaces& places, const std::filesystem::path& appPath);
// An empty layouts folder becomes the front end's own one when it is found in the
// Wine prefix (WINEPREFIX, else ~/.wine); else it stays empty.
void DefaultLayoutFolder(LayoutPlaces& places, const std::filesystem::path& winePrefix);
// The Wine prefix to look in: $WINEPREFIX, else $HOME/.wine, else "".
std::filesystem::path CurrentWinePrefix();

// All four steps as a window runs them when it opens.
LayoutPlaces OpenLayoutPlaces(const std::filesystem::path& appPath, const LayoutSites& sites,
                              const SettingsStore& settings, const std::filesystem::path& winePrefix,
                              ErrorReporter* log);

// The file's text: the two folders as given, then the two comment lines, CR LF.
std::string AtomicLayoutsInfText(std::string_view downloadFolder, std::string_view layoutsFolder);
// Writes "AtomicLayouts.inf" whole.
[[nodiscard]] platform::PlatformResult SaveLayoutPaths(const std::filesystem::path& appPath,
                                                       std::string_view downloadFolder, std::string_view layoutsFolder);
// SaveLayoutPaths as a layouts window closes: a failure is a line of `log`,
// written once while the same fault lasts (`fault`, kept across the windows).
void SaveLayoutPathsAtClose(const std::filesystem::path& appPath, std::string_view downloadFolder,
                            std::string_view layoutsFolder, LastingFault& fault, ErrorReporter& log);
// The three address settings get the values held.
void SaveLayoutUrls(const LayoutPlaces& places, SettingsStore& settings);

}  // namespace zentrova
