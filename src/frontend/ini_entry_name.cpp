#include "frontend/ini_entry_name.h"

#include <algorithm>

namespace zentrova {

bool HoldsControlByte(std::string_view text) { return std::any_of(text.begin(), text.end(), IsControlByte); }

bool IsIniEntryName(std::string_view name) {
  if (name.empty() || HoldsControlByte(name) || name.find('=') != std::string_view::npos) return false;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  char first = name.front();
  return first != '[' && first != ';' && first != '#' && !blank(first) && !blank(name.back());
}

}  // namespace zentrova
