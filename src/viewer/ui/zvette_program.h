#pragma once
// The viewer program: start-up, then the sheet window until it closes. A
// termination signal closes the window the normal way.
#include <filesystem>
#include <string>
#include <vector>

namespace zentrova::viewer {

// Runs Zvette for `arguments` (after the program's name) with its files in
// `folder`. The start-up runs and logs before the toolkit starts, so a failed
// start needs no display. The toolkit is then made here and sees only
// `programName`: every argument is the viewer's, so none can reach the
// toolkit's own options (-stylesheet, -reverse ...). No QApplication may exist
// yet. Returns the exit code: 0 after the window closed, 1 when the start-up
// ended without a window.
int RunZvette(const char* programName, const std::vector<std::string>& arguments, const std::filesystem::path& folder);

}  // namespace zentrova::viewer
