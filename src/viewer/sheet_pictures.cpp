#include "viewer/sheet_pictures.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/platform_result.h"
#include "png/load_png.h"
#include "viewer/png_encode.h"
#include "viewer/rtf_writer.h"

namespace zentrova::viewer {

namespace {

// Where source span i of `count` spans over `length` pixels begins.
uint32_t SpanStart(uint32_t i, uint32_t count, uint32_t length) {
  return static_cast<uint32_t>(uint64_t{i} * length / count);
}

// The channel sums of pixels in 16-bit lanes, blue and red in one word, green
// and alpha in the other: enough for the few pixels that each pixel of a
// picture shrunk for the screen averages, and two masks a pixel.
struct PackedSum {
  static constexpr uint64_t kMaxPixels = 0xFFFF / 0xFF;
  uint32_t blueRed = 0;
  uint32_t greenAlpha = 0;

  static PackedSum Of(uint32_t pixel) { return {pixel & 0x00FF00FF, (pixel >> 8) & 0x00FF00FF}; }
  PackedSum& operator+=(PackedSum other) {
    blueRed += other.blueRed;
    greenAlpha += other.greenAlpha;
    return *this;
  }
  uint64_t Channel(int shift) const { return ((shift % 16 == 0 ? blueRed : greenAlpha) >> (shift & 16)) & 0xFFFF; }

  // n / count for n < 2^17 and count <= kMaxPixels, by a multiply: a division
  // per channel of every output pixel would cost more than all the sums.
  class Divider {
   public:
    Divider() {
      for (uint64_t count = 1; count <= kMaxPixels; ++count)
        factors_[count] = ((uint64_t{1} << kShift) + count - 1) / count;
    }
    uint64_t operator()(uint64_t n, uint64_t count) const { return (n * factors_[count]) >> kShift; }

   private:
    static constexpr int kShift = 17 + 9;  // n's bits and count's
    std::array<uint64_t, kMaxPixels + 1> factors_{};
  };
};

// The same for any number of pixels.
struct WideSum {
  std::array<uint64_t, 4> channels{};

  static WideSum Of(uint32_t pixel) { return {{pixel & 0xFF, (pixel >> 8) & 0xFF, (pixel >> 16) & 0xFF, pixel >> 24}}; }
  WideSum& operator+=(const WideSum& other) {
    for (size_t c = 0; c < 4; ++c) channels[c] += other.channels[c];
    return *this;
  }
  uint64_t Channel(int shift) const { return channels[static_cast<size_t>(shift / 8)]; }

  struct Divider {
    uint64_t operator()(uint64_t n, uint64_t count) const { return n / count; }
  };
};

// Fills `out` (its size set) with the averages of the source pixels each of its
// pixels covers: the rows of an output row are summed column by column first
// (no step depends on the one before, so this runs at memory speed), then the
// columns of each output pixel.
template <class Sum>
void ShrinkRows(const uint32_t* argb, uint32_t width, uint32_t height, Pixels& out) {
  std::vector<uint32_t> columnStart(out.width + 1);
  for (uint32_t x = 0; x <= out.width; ++x) columnStart[x] = SpanStart(x, out.width, width);
  std::vector<Sum> columns(width);
  const typename Sum::Divider divide;
  for (uint32_t y = 0; y < out.height; ++y) {
    const uint32_t top = SpanStart(y, out.height, height);
    const uint32_t bottom = SpanStart(y + 1, out.height, height);
    std::fill(columns.begin(), columns.end(), Sum{});
    for (uint32_t sy = top; sy < bottom; ++sy) {
      const uint32_t* row = argb + size_t{sy} * width;
      for (uint32_t sx = 0; sx < width; ++sx) columns[sx] += Sum::Of(row[sx]);
    }
    uint32_t* target = out.argb.data() + size_t{y} * out.width;
    for (uint32_t x = 0; x < out.width; ++x) {
      Sum sum{};
      for (uint32_t sx = columnStart[x]; sx < columnStart[x + 1]; ++sx) sum += columns[sx];
      const uint64_t count = uint64_t{bottom - top} * (columnStart[x + 1] - columnStart[x]);
      uint32_t pixel = 0;
      for (int shift = 24; shift >= 0; shift -= 8)
        pixel = (pixel << 8) | static_cast<uint32_t>(divide(sum.Channel(shift) + count / 2, count));
      target[x] = pixel;
    }
  }
}

}  // namespace

PictureSize FitWithin(PictureSize picture, PictureSize room) {
  const uint64_t maxWidth = room.width == 0 ? picture.width : room.width;
  const uint64_t maxHeight = room.height == 0 ? picture.height : room.height;
  if (picture.width <= maxWidth && picture.height <= maxHeight) return picture;
  // Scale by the tighter of the two bounds, in whole numbers.
  uint64_t width = maxWidth;
  uint64_t height = uint64_t{picture.height} * maxWidth / picture.width;
  if (height > maxHeight) {
    height = maxHeight;
    width = uint64_t{picture.width} * maxHeight / picture.height;
  }
  return {static_cast<uint32_t>(std::max<uint64_t>(width, 1)), static_cast<uint32_t>(std::max<uint64_t>(height, 1))};
}

Pixels ShrinkToFit(const uint32_t* argb, uint32_t width, uint32_t height, PictureSize room) {
  return ShrinkTo(argb, width, height, FitWithin({width, height}, room));
}

Pixels ShrinkTo(const uint32_t* argb, uint32_t width, uint32_t height, PictureSize target) {
  Pixels out;
  if (width == 0 || height == 0) return out;
  const PictureSize shown{std::clamp<uint32_t>(target.width, 1, width), std::clamp<uint32_t>(target.height, 1, height)};
  out.width = shown.width;
  out.height = shown.height;
  if (shown == PictureSize{width, height}) {
    out.argb.assign(argb, argb + size_t{width} * height);
    return out;
  }
  out.argb.resize(size_t{shown.width} * shown.height);
  // The widest span of source pixels one output pixel covers, each way.
  const uint64_t spanWidth = (width + shown.width - 1) / shown.width + 1;
  const uint64_t spanHeight = (height + shown.height - 1) / shown.height + 1;
  if (spanWidth * spanHeight <= PackedSum::kMaxPixels)
    ShrinkRows<PackedSum>(argb, width, height, out);
  else
    ShrinkRows<WideSum>(argb, width, height, out);
  return out;
}

bool DecodePngFile(const std::filesystem::path& path, int32_t backColor, PictureSize room, Pixels& pixels,
                   std::string& error) {
  png::PngDecoder decoder;
  decoder.SetPlacement(false, 0, 0);
  decoder.SetOwnBkgndColor(true, backColor);
  decoder.SetAlpha(true);
  decoder.SetTrans(true);
  const png::PngError decodeError = decoder.OpenPNG(path);
  const png::PngImage& image = decoder.Image();
  if (decodeError != png::kPngNoError || image.empty()) {
    error = "PNG error " + std::to_string(decodeError) + " in " + path.string();
    return false;
  }
  pixels = ShrinkToFit(image.pixels.data(), image.width, image.height, room);
  return true;
}

std::optional<std::string> ReadPictureFile(const std::filesystem::path& path, std::string& error) {
  errno = 0;
  std::optional<std::string> bytes = platform::ReadFileBytes(path, kMaxPictureFileBytes);
  if (!bytes) {
    const int reason = errno;
    error = reason == EFBIG    ? "the file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MB"
            : reason == ENODEV ? std::string("not a regular file")
                               : platform::EnglishErrorWords(reason);
  }
  return bytes;
}

std::string PictureGroupOf(const Pixels& pixels) {
  if (pixels.width == 0 || pixels.height == 0 || pixels.argb.size() < size_t{pixels.width} * pixels.height) return {};
  std::string png = EncodePng(pixels.width, pixels.height, pixels.argb.data());
  if (png.empty()) return {};
  return PngPictureGroup(png, pixels.width, pixels.height);
}

}  // namespace zentrova::viewer
