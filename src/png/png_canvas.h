#pragma once
// What PngDecoder draws into and blends over, as the window code provides them. The
// engine never touches a window: a canvas receives the finished opaque image, a
// backdrop hands over the pixels that lie under it.
#include <cstdint>
#include <vector>

#include "png/png_image.h"

namespace zentrova::png {

// The picture box or form that shows the image (PngDecoder::SetCanvas).
class PngCanvas {
 public:
  virtual ~PngCanvas() = default;
  // Shows `image` at (x, y). With `keep_size` False the canvas fits its inner area
  // to the image; with True it keeps its size and draws the image at its own size.
  virtual void DrawImage(const PngImage& image, int64_t x, int64_t y, bool keep_size) = 0;
};

// The form or picture box whose pixels lie under a translucent image
// (PngDecoder::BackgroundPicture).
class PngBackdrop {
 public:
  virtual ~PngBackdrop() = default;
  // Fills `pixels` with the width x height area at (x, y), rows top first, as
  // 0xRRGGBB (alpha ignored); the backdrop may grow to cover the area. Returns
  // false when the area cannot be read: the image is then blended over black.
  virtual bool ReadArea(int64_t x, int64_t y, uint32_t width, uint32_t height, std::vector<uint32_t>& pixels) = 0;
};

}  // namespace zentrova::png
