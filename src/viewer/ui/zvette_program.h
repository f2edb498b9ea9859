#pragma once
// The viewer program: start-up, then the sheet window until it closes. A
// termination signal closes the window the normal way.
#include <filesystem>
#include <string>
#include <vector>

namespace zentrova::viewer {

// Runs Zvette for `arguments` (after the program's name) with its files in
// `folder`; a QApplication must exist. Returns the exit code: 0 after the window
// closed, 1 when the start-up ended without a window.
int RunZvette(const std::vector<std::string>& arguments, const std::filesystem::path& folder);

}  // namespace zentrova::viewer
