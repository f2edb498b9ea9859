#pragma once
// A decoded picture: 32-bit pixels 0xAARRGGBB, rows top first, no padding. After
// PngDecoder has drawn it every pixel is opaque (alpha 255).
#include <cstdint>
#include <vector>

#include "png/byte_buffer.h"

namespace zentrova::png {

using PixelBuffer = std::vector<uint32_t, UninitializedAllocator<uint32_t>>;

struct PngImage {
  uint32_t width = 0;
  uint32_t height = 0;
  PixelBuffer pixels;

  bool empty() const { return pixels.empty(); }
  uint32_t at(uint32_t x, uint32_t y) const { return pixels[size_t{y} * width + x]; }
};

}  // namespace zentrova::png
