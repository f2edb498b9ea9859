#pragma once
// What the zip reader tests share: an event recorder and a listing of everything
// under a folder (links not followed), to see what an extraction wrote.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zip/zip_reader.h"

namespace zentrova::testing {

struct RecordedEvents : zip::ZipReaderEvents {
  std::vector<int> percents;
  std::vector<std::string> statuses;
  std::vector<std::pair<int, std::string>> errors;

  void Progress(int percent) override { percents.push_back(percent); }
  void Status(std::string_view text) override { statuses.emplace_back(text); }
  void ZipError(int number, std::string_view description) override { errors.emplace_back(number, description); }

  std::vector<int> ErrorNumbers() const {
    std::vector<int> out;
    for (const auto& e : errors) out.push_back(e.first);
    return out;
  }
};

// Every path under `root`, relative and sorted; links are listed, not entered.
inline std::vector<std::string> TreeUnder(const std::filesystem::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    out.push_back(std::filesystem::relative(it->path(), root).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace zentrova::testing
