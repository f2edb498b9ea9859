/*
 * Makes translucent pixels opaque by blending them over a backdrop or a fill colour, and converts
 * Windows colour values to 0xRRGGBB.
 */
#include "png/png_blend.h"

namespace zentrova::png {
namespace {

inline uint32_t Blend(uint32_t fg, uint32_t bg, uint32_t a) {
  // The result is always opaque and only the three colour channels are mixed; e.g. f = 255, b = 0,
  // a = 128 gives (32640 + 255) >> 8 = 128.
  uint32_t result = 0xff000000u;
  for (unsigned shift = 0; shift < 24; shift += 8) {
    const uint32_t f = (fg >> shift) & 0xff;
    const uint32_t b = (bg >> shift) & 0xff;
    result |= ((f * a + b * (255 - a) + 255) >> 8) << shift;
  }
  return result;
}

}  // namespace

void BlendOntoBackground(PngImage& image, std::span<const uint32_t> backdrop, uint32_t fill) {
  const bool use_backdrop = backdrop.size() == image.pixels.size();
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint32_t fg = image.pixels[i];
    const uint32_t a = fg >> 24;
    if (a == 255) continue;
    const uint32_t bg = use_backdrop ? backdrop[i] : fill;
    image.pixels[i] = a == 0 ? (0xff000000u | bg) : Blend(fg, bg, a);
  }
}

uint32_t BgrColorToRgb(int32_t color) {
  const auto value = static_cast<uint32_t>(color);
  if ((value >> 24) != 0) return 0;
  // E.g. 0x00FF8040 (blue FF, green 80, red 40) becomes 0x4080FF.
  return ((value & 0xff) << 16) | (value & 0xff00) | ((value >> 16) & 0xff);
}

}  // namespace zentrova::png
