// Decodes generated artwork-sized PNG files with PngDecoder and with libpng, and
// inflates their image data with the decoder's inflater and with zlib, all in the
// same run. Prints the time of each and, last, the two ratios (ours / reference).
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "png/load_png.h"
#include "png/png_chunks.h"
#include "png/png_inflate.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// One test file: the encoded PNG, the raw deflate data of its image for the inflate timings, and
// the size of its filtered scanlines, which both inflaters are given as their output size.
struct Artwork {
  std::string name;
  Bytes file;
  Bytes stream;  // the raw deflate data of its IDAT chunks
  size_t filtered_size = 0;
};

// An arcade-artwork-like picture: gradient sky, solid shapes, a block of glyphs,
// a smooth "photo" patch with a little noise.
std::vector<uint8_t> Paint(uint32_t width, uint32_t height, unsigned seed, int grain) {
  // Seeded per file, so every run paints the same pictures and timings stay comparable between
  // runs.
  std::mt19937 random(seed);
  std::vector<uint8_t> rgba(size_t{width} * height * 4);
  const double cx = width * 0.6, cy = height * 0.4, radius = height * 0.25;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(size_t{y} * width + x) * 4];
      // Base sky gradient that brightens down the picture; at height 240 and y 120 it gives r 70,
      // g 30, b 155.
      int r = 20 + y * 100 / height, g = 10 + y * 40 / height, b = 80 + y * 150 / height, a = 255;
      // Yellow 16x16 tiles wherever the tile column plus tile row is a multiple of 7, only in the
      // bottom quarter.
      if ((x / 16 + y / 16) % 7 == 0 && y > height * 3 / 4) r = 200, g = 180, b = 40;
      const double dx = x - cx, dy = y - cy;
      // Inside the disc alpha falls from 255 at the centre to 55 at the rim, so these pixels are
      // translucent, and g = 60 + dy can go negative until the clamp below.
      if (dx * dx + dy * dy < radius * radius) {
        r = 230, g = 60 + static_cast<int>(dy), b = 30;
        a = 255 - static_cast<int>(std::sqrt(dx * dx + dy * dy) / radius * 200);
      }
      if (x > width / 10 && x < width / 2 && y > height / 10 && y < height / 3) {
        // A multiplicative hash of the 8x8 cell gives a bit pattern; the shift picks one bit per
        // pixel and set bits turn the pixel white, like text.
        const unsigned glyph = ((x / 8) * 2654435761u + (y / 8) * 40503u) >> 20;
        if ((glyph >> ((x % 8) + (y % 8) * 3 % 16)) & 1) r = g = b = 250;
      }
      if (x > width * 2 / 3 && y > height / 2) {
        // Lower-right photo patch: smooth sine and cosine waves plus 0 to 8 of noise per channel.
        r = static_cast<int>(128 + 60 * std::sin(x * 0.05) + 40 * std::cos(y * 0.07)) + static_cast<int>(random() % 9);
        g = static_cast<int>(100 + 50 * std::sin((x + y) * 0.03)) + static_cast<int>(random() % 9);
        b = static_cast<int>(90 + 70 * std::cos(x * 0.02 - y * 0.04)) + static_cast<int>(random() % 9);
      }
      // grain adds 0 to grain - 1 to each colour channel, never to alpha; the photo kinds pass 12.
      if (grain != 0) {
        r += static_cast<int>(random() % grain);
        g += static_cast<int>(random() % grain);
        b += static_cast<int>(random() % grain);
      }
      // Clamping brings overshoots such as negative green in the disc or noise past 255 back to 0
      // to 255.
      p[0] = static_cast<uint8_t>(std::clamp(r, 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(b, 0, 255));
      p[3] = static_cast<uint8_t>(std::clamp(a, 0, 255));
    }
  }
  return rgba;
}

// libpng write callback: appends each piece of output to the Bytes given as the io pointer;
// flushing does nothing because the output stays in memory.
void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void FlushNothing(png_structp) {}

// color_type 2, 6 or 3 (depth 8 or 4); palette images take a 6x6x6 cube or 16 colours.
Bytes Encode(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, int color_type, int depth,
             bool interlaced) {
  // Bytes or indices per pixel: 4 for RGBA (type 6), 3 for RGB (type 2), one palette index for
  // type 3.
  const unsigned channels = color_type == 6 ? 4 : color_type == 2 ? 3 : 1;
  // Row length rounds bits up to whole bytes: a 4-bit palette row of 320 pixels needs (1280 + 7) /
  // 8 = 160 bytes.
  std::vector<Bytes> rows(height, Bytes((size_t{width} * channels * depth + 7) / 8));
  std::vector<png_color> palette;
  if (color_type == 3) {
    for (int i = 0; i < (depth == 8 ? 216 : 16); ++i) {
      if (depth == 8) {
        // The 216 colours form a 6x6x6 cube in steps of 51: index i has red i / 36, green i / 6 %
        // 6, blue i % 6, so i = 215 is white.
        palette.push_back({static_cast<png_byte>(i / 36 * 51), static_cast<png_byte>(i / 6 % 6 * 51),
                           static_cast<png_byte>(i % 6 * 51)});
      } else {
        palette.push_back(
            {static_cast<png_byte>(i * 17), static_cast<png_byte>(255 - i * 17), static_cast<png_byte>(i * 9)});
      }
    }
  }
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &rgba[(size_t{y} * width + x) * 4];
      if (color_type == 3) {
        // 8-bit maps each channel to 0..5, as 200 * 6 / 256 = 4; 4-bit uses brightness, as a sum
        // of 765 gives 765 * 16 / 768 = 15.
        const unsigned index = depth == 8 ? (p[0] * 6 / 256) * 36 + (p[1] * 6 / 256) * 6 + p[2] * 6 / 256
                                          : (p[0] + p[1] + p[2]) * 16 / 768;
        if (depth == 8) {
          rows[y][x] = static_cast<uint8_t>(index);
        } else {
          // Two indices per byte, even x in the high nibble; rows start zeroed, so OR sets each
          // nibble once.
          rows[y][x / 2] = static_cast<uint8_t>(rows[y][x / 2] | (index << (x % 2 ? 0 : 4)));
        }
      } else {
        // For RGB only the first three bytes are copied, so alpha is dropped.
        std::memcpy(&rows[y][size_t{x} * channels], p, channels);
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Any libpng error longjmps here, and the bench aborts rather than time a broken file.
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(png, &out, WriteToVector, FlushNothing);
  png_set_IHDR(png, info, width, height, depth, color_type, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct ReadSource {
  const Bytes* file;
  size_t pos;
};
void ReadFromVector(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
  // Reading past the end raises a libpng error, which jumps to the setjmp in DecodeWithLibpng and
  // aborts.
  if (source->pos + length > source->file->size()) png_error(png, "read past the end");
  std::memcpy(data, source->file->data() + source->pos, length);
  source->pos += length;
}

// libpng's decode to the same 32-bit pixels PngDecoder makes (alpha blending aside).
size_t DecodeWithLibpng(const Bytes& file, std::vector<uint8_t>& pixels, std::vector<png_bytep>& rows) {
  ReadSource source{&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_read_fn(png, &source, ReadFromVector);
  png_read_info(png, info);
  // These transforms bring every input to 8-bit BGRA with opaque filler where there is no alpha,
  // and deinterlace Adam7, so a pixel read as a little-endian uint32 has alpha in its top byte.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the transforms, so that rowbytes below counts the 4 bytes per pixel they produce.
  png_read_update_info(png, info);
  const size_t height = png_get_image_height(png, info);
  const size_t row_bytes = png_get_rowbytes(png, info);
  pixels.resize(row_bytes * height);
  rows.resize(height);
  // Row pointers point into one buffer, so the whole image is contiguous for main's pixel
  // comparison.
  for (size_t y = 0; y < height; ++y) rows[y] = pixels.data() + y * row_bytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // One byte is returned so the timed loop has something to add to sink.
  return pixels[pixels.size() / 2];
}

// One raw-deflate stream is reused: inflateReset clears its state between files; out must already
// hold filtered_size bytes, and anything short of a complete stream in this one call aborts.
size_t InflateWithZlib(z_stream& z, const Artwork& art, Bytes& out) {
  inflateReset(&z);
  z.next_in = const_cast<Bytef*>(art.stream.data());
  z.avail_in = static_cast<uInt>(art.stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  if (inflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
  return z.total_out;
}

template <typename F>
double BestSeconds(int rounds, F&& body) {
  // Returns the fastest of the rounds, so one slow round does not count.
  double best = 1e30;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    body();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  // Rounds come from the first argument, at least 1 even for non-numbers, and default to 20.
  const int repeat = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  struct Kind {
    const char* name;
    int color_type, depth;
    bool interlaced;
    int grain;  // photo-like noise
  };
  // Nine kinds times six sizes give 54 files.
  const Kind kinds[] = {
      {"rgb", 2, 8, false, 0},        {"rgba", 6, 8, false, 0},        {"palette8", 3, 8, false, 0},
      {"palette4", 3, 4, false, 0},   {"rgb-adam7", 2, 8, true, 0},    {"palette8-adam7", 3, 8, true, 0},
      {"rgb-photo", 2, 8, false, 12}, {"rgba-photo", 6, 8, false, 12}, {"rgb-photo-adam7", 2, 8, true, 12}};
  const std::pair<uint32_t, uint32_t> sizes[] = {{320, 240}, {384, 224}, {224, 288},
                                                 {400, 300}, {512, 384}, {640, 480}};

  std::vector<Artwork> set;
  unsigned seed = 1;
  for (const Kind& kind : kinds) {
    for (auto [w, h] : sizes) {
      Artwork art;
      art.name = std::string(kind.name) + " " + std::to_string(w) + "x" + std::to_string(h);
      art.file = Encode(Paint(w, h, seed++, kind.grain), w, h, kind.color_type, kind.depth, kind.interlaced);
      zentrova::png::PngChunks chunks;
      if (zentrova::png::ReadChunks(art.file, chunks) != zentrova::png::kPngNoError) std::abort();
      // The first two bytes of the image data are the zlib header; dropping them leaves raw
      // deflate for inflateInit2 with -15 and for Inflate.
      art.stream.assign(chunks.image_data.begin() + 2, chunks.image_data.end());
      art.filtered_size = zentrova::png::FilteredSize(chunks.header);
      set.push_back(std::move(art));
    }
  }
  size_t file_bytes = 0, pixel_count = 0;
  for (const auto& art : set) file_bytes += art.file.size();

  // Both decoders must agree on every pixel of every file before they are timed.
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
  zentrova::png::PngDecoder loader;
  // One loader serves every file, both in the check and in the timing.
  loader.SetAlpha(true);
  loader.SetTrans(true);
  for (const auto& art : set) {
    const zentrova::png::PngError error = loader.OpenPNGData(art.file);
    DecodeWithLibpng(art.file, pixels, rows);
    const auto& image = loader.Image();
    // PngDecoder gives one uint32 per pixel and libpng 4 bytes per pixel, so the sizes must differ
    // by exactly 4 times.
    if (error != zentrova::png::kPngNoError || image.pixels.size() * 4 != pixels.size()) {
      std::fprintf(stderr, "%s: decode failed\n", art.name.c_str());
      return 1;
    }
    pixel_count += image.pixels.size();
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      uint32_t reference;
      std::memcpy(&reference, &pixels[4 * i], 4);
      // Translucent pixels are blended by PngDecoder; compare the colour of opaque ones only.
      if ((reference >> 24) == 255 && reference != image.pixels[i]) {
        std::fprintf(stderr, "%s: pixel %zu differs\n", art.name.c_str(), i);
        return 1;
      }
    }
  }

  // Every timed decode and inflate adds a value here, so the optimiser cannot drop the work as
  // unused; only sink % 10 is printed.
  size_t sink = 0;
  const double ours = BestSeconds(repeat, [&] {
    for (const auto& art : set) {
      (void)loader.OpenPNGData(art.file);  // every file decoded in the check above
      // Image() holds the file opened last, so this reads the pixel just decoded.
      sink += loader.Image().pixels[0];
    }
  });
  const double libpng = BestSeconds(repeat, [&] {
    for (const auto& art : set) sink += DecodeWithLibpng(art.file, pixels, rows);
  });

  z_stream z{};
  // Negative window bits select raw deflate with a 32 KB window, matching the streams stored
  // without their header.
  inflateInit2(&z, -15);
  Bytes zlib_out;
  zentrova::png::ByteBuffer our_out;
  size_t inflated = 0;
  // Total inflated bytes per round, later divided by the best times to give MB/s.
  for (const auto& art : set) inflated += art.filtered_size;
  const double our_inflate = BestSeconds(repeat, [&] {
    for (const auto& art : set) {
      // Timed only: the tests check what it decodes.
      (void)zentrova::png::Inflate(art.stream, our_out, art.filtered_size, art.filtered_size);
      sink += our_out.size();
    }
  });
  const double zlib_inflate = BestSeconds(repeat, [&] {
    for (const auto& art : set) {
      // Sized to the exact filtered size, since InflateWithZlib inflates into the whole buffer it
      // is given.
      zlib_out.resize(art.filtered_size);
      sink += InflateWithZlib(z, art, zlib_out);
    }
  });
  inflateEnd(&z);

  std::printf("%zu files, %.1f MB of PNG, %.1f Mpixels, %.1f MB inflated (sink %zu)\n", set.size(), file_bytes / 1e6,
              pixel_count / 1e6, inflated / 1e6, sink % 10);
  std::printf("decode   PngDecoder %8.2f ms   libpng %8.2f ms\n", ours * 1e3, libpng * 1e3);
  std::printf("inflate  ours    %8.2f ms   zlib   %8.2f ms   (%.0f vs %.0f MB/s)\n", our_inflate * 1e3,
              zlib_inflate * 1e3, inflated / our_inflate / 1e6, inflated / zlib_inflate / 1e6);
  // A ratio above 1 means ours is slower: 3 ms against 2 ms prints 1.50.
  std::printf("png_ratio=%.2f inflate_ratio=%.2f\n", ours / libpng, our_inflate / zlib_inflate);
  return 0;
}
