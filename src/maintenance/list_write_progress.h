#pragma once
// The bar while MAME writes its game list (3 to 8 seconds on today's MAME): the
// bytes written so far against the size of the previous list, which the new one
// is close to; with no previous list, a bar that turns over as the bytes come, so
// the user still sees that something happens.
#include <cstdint>

namespace zentrova {

inline constexpr int64_t kListWriteSteps = 1000;

// The bar's position out of kListWriteSteps. With a previous size it stops short
// of the end (the new list may be larger); without one it wraps every 10 MB.
int64_t ListWritePosition(uint64_t written, uint64_t previousSize);

}  // namespace zentrova
