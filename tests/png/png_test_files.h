#pragma once
// PNG files for the tests: hand-written chunks (for malformed files), files written
// by libpng from generated samples, and libpng's own decode as the reference.
#include <cstdint>
#include <string>
#include <vector>

#include "png/png_canvas.h"

namespace zentrova::png::testing {

using Bytes = std::vector<uint8_t>;

// One chunk with its length and CRC.
Bytes Chunk(const std::string& type, const Bytes& data);
Bytes Signature();
Bytes IhdrData(uint32_t width, uint32_t height, uint8_t depth, uint8_t color_type, uint8_t interlace = 0);
Bytes ZlibCompress(const Bytes& data, int level = 6, int strategy = 0, int window_bits = 15, int mem_level = 8);
// Raw deflate (no zlib header or trailer).
Bytes Deflate(const Bytes& data, int level = 6, int strategy = 0, int window_bits = 15, int mem_level = 8);
Bytes Concat(std::initializer_list<Bytes> parts);

// A PNG file of the given filtered image data (filter bytes included), with
// `extra` chunks between IHDR and IDAT.
Bytes SimplePng(uint32_t width, uint32_t height, uint8_t depth, uint8_t color_type, const Bytes& filtered,
                const std::vector<Bytes>& extra = {}, uint8_t interlace = 0);

// Writes deflate bits, least significant first; Huffman codes go most significant first.
class BitWriter {
 public:
  void Put(uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i) PutBit((value >> i) & 1);
  }
  void PutCode(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) PutBit((code >> i) & 1);
  }
  Bytes Finish() {
    Bytes out = bytes_;
    if (count_ != 0) out.push_back(static_cast<uint8_t>(acc_));
    return out;
  }

 private:
  void PutBit(uint32_t bit) {
    acc_ |= bit << count_;
    if (++count_ == 8) {
      bytes_.push_back(static_cast<uint8_t>(acc_));
      acc_ = 0;
      count_ = 0;
    }
  }
  Bytes bytes_;
  uint32_t acc_ = 0;
  int count_ = 0;
};

// What a generated test image holds.
struct ImageSpec {
  uint32_t width = 1;
  uint32_t height = 1;
  uint8_t depth = 8;
  uint8_t color_type = 0;
  bool interlaced = false;
  bool transparency = false;  // write a tRNS chunk
  bool background = false;    // write a bKGD chunk
  unsigned seed = 1;
};

// Samples of the image as PNG rows (packed, big-endian 16-bit), chosen at random
// with a bias towards the tRNS key so that keyed pixels occur.
std::vector<Bytes> MakeRows(const ImageSpec& shape);
Bytes PaletteFor(const ImageSpec& shape);  // RGB triples, 2^depth entries at most
Bytes TransparencyFor(const ImageSpec& shape);
Bytes BackgroundFor(const ImageSpec& shape);
// The colour BackgroundFor stands for, 0xRRGGBB.
uint32_t BackgroundRgbFor(const ImageSpec& shape);

// A PNG file written by libpng, every filter type allowed.
Bytes WriteWithLibpng(const ImageSpec& shape);

// libpng's decode as 0xAARRGGBB pixels: palette expanded, tRNS turned into alpha,
// 16-bit samples stripped to their high byte, grey copied to red, green and blue.
struct Reference {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> pixels;
};
Reference DecodeWithLibpng(const Bytes& file);

// A background picture whose every pixel tells its position (0xRRGGBB).
class PositionBackdrop : public PngBackdrop {
 public:
  bool ReadArea(int64_t x, int64_t y, uint32_t width, uint32_t height, std::vector<uint32_t>& pixels) override {
    pixels.resize(size_t{width} * height);
    for (uint32_t j = 0; j < height; ++j)
      for (uint32_t i = 0; i < width; ++i) pixels[size_t{j} * width + i] = Pixel(x + i, y + j);
    return readable;
  }
  static uint32_t Pixel(int64_t x, int64_t y) {
    return static_cast<uint32_t>((x * 37 + y * 101) * 0x010305) & 0xffffff;
  }
  bool readable = true;
};

}  // namespace zentrova::png::testing
