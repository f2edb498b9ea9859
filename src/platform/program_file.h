#pragma once
// The file of the running program, found without the current folder: the
// kernel's link /proc/self/exe where /proc is mounted, else the path the kernel
// was asked to run (AT_EXECFN), resolved. A path that does not lead to a
// regular file that may be run is not taken: then there is no program file.
#include <filesystem>
#include <string_view>

namespace zentrova::platform {

// The running program's file, resolved; empty when it cannot be found. A
// relative path the kernel ran is taken from the current folder: call it before
// the program changes folders.
[[nodiscard]] std::filesystem::path RunningProgramFile();

// `candidate` resolved (links followed, a relative path taken from the current
// folder) when it leads to a regular file that may be run; empty otherwise.
[[nodiscard]] std::filesystem::path CheckedProgramFile(const std::filesystem::path& candidate);

// What each program says (after its name) when it cannot find its folder.
inline constexpr std::string_view kProgramFolderNotFound = "cannot find the folder that holds the program";

}  // namespace zentrova::platform
