#pragma once
// Hex tags no other run foresees, for names that must not meet another run's:
// the run records' file names, the tag in temporaries' names.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zentrova::platform {

// 64 bits from the kernel's random source; where it has no entropy yet (early
// boot), the clock's nanoseconds, unforeseen enough for a name.
[[nodiscard]] uint64_t RandomBits();

// The `count` lowest hex digits of `value` (at most 16), lowest first.
[[nodiscard]] std::string HexDigits(uint64_t value, size_t count);

}  // namespace zentrova::platform
