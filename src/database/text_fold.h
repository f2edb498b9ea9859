#pragma once
// Text compared as a reader sees it: the bytes decoded (UTF-8, else
// Windows-1252, as the windows show them) and letters folded to one case, the
// accented ones too ("É" as "é", "Ş" as "ş", "Ж" as "ж"). Used by the keyword
// search and the order of the search window's pickers.
#include <string>
#include <string_view>

namespace zentrova {

// The lower-case form of one letter; other characters as they are. Covers
// Latin-1, Latin Extended-A, Greek and Cyrillic capitals.
char32_t FoldLetter(char32_t c);

// `bytes` decoded and folded, as UTF-8.
std::string FoldedText(std::string_view bytes);

// True when `bytes` holds a byte above 0x7F.
bool HasNonAscii(std::string_view bytes);

// The order of a sorted list as people read it: without regard to case or
// accents first ("£", "1942", "alpha", "Beta", "Éclair", "Zed"), punctuation and
// symbols before digits before letters; texts equal that way keep byte order.
bool ReaderOrderLess(std::string_view a, std::string_view b);

}  // namespace zentrova
