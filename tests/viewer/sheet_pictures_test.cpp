#include "viewer/sheet_pictures.h"

#include <gtest/gtest.h>

#include "viewer/rtf_reader.h"
#include "viewer/viewer_fixture.h"

namespace zentrova::viewer {
namespace {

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
  std::vector<uint32_t> pixels = {red, red, blue, white,  //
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

  // A picture that fits comes back as it is.
  Pixels same = ShrinkToFit(pixels.data(), 4, 2, {10, 10});
  EXPECT_EQ(same.argb, pixels);
  EXPECT_EQ(ShrinkToFit(pixels.data(), 0, 2, {10, 10}).argb.size(), 0u);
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
