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
  Pixels out;
  if (width == 0 || height == 0) return out;
  const PictureSize shown = FitWithin({width, height}, room);
  out.width = shown.width;
  out.height = shown.height;
  if (shown == PictureSize{width, height}) {
    out.argb.assign(argb, argb + size_t{width} * height);
    return out;
  }
  out.argb.resize(size_t{shown.width} * shown.height);
  std::vector<uint32_t> columnStart(shown.width + 1);
  for (uint32_t x = 0; x <= shown.width; ++x) columnStart[x] = SpanStart(x, shown.width, width);
  // Channel sums of one row of output pixels, gathered over the source rows it covers.
  std::vector<std::array<uint64_t, 4>> sums(shown.width);
  for (uint32_t y = 0; y < shown.height; ++y) {
    const uint32_t top = SpanStart(y, shown.height, height);
    const uint32_t bottom = std::max(SpanStart(y + 1, shown.height, height), top + 1);
    std::fill(sums.begin(), sums.end(), std::array<uint64_t, 4>{});
    for (uint32_t sy = top; sy < bottom; ++sy) {
      const uint32_t* row = argb + size_t{sy} * width;
      for (uint32_t x = 0; x < shown.width; ++x) {
        const uint32_t left = columnStart[x];
        const uint32_t right = std::max(columnStart[x + 1], left + 1);
        std::array<uint64_t, 4>& sum = sums[x];
        for (uint32_t sx = left; sx < right; ++sx) {
          const uint32_t pixel = row[sx];
          sum[0] += pixel >> 24;
          sum[1] += (pixel >> 16) & 0xFF;
          sum[2] += (pixel >> 8) & 0xFF;
          sum[3] += pixel & 0xFF;
        }
      }
    }
    uint32_t* target = out.argb.data() + size_t{y} * shown.width;
    for (uint32_t x = 0; x < shown.width; ++x) {
      const uint64_t count =
          uint64_t{bottom - top} * std::max<uint32_t>(columnStart[x + 1] - columnStart[x], 1);
      uint32_t pixel = 0;
      for (uint64_t channel : sums[x]) pixel = (pixel << 8) | static_cast<uint32_t>((channel + count / 2) / count);
      target[x] = pixel;
    }
  }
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
