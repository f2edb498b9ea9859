/*
 * Builds PNG files byte by byte with the png_test_files helpers and feeds them to PngDecoder,
 * through OpenPNGData or through OpenPNG on a real path. It then checks the returned and stored
 * error number, the decoded pixels, and the values read from ancillary chunks. A RecordingCanvas
 * set with SetCanvas shows whether the image was drawn and where. Several tests reuse one decoder
 * across files to show which state a new file replaces and which it keeps. Pixels read back as
 * 0xAARRGGBB, while colours given to SetOwnBkgndColor or returned by BkgdColor hold red in their
 * lowest byte.
 */
#include "png/load_png.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "png_test_files.h"
#include "support/temp_dir.h"

namespace zentrova::png {
namespace {

using testing::Bytes;
using testing::Chunk;
using testing::Concat;
using testing::IhdrData;
using testing::Signature;
using testing::SimplePng;
using testing::ZlibCompress;

// Counts DrawImage calls and keeps the arguments of the last one, so a test can show that a failed
// file draws nothing and where a good one is placed.
class RecordingCanvas : public PngCanvas {
 public:
  void DrawImage(const PngImage& image, int64_t x, int64_t y, bool keep_size) override {
    ++draws;
    last = image;
    last_x = x;
    last_y = y;
    last_keep_size = keep_size;
  }
  int draws = 0;
  PngImage last;
  int64_t last_x = -1, last_y = -1;
  bool last_keep_size = false;
};

using testing::PositionBackdrop;

// Drops the last `n` bytes to make a truncated file; `n` must not exceed the size.
Bytes WithoutLast(Bytes bytes, size_t n) {
  bytes.resize(bytes.size() - n);
  return bytes;
}

// A grey 8-bit image, 2 x 2, rows unfiltered.
Bytes GreyRows() { return {0, 10, 20, 0, 30, 40}; }
// Each row starts with filter byte 0 and then holds two samples, so the image data is 6 bytes.
Bytes GreyPng() { return SimplePng(2, 2, 8, 0, GreyRows()); }
Bytes GreyStream() { return ZlibCompress(GreyRows()); }
Bytes HeaderChunk(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, uint8_t interlace = 0) {
  return Chunk("IHDR", IhdrData(w, h, depth, type, interlace));
}
Bytes End() { return Chunk("IEND", {}); }

// A zlib stream whose only block is dynamic with a code-length code of nineteen one-bit codes.
Bytes OverSubscribedStream() {
  testing::BitWriter w;
  w.Put(1, 1);
  w.Put(2, 2);
  w.Put(0, 5);
  w.Put(0, 5);
  w.Put(15, 4);
  for (int i = 0; i < 19; ++i) w.Put(1, 3);
  return Concat({{0x78, 0x9c}, w.Finish(), Bytes(8, 0)});
}

// IHDR data is width (bytes 0-3), height (4-7), depth (8), colour type (9), compression (10),
// filter (11) and interlace (12). This overwrites one of those bytes in an otherwise valid 2 x 2
// grey header.
Bytes WithIhdrField(size_t field, uint8_t value) {
  Bytes ihdr = IhdrData(2, 2, 8, 0);
  ihdr[field] = value;
  return Concat({Signature(), Chunk("IHDR", ihdr), Chunk("IDAT", GreyStream()), End()});
}

TEST(PngDecoder, MalformedFilesSetTheirErrorNumberAndDrawNothing) {
  Bytes bad_signature = GreyPng();
  bad_signature[7] = 11;
  Bytes long_length = Concat({Signature(), HeaderChunk(2, 2, 8, 0), Chunk("IDAT", GreyStream()), End()});
  long_length[8] = 0x80;  // IHDR length 2^31 + 13
  // Dropping 6 bytes removes the stream's 4-byte Adler-32 and 2 bytes of its deflate data.
  const Bytes cut_stream = WithoutLast(GreyStream(), 6);
  Bytes short_stream = ZlibCompress({0, 10, 20});  // one row of two
  Bytes bad_block_type = GreyStream();
  // Byte 2 is the first deflate byte after the 2-byte zlib header, and its bits 1 and 2 are BTYPE,
  // so OR-ing 0x06 sets the reserved type.
  bad_block_type[2] |= 0x06;  // first block: type 3
  struct Case {
    std::string name;
    Bytes file;
    int32_t error;
  };
  // A 16-bit RGBA image of 8192 x 8192 would need 8192 * 8192 * 8 = 536,870,912 bytes of samples,
  // from 512 KiB of zeros compressed small. The interlaced 3 x 3 case needs 2 + 2 + 3 + 4 + 4 = 15
  // bytes over its Adam7 passes but gets only the 12 bytes of 3 plain rows of 1 + 3.
  const Case cases[] = {
      {"empty file", {}, kPngBadSignature},
      {"bad signature", bad_signature, kPngBadSignature},
      {"signature only", Signature(), kPngChunkPastEnd},
      {"short IHDR", Concat({Signature(), Chunk("IHDR", WithoutLast(IhdrData(2, 2, 8, 0), 1)), End()}), kPngBadHeader},
      {"no IHDR", Concat({Signature(), Chunk("IDAT", GreyStream()), End()}), kPngBadHeader},
      {"chunk past the end",
       WithoutLast(Concat({Signature(), HeaderChunk(2, 2, 8, 0), Chunk("IDAT", GreyStream())}), 10), kPngChunkPastEnd},
      {"ends right after a chunk's data", WithoutLast(Concat({Signature(), HeaderChunk(2, 2, 8, 0)}), 4),
       kPngChunkPastEnd},
      {"no IEND", Concat({Signature(), HeaderChunk(2, 2, 8, 0), Chunk("IDAT", GreyStream())}), kPngChunkPastEnd},
      {"length over 2^31 - 1", long_length, kPngChunkPastEnd},
      {"IHDR and IEND only", Concat({Signature(), HeaderChunk(2, 2, 8, 0), End()}), kPngNoImageData},
      {"8192 x 8192 RGBA at 16 bits from a small file",
       Concat(
           {Signature(), HeaderChunk(8192, 8192, 16, 6), Chunk("IDAT", ZlibCompress(Bytes(512 * 1024, 0), 9)), End()}),
       kPngTooLarge},
      {"huge dimensions", Concat({Signature(), HeaderChunk(65535, 65535, 8, 6), Chunk("IDAT", GreyStream()), End()}),
       kPngTooLarge},
      {"width over 2^31 - 1",
       Concat({Signature(), HeaderChunk(0x80000000u, 1, 8, 0), Chunk("IDAT", GreyStream()), End()}), kPngBadHeader},
      {"zero height", Concat({Signature(), HeaderChunk(2, 0, 8, 0), Chunk("IDAT", GreyStream()), End()}),
       kPngBadHeader},
      {"colour type 5", WithIhdrField(9, 5), kPngBadHeader},
      {"RGB at 4 bits", Concat({Signature(), HeaderChunk(2, 2, 4, 2), Chunk("IDAT", GreyStream()), End()}),
       kPngBadHeader},
      {"compression method 1", WithIhdrField(10, 1), kPngBadHeader},
      {"filter method 1", WithIhdrField(11, 1), kPngBadHeader},
      {"interlace method 2", WithIhdrField(12, 2), kPngBadHeader},
      {"truncated IDAT", Concat({Signature(), HeaderChunk(2, 2, 8, 0), Chunk("IDAT", cut_stream), End()}),
       kPngBadImageData},
      {"IDAT of one byte", Concat({Signature(), HeaderChunk(2, 2, 8, 0), Chunk("IDAT", {0x78}), End()}),
       kPngBadImageData},
      {"bad Huffman tables",
       Concat({Signature(), HeaderChunk(2, 2, 8, 0), Chunk("IDAT", OverSubscribedStream()), End()}), kPngBadImageData},
      {"block type 3", Concat({Signature(), HeaderChunk(2, 2, 8, 0), Chunk("IDAT", bad_block_type), End()}),
       kPngBadImageData},
      {"fewer rows than the header", Concat({Signature(), HeaderChunk(2, 2, 8, 0), Chunk("IDAT", short_stream), End()}),
       kPngImageDataShort},
      {"interlaced, sized as if not", SimplePng(3, 3, 8, 0, Bytes(3 * 4, 0), {}, 1), kPngImageDataShort},
  };
  // Each case gets a fresh decoder with a canvas, alpha and transparency switched on. A good file
  // is then opened on the same object.
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    PngDecoder loader;
    loader.SetCanvas(&canvas);
    loader.SetAlpha(true);
    loader.SetTrans(true);
    EXPECT_EQ(loader.OpenPNGData(c.file), c.error) << c.name;
    EXPECT_EQ(loader.ErrorNumber(), c.error) << c.name;
    EXPECT_EQ(canvas.draws, 0) << c.name;
    EXPECT_TRUE(loader.Image().empty()) << c.name;
    // The object stays usable, and a good file clears the error.
    EXPECT_EQ(loader.OpenPNGData(GreyPng()), kPngNoError);
    EXPECT_EQ(loader.ErrorNumber(), kPngNoError) << c.name;
    EXPECT_EQ(canvas.draws, 1) << c.name;
  }
}

// Filter type 9 is not defined, so the first row keeps its samples 10 and 20. The second row's Up
// filter still adds the row above: 30 + 10 = 40 (0x28) and 40 + 20 = 60 (0x3c).
TEST(PngDecoder, UndefinedRowFilterLeavesTheRowAsItIs) {
  PngDecoder loader;
  EXPECT_EQ(loader.OpenPNGData(SimplePng(2, 2, 8, 0, {9, 10, 20, 2, 30, 40})), kPngNoError);
  ASSERT_EQ(loader.ErrorNumber(), kPngNoError);
  // A grey sample g becomes the opaque pixel 0xffgggggg.
  EXPECT_EQ(loader.Image().at(0, 0), 0xff0a0a0au);
  EXPECT_EQ(loader.Image().at(1, 0), 0xff141414u);
  EXPECT_EQ(loader.Image().at(0, 1), 0xff282828u);  // Up: 30 + 10
  EXPECT_EQ(loader.Image().at(1, 1), 0xff3c3c3cu);
}

TEST(PngDecoder, MissingFileFailsLikeABadSignatureAndIsNotCreated) {
  zentrova::testing::TempDir dir;
  PngDecoder loader;
  EXPECT_EQ(loader.OpenPNG(dir / "missing.png"), kPngBadSignature);
  EXPECT_EQ(loader.ErrorNumber(), kPngBadSignature);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.png"));
  // A folder path fails the same way as a missing file.
  EXPECT_EQ(loader.OpenPNG(dir.path()), kPngBadSignature);
  EXPECT_EQ(loader.ErrorNumber(), kPngBadSignature);

  const Bytes png = GreyPng();
  const auto path = dir.Write("grey.png", std::string(png.begin(), png.end()));
  EXPECT_EQ(loader.OpenPNG(path), kPngNoError);
  EXPECT_EQ(loader.ErrorNumber(), kPngNoError);
  // A good file opened after the failures clears the error number.
  EXPECT_EQ(loader.Width(), 2);
  EXPECT_EQ(loader.Image().at(1, 1), 0xff282828u);
}

// A good picture padded past the decoder's limit (a sparse file: no disk is
// used) is refused for its size, before it is read; a FIFO is not opened at all.
TEST(PngDecoder, AFileTooLongOrNotRegularIsRefusedUnread) {
  zentrova::testing::TempDir dir;
  RecordingCanvas canvas;
  PngDecoder loader;
  loader.SetCanvas(&canvas);
  const Bytes png = GreyPng();
  const auto padded = dir.Write("padded.png", std::string(png.begin(), png.end()));
  std::filesystem::resize_file(padded, kMaxFileBytes + 1);
  EXPECT_EQ(loader.OpenPNG(padded), kPngTooLarge);
  EXPECT_EQ(loader.ErrorNumber(), kPngTooLarge);
  EXPECT_TRUE(loader.Image().empty());
  EXPECT_EQ(canvas.draws, 0);

  // Opening a FIFO for reading blocks until a writer appears, so this returns only if the decoder
  // does not open it.
  const auto fifo = dir / "0001.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(loader.OpenPNG(fifo), kPngBadSignature);
  EXPECT_EQ(canvas.draws, 0);
}

// tIME holds a two-byte big-endian year, then month, day, hour, minute and second. So 0x07d3 gives
// 2003 and prints as "04.07.2003 09:05:00", while year 99 prints as "99". Gamma is the stored
// value divided by 100000. Text() and CompressedText() hold each chunk as keyword, NUL, text, NUL.
TEST(PngDecoder, AncillaryChunks) {
  const Bytes time_2003 = {0x07, 0xd3, 7, 4, 9, 5, 0};
  const Bytes time_99 = {0x00, 0x63, 7, 4, 9, 5, 0};
  const Bytes gamma = {0x00, 0x00, 0xb1, 0x8f};  // 45455
  const std::string title = std::string("Title") + '\0' + "Pac";
  // The zTXt data is keyword 'C', a NUL, compression method 0, then a zlib stream of 1000 'z's.
  const Bytes ztxt = Concat({{'C', 0, 0}, ZlibCompress(Bytes(1000, 'z'))});
  PngDecoder loader;
  EXPECT_EQ(loader.OpenPNGData(SimplePng(2, 2, 8, 0, GreyRows(),
                                         {Chunk("tEXt", Bytes(title.begin(), title.end())), Chunk("tIME", time_2003),
                                          Chunk("gAMA", gamma), Chunk("zTXt", ztxt), Chunk("bKGD", {0, 40})})),
            kPngNoError);
  ASSERT_EQ(loader.ErrorNumber(), kPngNoError);
  EXPECT_EQ(loader.Text(), title + '\0');
  EXPECT_EQ(loader.ModificationTime(), "04.07.2003 09:05:00");
  EXPECT_DOUBLE_EQ(loader.Gamma(), 0.45455);
  // Compressed better than 12 to 1: the whole text comes back.
  EXPECT_EQ(loader.CompressedText(), std::string("C") + '\0' + std::string(1000, 'z') + '\0');
  EXPECT_TRUE(loader.HasBKGDChunk());
  // The grey bKGD value 40 gives 0x282828.
  EXPECT_EQ(loader.BkgdColor(), 0x282828);
  EXPECT_TRUE(loader.DroppedChunks().empty());

  // A second file appends its texts; values it does not carry stay.
  const std::string second = std::string("Year") + '\0' + "1980";
  // The second file's zTXt holds a broken zlib stream and its second tIME has only 2 bytes. Both
  // are dropped, while its valid tIME still sets the time.
  EXPECT_EQ(loader.OpenPNGData(SimplePng(2, 2, 8, 0, GreyRows(),
                                         {Chunk("tEXt", Bytes(second.begin(), second.end())), Chunk("tIME", time_99),
                                          Chunk("zTXt", {'K', 0, 0, 0x78, 0x9c, 0xff, 0xff}), Chunk("tIME", {1, 2})})),
            kPngNoError);
  ASSERT_EQ(loader.ErrorNumber(), kPngNoError);
  EXPECT_EQ(loader.Text(), title + '\0' + second + '\0');
  EXPECT_EQ(loader.ModificationTime(), "04.07.99 09:05:00");
  // This file has no gAMA, so the first file's gamma stays. HasBKGDChunk, however, turns false.
  EXPECT_DOUBLE_EQ(loader.Gamma(), 0.45455);
  EXPECT_FALSE(loader.HasBKGDChunk());
  EXPECT_EQ(loader.DroppedChunks().size(), 2u);  // the corrupt zTXt and the short tIME
}

// Cutting 8 bytes removes the IDAT chunk's CRC and 4 bytes of its data, so framing fails. The
// header, bKGD and tEXt read before that keep their values.
TEST(PngDecoder, ChunksBeforeAFailureKeepTheirEffect) {
  const std::string text = std::string("Title") + '\0' + "Cut";
  PngDecoder loader;
  EXPECT_EQ(loader.OpenPNGData(
                WithoutLast(Concat({Signature(), HeaderChunk(7, 3, 8, 2), Chunk("bKGD", {0, 1, 0, 2, 0, 3}),
                                    Chunk("tEXt", Bytes(text.begin(), text.end())), Chunk("IDAT", GreyStream())}),
                            8)),
            kPngChunkPastEnd);
  EXPECT_EQ(loader.ErrorNumber(), kPngChunkPastEnd);
  EXPECT_EQ(loader.Width(), 7);
  EXPECT_EQ(loader.ColorType(), 2);
  EXPECT_EQ(loader.Text(), text + '\0');
  EXPECT_TRUE(loader.HasBKGDChunk());
  // The 16-bit RGB bKGD samples 1, 2 and 3 give red 1 in the lowest byte: 0x030201.
  EXPECT_EQ(loader.BkgdColor(), 0x030201);
}

// The unknown chunks and the empty IDATs do not break the image. The data of the three IDATs forms
// one stream, so pixel (0, 1) is 30 (0x1e).
TEST(PngDecoder, ChunksTheDecoderDoesNotKnowAreSkipped) {
  PngDecoder loader;
  EXPECT_EQ(
      loader.OpenPNGData(Concat({Signature(), HeaderChunk(2, 2, 8, 0), Chunk("ABCD", {1, 2, 3}), Chunk("IDAT", {}),
                                 Chunk("IDAT", GreyStream()), Chunk("IDAT", {}), Chunk("zzZZ", {}), End()})),
      kPngNoError);
  EXPECT_EQ(loader.ErrorNumber(), kPngNoError);
  EXPECT_EQ(loader.Image().at(0, 1), 0xff1e1e1eu);
}

// Each file has a PLTE and a bKGD but no IDAT, so it ends with kPngNoImageData after its bKGD is
// read. A 2-bit grey 2 scales to 2 * 255 / 3 = 170 (0xaa), and 4 does not fit in 2 bits, giving 0.
// The 16-bit samples 0x8080 and 0xffff give 0x80 and 0xff. Palette index 1 is (40, 50, 60), shown
// as 0x3c3228, and index 2 is past the two entries.
TEST(PngDecoder, BackgroundColourOfEachColourType) {
  const Bytes palette = {1, 2, 3, 40, 50, 60};
  struct Case {
    std::string name;
    uint8_t depth, type;
    Bytes bkgd;
    int32_t color;
  };
  const Case cases[] = {
      {"grey 8", 8, 0, {0, 128}, 0x808080},
      {"grey 2", 2, 0, {0, 2}, 0xaaaaaa},
      {"grey 2 out of range", 2, 0, {0, 4}, 0},
      {"grey 16 by its high byte", 16, 0, {0x80, 0x7f}, 0x808080},
      {"grey + alpha, wrong length", 8, 4, {0, 1, 2}, 0},
      {"RGB 8", 8, 2, {0, 10, 0, 20, 0, 30}, 0x1e140a},
      {"RGB 16 rounded", 16, 2, {0x80, 0x80, 0, 0, 0xff, 0xff}, 0xff0080},
      {"RGB, two bytes", 8, 2, {0, 10}, 0},
      {"palette", 8, 3, {1}, 0x3c3228},
      {"palette, index past the end", 8, 3, {2}, 0},
  };
  for (const Case& c : cases) {
    PngDecoder loader;
    EXPECT_EQ(loader.OpenPNGData(Concat({Signature(), HeaderChunk(1, 1, c.depth, c.type), Chunk("PLTE", palette),
                                         Chunk("bKGD", c.bkgd), End()})),
              kPngNoImageData);
    EXPECT_TRUE(loader.HasBKGDChunk()) << c.name;
    EXPECT_EQ(loader.BkgdColor(), c.color) << c.name;
  }
}

// A 2 x 1 RGBA image: (200, 100, 0, 128) and (0, 0, 0, 1), 8 or 16 bits.
Bytes TranslucentPng(bool sixteen = false) {
  // In the 16-bit form each sample's high byte is the 8-bit value and its low byte is 9, so both
  // forms must give the same pixels.
  if (!sixteen) return SimplePng(2, 1, 8, 6, {0, 200, 100, 0, 128, 0, 0, 0, 1});
  return SimplePng(2, 1, 16, 6, {0, 200, 9, 100, 9, 0, 9, 128, 9, 0, 9, 0, 9, 0, 9, 1, 9});
}

TEST(PngDecoder, AlphaBlendsOverTheBackground) {
  for (bool sixteen : {false, true}) {
    RecordingCanvas canvas;
    PngDecoder loader;
    loader.SetCanvas(&canvas);
    // Placement (7, 0) with the size kept reaches the canvas as last_x 7 and last_keep_size true.
    loader.SetPlacement(true, 7, 0);
    loader.SetAlpha(true);
    loader.SetOwnBkgndColor(true, 0);
    EXPECT_EQ(loader.OpenPNGData(TranslucentPng(sixteen)), kPngNoError);
    ASSERT_EQ(loader.ErrorNumber(), kPngNoError);
    EXPECT_TRUE(loader.HaveAlpha());
    ASSERT_EQ(canvas.draws, 1);
    EXPECT_EQ(canvas.last_x, 7);
    EXPECT_TRUE(canvas.last_keep_size);
    // Over black: (200 * 128 + 255) / 256 = 100, (100 * 128 + 255) / 256 = 50, 255 / 256 = 0.
    EXPECT_EQ(canvas.last.at(0, 0), 0xff643200u);
    EXPECT_EQ(canvas.last.at(1, 0), 0xff000000u);

    // Over white, black at alpha 1 is (255 * 254 + 255) / 256 = 254.
    loader.SetOwnBkgndColor(true, 0xffffff);
    EXPECT_EQ(loader.OpenPNGData(TranslucentPng(sixteen)), kPngNoError);
    EXPECT_EQ(loader.Image().at(1, 0), 0xfffefefeu);
    EXPECT_EQ(loader.Image().at(0, 0), 0xffe3b17fu);  // (200 * 128 + 255 * 127 + 255) / 256 = 227 ...
  }
}

// The RGBA pixel has alpha 0, so the fill colour shows whole. The file's own bKGD red 200 gives
// 0xffc80000.
TEST(PngDecoder, FillColourWithoutBackgroundPicture) {
  const Bytes red_bkgd = Chunk("bKGD", {0, 200, 0, 0, 0, 0});
  const Bytes rgba = SimplePng(1, 1, 8, 6, {0, 1, 2, 3, 0}, {red_bkgd});
  PngDecoder loader;
  loader.SetAlpha(true);
  EXPECT_EQ(loader.OpenPNGData(rgba), kPngNoError);
  EXPECT_EQ(loader.Image().at(0, 0), 0xffc80000u);  // the file's bKGD
  EXPECT_EQ(loader.OpenPNGData(TranslucentPng()), kPngNoError);
  // The previous file's bKGD is not carried over to this one.
  EXPECT_EQ(loader.Image().at(1, 0), 0xff000000u);  // no bKGD in this file: black
  loader.SetOwnBkgndColor(true, 0x030201);
  EXPECT_EQ(loader.OpenPNGData(rgba), kPngNoError);
  // Own colour 0x030201 shows as red 1, green 2, blue 3.
  EXPECT_EQ(loader.Image().at(0, 0), 0xff010203u);
  loader.SetOwnBkgndColor(true, static_cast<int32_t>(0x80000005u));  // a system colour: black
  EXPECT_EQ(loader.OpenPNGData(rgba), kPngNoError);
  EXPECT_EQ(loader.Image().at(0, 0), 0xff000000u);
  // An unreadable background picture leaves black under the image.
  PositionBackdrop backdrop;
  backdrop.readable = false;
  loader.BackgroundPicture(&backdrop);
  loader.SetOwnBkgndColor(false);
  EXPECT_EQ(loader.OpenPNGData(rgba), kPngNoError);
  EXPECT_EQ(loader.Image().at(0, 0), 0xff000000u);
}

// With alpha off, HaveAlpha still reports the file's alpha, but each pixel keeps its colour: (200,
// 100, 0) gives 0xffc86400, and (0, 0, 0, 1) gives black.
TEST(PngDecoder, AlphaAndTransparencyIgnoredWhenSwitchedOff) {
  PngDecoder loader;
  loader.SetAlpha(false);
  EXPECT_EQ(loader.OpenPNGData(TranslucentPng()), kPngNoError);
  EXPECT_TRUE(loader.HaveAlpha());
  EXPECT_EQ(loader.Image().at(0, 0), 0xffc86400u);
  EXPECT_EQ(loader.Image().at(1, 0), 0xff000000u);

  const Bytes palette = {10, 20, 30, 40, 50, 60};
  const Bytes file = SimplePng(2, 1, 8, 3, {0, 0, 1}, {Chunk("PLTE", palette), Chunk("tRNS", {0})});
  loader.SetTrans(false);
  loader.SetOwnBkgndColor(true, 0xffffff);
  EXPECT_EQ(loader.OpenPNGData(file), kPngNoError);
  EXPECT_TRUE(loader.HaveTransparency());
  // With transparency off, palette index 0 shows its own colour (10, 20, 30), even though
  // HaveTransparency reports the tRNS chunk.
  EXPECT_EQ(loader.Image().at(0, 0), 0xff0a141eu);
  loader.SetTrans(true);
  EXPECT_EQ(loader.OpenPNGData(file), kPngNoError);
  EXPECT_EQ(loader.Image().at(0, 0), 0xffffffffu);
  EXPECT_EQ(loader.Image().at(1, 0), 0xff28323cu);
}

TEST(PngDecoder, TransparentPixelsShowTheBackgroundAtTheirPlace) {
  // 3 x 2 palette image, index 0 transparent.
  const Bytes palette = {255, 0, 0, 0, 255, 0};
  // Rows hold indices 0 1 1 and 1 0 0, each after filter byte 0.
  const Bytes file = SimplePng(3, 2, 8, 3, {0, 0, 1, 1, 0, 1, 0, 0}, {Chunk("PLTE", palette), Chunk("tRNS", {0})});
  PositionBackdrop backdrop;
  PngDecoder loader;
  loader.BackgroundPicture(&backdrop);
  loader.SetTrans(true);
  // Unkept placement at (10, 20) makes pixel (x, y) show the backdrop at (10 + x, 20 + y).
  loader.SetPlacement(false, 10, 20);
  EXPECT_EQ(loader.OpenPNGData(file), kPngNoError);
  ASSERT_EQ(loader.ErrorNumber(), kPngNoError);
  const PngImage& image = loader.Image();
  EXPECT_EQ(image.at(0, 0), 0xff000000u | PositionBackdrop::Pixel(10, 20));
  EXPECT_EQ(image.at(1, 0), 0xff00ff00u);
  EXPECT_EQ(image.at(0, 1), 0xff00ff00u);
  EXPECT_EQ(image.at(1, 1), 0xff000000u | PositionBackdrop::Pixel(11, 21));
  EXPECT_EQ(image.at(2, 1), 0xff000000u | PositionBackdrop::Pixel(12, 21));
}

// The RGB tRNS key is (10, 20, 30): the first pixel matches it and shows the white own colour, and
// (30, 20, 10) stays as 0xff1e140a. The grey key 0 hides only sample 0, so 255 is plain white.
TEST(PngDecoder, KeyColourTransparency) {
  PngDecoder loader;
  loader.SetTrans(true);
  loader.SetOwnBkgndColor(true, 0xffffff);
  EXPECT_EQ(
      loader.OpenPNGData(SimplePng(2, 1, 8, 2, {0, 10, 20, 30, 30, 20, 10}, {Chunk("tRNS", {0, 10, 0, 20, 0, 30})})),
      kPngNoError);
  EXPECT_EQ(loader.Image().at(0, 0), 0xffffffffu);
  EXPECT_EQ(loader.Image().at(1, 0), 0xff1e140au);

  EXPECT_EQ(loader.OpenPNGData(SimplePng(3, 1, 8, 0, {0, 0, 1, 255}, {Chunk("tRNS", {0, 0})})), kPngNoError);
  EXPECT_EQ(loader.Image().at(0, 0), 0xffffffffu);
  EXPECT_EQ(loader.Image().at(1, 0), 0xff010101u);
  EXPECT_EQ(loader.Image().at(2, 0), 0xffffffffu);  // white, opaque

  // 16-bit grey: the key is the whole sample, not one of its bytes.
  EXPECT_EQ(loader.OpenPNGData(
                SimplePng(3, 1, 16, 0, {0, 0x12, 0x34, 0x12, 0x35, 0x34, 0x12}, {Chunk("tRNS", {0x12, 0x34})})),
            kPngNoError);
  // Sample 0x1234 matches the key. 0x1235 shares the high byte 0x12 and 0x3412 holds byte 0x12 in
  // its low half, yet both stay and show their high bytes 0x12 and 0x34.
  EXPECT_EQ(loader.Image().at(0, 0), 0xffffffffu);
  EXPECT_EQ(loader.Image().at(1, 0), 0xff121212u);
  EXPECT_EQ(loader.Image().at(2, 0), 0xff343434u);
}

}  // namespace
}  // namespace zentrova::png
