/*
 * Turns a PNG byte span into a PngChunks record. ReadChunks walks the chunks in file order and
 * fills fields straight from IHDR, PLTE, IDAT, tRNS, gAMA and tEXt. It hands bKGD, zTXt and tIME
 * to the helpers. bKGD is worked out from the header and palette read before it, so its value
 * depends on chunk order. A malformed ancillary chunk is noted in `dropped` rather than failing
 * the walk.
 */
#include "png/png_chunks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "png/png_inflate.h"

namespace zentrova::png {
namespace {

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int32_t BgrColor(uint32_t r, uint32_t g, uint32_t b) { return static_cast<int32_t>(r | (g << 8) | (b << 16)); }

void ReadCompressedText(std::span<const uint8_t> data, PngChunks& chunks) {
  const auto zero = std::find(data.begin(), data.end(), uint8_t{0});
  // With no zero byte the keyword runs to the end of the data, and the length check below drops
  // the chunk.
  const size_t keyword_length = static_cast<size_t>(zero - data.begin());
  // Keyword, its zero byte, the method byte and the two-byte zlib header come first.
  if (keyword_length + 4 > data.size()) {
    chunks.dropped.push_back("zTXt: chunk too short");
    return;
  }
  ByteBuffer text;
  const InflateStatus status = Inflate(data.subspan(keyword_length + 4), text, kMaxCompressedTextBytes);
  if (status == InflateStatus::kBadData || status == InflateStatus::kTruncated) {
    chunks.dropped.push_back("zTXt: corrupt compressed text");
    return;
  }
  // Text cut at the limit is still kept, with a note; only a corrupt or truncated stream drops the
  // chunk.
  if (status == InflateStatus::kOutputFull) chunks.dropped.push_back("zTXt: text cut at its size limit");
  chunks.ztext.append(reinterpret_cast<const char*>(data.data()), keyword_length);
  chunks.ztext.push_back('\0');
  chunks.ztext.append(reinterpret_cast<const char*>(text.data()), text.size());
  chunks.ztext.push_back('\0');
}

}  // namespace

int32_t BackgroundColor(const PngHeader* header, std::span<const uint8_t> palette, std::span<const uint8_t> data) {
  // A bKGD before IHDR has no header to read it by and gives 0.
  if (header == nullptr) return 0;
  const unsigned depth = header->bit_depth;
  if (depth == 0 || depth > 16) return 0;
  const uint32_t max_sample = (1u << depth) - 1;
  switch (header->color_type) {
    case 0:
    case 4: {
      if (data.size() != 2) return 0;
      const uint32_t v = (uint32_t{data[0]} << 8) | data[1];
      if (v > max_sample) return 0;
      // 16-bit samples are shown by their high byte; the background follows them.
      const uint32_t level = depth == 16 ? v >> 8 : v * (255 / max_sample);
      return BgrColor(level, level, level);
    }
    case 2:
    case 6: {
      if (data.size() != 6) return 0;
      uint32_t rgb[3];
      for (int c = 0; c < 3; ++c) {
        const uint32_t s = (uint32_t{data[2 * c]} << 8) | data[2 * c + 1];
        if (s > max_sample) return 0;
        // round(s / max * 255); max is odd, so there is no tie to break.
        const uint32_t scaled = s * 255;
        // E.g. depth 16, s = 32768: scaled 8355840, quotient 127, remainder 32895; twice that
        // exceeds 65535, so the result is 128.
        rgb[c] = scaled / max_sample + (2 * (scaled % max_sample) > max_sample ? 1 : 0);
      }
      return BgrColor(rgb[0], rgb[1], rgb[2]);
    }
    case 3: {
      if (data.size() != 1) return 0;
      const size_t index = data[0];
      // Each palette entry is three bytes; index 5 needs bytes 15 to 17, so a palette shorter than
      // 18 bytes gives 0.
      if (3 * index + 2 >= palette.size()) return 0;
      return BgrColor(palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]);
    }
    default:
      return 0;
  }
}

std::string FormatModificationTime(std::span<const uint8_t, 7> data) {
  // Bytes 0 and 1 are the year, big-endian, read as a signed 16-bit value, so 0x80 0x00 prints as
  // -32768. Bytes 3 and 2 print as day then month.
  const int year = static_cast<int16_t>((data[0] << 8) | data[1]);
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%d %02d:%02d:%02d", data[3], data[2], year, data[4], data[5], data[6]);
  return text;
}

PngError ReadChunks(std::span<const uint8_t> file, PngChunks& chunks) {
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return kPngBadSignature;
  uint64_t pos = 8;
  for (;;) {
    // pos never passes file.size(), because of the clamp below, so this subtraction cannot wrap.
    // Chunks that stop without IEND end here.
    if (file.size() - pos < 8) return kPngChunkPastEnd;
    const uint32_t length = BigEndian32(file.data() + pos);
    char type[5] = {};
    std::memcpy(type, file.data() + pos + 4, 4);
    pos += 8;
    // pos and length are held in 64 bits, so their sum cannot overflow.
    if (length > 0x7fffffffu || pos + length >= file.size()) return kPngChunkPastEnd;
    const std::span<const uint8_t> data = file.subspan(pos, length);
    // A CRC cut short by the end leaves pos at file.size(), and the next pass reports
    // kPngChunkPastEnd.
    pos = std::min<uint64_t>(pos + length + 4, file.size());  // the CRC, not checked

    const std::string_view name(type, 4);
    if (name == "IHDR") {
      // A later IHDR overwrites an earlier one.
      if (data.size() < 13) return kPngBadHeader;
      PngHeader& h = chunks.header;
      h.width = BigEndian32(data.data());
      h.height = BigEndian32(data.data() + 4);
      h.bit_depth = data[8];
      h.color_type = data[9];
      h.compression = data[10];
      h.filter = data[11];
      h.interlace = data[12];
      chunks.have_header = true;
    } else if (name == "PLTE") {
      chunks.palette.assign(data.begin(), data.end());
    } else if (name == "IDAT") {
      chunks.image_data.insert(chunks.image_data.end(), data.begin(), data.end());
    } else if (name == "IEND") {
      break;
    } else if (name == "bKGD") {
      chunks.background_color = BackgroundColor(chunks.have_header ? &chunks.header : nullptr, chunks.palette, data);
      chunks.have_background = true;
    } else if (name == "gAMA") {
      if (data.size() < 4) {
        chunks.dropped.push_back("gAMA: chunk too short");
      } else {
        chunks.gamma = BigEndian32(data.data());
        chunks.have_gamma = true;
      }
    } else if (name == "tEXt") {
      chunks.text.append(reinterpret_cast<const char*>(data.data()), data.size());
      chunks.text.push_back('\0');
    } else if (name == "zTXt") {
      ReadCompressedText(data, chunks);
    } else if (name == "tIME") {
      if (data.size() < 7) {
        chunks.dropped.push_back("tIME: chunk too short");
      } else {
        chunks.time = FormatModificationTime(data.first<7>());
        chunks.have_time = true;
      }
    } else if (name == "tRNS") {
      chunks.transparency.assign(data.begin(), data.end());
      chunks.have_transparency = true;
    }
  }
  // IEND was reached with no IDAT before it.
  if (chunks.image_data.empty()) return kPngNoImageData;
  return kPngNoError;
}

}  // namespace zentrova::png
