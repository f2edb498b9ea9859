#pragma once
#include <string>

namespace zentrova {

// The built-in help page "help.htm": one HTML page with the French text, then the
// English text under the anchor "Anglais"; lines end with CR LF.
std::string HelpPageText();

}  // namespace zentrova
