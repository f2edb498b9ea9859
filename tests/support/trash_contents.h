#pragma once
// What trash folders hold, read as the desktop's tools read them: each item by
// the path its record gives, with its bytes.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace zentrova::testing {

// Every item of the trash folders `trashes` (each holding files/ and info/): the
// Path line of its record (percent-encoded, as written) with the bytes of the
// file it keeps ("<not a file>" for anything else).
inline std::multimap<std::string, std::string> TrashedFiles(const std::vector<std::filesystem::path>& trashes) {
  std::multimap<std::string, std::string> items;
  for (const std::filesystem::path& trash : trashes) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(trash / "info", ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() != ".trashinfo") continue;
      const std::string record = platform::ReadFileBytes(it->path()).value_or("");
      const size_t at = record.find("\nPath=");
      if (at == std::string::npos) continue;
      const size_t from = at + 6;
      const std::string path = record.substr(from, record.find('\n', from) - from);
      items.emplace(path, platform::ReadFileBytes(trash / "files" / it->path().stem()).value_or("<not a file>"));
    }
  }
  return items;
}

}  // namespace zentrova::testing
