#include "maintenance/download_places.h"

#include <system_error>

#include "platform/path_names.h"
#include "shell/download.h"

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
  return name;
}

std::string TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace zentrova
