#include "viewer/sheet_pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "viewer/rtf_reader.h"
#include "viewer/viewer_fixture.h"

namespace zentrova::viewer {
namespace {

// The pictures the window decodes itself are read by the program: a FIFO is
// not waited on, and a file past the limit is refused before it is read.
TEST(SheetPictures, PictureFilesAreReadOnlyWhenRegularAndSmallEnough) {
  zentrova::testing::TempDir dir;
  std::string error;
  dir.Write("shot.jpg", "jpeg bytes");
  EXPECT_EQ(ReadPictureFile(dir / "shot.jpg", error), "jpeg bytes");
  ASSERT_EQ(::mkfifo((dir / "0001.jpg").c_str(), 0600), 0);
  EXPECT_FALSE(ReadPictureFile(dir / "0001.jpg", error).has_value());
  EXPECT_EQ(error, "not a regular file");
  std::filesystem::resize_file(dir.Write("huge.jpg", "x"), kMaxPictureFileBytes + 1);
  EXPECT_FALSE(ReadPictureFile(dir / "huge.jpg", error).has_value());
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST(SheetPictures, FitWithinKeepsProportionsAndNeverEnlarges) {
  const struct {
    PictureSize picture, room, shown;
  } cases[] = {
      {{4000, 3000}, {1266, 786}, {1048, 786}},  // the height binds
      {{4000, 1000}, {1266, 786}, {1266, 316}},  // the width binds
      {{640, 480}, {1266, 786}, {640, 480}},     // fits: unchanged
      {{100, 50}, {100, 50}, {100, 50}},         // exactly the room
      {{5000, 1}, {100, 100}, {100, 1}},         // a side never drops to 0
      {{3000, 2000}, {0, 500}, {750, 500}},      // a room side of 0 sets no bound
      {{3000, 2000}, {0, 0}, {3000, 2000}},
  };
  for (const auto& c : cases) {
    PictureSize shown = FitWithin(c.picture, c.room);
    EXPECT_EQ(shown.width, c.shown.width) << c.picture.width << "x" << c.picture.height;
    EXPECT_EQ(shown.height, c.shown.height) << c.picture.width << "x" << c.picture.height;
  }
}

TEST(SheetPictures, ShrinkingAveragesTheCoveredPixels) {
  // Left half red, right half a blue and white check: 2 x 1 gives red and the
  // check's average.
  const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF, white = 0xFFFFFFFF;
  std::vector<uint32_t> pixels = {red, red, blue,  white,  //
                                  red, red, white, blue};
  Pixels out = ShrinkToFit(pixels.data(), 4, 2, {2, 2});
  ASSERT_EQ(out.width, 2u);
  ASSERT_EQ(out.height, 1u);
  EXPECT_EQ(out.argb[0], red);
  EXPECT_EQ(out.argb[1], 0xFF8080FFu);  // (0 + 255) / 2 rounded, per channel

  // Uneven spans (7 -> 3) still cover every source column once.
  std::vector<uint32_t> ramp(7);
  for (uint32_t x = 0; x < 7; ++x) ramp[x] = 0xFF000000u | (x * 30);
  Pixels narrow = ShrinkToFit(ramp.data(), 7, 1, {3, 1});
  ASSERT_EQ(narrow.argb.size(), 3u);
  EXPECT_EQ(narrow.argb[0], 0xFF000000u | 15);   // columns 0, 1
  EXPECT_EQ(narrow.argb[1], 0xFF000000u | 75);   // columns 2, 3
  EXPECT_EQ(narrow.argb[2], 0xFF000000u | 150);  // columns 4, 5, 6

  // Hundreds of pixels into one: sums too large for a packed word.
  std::vector<uint32_t> stripes(600);
  for (uint32_t x = 0; x < 600; ++x) stripes[x] = x % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
  Pixels one = ShrinkTo(stripes.data(), 600, 1, {1, 1});
  ASSERT_EQ(one.argb.size(), 1u);
  EXPECT_EQ(one.argb[0], 0xFF808080u);

  // A picture that fits comes back as it is.
  Pixels same = ShrinkToFit(pixels.data(), 4, 2, {10, 10});
  EXPECT_EQ(same.argb, pixels);
  EXPECT_EQ(ShrinkToFit(pixels.data(), 0, 2, {10, 10}).argb.size(), 0u);
}

TEST(SheetPictures, ShrinkingMatchesPlainAveragesOfEveryChannel) {
  // Odd sizes, so the spans differ in width and height; every byte varies.
  const uint32_t width = 97, height = 61;
  std::vector<uint32_t> pixels(size_t{width} * height);
  uint32_t seed = 12345;
  for (uint32_t& pixel : pixels) pixel = seed = seed * 1664525u + 1013904223u;
  const PictureSize targets[] = {{23, 17}, {96, 60}, {5, 61}, {1, 1}};
  for (PictureSize target : targets) {
    Pixels out = ShrinkTo(pixels.data(), width, height, target);
    ASSERT_EQ(out.width, target.width);
    ASSERT_EQ(out.height, target.height);
    for (uint32_t y = 0; y < target.height; ++y) {
      for (uint32_t x = 0; x < target.width; ++x) {
        const uint32_t left = x * width / target.width, right = (x + 1) * width / target.width;
        const uint32_t top = y * height / target.height, bottom = (y + 1) * height / target.height;
        const uint64_t count = uint64_t{right - left} * (bottom - top);
        uint32_t expected = 0;
        for (int shift = 24; shift >= 0; shift -= 8) {
          uint64_t sum = 0;
          for (uint32_t sy = top; sy < bottom; ++sy)
            for (uint32_t sx = left; sx < right; ++sx) sum += (pixels[size_t{sy} * width + sx] >> shift) & 0xFF;
          expected = (expected << 8) | static_cast<uint32_t>((sum + count / 2) / count);
        }
        ASSERT_EQ(out.argb[size_t{y} * target.width + x], expected) << target.width << "x" << target.height;
      }
    }
  }
}

TEST(SheetPictures, ALargePngFileBecomesAGroupOfTheSizeShown) {
  zentrova::testing::TempDir dir;
  dir.Write("big.png", testing::SolidPng(1200, 900, 0x123456));
  dir.Write("broken.png", "\x89PNG\r\n\x1a\n not really");
  Pixels pixels;
  std::string error;
  ASSERT_TRUE(DecodePngFile(dir / "big.png", 0, {400, 400}, pixels, error)) << error;
  EXPECT_EQ(pixels.width, 400u);
  EXPECT_EQ(pixels.height, 300u);
  EXPECT_EQ(pixels.argb[150 * 400 + 200] & 0xFFFFFF, 0x123456u);
  RtfDocument group = ReadRtf("{\\rtf1 " + PictureGroupOf(pixels) + "}");
  ASSERT_EQ(group.paragraphs.size(), 1u);
  ASSERT_EQ(group.paragraphs[0].runs.size(), 1u);
  ASSERT_TRUE(group.paragraphs[0].runs[0].picture.has_value());
  EXPECT_EQ(group.paragraphs[0].runs[0].picture->pixelWidth, 400);
  EXPECT_EQ(group.paragraphs[0].runs[0].picture->goalHeight, 300 * 15);

  EXPECT_FALSE(DecodePngFile(dir / "broken.png", 0, {400, 400}, pixels, error));
  EXPECT_NE(error.find("PNG error"), std::string::npos);
}

}  // namespace
}  // namespace zentrova::viewer
