#pragma once
// A small PNG writer for the pictures the viewer puts into its sheets: opaque
// 8-bit RGB, one zlib stream. The pictures come from the decoders already
// checked, so any size they give is written.
#include <cstdint>
#include <string>

namespace zentrova::viewer {

// The PNG file of a width x height image of 0xAARRGGBB pixels (rows top first;
// alpha ignored). Empty when the size is 0 or compression fails.
std::string EncodePng(uint32_t width, uint32_t height, const uint32_t* pixels);

}  // namespace zentrova::viewer
