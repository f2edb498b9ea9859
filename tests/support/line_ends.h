#pragma once
// Fixtures are kept with LF line ends; a test that reads both kinds makes the
// CR LF form of one with this.
#include <string>
#include <string_view>

namespace zentrova::testing {

inline std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace zentrova::testing
