#pragma once
// Text shown to the user: files are bytes, written by tools on Linux (UTF-8) or on
// Windows (Windows-1252). Valid UTF-8 sequences are kept; every other byte is read
// as Windows-1252. The result is always valid UTF-8.
#include <string>
#include <string_view>

namespace zentrova::platform {

std::string DecodeForDisplay(std::string_view bytes);

// Appends the code point `c` (at most U+10FFFF) to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace zentrova::platform
