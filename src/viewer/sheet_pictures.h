#pragma once
// The pictures of a sheet: each artwork file becomes an RTF picture group of a
// PNG file. PNG files are decoded with the project's decoder, translucent
// pixels blended over the sheet's background colour; the window decodes the
// other kinds and hands their pixels here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zentrova::viewer {

struct Pixels {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> argb;  // rows top first
};

// Decodes a PNG file; false with `error` set for a malformed or unreadable file.
// `backColor` is a Windows colour number (blue in the high byte).
bool DecodePngFile(const std::filesystem::path& path, int32_t backColor, Pixels& pixels, std::string& error);

// The "{\pict\pngblip ...}" group of the pixels; empty for an empty picture.
std::string PictureGroupOf(const Pixels& pixels);

}  // namespace zentrova::viewer
