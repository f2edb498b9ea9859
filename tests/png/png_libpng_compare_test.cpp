// Every colour type and bit depth, interlaced or not, with and without tRNS and
// bKGD, at odd sizes: the decoder's pixels against libpng's decode of the same file.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>

#include "png/load_png.h"
#include "png/png_chunks.h"
#include "png/png_decode.h"
#include "png_test_files.h"

namespace zentrova::png {
namespace {

using testing::Bytes;
using testing::ImageSpec;

// One parameter set: the PNG colour type and bit depth, whether the written file is
// Adam7-interlaced, and whether it carries tRNS and bKGD chunks.
struct Case {
  uint8_t color_type;
  uint8_t depth;
  bool interlaced;
  bool transparency;
  bool background;
};

// gtest calls this to print a parameter in failure messages in place of a raw byte dump.
void PrintTo(const Case& c, std::ostream* os) {
  *os << "colour type " << int{c.color_type} << ", depth " << int{c.depth} << (c.interlaced ? ", Adam7" : "")
      << (c.transparency ? ", tRNS" : "") << (c.background ? ", bKGD" : "");
}

std::vector<Case> AllCases() {
  // Each colour type and bit depth pair that PNG allows.
  const std::pair<uint8_t, uint8_t> formats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                                                 {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
  std::vector<Case> cases;
  // tRNS is made only for grey, RGB and palette images, since grey-alpha and RGBA already carry
  // alpha. The 11 formats of types 0, 2 and 3 get all 8 combinations and the 4 others get 4, so
  // there are 104 cases.
  for (auto [type, depth] : formats)
    for (bool interlaced : {false, true})
      for (bool transparency : {false, true})
        for (bool background : {false, true})
          if (!transparency || type == 0 || type == 2 || type == 3)
            cases.push_back({type, depth, interlaced, transparency, background});
  return cases;
}

// Test names may hold only letters, digits and underscores, so names are built from those, such as
// type3_depth4_adam7_trns.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  return "type" + std::to_string(c.color_type) + "_depth" + std::to_string(c.depth) +
         (c.interlaced ? "_adam7" : "_plain") + (c.transparency ? "_trns" : "") + (c.background ? "_bkgd" : "");
}

// Small and odd widths and heights, so rows end mid-byte at low depths and some Adam7 passes are
// empty, as at 1x1.
constexpr std::pair<uint32_t, uint32_t> kSizes[] = {{1, 1}, {3, 2}, {5, 9}, {8, 8}, {13, 7}, {33, 17}, {2, 31}};

// A new seed for each size gives each image different pixels.
ImageSpec SpecFor(const Case& c, std::pair<uint32_t, uint32_t> size, unsigned seed) {
  ImageSpec shape;
  shape.width = size.first;
  shape.height = size.second;
  shape.depth = c.depth;
  shape.color_type = c.color_type;
  shape.interlaced = c.interlaced;
  shape.transparency = c.transparency;
  shape.background = c.background;
  shape.seed = seed;
  return shape;
}

// The documented blend: (fg * a + bg * (255 - a) + 255) / 256 per channel.
uint32_t Over(uint32_t fg, uint32_t bg) {
  // Pixels keep alpha in the top byte and the colour in the low 24 bits.
  const uint32_t a = fg >> 24;
  if (a == 255) return fg;
  if (a == 0) return 0xff000000u | bg;
  uint32_t out = 0xff000000u;
  // For f = 200, b = 100 and a = 128: (25600 + 12700 + 255) / 256 = 150.
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t f = (fg >> shift) & 0xff, b = (bg >> shift) & 0xff;
    out |= ((f * a + b * (255 - a) + 255) / 256) << shift;
  }
  return out;
}

using testing::PositionBackdrop;

class LibpngCompare : public ::testing::TestWithParam<Case> {};

TEST_P(LibpngCompare, PixelsMatchLibpng) {
  unsigned seed = 1;
  for (auto size : kSizes) {
    const ImageSpec shape = SpecFor(GetParam(), size, seed++);
    SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height);
    const Bytes file = testing::WriteWithLibpng(shape);
    const testing::Reference reference = testing::DecodeWithLibpng(file);

    PngChunks chunks;
    ASSERT_EQ(ReadChunks(file, chunks), kPngNoError);
    PngImage image;
    // Applies tRNS and keeps alpha, so the pixels can be compared with libpng's RGBA reference
    // directly.
    const PixelOptions options{.apply_transparency = true, .keep_alpha = true};
    ASSERT_EQ(DecodeImageData(chunks.header, chunks.image_data, chunks.palette, chunks.transparency, options, image),
              kPngNoError);
    ASSERT_EQ(image.width, reference.width);
    ASSERT_EQ(image.height, reference.height);
    // Pixels are stored row by row, so index i lies at x = i % width and y = i / width.
    for (size_t i = 0; i < reference.pixels.size(); ++i)
      ASSERT_EQ(image.pixels[i], reference.pixels[i]) << "pixel " << i % shape.width << "," << i / shape.width;
  }
}

TEST_P(LibpngCompare, DrawnImageIsLibpngBlendedOverTheBackground) {
  // Seeds from 50 give images different from the first test's.
  unsigned seed = 50;
  for (auto size : kSizes) {
    const ImageSpec shape = SpecFor(GetParam(), size, seed++);
    SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height);
    const Bytes file = testing::WriteWithLibpng(shape);
    const testing::Reference reference = testing::DecodeWithLibpng(file);

    // Over a backdrop, drawn at (3, 5).
    PositionBackdrop backdrop;
    PngDecoder with_backdrop;
    // The image sits at (3, 5), so image pixel (x, y) is blended with backdrop pixel (3 + x, 5 +
    // y).
    with_backdrop.SetPlacement(false, 3, 5);
    with_backdrop.BackgroundPicture(&backdrop);
    with_backdrop.SetAlpha(true);
    with_backdrop.SetTrans(true);
    EXPECT_EQ(with_backdrop.OpenPNGData(file), kPngNoError);
    ASSERT_EQ(with_backdrop.ErrorNumber(), kPngNoError);
    // Over the file's bKGD colour, or black without one.
    PngDecoder over_fill;
    over_fill.SetAlpha(true);
    over_fill.SetTrans(true);
    EXPECT_EQ(over_fill.OpenPNGData(file), kPngNoError);
    ASSERT_EQ(over_fill.ErrorNumber(), kPngNoError);
    EXPECT_EQ(over_fill.HasBKGDChunk(), shape.background);
    // 0 is black; Over makes it opaque.
    const uint32_t fill = shape.background ? testing::BackgroundRgbFor(shape) : 0;

    for (uint32_t y = 0; y < shape.height; ++y) {
      for (uint32_t x = 0; x < shape.width; ++x) {
        const uint32_t fg = reference.pixels[size_t{y} * shape.width + x];
        ASSERT_EQ(with_backdrop.Image().at(x, y), Over(fg, PositionBackdrop::Pixel(3 + x, 5 + y))) << x << "," << y;
        ASSERT_EQ(over_fill.Image().at(x, y), Over(fg, fill)) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, LibpngCompare, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace zentrova::png
