#pragma once
// A home of its own for one test or fuzz process: made fresh in a base folder,
// named by HOME and every XDG_ folder the program reads, and removed with all in
// it when the object goes. Nothing the process or the programs it starts keep
// (run records, trash, settings, data files found in ~/.mame) reaches the user's
// home. A home that cannot be made ends the process: it would run in the user's.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace zentrova::testing {

class OwnHome {
 public:
  // The home is `base`/`prefix`-XXXXXX, `base` made as needed.
  explicit OwnHome(const std::filesystem::path& base, const std::string& prefix = "home") {
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror(("cannot make a home of its own under " + base.string()).c_str());
      std::exit(2);
    }
    home_ = pattern;
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home_ / ".local/share").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home_ / ".local/state").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home_ / ".cache").c_str(), 1);
  }
  ~OwnHome() {
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  OwnHome(const OwnHome&) = delete;
  OwnHome& operator=(const OwnHome&) = delete;

  const std::filesystem::path& path() const { return home_; }

 private:
  std::filesystem::path home_;
};

}  // namespace zentrova::testing
