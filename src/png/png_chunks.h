#pragma once
// The chunk reader: walks a PNG file's chunks up to IEND and keeps what the
// decoder uses (IHDR, PLTE, IDAT, tRNS, bKGD) and what it reports (gAMA, tEXt,
// zTXt, tIME). CRCs are not checked; unknown chunks, critical or not, are skipped.
// A malformed file ends the walk with an error number; what was read before stays
// in the result. A malformed ancillary chunk is skipped and named in `dropped`.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "png/byte_buffer.h"
#include "png/png_format.h"

namespace zentrova::png {

// zTXt texts are inflated up to this many bytes; the rest is dropped.
constexpr size_t kMaxCompressedTextBytes = size_t{1} << 20;

struct PngChunks {
  bool have_header = false;
  PngHeader header;
  ByteBuffer image_data;         // the data of every IDAT chunk, in file order
  std::vector<uint8_t> palette;  // the last PLTE
  bool have_transparency = false;
  std::vector<uint8_t> transparency;  // the last tRNS
  bool have_background = false;
  int32_t background_color = 0;  // the last bKGD as a Windows colour value (BackgroundColor)
  bool have_gamma = false;
  uint32_t gamma = 0;  // gamma x 100000
  std::string text;    // each tEXt as keyword, NUL, text, NUL
  std::string ztext;   // each zTXt the same way, its text inflated
  bool have_time = false;
  std::string time;                  // the last tIME as DD.MM.YYYY HH:MM:SS
  std::vector<std::string> dropped;  // skipped ancillary chunks, with the reason
};

// Returns kPngNoError, kPngBadSignature (not the PNG signature), kPngChunkPastEnd
// (a chunk's data reaching the end of the file, a length over 2^31 - 1, or no IEND),
// kPngBadHeader (IHDR shorter than 13 bytes) or kPngNoImageData (IEND without IDAT).
PngError ReadChunks(std::span<const uint8_t> file, PngChunks& chunks);

// The bKGD colour as a Windows colour value (red + 256 green + 65536 blue), worked
// out from the header and palette read before it; 0 when it cannot be: wrong
// length for the colour type, a value out of range, an index beyond the palette.
int32_t BackgroundColor(const PngHeader* header, std::span<const uint8_t> palette, std::span<const uint8_t> data);

// "DD.MM.YYYY HH:MM:SS" from the seven bytes of tIME, the year as a signed number.
std::string FormatModificationTime(std::span<const uint8_t, 7> data);

}  // namespace zentrova::png
