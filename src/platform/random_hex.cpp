/*
 * Draws 64 unforeseen bits and spells them as lowercase hex, lowest digit first.
 */
#include "platform/random_hex.h"

#include <sys/random.h>

#include <ctime>

namespace zentrova::platform {

uint64_t RandomBits() {
  uint64_t value = 0;
  // Any read short of 8 bytes falls back to the monotonic clock, seconds shifted 20 bits.
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    value = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 20);
  }
  return value;
}

std::string HexDigits(uint64_t value, size_t count) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits;
  // For example, 0x1f with count 3 gives "f10".
  for (size_t i = 0; i < count && i < 16; ++i) digits += kHex[(value >> (i * 4)) & 0xF];
  return digits;
}

}  // namespace zentrova::platform
