#pragma once
// The text of a settings file as the program writes it: one "key=value" line per
// pair, in order, each ending in CR LF. Tests name the keys (settings_keys.h).
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace zentrova::testing {

inline std::string SettingsText(std::initializer_list<std::pair<std::string_view, std::string_view>> lines) {
  std::string text;
  for (const auto& [key, value] : lines) text.append(key).append("=").append(value).append("\r\n");
  return text;
}

}  // namespace zentrova::testing
