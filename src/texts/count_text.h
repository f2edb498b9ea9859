#pragma once
// Count messages ("3 roms were found ...") read in the singular for exactly one:
// a message is named by its plural id, and its singular is a text of its own.
#include <cstdint>

#include "texts/text_id.h"

namespace zentrova {

// The singular id of `plural` when `count` is one, else `plural` (none, zero
// and many read the plural). An id without a singular serves every count.
[[nodiscard]] TextId CountTextId(int64_t count, TextId plural);

}  // namespace zentrova
