/*
 * Decodes the joined IDAT data of one image into 32-bit pixels. DecodeImageData checks the header,
 * inflates to the filtered size the header announces and sizes the image. It then passes the
 * buffer to DecodeRows for plain images or DecodePasses for Adam7. Both unfilter each row in place
 * and convert it with one RowConverter.
 */
#include "png/png_decode.h"

#include <vector>

#include "png/png_inflate.h"
#include "png/png_unfilter.h"

namespace zentrova::png {
namespace {

void DecodeRows(const PngHeader& header, uint8_t* data, const RowConverter& convert, PngImage& image) {
  const unsigned bits = BitsPerPixel(header);
  const unsigned distance = FilterDistance(header);
  const uint64_t row_bytes = RowBytes(header.width, bits);
  const uint8_t* prior = nullptr;
  for (uint32_t y = 0; y < header.height; ++y) {
    // Each row is a filter-type byte and row_bytes of data. prior points at the previous row,
    // already unfiltered in this buffer, and is null for the first row.
    uint8_t* row = data + 1;
    UnfilterRow(data[0], row, prior, row_bytes, distance);
    convert.Convert(row, header.width, image.pixels.data() + size_t{y} * header.width);
    prior = row;
    data += row_bytes + 1;
  }
}

void DecodePasses(const PngHeader& header, uint8_t* data, const RowConverter& convert, PngImage& image) {
  const unsigned bits = BitsPerPixel(header);
  const unsigned distance = FilterDistance(header);
  std::vector<uint32_t> pass_row;
  for (const Adam7Pass& pass : kAdam7) {
    const uint64_t width = PassWidth(pass, header.width);
    const uint64_t height = PassHeight(pass, header.height);
    // A pass with no columns or rows is skipped without moving data forward.
    if (width == 0 || height == 0) continue;
    const uint64_t row_bytes = RowBytes(width, bits);
    pass_row.resize(width);
    // The first row of each pass has no prior row.
    const uint8_t* prior = nullptr;
    for (uint64_t j = 0; j < height; ++j) {
      uint8_t* row = data + 1;
      UnfilterRow(data[0], row, prior, row_bytes, distance);
      convert.Convert(row, width, pass_row.data());
      // Pass pixel i of row j lands at column x_start + i x x_step of row y_start + j x y_step.
      uint32_t* target = image.pixels.data() + (pass.y_start + j * pass.y_step) * header.width + pass.x_start;
      for (uint64_t i = 0; i < width; ++i) target[i * pass.x_step] = pass_row[i];
      prior = row;
      data += row_bytes + 1;
    }
  }
}

}  // namespace

PngError DecodeImageData(const PngHeader& header, std::span<const uint8_t> image_data, std::span<const uint8_t> palette,
                         std::span<const uint8_t> transparency, const PixelOptions& options, PngImage& image) {
  // Reset first, so every error return leaves `image` empty.
  image = PngImage();
  if (PngError error = CheckHeader(header); error != kPngNoError) return error;
  const uint64_t expected = FilteredSize(header);
  // The two zlib header bytes must be there before they are skipped.
  if (image_data.size() < 2) return kPngBadImageData;

  ByteBuffer filtered;
  const InflateStatus status = Inflate(image_data.subspan(2), filtered, expected, expected);
  if (status == InflateStatus::kBadData || status == InflateStatus::kTruncated) return kPngBadImageData;
  if (filtered.size() < expected) return kPngImageDataShort;

  image.width = header.width;
  image.height = header.height;
  image.pixels.resize(size_t{header.width} * header.height);
  const RowConverter convert(header, palette, transparency, options);
  if (header.interlace == 0) {
    DecodeRows(header, filtered.data(), convert, image);
  } else {
    DecodePasses(header, filtered.data(), convert, image);
  }
  return kPngNoError;
}

}  // namespace zentrova::png
