// Any bytes as a PNG file: PngDecoder must set an error number or draw, never crash,
// and a drawn image must be opaque and as large as its header says.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "png/load_png.h"

namespace {

class GreyBackdrop : public zentrova::png::PngBackdrop {
 public:
  bool ReadArea(int64_t, int64_t, uint32_t width, uint32_t height, std::vector<uint32_t>& pixels) override {
    pixels.assign(size_t{width} * height, 0x808080);
    return true;
  }
};

class CountingCanvas : public zentrova::png::PngCanvas {
 public:
  void DrawImage(const zentrova::png::PngImage& image, int64_t, int64_t, bool) override {
    for (uint32_t pixel : image.pixels)
      if ((pixel >> 24) != 255) std::abort();
    ++draws;
  }
  int draws = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  CountingCanvas canvas;
  GreyBackdrop backdrop;
  zentrova::png::PngDecoder loader;
  loader.SetCanvas(&canvas);
  loader.SetAlpha(true);
  loader.SetTrans(true);
  const zentrova::png::PngError error = loader.OpenPNGData(file);
  if (error != loader.ErrorNumber()) std::abort();
  const bool drawn = error == zentrova::png::kPngNoError;
  if (drawn != (canvas.draws == 1)) std::abort();
  if (drawn && loader.Image().pixels.size() != static_cast<size_t>(loader.Width() * loader.Height())) std::abort();

  // The other paths: backdrop, alpha and transparency ignored.
  // Any result will do on these: only a crash or a sanitizer report is a fault.
  loader.BackgroundPicture(&backdrop);
  (void)loader.OpenPNGData(file);
  loader.SetAlpha(false);
  loader.SetTrans(false);
  (void)loader.OpenPNGData(file);
  return 0;
}
