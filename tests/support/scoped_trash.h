#pragma once
// The desktop trash pointed into a test's folder while the object lives, and a
// reading of a whole tree: what the tests of "nothing a user has is lost" compare.
#include <filesystem>
#include <map>
#include <string>

#include "platform/atomic_file.h"
#include "support/scoped_environment.h"

namespace zentrova::testing {

class ScopedTrash {
 public:
  // The home trash becomes <dataHome>/Trash.
  explicit ScopedTrash(const std::filesystem::path& dataHome) : dataHome_("XDG_DATA_HOME", dataHome.string()) {}

 private:
  ScopedEnvironment dataHome_;
};

// Every regular file below `root` (links to folders followed), by relative path, with its bytes.
inline std::map<std::string, std::string> FilesUnder(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  auto options = std::filesystem::directory_options::follow_directory_symlink;
  for (std::filesystem::recursive_directory_iterator it(root, options, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) {
      files[std::filesystem::relative(it->path(), root).string()] =
          platform::ReadFileBytes(it->path()).value_or("<unreadable>");
    }
  }
  return files;
}

}  // namespace zentrova::testing
