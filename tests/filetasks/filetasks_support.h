#pragma once
// What the file-task tests share: a scratch folder whose desktop trash lies inside
// it, files written with their folders, and a reading of a whole tree.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace zentrova::testing {

class ScratchWithTrash {
 public:
  ScratchWithTrash() {
    if (const char* old = std::getenv("XDG_DATA_HOME")) {
      old_ = old;
      had_ = true;
    }
    ::setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
  }
  ~ScratchWithTrash() {
    if (had_) {
      ::setenv("XDG_DATA_HOME", old_.c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  std::filesystem::path Trash() const { return dir.path() / "data/Trash/files"; }
  std::filesystem::path Plico() const { return std::filesystem::path(ZENTROVA_PROGRAM_DIR) / "Plico"; }

  TempDir dir;

 private:
  std::string old_;
  bool had_ = false;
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
