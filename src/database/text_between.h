#pragma once
// Cuts the text of one XML element out of its line, as the list parser needs.
#include <string>
#include <string_view>

namespace zentrova {

// The text between the end of the first `openMark` and the last `closeMark` of
// `text` ("<year>1985</year>" with ">" and "<" gives "1985"). When `openMark` is
// missing, or no `closeMark` follows it, `text` is emptied and so is the result.
std::string TextBetween(std::string& text, std::string_view openMark, std::string_view closeMark);

}  // namespace zentrova
