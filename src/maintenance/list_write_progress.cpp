/*
 * Maps bytes written to a position on the bar: scaled against the previous list's size and capped
 * at 990, or wrapping every 10,000,000 bytes.
 */
#include "maintenance/list_write_progress.h"

#include <algorithm>

namespace zentrova {

int64_t ListWritePosition(uint64_t written, uint64_t previousSize) {
  if (previousSize > 0) {
    // For example, 135 MB written against a 270 MB previous list gives 500.
    uint64_t position = written >= previousSize ? kListWriteSteps : written * kListWriteSteps / previousSize;
    return std::min<int64_t>(static_cast<int64_t>(position), kListWriteSteps - 10);
  }
  constexpr uint64_t kBytesPerStep = 10'000;  // 10 MB a turn
  return static_cast<int64_t>((written / kBytesPerStep) % kListWriteSteps);
}

}  // namespace zentrova
