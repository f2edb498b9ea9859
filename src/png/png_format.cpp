/*
 * Checks a decoded image header and derives every size the decoder needs from it. CheckHeader
 * first rejects values the format does not define, then tests the pixel count and DecodeBytes
 * against the limits, so the size arithmetic only sees known colour types and depths. BitsPerPixel
 * multiplies channels by depth, RowBytes rounds bits up to whole bytes, and FilteredSize adds one
 * filter byte per row, summing the seven Adam7 passes when the image is interlaced.
 */
#include "png/png_format.h"

namespace zentrova::png {

PngError CheckHeader(const PngHeader& header) {
  constexpr uint32_t kMaxDimension = 0x7fffffffu;
  if (header.width == 0 || header.height == 0 || header.width > kMaxDimension || header.height > kMaxDimension)
    return kPngBadHeader;
  const unsigned depth = header.bit_depth;
  bool depth_ok = false;
  switch (header.color_type) {
    case 0:
      depth_ok = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
      break;
    case 3:
      depth_ok = depth == 1 || depth == 2 || depth == 4 || depth == 8;
      break;
    case 2:
    case 4:
    case 6:
      depth_ok = depth == 8 || depth == 16;
      break;
    default:
      return kPngBadHeader;
  }
  if (!depth_ok || header.compression != 0 || header.filter != 0 || header.interlace > 1) return kPngBadHeader;
  // The product is taken in 64 bits because two dimensions of up to 2^31 - 1 would overflow 32.
  if (uint64_t{header.width} * header.height > kMaxImagePixels) return kPngTooLarge;
  if (DecodeBytes(header) > kMaxDecodeBytes) return kPngTooLarge;
  return kPngNoError;
}

unsigned Channels(uint8_t color_type) {
  switch (color_type) {
    case 0:
    case 3:
      return 1;
    case 4:
      return 2;
    case 2:
      return 3;
    case 6:
      return 4;
    default:
      return 0;
  }
}

unsigned BitsPerPixel(const PngHeader& header) { return Channels(header.color_type) * header.bit_depth; }

unsigned FilterDistance(const PngHeader& header) {
  // Sub-byte depths give 0 bytes per pixel, so the distance is raised to 1: a 1-bit grey row
  // compares each byte with the byte before it.
  const unsigned bytes = BitsPerPixel(header) / 8;
  return bytes == 0 ? 1 : bytes;
}

// Width 5 at 1 bit per pixel gives (5 + 7) / 8 = 1 byte, and 3 pixels of 24 bits give 9.
uint64_t RowBytes(uint64_t width, unsigned bits_per_pixel) { return (width * bits_per_pixel + 7) / 8; }

uint64_t PassWidth(const Adam7Pass& pass, uint64_t width) {
  // This is a ceiling division over the columns at or after x_start. Width 10 with x_start 4 and
  // x_step 8 gives (6 + 7) / 8 = 1 column (x = 4).
  return width <= pass.x_start ? 0 : (width - pass.x_start + pass.x_step - 1) / pass.x_step;
}

uint64_t PassHeight(const Adam7Pass& pass, uint64_t height) {
  return height <= pass.y_start ? 0 : (height - pass.y_start + pass.y_step - 1) / pass.y_step;
}

uint64_t FilteredSize(const PngHeader& header) {
  const unsigned bits = BitsPerPixel(header);
  if (header.interlace == 0) return uint64_t{header.height} * (RowBytes(header.width, bits) + 1);
  uint64_t total = 0;
  for (const Adam7Pass& pass : kAdam7) {
    const uint64_t w = PassWidth(pass, header.width);
    const uint64_t h = PassHeight(pass, header.height);
    if (w != 0 && h != 0) total += h * (RowBytes(w, bits) + 1);
  }
  return total;
}

uint64_t DecodeBytes(const PngHeader& header) {
  // Both terms are bounded: at most 2^26 pixels of at most 64 bits.
  return FilteredSize(header) + uint64_t{header.width} * header.height * 4;
}

}  // namespace zentrova::png
