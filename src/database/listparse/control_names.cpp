/*
 * Builds the one-word control name from a type and its ways.
 */
#include "database/listparse/control_names.h"

namespace zentrova {

std::string ControlWithWays(std::string_view type, std::string_view ways) {
  bool vertical = false;
  if (ways.substr(0, 8) == "vertical") {
    vertical = true;
    ways.remove_prefix(8);
  }
  size_t digits = 0;
  while (digits < ways.size() && ways[digits] >= '0' && ways[digits] <= '9') ++digits;
  // Example: ways "vertical" leaves nothing after the prefix and so no digits, so the type comes
  // back unchanged, without a 'v'.
  if (digits == 0 || type.empty()) return std::string(type);
  std::string out;
  out.reserve(type.size() + digits + 4);
  if (vertical) out += 'v';
  out += type;
  out += ways.substr(0, digits);
  out += "way";
  return out;
}

}  // namespace zentrova
