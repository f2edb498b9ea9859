// Row arithmetic, row filters and the image-data size of interlaced images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "png/png_chunks.h"
#include "png/png_format.h"
#include "png/png_inflate.h"
#include "png/png_unfilter.h"
#include "png_test_files.h"

namespace zentrova::png {
namespace {

// Several cases set two of the three distances equal, so a wrong tie order picks a different
// value.
TEST(Unfilter, PaethPredictorTieOrder) {
  EXPECT_EQ(PaethPredictor(1, 3, 2), 2);  // pa = pb = 1, pc = 0
  EXPECT_EQ(PaethPredictor(2, 2, 2), 2);
  EXPECT_EQ(PaethPredictor(10, 20, 20), 10);  // pa = 0
  EXPECT_EQ(PaethPredictor(20, 10, 20), 10);  // pb = 0 < pa
  EXPECT_EQ(PaethPredictor(5, 9, 7), 7);      // p = 7: pa 2, pb 2, pc 0
  EXPECT_EQ(PaethPredictor(9, 5, 7), 7);
}

// The filters as the PNG standard writes them, byte by byte.
uint8_t StandardPaeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  // The <= comparisons settle ties in favour of a, then b, then c.
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

// Rebuilds the row in place from left to right, so a reads bytes that are already restored. An
// empty prior means the first row, where b and c are 0. distance is the number of bytes back to
// the same byte of the previous pixel. Types other than 1-4 add nothing and leave the row as it
// is.
std::vector<uint8_t> StandardUnfilter(uint8_t type, std::vector<uint8_t> row, const std::vector<uint8_t>& prior,
                                      unsigned distance) {
  for (size_t x = 0; x < row.size(); ++x) {
    const int a = x >= distance ? row[x - distance] : 0;
    const int b = prior.empty() ? 0 : prior[x];
    const int c = x >= distance && !prior.empty() ? prior[x - distance] : 0;
    int predictor = 0;
    if (type == 1) predictor = a;
    if (type == 2) predictor = b;
    // a + b is summed as int, so the average keeps the ninth bit.
    if (type == 3) predictor = (a + b) / 2;
    if (type == 4) predictor = StandardPaeth(a, b, c);
    // The sum wraps modulo 256.
    row[x] = static_cast<uint8_t>(row[x] + predictor);
  }
  return row;
}

TEST(Unfilter, EveryFilterAndDistanceMatchesTheStandard) {
  std::mt19937 random(7);
  for (unsigned distance : {1u, 2u, 3u, 4u, 6u, 8u}) {
    for (size_t length : {size_t{1}, size_t{2}, size_t{5}, size_t{8}, size_t{24}, size_t{63}}) {
      // 5, 9 and 255 are not filter types. The reference treats them as type 0, so UnfilterRow
      // must leave such rows unchanged.
      for (int type : {0, 1, 2, 3, 4, 5, 9, 255}) {
        for (bool first_row : {false, true}) {
          std::vector<uint8_t> row(length), prior(first_row ? 0 : length);
          for (auto& b : row) b = static_cast<uint8_t>(random());
          // Small differences too, so that Paeth's ties occur.
          for (auto& b : prior) b = static_cast<uint8_t>(random() % 2 ? random() : 128 + random() % 3);
          const auto filter = static_cast<uint8_t>(type);
          const std::vector<uint8_t> expected = StandardUnfilter(type <= 4 ? filter : 0, row, prior, distance);
          // The first row passes nullptr as its prior row.
          UnfilterRow(filter, row.data(), first_row ? nullptr : prior.data(), length, distance);
          ASSERT_EQ(row, expected) << "filter " << type << ", distance " << distance << ", length " << length
                                   << (first_row ? ", first row" : "");
        }
      }
    }
  }
}

TEST(RowArithmetic, Sizes) {
  // Width times bits per pixel, rounded up to whole bytes: 10 × 1 bit = 10 bits = 2 bytes, 3 × 24
  // bits = 9 bytes, 5 × 2 bits = 2 bytes.
  EXPECT_EQ(RowBytes(10, 1), 2u);
  EXPECT_EQ(RowBytes(3, 24), 9u);
  EXPECT_EQ(RowBytes(5, 2), 2u);
  EXPECT_EQ(RowBytes(0x7fffffffu, 64), uint64_t{0x7fffffff} * 8);  // no 32-bit overflow
  PngHeader header;
  header.width = 10;
  header.height = 3;
  header.bit_depth = 1;
  // Three rows of 2 bytes, each with a filter byte: 3 × 3 = 9.
  EXPECT_EQ(FilteredSize(header), 9u);
  header.width = header.height = 1;
  header.interlace = 1;
  EXPECT_EQ(FilteredSize(header), 2u);  // pass 1 only
}

TEST(RowArithmetic, InterlacedSizeIsWhatLibpngWrites) {
  const std::pair<uint8_t, uint8_t> formats[] = {{0, 1}, {0, 2}, {3, 4}, {2, 8}, {6, 16}};
  for (auto [type, depth] : formats) {
    for (uint32_t w : {1u, 2u, 3u, 5u, 8u, 9u, 17u}) {
      for (uint32_t h : {1u, 2u, 4u, 7u, 11u}) {
        testing::ImageSpec shape;
        shape.width = w;
        shape.height = h;
        shape.color_type = type;
        shape.depth = depth;
        shape.interlaced = true;
        PngChunks chunks;
        ASSERT_EQ(ReadChunks(testing::WriteWithLibpng(shape), chunks), kPngNoError);
        ByteBuffer inflated;
        // subspan(2) skips the two-byte zlib header that comes before the deflate data.
        ASSERT_EQ(Inflate(std::span<const uint8_t>(chunks.image_data).subspan(2), inflated, SIZE_MAX),
                  InflateStatus::kDone);
        // Each non-empty pass row carries its own filter byte, and the total must match libpng's
        // inflated size exactly.
        EXPECT_EQ(FilteredSize(chunks.header), inflated.size()) << w << "x" << h << " type " << int{type};
      }
    }
  }
}

TEST(RowArithmetic, TheDecodersMemoryIsCapped) {
  struct Case {
    uint32_t width, height;
    uint8_t depth, type, interlace;
    PngError error;
  };
  // Inflated rows plus 4 bytes a pixel, against 256 MB.
  const Case cases[] = {
      {8192, 8192, 16, 6, 0, kPngTooLarge},  // 512 MB of rows + 256 MB of pixels
      {8192, 8192, 8, 6, 0, kPngTooLarge},  {8192, 8192, 1, 0, 0, kPngTooLarge}, {5790, 5790, 8, 6, 0, kPngNoError},
      {5793, 5793, 8, 6, 0, kPngTooLarge},  {4096, 4096, 16, 6, 1, kPngNoError}, {7000, 7000, 8, 3, 0, kPngNoError},
      {7500, 7500, 8, 3, 0, kPngTooLarge},
  };
  // Worked totals: 5790 squared RGBA needs 5790 × 23161 row bytes + 5790² × 4 = 268,198,590, while
  // 5793 squared needs 268,476,585, on either side of the cap. 7000 squared palette needs
  // 245,007,000 and 7500 squared needs 281,257,500.
  for (const Case& c : cases) {
    PngHeader header;
    header.width = c.width;
    header.height = c.height;
    header.bit_depth = c.depth;
    header.color_type = c.type;
    header.interlace = c.interlace;
    EXPECT_EQ(CheckHeader(header), c.error)
        << c.width << "x" << c.height << " depth " << int{c.depth} << " type " << int{c.type};
    // DecodeBytes alone must fall within kMaxDecodeBytes exactly when CheckHeader accepts the
    // header.
    EXPECT_EQ(DecodeBytes(header) <= kMaxDecodeBytes, c.error == kPngNoError) << c.width;
  }
}

// Zero sizes, heights of 2^31 or more, bit depths that the colour type does not allow, colour
// types 1 and 7, and interlace methods other than 0 and 1 are bad headers. Images that are too big
// are kPngTooLarge.
TEST(RowArithmetic, HeaderChecks) {
  struct Case {
    uint32_t width, height;
    uint8_t depth, type, interlace;
    PngError error;
  };
  const Case cases[] = {
      {1, 1, 8, 0, 0, kPngNoError},        {8192, 8192, 16, 6, 1, kPngTooLarge},
      {8193, 8192, 8, 0, 0, kPngTooLarge}, {0x7fffffff, 2, 1, 0, 0, kPngTooLarge},
      {0, 1, 8, 0, 0, kPngBadHeader},      {1, 0x80000000u, 8, 0, 0, kPngBadHeader},
      {1, 1, 3, 0, 0, kPngBadHeader},      {1, 1, 16, 3, 0, kPngBadHeader},
      {1, 1, 1, 2, 0, kPngBadHeader},      {1, 1, 8, 1, 0, kPngBadHeader},
      {1, 1, 8, 7, 0, kPngBadHeader},      {1, 1, 8, 0, 2, kPngBadHeader},
  };
  for (const Case& c : cases) {
    PngHeader header;
    header.width = c.width;
    header.height = c.height;
    header.bit_depth = c.depth;
    header.color_type = c.type;
    header.interlace = c.interlace;
    EXPECT_EQ(CheckHeader(header), c.error)
        << c.width << "x" << c.height << " depth " << int{c.depth} << " type " << int{c.type};
  }
}

}  // namespace
}  // namespace zentrova::png
