// Made before the first input, so that no input runs in the user's home.
#include <filesystem>
#include <system_error>

#include "fuzz_files.h"
#include "support/own_home.h"

namespace zentrova::fuzzing {

namespace {

std::filesystem::path HomeBase() {
  std::error_code ec;
  return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                        : std::filesystem::temp_directory_path(ec);
}

}  // namespace

const std::filesystem::path& FuzzFolder() {
  static const testing::OwnHome home(HomeBase(), "zentrova-fuzz-home");
  return home.path();
}

}  // namespace zentrova::fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  (void)zentrova::fuzzing::FuzzFolder();
  return 0;
}
