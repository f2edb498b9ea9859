#pragma once
// The display aspect of a game from its width and height in pixels.
#include <cstdint>
#include <string_view>

namespace zentrova {

// Divides both numbers, in place, by every common factor from 2 to 111 (320 by
// 240 gives 4 by 3; 224 by 288 gives 7 by 9). With both at 0 nothing changes;
// with one at 0 the other is reduced by its factors up to 111.
void ReduceRatio(int64_t& width, int64_t& height);

// A size attribute as a whole number: its leading number rounded to the nearest
// whole number (halves to even); 0 for a text without a number or a number too
// large for 32 bits.
int64_t RoundedSize(std::string_view text);

}  // namespace zentrova
