/*
 * Trims a file name to a byte limit without splitting a UTF-8 character.
 */
#include "platform/file_name_bytes.h"

namespace zentrova::platform {

std::string_view CutBetweenCharacters(std::string_view name, size_t limit) {
  if (name.size() <= limit) return name;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  if (end == 0) end = limit;  // no UTF-8 to respect
  return name.substr(0, end);
}

}  // namespace zentrova::platform
