/*
 * Builds per-image conversion state once in the RowConverter constructor, then converts rows with
 * it. For palettes and grey images of depth 8 and below, the constructor fills a 256-entry lookup
 * of finished pixels, so Convert only has to index it. For grey and RGB images it also stores the
 * tRNS key. alpha_or_ forces alpha to 255 for types 4 and 6 unless keep_alpha is set. Convert
 * dispatches on colour type and depth. Each row must hold `width` pixels at the header's depth,
 * and `out` must have room for `width` pixels.
 */
#include "png/png_pixels.h"

namespace zentrova::png {
namespace {

constexpr uint32_t kOpaque = 0xff000000u;

inline uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }
inline uint16_t Sample16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

template <unsigned kDepth>
void ConvertPacked(const uint8_t* row, uint64_t width, const uint32_t* lookup, uint32_t* out) {
  // Pixels are packed leftmost in the high bits: at depth 2, the byte 0b11100100 gives the indices
  // 3, 2, 1, 0.
  constexpr unsigned kPerByte = 8 / kDepth;
  constexpr unsigned kMask = (1u << kDepth) - 1;
  const uint64_t whole = width / kPerByte;
  for (uint64_t i = 0; i < whole; ++i) {
    const unsigned byte = row[i];
    for (unsigned k = 0; k < kPerByte; ++k) *out++ = lookup[(byte >> (8 - kDepth * (k + 1))) & kMask];
  }
  // A width that is not a multiple of kPerByte leaves a partly used last byte. Width 10 at 1 bit
  // reads one whole byte, then only the top 2 bits of the next.
  const unsigned rest = static_cast<unsigned>(width % kPerByte);
  if (rest != 0) {
    const unsigned byte = row[whole];
    for (unsigned k = 0; k < rest; ++k) *out++ = lookup[(byte >> (8 - kDepth * (k + 1))) & kMask];
  }
}

}  // namespace

RowConverter::RowConverter(const PngHeader& header, std::span<const uint8_t> palette,
                           std::span<const uint8_t> transparency, const PixelOptions& options)
    : header_(header) {
  alpha_or_ = options.keep_alpha ? 0 : kOpaque;
  const bool trns = options.apply_transparency;
  if (header.color_type == 3) {
    const size_t entries = palette.size() / 3;
    for (size_t i = 0; i < 256; ++i) {
      uint32_t pixel = kOpaque;
      if (i < entries) {
        pixel = Rgb(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
        // Entries past the end of tRNS, and all entries when transparency is off, keep alpha 255.
        const uint32_t alpha = trns && i < transparency.size() ? transparency[i] : 255;
        pixel |= alpha << 24;
      }
      lookup_[i] = pixel;
    }
  } else if (header.color_type == 0) {
    key_on_ = trns && transparency.size() >= 2;
    // The key is kept as the full 16-bit sample. At depth 8 and below it is compared with the
    // level v itself, so a key above the depth's largest level never matches.
    key_[0] = key_on_ ? Sample16(transparency.data()) : 0;
    if (header.bit_depth <= 8) {
      const unsigned levels = 1u << header.bit_depth;
      // At depth 2 there are 4 levels and the step is 255 / 3 = 85, giving 0, 85, 170, 255;
      // 0x010101 copies the grey into red, green and blue.
      const unsigned step = 255 / (levels - 1);
      for (unsigned v = 0; v < levels; ++v) {
        lookup_[v] = kOpaque | (v * step * 0x010101u);
        if (key_on_ && v == key_[0]) lookup_[v] &= 0x00ffffffu;
      }
    }
  } else if (header.color_type == 2) {
    key_on_ = trns && transparency.size() >= 6;
    for (int c = 0; c < 3 && key_on_; ++c) key_[c] = Sample16(transparency.data() + 2 * c);
  }
}

void RowConverter::Convert(const uint8_t* row, uint64_t width, uint32_t* out) const {
  const unsigned depth = header_.bit_depth;
  switch (header_.color_type) {
    case 0:
    case 3:
      if (depth == 1) return ConvertPacked<1>(row, width, lookup_.data(), out);
      if (depth == 2) return ConvertPacked<2>(row, width, lookup_.data(), out);
      if (depth == 4) return ConvertPacked<4>(row, width, lookup_.data(), out);
      if (depth == 8) {
        for (uint64_t x = 0; x < width; ++x) out[x] = lookup_[row[x]];
        return;
      }
      for (uint64_t x = 0; x < width; ++x, row += 2) {
        uint32_t pixel = kOpaque | (row[0] * 0x010101u);
        if (key_on_ && Sample16(row) == key_[0]) pixel &= 0x00ffffffu;
        out[x] = pixel;
      }
      return;
    case 2:
      if (depth == 8) {
        if (!key_on_) {
          for (uint64_t x = 0; x < width; ++x, row += 3) out[x] = kOpaque | Rgb(row[0], row[1], row[2]);
          return;
        }
        for (uint64_t x = 0; x < width; ++x, row += 3) {
          // The 16-bit key is compared with 8-bit samples here, so a key component above 255 never
          // matches.
          const bool key = row[0] == key_[0] && row[1] == key_[1] && row[2] == key_[2];
          out[x] = (key ? 0 : kOpaque) | Rgb(row[0], row[1], row[2]);
        }
        return;
      }
      for (uint64_t x = 0; x < width; ++x, row += 6) {
        const bool key =
            key_on_ && Sample16(row) == key_[0] && Sample16(row + 2) == key_[1] && Sample16(row + 4) == key_[2];
        out[x] = (key ? 0 : kOpaque) | Rgb(row[0], row[2], row[4]);
      }
      return;
    case 4: {
      const unsigned step = depth / 4;  // 2 bytes per pixel at 8 bits, 4 at 16
      // row[step / 2] is the high byte of the alpha sample, at offset 1 for 8 bits and 2 for 16;
      // row[0] is grey's high byte either way.
      for (uint64_t x = 0; x < width; ++x, row += step)
        out[x] = alpha_or_ | (uint32_t{row[step / 2]} << 24) | (row[0] * 0x010101u);
      return;
    }
    case 6:
      if (depth == 8) {
        for (uint64_t x = 0; x < width; ++x, row += 4)
          out[x] = alpha_or_ | (uint32_t{row[3]} << 24) | Rgb(row[0], row[1], row[2]);
        return;
      }
      for (uint64_t x = 0; x < width; ++x, row += 8)
        out[x] = alpha_or_ | (uint32_t{row[6]} << 24) | Rgb(row[0], row[2], row[4]);
      return;
    // Undefined colour types write nothing, and `out` is left as it was.
    default:
      return;
  }
}

}  // namespace zentrova::png
