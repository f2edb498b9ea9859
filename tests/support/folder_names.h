#pragma once
// The names a folder lists, for tests that check what a run left beside its files.
#include <filesystem>
#include <set>
#include <string>

namespace zentrova::testing {

// The names in `folder` (none when it cannot be listed).
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    names.insert(it->path().filename().string());
  }
  return names;
}

}  // namespace zentrova::testing
