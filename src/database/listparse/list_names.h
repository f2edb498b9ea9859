#pragma once
// A rom name becomes the key of an index line and, later, part of file names:
// one holding ';', a blank or a control byte cannot be stored and is refused.
#include <string_view>

namespace zentrova {

inline bool IsStorableRomName(std::string_view name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c <= ' ' || c == ';' || c == 0x7F) return false;
  return true;
}

}  // namespace zentrova
