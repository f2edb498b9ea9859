/*
 * Builds a settings key at run time by appending a part to a stem; the number overload first
 * writes the number in decimal, so ("Frm15Path", 3) gives "Frm15Path3".
 */
#include "settings/settings_keys.h"

namespace zentrova::settings_keys {

std::string KeyOf(std::string_view stem, std::string_view part) {
  std::string key(stem);
  key.append(part);
  return key;
}

std::string KeyOf(std::string_view stem, int number) { return KeyOf(stem, std::to_string(number)); }

}  // namespace zentrova::settings_keys
