#pragma once
#include <string>

namespace zentrova {

// The built-in help page "help.htm": one UTF-8 HTML page with the French text,
// then the English text under the anchor "Anglais"; every line is preceded by
// CR LF, so the text begins with a line break and ends with "</html>". It is
// resources/pages/help.htm, carried in the program.
std::string HelpPageText();

}  // namespace zentrova
