#include "viewer/sheet_pictures.h"

#include "png/load_png.h"
#include "viewer/png_encode.h"
#include "viewer/rtf_writer.h"

namespace zentrova::viewer {

bool DecodePngFile(const std::filesystem::path& path, int32_t backColor, Pixels& pixels, std::string& error) {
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
  pixels.width = image.width;
  pixels.height = image.height;
  pixels.argb.assign(image.pixels.begin(), image.pixels.end());
  return true;
}

std::string PictureGroupOf(const Pixels& pixels) {
  if (pixels.width == 0 || pixels.height == 0 || pixels.argb.size() < size_t{pixels.width} * pixels.height) return {};
  std::string png = EncodePng(pixels.width, pixels.height, pixels.argb.data());
  if (png.empty()) return {};
  return PngPictureGroup(png, pixels.width, pixels.height);
}

}  // namespace zentrova::viewer
