#pragma once
// A reading of a whole tree, links not followed: what the copy tests compare.
#include <filesystem>
#include <map>
#include <string>

#include "platform/atomic_file.h"

namespace zentrova::testing {

// Every item below `root`, links not followed: "file <bytes>", "link <text>" or "folder".
inline std::map<std::string, std::string> Items(const std::filesystem::path& root) {
  std::map<std::string, std::string> items;
  std::error_code ec;
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().lexically_relative(root).string();
    if (it->is_symlink()) {
      items[name] = "link " + std::filesystem::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      items[name] = "folder";
    } else {
      items[name] = "file " + platform::ReadFileBytes(it->path()).value_or("<unreadable>");
    }
  }
  return items;
}

}  // namespace zentrova::testing
