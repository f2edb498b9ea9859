// The entry of every test program: it runs in a home of its own, made fresh
// for this process and removed at its end, so that no test, and no program a
// test starts, reads or leaves anything in the user's home: no run record, no
// trash entry, no settings, no data files found in ~/.mame. Each test runs as a
// process of its own under CTest, so no two tests share a state folder either.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

class OwnHome {
 public:
  OwnHome() {
    std::error_code ec;
    fs::create_directories(ZENTROVA_TEST_HOMES, ec);
    std::string pattern = (fs::path(ZENTROVA_TEST_HOMES) / "home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror(("cannot make a home for the tests under " + std::string(ZENTROVA_TEST_HOMES)).c_str());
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
    fs::remove_all(home_, ec);
  }
  OwnHome(const OwnHome&) = delete;
  OwnHome& operator=(const OwnHome&) = delete;

 private:
  fs::path home_;
};

}  // namespace

int main(int argc, char** argv) {
  const OwnHome home;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
