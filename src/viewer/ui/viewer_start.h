#pragma once
// The search window's start of the viewer on one rom: the one-launch settings
// from the main program's settings and the screen, then Zvette without waiting.
#include <string>

namespace zentrova {
struct ShellState;
}

namespace zentrova::viewer {

// Starts Zvette from the program folder on `rom`. A missing viewer program does
// nothing; a failed start is written to the main program's log. Returns whether
// the viewer started.
bool StartViewerOn(ShellState& shell, const std::string& rom);

}  // namespace zentrova::viewer
