#pragma once
// The text the viewer shows when it is started without a command line.
#include <string>
#include <string_view>

namespace zentrova::viewer {

// The usage lines joined with "\n"; `site` is the program's web site (the line
// names none when it is empty).
std::string BuildUsageText(std::string_view site);

}  // namespace zentrova::viewer
