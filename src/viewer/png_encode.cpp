/*
 * Encodes a pixel buffer as a minimal PNG. Each row gets a filter byte and per-channel differences
 * from the pixel to its left. All rows are compressed as one zlib stream and wrapped in the
 * signature and the IHDR, IDAT and IEND chunks, which AppendChunk frames with a length and a CRC.
 */
#include "viewer/png_encode.h"

#include <zlib.h>

#include <vector>

namespace zentrova::viewer {

namespace {

void AppendBigEndian(std::string& out, uint32_t value) {
  out += static_cast<char>(value >> 24);
  out += static_cast<char>(value >> 16);
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value);
}

// The CRC covers the type and the data but not the length, so both are joined in one buffer before
// hashing.
void AppendChunk(std::string& out, const char* type, const std::string& data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  std::string typed(type, 4);
  typed += data;
  out += typed;
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  AppendBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::string EncodePng(uint32_t width, uint32_t height, const uint32_t* pixels) {
  if (width == 0 || height == 0 || pixels == nullptr) return {};
  const size_t rowBytes = size_t{width} * 3 + 1;
  // Returns empty when the filtered rows would pass 2^31 bytes.
  if (rowBytes * height > (size_t{1} << 31)) return {};
  // Each row is filtered with "Sub", which suits photographs and flat artwork alike.
  std::vector<unsigned char> raw(rowBytes * height);
  for (uint32_t y = 0; y < height; ++y) {
    unsigned char* row = raw.data() + size_t{y} * rowBytes;
    // Filter type 1 (Sub): each byte is the difference from the same channel of the pixel to its
    // left, with the first pixel taken against zero; e.g. 0xFF102030 then 0xFF152535 give 10 20 30
    // 05 05 05.
    row[0] = 1;
    const uint32_t* source = pixels + size_t{y} * width;
    uint32_t previous = 0;
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t p = source[x];
      unsigned char* out = row + 1 + size_t{x} * 3;
      out[0] = static_cast<unsigned char>(((p >> 16) - (previous >> 16)) & 0xFF);
      out[1] = static_cast<unsigned char>(((p >> 8) - (previous >> 8)) & 0xFF);
      out[2] = static_cast<unsigned char>((p - previous) & 0xFF);
      previous = p;
    }
  }
  // compressBound gives the worst-case size; the buffer is then shrunk to what compress2 actually
  // wrote.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
      Z_OK)
    return {};
  packed.resize(packedSize);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header += '\x08';  // bit depth
  header += '\x02';  // RGB
  // Compression method, filter method and interlace are all 0.
  header += std::string(3, '\0');
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace zentrova::viewer
