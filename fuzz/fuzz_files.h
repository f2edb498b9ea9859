#pragma once
// A private folder for fuzz targets that must go through files (the code under
// test reads and writes whole files): in /dev/shm when there is one, so the
// atomic writer's flushes cost little.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace zentrova::fuzzing {

inline const std::filesystem::path& FuzzFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code ec;
    std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/zentrova-fuzz-XXXXXX";
    char* made = ::mkdtemp(pattern.data());
    return std::filesystem::path(made ? made : base);
  }();
  return folder;
}

}  // namespace zentrova::fuzzing
