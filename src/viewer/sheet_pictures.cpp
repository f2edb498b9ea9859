#include "viewer/sheet_pictures.h"

#include <algorithm>
#include <array>

#include "png/load_png.h"
#include "viewer/png_encode.h"
#include "viewer/rtf_writer.h"

namespace zentrova::viewer {

namespace {

// Where source span i of `count` spans over `length` pixels begins.
uint32_t SpanStart(uint32_t i, uint32_t count, uint32_t length) {
  return static_cast<uint32_t>(uint64_t{i} * length / count);
}

// The channel sums of the pixels one output pixel covers, four 16-bit lanes in
// one word: enough for the few pixels a picture shrunk for the screen averages.
struct PackedSum {
  static constexpr uint64_t kMaxPixels = 0xFFFF / 0xFF;
  uint64_t lanes = 0;

  static uint64_t Spread(uint32_t pixel) {
    uint64_t v = pixel;
    v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
    return (v | (v << 8)) & 0x00FF00FF00FF00FFull;
  }
  // Adds each span of `row` to its sum through the row's running total: a span's
  // sum is the difference of two totals (exact, since no lane of it overflows),
  // so the uneven spans cost no branch per pixel.
  static void AddRow(const uint32_t* row, const std::vector<uint32_t>& columnStart, std::vector<PackedSum>& sums,
                     std::vector<uint64_t>& totals) {
    const uint32_t end = columnStart.back();
    totals.resize(end + 1);
    uint64_t total = 0;
    totals[0] = 0;
    for (uint32_t sx = 0; sx < end; ++sx) totals[sx + 1] = total += Spread(row[sx]);
    for (size_t x = 0; x < sums.size(); ++x) sums[x].lanes += totals[columnStart[x + 1]] - totals[columnStart[x]];
  }
  uint64_t Channel(int shift) const { return (lanes >> (2 * shift)) & 0xFFFF; }

  // n / count for n < 2^17 and count <= kMaxPixels, by a multiply: a division
  // per channel of every output pixel is what would otherwise cost the most.
  class Divider {
   public:
    Divider() {
      for (uint64_t count = 1; count <= kMaxPixels; ++count) factors_[count] = ((uint64_t{1} << kShift) + count - 1) / count;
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

  static void AddRow(const uint32_t* row, const std::vector<uint32_t>& columnStart, std::vector<WideSum>& sums,
                     std::vector<uint64_t>&) {
    for (size_t x = 0; x < sums.size(); ++x) {
      for (uint32_t sx = columnStart[x]; sx < columnStart[x + 1]; ++sx) {
        for (size_t c = 0; c < 4; ++c) sums[x].channels[c] += (row[sx] >> (8 * c)) & 0xFF;
      }
    }
  }
  uint64_t Channel(int shift) const { return channels[static_cast<size_t>(shift / 8)]; }

  struct Divider {
    uint64_t operator()(uint64_t n, uint64_t count) const { return n / count; }
  };
};

// Fills `out` (its size set) with the averages of the source pixels each of its
// pixels covers.
template <class Sum>
void ShrinkRows(const uint32_t* argb, uint32_t width, uint32_t height, Pixels& out) {
  std::vector<uint32_t> columnStart(out.width + 1);
  for (uint32_t x = 0; x <= out.width; ++x) columnStart[x] = SpanStart(x, out.width, width);
  std::vector<Sum> sums(out.width);
  std::vector<uint64_t> scratch;
  const typename Sum::Divider divide;
  for (uint32_t y = 0; y < out.height; ++y) {
    const uint32_t top = SpanStart(y, out.height, height);
    const uint32_t bottom = SpanStart(y + 1, out.height, height);
    std::fill(sums.begin(), sums.end(), Sum{});
    for (uint32_t sy = top; sy < bottom; ++sy) Sum::AddRow(argb + size_t{sy} * width, columnStart, sums, scratch);
    uint32_t* target = out.argb.data() + size_t{y} * out.width;
    for (uint32_t x = 0; x < out.width; ++x) {
      const uint64_t count = uint64_t{bottom - top} * (columnStart[x + 1] - columnStart[x]);
      uint32_t pixel = 0;
      for (int shift = 24; shift >= 0; shift -= 8)
        pixel = (pixel << 8) | static_cast<uint32_t>(divide(sums[x].Channel(shift) + count / 2, count));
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
  png::LoadPNG decoder;
  decoder.SetToBkgrnd(false, 0, 0);
  decoder.SetOwnBkgndColor(true, backColor);
  decoder.SetAlpha(true);
  decoder.SetTrans(true);
  decoder.OpenPNG(path);
  const png::PngImage& image = decoder.Image();
  if (decoder.ErrorNumber() != 0 || image.empty()) {
    error = "PNG error " + std::to_string(decoder.ErrorNumber()) + " in " + path.string();
    return false;
  }
  pixels = ShrinkToFit(image.pixels.data(), image.width, image.height, room);
  return true;
}

std::string PictureGroupOf(const Pixels& pixels) {
  if (pixels.width == 0 || pixels.height == 0 || pixels.argb.size() < size_t{pixels.width} * pixels.height) return {};
  std::string png = EncodePng(pixels.width, pixels.height, pixels.argb.data());
  if (png.empty()) return {};
  return PngPictureGroup(png, pixels.width, pixels.height);
}

}  // namespace zentrova::viewer
