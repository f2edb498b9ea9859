#include "maintenance/download_places.h"

#include <system_error>

#include "downloads/web_address.h"
#include "platform/path_names.h"
#include "platform/wildcard.h"

namespace zentrova {

namespace fs = std::filesystem;

DownloadPlaces PrepareDownloadPlaces(const fs::path& programFolder) {
  DownloadPlaces places;
  places.downloads = platform::ResolveCaseInsensitive(programFolder, "Downloads");
  places.dataFiles = platform::ResolveCaseInsensitive(programFolder, "DataFiles");
  places.staging = places.downloads / ".unpacking";  // a name DownloadNameFromUrl never gives
  std::error_code ec;
  fs::create_directories(places.downloads, ec);
  fs::create_directories(places.dataFiles, ec);
  return places;
}

std::string DownloadNameFromUrl(std::string_view url) {
  std::string name = FileNameFromUrl(url);
  if (!name.empty() && name.front() == '.') return {};
  // No data file holds "*" or "?"; a user's shell would read such a name as a pattern.
  if (platform::HasWildcards(name)) return {};
  return name;
}

}  // namespace zentrova
