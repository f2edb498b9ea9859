/*
 * Words a byte count in the largest whole unit, gigabytes or megabytes, or else in bytes.
 */
#include "texts/size_text.h"

#include "texts/ui_text.h"

namespace zentrova {

std::string SizeText(UiLanguage language, uint64_t bytes) {
  constexpr uint64_t kMega = uint64_t{1} << 20;
  const auto unit = [language](TextId id) { return std::string(BuiltInText(language, id)); };
  // 3221225472 bytes gives "3" plus the gigabyte unit. 1610612736 bytes is not whole gigabytes, so
  // it gives "1536" plus the megabyte unit.
  if (bytes >= 1024 * kMega && bytes % (1024 * kMega) == 0)
    return std::to_string(bytes >> 30) + unit(TextId::GigabytesUnit);
  if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes >> 20) + unit(TextId::MegabytesUnit);
  return std::to_string(bytes) + unit(TextId::BytesUnit);
}

}  // namespace zentrova
