#pragma once
// The name patterns of the zip tool's requests: "*" any run of characters, "?"
// any one character, "#" any one digit, "[list]" one character of the list
// (ranges such as "a-z" allowed), "[!list]" one character not in it; every other
// character stands for itself. Letters match without regard to case, as every
// file name the program looks up, and a closing ".*" also takes a name without
// extension ("*.*" is every name). Only a "*" makes a name a search:
// "pac?an.zip" names one file, which must exist.
#include <string_view>

namespace zentrova::zip {

bool MatchesNamePattern(std::string_view name, std::string_view pattern);

// True when `leaf` starts a search of its folder (it holds a "*").
bool StartsNameSearch(std::string_view leaf);

}  // namespace zentrova::zip
