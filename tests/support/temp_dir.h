#pragma once
// A fresh folder for one test, removed with everything in it at the end.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace zentrova::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentrova-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // Writes a file (folders made as needed) and returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const {
    auto p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    (void)platform::WriteFileAtomically(p, bytes);  // a missing file fails the test that reads it
    return p;
  }
  std::string Read(std::string_view name) const {
    auto bytes = platform::ReadFileBytes(path_ / name);
    return bytes ? *bytes : std::string();
  }

 private:
  std::filesystem::path path_;
};

}  // namespace zentrova::testing
