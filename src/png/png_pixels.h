#pragma once
// Turns unfiltered rows of any PNG colour type and bit depth into 32-bit pixels
// 0xAARRGGBB (straight alpha). 16-bit samples keep their high byte; grey levels of
// 1, 2 and 4 bits spread over 0..255 (x 255, 85, 17). Transparency from tRNS turns
// the matching pixels' alpha to 0 (palette: the entry's alpha); it compares whole
// samples, so a 16-bit key matches only that 16-bit value. A palette index beyond
// the palette gives opaque black.
#include <array>
#include <cstdint>
#include <span>

#include "png/png_format.h"

namespace zentrova::png {

struct PixelOptions {
  bool apply_transparency = false;  // use the tRNS chunk (colour types 0, 2 and 3)
  bool keep_alpha = false;          // keep the alpha channel (colour types 4 and 6); else alpha is 255
};

class RowConverter {
 public:
  // `palette` holds PLTE's RGB triples, `transparency` the tRNS data; both may be empty.
  RowConverter(const PngHeader& header, std::span<const uint8_t> palette, std::span<const uint8_t> transparency,
               const PixelOptions& options);

  // Converts `width` pixels of an unfiltered row.
  void Convert(const uint8_t* row, uint64_t width, uint32_t* out) const;

 private:
  PngHeader header_;
  uint32_t alpha_or_ = 0;  // 0xff000000 when the alpha channel is dropped
  bool key_on_ = false;
  uint16_t key_[3] = {};                // grey, or red, green, blue: the tRNS key as the samples hold it
  std::array<uint32_t, 256> lookup_{};  // pixel of each index or grey level (depth 8 and below)
};

}  // namespace zentrova::png
