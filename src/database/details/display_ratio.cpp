#include "database/details/display_ratio.h"

#include <cmath>

#include "settings/settings_store.h"

namespace zentrova {

void ReduceRatio(int64_t& width, int64_t& height) {
  // 0 is a multiple of every divisor: two zeros would be divided for ever.
  if (width == 0 && height == 0) return;
  int64_t d = 2;
  while (d <= 111) {
    if (width % d == 0 && height % d == 0) {
      width /= d;
      height /= d;
    } else {
      ++d;
    }
  }
}

int64_t RoundedSize(std::string_view text) {
  double value = std::nearbyint(LeadingNumber(text));
  if (!std::isfinite(value) || value > INT32_MAX || value < INT32_MIN) return 0;
  return static_cast<int64_t>(value);
}

}  // namespace zentrova
