#pragma once
// The decoding pipeline of one image: inflate the image data, undo the row filters
// (or rebuild the seven Adam7 passes) and convert the samples to 32-bit pixels.
// The header is checked first and the image size held against kMaxImagePixels
// before anything is allocated for it. Malformed data gives an error number and
// leaves `image` empty; it never throws.
#include <span>

#include "png/png_format.h"
#include "png/png_image.h"
#include "png/png_pixels.h"

namespace zentrova::png {

// `image_data` is the data of all IDAT chunks in file order (the zlib stream, its
// two-byte header and checksum unread). Data beyond what the header announces is
// ignored. Returns kPngNoError, kPngBadHeader, kPngTooLarge, kPngBadImageData or
// kPngImageDataShort.
PngError DecodeImageData(const PngHeader& header, std::span<const uint8_t> image_data, std::span<const uint8_t> palette,
                         std::span<const uint8_t> transparency, const PixelOptions& options, PngImage& image);

}  // namespace zentrova::png
