#pragma once
// Trimming of lines and values read from files and typed by the user. Blanks
// (spaces and tabs) are what the program trims almost everywhere; a reader that
// trims another set names it, so the difference stays in sight. The results view
// the text given, so they live only as long as it.
#include <string_view>

namespace zentrova::platform {

inline constexpr std::string_view kBlanks = " \t";
// For lines split at LF alone: the CR of a CR LF end goes with the blanks.
inline constexpr std::string_view kBlanksAndLineBreaks = " \t\r\n";

[[nodiscard]] constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `text` without the spaces and tabs around it.
[[nodiscard]] constexpr std::string_view TrimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  return text.substr(b, e - b);
}

// `text` without the characters of `set` around it.
[[nodiscard]] constexpr std::string_view TrimChars(std::string_view text, std::string_view set) {
  const std::size_t first = text.find_first_not_of(set);
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(set) - first + 1);
}

}  // namespace zentrova::platform
