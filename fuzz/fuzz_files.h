#pragma once
// The fuzz targets' own home (fuzz_home.cpp): every target runs in a home made
// for its process, in /dev/shm when there is one (so the atomic writer's flushes
// cost little), named by HOME and the XDG_ folders before the first input and
// removed when the process ends. What the code under test keeps there (run
// records, trash) never reaches the user's home. Targets that must go through
// files (the code under test reads and writes whole files) write them here too.
#include <filesystem>

namespace zentrova::fuzzing {

[[nodiscard]] const std::filesystem::path& FuzzFolder();

}  // namespace zentrova::fuzzing
