#pragma once
// The image header of a PNG file and the row arithmetic that follows from it:
// which headers the decoder accepts, how long a filtered row is, and how many
// bytes of image data an image needs, interlaced or not. All sizes are 64-bit.
#include <cstdint>

namespace zentrova::png {

// Values of PngDecoder::ErrorNumber. 0 is never set by a decode; it is the value of
// a fresh object and of a file that decoded.
enum [[nodiscard]] PngError : int32_t{
    kPngNoError = 0,
    kPngBadSignature = 1,    // not a PNG file, or no such file
    kPngChunkPastEnd = 3,    // a chunk runs past the end of the file (also a file cut before IEND)
    kPngNoImageData = 4,     // IEND reached without any IDAT data
    kPngBadHeader = 5,       // IHDR missing or short, or values the format does not define
    kPngTooLarge = 6,        // the image, or the file, would need more memory than the decoder allows
    kPngBadImageData = 7,    // the compressed image data is corrupt or cut short
    kPngImageDataShort = 8,  // the image data holds fewer rows than the header announces
};

// The decoder refuses images of more pixels than this before it allocates anything
// for them (8192 x 8192; artwork is far smaller).
constexpr uint64_t kMaxImagePixels = uint64_t{1} << 26;
// ... and of more than this many bytes of decoder memory (DecodeBytes): a small
// file can declare a picture whose inflated rows and pixels need gigabytes.
constexpr uint64_t kMaxDecodeBytes = uint64_t{256} << 20;
// A file longer than the decoder may hold is refused (kPngTooLarge) before it is
// read: no picture it would show needs that many bytes of file.
constexpr uint64_t kMaxFileBytes = kMaxDecodeBytes;

struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bit_depth = 0;
  uint8_t color_type = 0;
  uint8_t compression = 0;
  uint8_t filter = 0;
  uint8_t interlace = 0;
};

// kPngNoError, kPngBadHeader (zero or over 2^31 - 1 dimensions, an undefined
// colour type or bit depth, compression or filter method other than 0, interlace
// method other than 0 and 1) or kPngTooLarge (past kMaxImagePixels or
// kMaxDecodeBytes).
PngError CheckHeader(const PngHeader& header);

// Samples per pixel: 1 grey or palette, 2 grey + alpha, 3 RGB, 4 RGBA; 0 otherwise.
unsigned Channels(uint8_t color_type);
unsigned BitsPerPixel(const PngHeader& header);
// Distance in bytes between a byte and the one of the pixel to its left, at least 1.
unsigned FilterDistance(const PngHeader& header);
// Bytes of one row of `width` pixels, without the filter-type byte.
uint64_t RowBytes(uint64_t width, unsigned bits_per_pixel);

// One of the seven Adam7 passes: the pixels at (x_start + i * x_step, y_start + j * y_step).
struct Adam7Pass {
  unsigned x_start, x_step, y_start, y_step;
};
inline constexpr Adam7Pass kAdam7[7] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                        {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
uint64_t PassWidth(const Adam7Pass& pass, uint64_t width);
uint64_t PassHeight(const Adam7Pass& pass, uint64_t height);

// Bytes of inflated image data the header announces: every row with its filter
// byte; for interlaced images the rows of the seven passes, empty passes left out.
uint64_t FilteredSize(const PngHeader& header);

// What a decode holds at once: the inflated image data and the 32-bit pixels.
uint64_t DecodeBytes(const PngHeader& header);

}  // namespace zentrova::png
