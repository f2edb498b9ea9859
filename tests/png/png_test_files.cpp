/*
 * Builds PNG test files in two ways. By hand, it assembles the signature, CRC-checked chunks and
 * zlib or raw deflate streams, so tests can make malformed files. Through libpng, it works from an
 * ImageSpec whose rows, palette, tRNS and bKGD data come from std::mt19937 streams seeded from the
 * spec's seed, so one spec gives the same samples on every run. MakeRows, PaletteFor,
 * TransparencyFor and BackgroundFor each derive their own stream, and WriteWithLibpng hands their
 * output to a libpng write struct that appends to a vector. DecodeWithLibpng reads a file back
 * through libpng, expanded to 8-bit RGBA, and packs each pixel as 0xAARRGGBB for comparison.
 */
#include "png_test_files.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <random>
#include <stdexcept>

namespace zentrova::png::testing {
namespace {

// Appends v most significant byte first, the order PNG uses for chunk lengths, CRCs and IHDR
// sizes; for example, 13 becomes the bytes 00 00 00 0D.
void PutBigEndian32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Returns the samples per pixel for a PNG colour type: RGB (2) has three, grey with alpha (4) two
// and RGBA (6) four. Grey (0), palette (3) and any other value get one.
unsigned ChannelsOf(uint8_t color_type) {
  switch (color_type) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// The palette has 2^depth entries at depths 1, 2 and 4, but only 200 at depth 8, so generated
// indices stay below 200 there. MaxSample is the largest sample at the depth, for example 15 at
// depth 4.
unsigned PaletteEntries(const ImageSpec& shape) { return shape.depth == 8 ? 200 : 1u << shape.depth; }
uint32_t MaxSample(const ImageSpec& shape) { return (1u << shape.depth) - 1; }

// The tRNS key of grey and RGB images, one sample per channel.
std::vector<uint32_t> KeyFor(const ImageSpec& shape) {
  // Uses its own seeded stream, separate from the one MakeRows uses, so MakeRows and
  // TransparencyFor get the same key whenever they call it. RGB gets three key samples and every
  // other type gets one, each in 0 to MaxSample.
  std::mt19937 random(shape.seed * 7919 + 13);
  std::vector<uint32_t> key(shape.color_type == 2 ? 3 : 1);
  for (auto& k : key) k = random() % (MaxSample(shape) + 1);
  return key;
}

// Stores one sample at bit offset bit_pos in a zero-filled row. A 16-bit sample goes high byte
// first, an 8-bit sample fills a byte, and smaller depths are ORed in from the most significant
// bit down, so the row must start at zero. Example: depth 2, bit_pos 10, value 3 gives shift 8 - 2
// - 2 = 4, which sets bits 5 and 4 of byte 1.
void WriteSample(Bytes& row, uint64_t bit_pos, unsigned depth, uint32_t value) {
  if (depth == 16) {
    row[bit_pos / 8] = static_cast<uint8_t>(value >> 8);
    row[bit_pos / 8 + 1] = static_cast<uint8_t>(value);
  } else if (depth == 8) {
    row[bit_pos / 8] = static_cast<uint8_t>(value);
  } else {
    const unsigned shift = 8 - depth - bit_pos % 8;
    row[bit_pos / 8] = static_cast<uint8_t>(row[bit_pos / 8] | (value << shift));
  }
}

// libpng write callback. The io pointer is the Bytes vector given to png_set_write_fn, and each
// block is appended in the order libpng emits it. FlushNothing exists because the vector has
// nothing to flush.
void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void FlushNothing(png_structp) {}

// Read state for the libpng read callback. The file is borrowed and must outlive the decode, and
// pos counts the bytes handed out so far.
struct ReadSource {
  const Bytes* file;
  size_t pos;
};
// libpng read callback. A request that runs past the end calls png_error, which longjmps back to
// DecodeWithLibpng's setjmp instead of copying beyond the vector.
void ReadFromVector(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
  if (source->pos + length > source->file->size()) png_error(png, "read past the end");
  std::memcpy(data, source->file->data() + source->pos, length);
  source->pos += length;
}

}  // namespace

// Builds one chunk: the data length as 4 bytes big-endian, the type, the data, then a CRC-32 over
// the type and data but not the length. The CRC always covers exactly four type bytes, so the type
// must have at least four characters.
Bytes Chunk(const std::string& type, const Bytes& data) {
  Bytes out;
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
  crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  PutBigEndian32(out, static_cast<uint32_t>(crc));
  return out;
}

// The fixed eight-byte PNG file signature that starts every file built here.
Bytes Signature() { return {137, 80, 78, 71, 13, 10, 26, 10}; }

// Builds the 13-byte IHDR payload: width and height big-endian, then depth, colour type,
// compression 0, filter 0 and the interlace method (0 for none, 1 for Adam7).
Bytes IhdrData(uint32_t width, uint32_t height, uint8_t depth, uint8_t color_type, uint8_t interlace) {
  Bytes out;
  PutBigEndian32(out, width);
  PutBigEndian32(out, height);
  out.insert(out.end(), {depth, color_type, 0, 0, interlace});
  return out;
}

// One-shot deflate into a buffer sized by deflateBound plus slack, so a single Z_FINISH call
// should end the stream. The output is cut to total_out and the stream is ended before any failure
// is thrown. window_bits follows zlib: 8 to 15 add a zlib header and Adler-32 trailer, and
// negative values give raw deflate.
Bytes ZlibCompress(const Bytes& data, int level, int strategy, int window_bits, int mem_level) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, window_bits, mem_level, strategy) != Z_OK)
    throw std::runtime_error("deflateInit2");
  Bytes out(deflateBound(&z, data.size()) + 64);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

// Negating window_bits makes deflateInit2 write a raw stream, so callers pass the positive window
// size.
Bytes Deflate(const Bytes& data, int level, int strategy, int window_bits, int mem_level) {
  return ZlibCompress(data, level, strategy, -window_bits, mem_level);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Assembles a whole file: the signature, IHDR, each extra chunk as given, one IDAT holding the
// zlib-compressed filtered data, and an empty IEND. filtered must already carry each row's filter
// byte. Nothing checks it against width, depth or colour type, which lets tests build inconsistent
// files.
Bytes SimplePng(uint32_t width, uint32_t height, uint8_t depth, uint8_t color_type, const Bytes& filtered,
                const std::vector<Bytes>& extra, uint8_t interlace) {
  Bytes file = Concat({Signature(), Chunk("IHDR", IhdrData(width, height, depth, color_type, interlace))});
  for (const Bytes& chunk : extra) file.insert(file.end(), chunk.begin(), chunk.end());
  return Concat({file, Chunk("IDAT", ZlibCompress(filtered)), Chunk("IEND", {})});
}

// Generates unfiltered rows for the spec from its seed. Each row holds width × channels × depth
// bits, rounded up to whole bytes. Example: width 3, RGB, depth 4 gives (3·3·4 + 7) / 8 = 5 bytes.
std::vector<Bytes> MakeRows(const ImageSpec& shape) {
  std::mt19937 random(shape.seed);
  const unsigned channels = ChannelsOf(shape.color_type);
  const uint64_t row_bytes = (uint64_t{shape.width} * channels * shape.depth + 7) / 8;
  const uint32_t max = MaxSample(shape);
  const uint32_t palette_max = PaletteEntries(shape) - 1;
  const bool keyed = shape.transparency && (shape.color_type == 0 || shape.color_type == 2);
  const std::vector<uint32_t> key = KeyFor(shape);
  std::vector<Bytes> rows(shape.height, Bytes(row_bytes, 0));
  for (auto& row : rows) {
    uint64_t bit = 0;
    for (uint32_t x = 0; x < shape.width; ++x) {
      // One draw per pixel picks its case. Values 0 and 1 force the key (about a quarter of
      // pixels), 2 gives the 16-bit near-key case, and 3 to 7 keep the random samples.
      const unsigned pick = random() % 8;
      for (unsigned c = 0; c < channels; ++c) {
        uint32_t value = random() % (max + 1);
        // Palette indices must stay below the palette size, for example below 200 at depth 8.
        if (shape.color_type == 3) value %= palette_max + 1;
        // Each channel of a keyed pixel is taken from the key, so the whole pixel matches tRNS and
        // turns transparent.
        if (keyed && pick < 2) value = key[c];
        // Same high byte as the key, other low byte: must stay opaque.
        if (keyed && pick == 2 && shape.depth == 16) value = (key[c] & 0xff00) | ((key[c] + 1) & 0xff);
        WriteSample(row, bit, shape.depth, value);
        bit += shape.depth;
      }
    }
  }
  return rows;
}

// Fills PaletteEntries RGB triples with random bytes from a stream of its own seed, so repeated
// calls give the same colours. BackgroundRgbFor depends on this when it reads entry 1.
Bytes PaletteFor(const ImageSpec& shape) {
  std::mt19937 random(shape.seed * 31 + 7);
  Bytes palette(3 * PaletteEntries(shape));
  for (auto& b : palette) b = static_cast<uint8_t>(random());
  return palette;
}

// Palette images get alpha for just over half their entries (101 of 200 at depth 8, 9 of 16 at
// depth 4), so the remaining entries stay opaque. Entry 0 is forced fully transparent and entry 1
// fully opaque. For other types, each key sample is written as a 16-bit big-endian pair, the tRNS
// layout at every depth.
Bytes TransparencyFor(const ImageSpec& shape) {
  if (shape.color_type == 3) {
    std::mt19937 random(shape.seed * 17 + 3);
    Bytes alpha(PaletteEntries(shape) / 2 + 1);
    for (auto& a : alpha) a = static_cast<uint8_t>(random());
    alpha[0] = 0;
    if (alpha.size() > 1) alpha[1] = 255;
    return alpha;
  }
  Bytes out;
  for (uint32_t k : KeyFor(shape)) out.insert(out.end(), {static_cast<uint8_t>(k >> 8), static_cast<uint8_t>(k)});
  return out;
}

// Builds the bKGD payload in the layout for each colour type: one palette index, three 16-bit RGB
// samples, or one 16-bit grey sample. Below depth 16, colour uses 10, 20 and 30, and grey uses a
// third of MaxSample, for example 15 / 3 = 5 at depth 4.
Bytes BackgroundFor(const ImageSpec& shape) {
  switch (shape.color_type) {
    case 3:
      return {1};
    case 2:
    case 6:
      if (shape.depth == 16) return {0x0a, 0x0a, 0x14, 0x14, 0x1e, 0x1e};  // 10, 20, 30 times 257
      return {0, 10, 0, 20, 0, 30};
    default:
      if (shape.depth == 16) return {0xab, 0x12};
      return {0, static_cast<uint8_t>(MaxSample(shape) / 3)};
  }
}

// Returns the 8-bit colour a reader should show for BackgroundFor's bKGD. Palette images use entry
// 1, which is bytes 3 to 5 of PaletteFor. 16-bit samples keep their high byte, and grey is scaled
// up to 8 bits. Example: at depth 4 the sample is 5, times 255 / 15 = 17 gives 85, so 0x555555.
uint32_t BackgroundRgbFor(const ImageSpec& shape) {
  switch (shape.color_type) {
    case 3: {
      const Bytes palette = PaletteFor(shape);
      return (uint32_t{palette[3]} << 16) | (palette[4] << 8) | palette[5];
    }
    case 2:
    case 6:
      return 0x0a141e;
    default: {
      if (shape.depth == 16) return 0xababab;
      const uint32_t level = MaxSample(shape) / 3 * (255 / MaxSample(shape));
      return level * 0x010101;
    }
  }
}

// Writes the spec's image through libpng. Rows, palette, tRNS and bKGD come from the functions
// above, so the tRNS key matches the keyed pixels in the rows. Any libpng error longjmps to the
// setjmp block, which frees both structs and throws.
Bytes WriteWithLibpng(const ImageSpec& shape) {
  const std::vector<Bytes> rows = MakeRows(shape);
  std::vector<png_bytep> row_pointers;
  for (const Bytes& row : rows) row_pointers.push_back(const_cast<png_bytep>(row.data()));
  const Bytes palette = PaletteFor(shape);
  const Bytes transparency = TransparencyFor(shape);
  const Bytes background = BackgroundFor(shape);
  Bytes out;

  // No error handlers are passed, so libpng's default error path longjmps to png_jmpbuf.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng could not write the test image");
  }
  png_set_write_fn(png, &out, WriteToVector, FlushNothing);
  png_set_IHDR(png, info, shape.width, shape.height, shape.depth, shape.color_type,
               shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (shape.color_type == 3) {
    // png_set_PLTE takes png_color structs, so the flat triples are regrouped into them.
    std::vector<png_color> colors(palette.size() / 3);
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  }
  // Grey-alpha and RGBA images get no tRNS even when transparency is set, since PNG forbids tRNS
  // for types that already carry alpha.
  if (shape.transparency) {
    if (shape.color_type == 3) {
      png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
    } else if (shape.color_type == 0 || shape.color_type == 2) {
      png_color_16 key{};
      // Rebuilds each 16-bit key sample from TransparencyFor's big-endian byte pairs.
      const auto sample = [&](int i) {
        return static_cast<png_uint_16>((transparency[2 * i] << 8) | transparency[2 * i + 1]);
      };
      if (shape.color_type == 0) {
        key.gray = sample(0);
      } else {
        key.red = sample(0);
        key.green = sample(1);
        key.blue = sample(2);
      }
      png_set_tRNS(png, info, nullptr, 0, &key);
    }
  }
  if (shape.background) {
    png_color_16 color{};
    // Rebuilds the 16-bit background samples from BackgroundFor's big-endian pairs. For palette
    // images only the first byte, the index, is read.
    const auto sample = [&](int i) {
      return static_cast<png_uint_16>((background[2 * i] << 8) | background[2 * i + 1]);
    };
    if (shape.color_type == 3) {
      color.index = background[0];
    } else if (shape.color_type == 2 || shape.color_type == 6) {
      color.red = sample(0);
      color.green = sample(1);
      color.blue = sample(2);
    } else {
      color.gray = sample(0);
    }
    png_set_bKGD(png, info, &color);
  }
  // Lets libpng choose any filter per row, so decoders under test can meet all five filter types.
  png_set_filter(png, 0, PNG_ALL_FILTERS);
  // The order is required: IHDR and the ancillary chunks first, then the image data, then
  // png_write_end for IEND.
  png_write_info(png, info);
  png_write_image(png, row_pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Decodes through libpng into a Reference. The transforms are set after png_read_info and take
// effect at png_read_update_info, so rowbytes then describes 4-byte RGBA pixels. Expand turns
// palettes and low-depth grey into 8 bits and tRNS into alpha, strip_16 keeps the high bytes,
// gray_to_rgb copies grey into three channels, and add_alpha appends 0xff where no alpha exists.
Reference DecodeWithLibpng(const Bytes& file) {
  Reference reference;
  ReadSource source{&file, 0};
  Bytes pixels;
  std::vector<png_bytep> rows;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("libpng could not read the test image");
  }
  png_set_read_fn(png, &source, ReadFromVector);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Makes png_read_image run every Adam7 pass, so each row comes out complete.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  reference.width = png_get_image_width(png, info);
  reference.height = png_get_image_height(png, info);
  const size_t row_bytes = png_get_rowbytes(png, info);
  pixels.resize(row_bytes * reference.height);
  // Each row pointer aims into the single pixels buffer, one rowbytes step apart.
  for (uint32_t y = 0; y < reference.height; ++y) rows.push_back(pixels.data() + y * row_bytes);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  // Packs the R, G, B, A bytes as 0xAARRGGBB. Example: bytes 10, 20, 30, 255 become 0xff0a141e.
  reference.pixels.resize(size_t{reference.width} * reference.height);
  for (size_t i = 0; i < reference.pixels.size(); ++i) {
    const uint8_t* p = pixels.data() + 4 * i;
    reference.pixels[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  return reference;
}

}  // namespace zentrova::png::testing
