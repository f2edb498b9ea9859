#pragma once
// Making a decoded image opaque for drawing: each translucent pixel is blended
// over the background pixel at the same place, channel by channel as
// (foreground x a + background x (255 - a) + 255) / 256, integer part; alpha 255
// keeps the foreground and alpha 0 the background exactly.
#include <cstdint>
#include <span>

#include "png/png_image.h"

namespace zentrova::png {

// `backdrop` holds width x height pixels (0xRRGGBB, alpha ignored) or is empty,
// in which case every pixel is blended over `fill` (0xRRGGBB).
void BlendOntoBackground(PngImage& image, std::span<const uint32_t> backdrop, uint32_t fill);

// A Windows colour value (red + 256 green + 65536 blue) as 0xRRGGBB; a system
// colour reference (a non-zero high byte) gives black.
uint32_t BgrColorToRgb(int32_t color);

}  // namespace zentrova::png
