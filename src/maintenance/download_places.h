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

// `text` without blanks and tabs around it.
std::string TrimBlanks(std::string_view text);

}  // namespace zentrova
