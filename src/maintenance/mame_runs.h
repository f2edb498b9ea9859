#pragma once
// Running the user's MAME: "-help" for its version banner, "-listxml" or
// "-listinfo" for its game list. MAME starts with an argument list (no shell, no
// batch file) and its standard output goes straight into the given file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zentrova {

struct [[nodiscard]] MameRun {
  bool ok = false;
  std::string error;  // why it failed, for the user
};

// Runs `mame -help` into `helpFile` and returns its first line (line end removed)
// when the output is not empty; nullopt when MAME could not run or printed nothing.
[[nodiscard]] std::optional<std::string> ReadMameVersionBanner(const std::filesystem::path& mame,
                                                               const std::filesystem::path& helpFile,
                                                               const std::function<bool()>& poll,
                                                               std::string* error = nullptr);

// Runs `mame <option>` (-listxml or -listinfo) into the new, empty file open
// for writing as `listFile`, which the caller made and keeps open. ok when MAME
// ended with exit code 0 and the file is not empty; a start failure, a crash, a
// non-zero exit code or an empty list is a failure with its reason. A cancel
// (poll returning false) stops MAME.
[[nodiscard]] MameRun RunMameList(const std::filesystem::path& mame, const std::string& option, int listFile,
                                  const std::function<bool()>& poll);

}  // namespace zentrova
