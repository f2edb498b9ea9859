#pragma once
// The pictures of a sheet: each artwork file becomes an RTF picture group of a
// PNG file, at the size it is shown. PNG files are decoded with the project's
// decoder, translucent pixels blended over the sheet's background colour; the
// window decodes the other kinds and hands their pixels here. A picture larger
// than the room it is shown in is shrunk once, by area averaging, so the sheet
// never carries (nor draws again and again) the full-size image.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentrova::viewer {

struct Pixels {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> argb;  // rows top first
};

struct PictureSize {
  uint32_t width = 0;
  uint32_t height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The size a width x height picture is shown at within `room`: itself when it
// fits, else the largest size that fits with the proportions kept (each side at
// least 1). A side of `room` that is 0 sets no bound.
PictureSize FitWithin(PictureSize picture, PictureSize room);

// The width x height pixels `argb` (rows top first) at `target` (each side at
// most the source's; a larger side is kept), each pixel the average of the ones
// it covers; a copy when `target` is their size.
Pixels ShrinkTo(const uint32_t* argb, uint32_t width, uint32_t height, PictureSize target);

// The pixels shrunk to fit within `room` (FitWithin, then ShrinkTo).
Pixels ShrinkToFit(const uint32_t* argb, uint32_t width, uint32_t height, PictureSize room);

// Decodes a PNG file and shrinks it to fit within `room`; false with `error`
// set for a malformed or unreadable file. `backColor` is a Windows colour number
// (blue in the high byte).
[[nodiscard]] bool DecodePngFile(const std::filesystem::path& path, int32_t backColor, PictureSize room, Pixels& pixels,
                                 std::string& error);

// The bytes of a picture file the window decodes itself (JPEG, GIF): only a
// regular file is read (a FIFO would block the viewer for good), and only one of
// at most kMaxPictureFileBytes, checked before it is read. Nothing, with `error`
// set, otherwise.
inline constexpr uint64_t kMaxPictureFileBytes = uint64_t{256} << 20;
[[nodiscard]] std::optional<std::string> ReadPictureFile(const std::filesystem::path& path, std::string& error);

// The "{\pict\pngblip ...}" group of the pixels; empty for an empty picture.
std::string PictureGroupOf(const Pixels& pixels);

}  // namespace zentrova::viewer
