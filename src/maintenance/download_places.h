#pragma once
// Where downloads land: the program folder's "Downloads" and "DataFiles"
// folders (found without regard to case, made when missing) and the staging
// folder that archives are extracted into before their files are moved.
#include <filesystem>
#include <string>
#include <string_view>

namespace zentrova {

struct DownloadPlaces {
  std::filesystem::path downloads;
  std::filesystem::path dataFiles;
  std::filesystem::path staging;  // inside downloads, emptied by each unpack
};

DownloadPlaces PrepareDownloadPlaces(const std::filesystem::path& programFolder);

// The name a file downloaded from `url` takes in the Downloads folder: the plain
// file name of the address (FileNameFromUrl), "" when it has none. A name that
// starts with "." is refused too: the staging folder and the temporary files
// there are named so, and a download must never land on one of them. So is a
// name with "*" or "?": no data file is named so, and a shell would read it as a
// pattern.
std::string DownloadNameFromUrl(std::string_view url);

}  // namespace zentrova
