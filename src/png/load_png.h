#pragma once
// PngDecoder: the PNG decoder object that shows artwork. The owner tells it where to
// draw (SetCanvas), what lies under translucent pixels (BackgroundPicture or a fill
// colour) and whether to honour alpha and tRNS, then calls OpenPNG per file; one
// object serves any number of files. The canvas and backdrop are not owned: the
// caller keeps them alive while the object may draw, or sets them back to nullptr.
//
// A malformed file is a result: OpenPNG returns its error (png_format.h), keeps
// it in ErrorNumber and draws nothing; it never throws for bad input and never reports it as a run-time error.
// ErrorNumber is 0 after a file that decoded.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "png/png_canvas.h"
#include "png/png_chunks.h"
#include "png/png_format.h"
#include "png/png_image.h"

namespace zentrova::png {

class PngDecoder {
 public:
  // Reads, decodes and draws the file; returns what ErrorNumber then holds.
  PngError OpenPNG(const std::filesystem::path& filename);
  // The same for a file already in memory.
  PngError OpenPNGData(std::span<const uint8_t> file);

  // The IHDR values of the last file that had one.
  int64_t Width() const { return header_.width; }
  int64_t Height() const { return header_.height; }
  int32_t BitDepth() const { return header_.bit_depth; }
  int32_t ColorType() const { return header_.color_type; }
  int32_t Compression() const { return header_.compression; }
  int32_t Filter() const { return header_.filter; }
  int32_t Interlacing() const { return header_.interlace; }

  int32_t ErrorNumber() const { return error_number_; }
  bool HaveAlpha() const { return have_alpha_; }
  bool HaveTransparency() const { return have_transparency_; }
  // True: tRNS transparency is applied (blended) when drawing.
  void SetTrans(bool value) { trans_on_ = value; }
  // True: images with an alpha channel are blended; else their alpha is ignored.
  void SetAlpha(bool value) { alpha_on_ = value; }

  bool HasBKGDChunk() const { return has_bkgd_chunk_; }
  // The last bKGD colour read, as a Windows colour value; 0 when not derivable.
  int32_t BkgdColor() const { return bkgd_color_; }
  // Every tEXt / zTXt of every file read so far: keyword, NUL, text, NUL.
  const std::string& Text() const { return text_; }
  const std::string& CompressedText() const { return compressed_text_; }
  const std::string& ModificationTime() const { return modification_time_; }
  double Gamma() const { return gamma_ / 100000.0; }
  // Ancillary chunks the last file had that were skipped as malformed, with the reason.
  const std::vector<std::string>& DroppedChunks() const { return dropped_; }

  void BackgroundPicture(PngBackdrop* backdrop) { background_picture_ = backdrop; }
  // True: with no BackgroundPicture translucent pixels go over `back_color`
  // (a Windows colour value); False: over the file's bKGD colour, else black.
  void SetOwnBkgndColor(bool own_bkgnd_on, int32_t back_color = 0) {
    own_bkgnd_on_ = own_bkgnd_on;
    own_back_color_ = back_color;
  }
  void SetCanvas(PngCanvas* canvas) { canvas_ = canvas; }
  // False: the canvas fits itself to the image, drawn at (x, y); True: it keeps its size.
  void SetPlacement(bool keep_canvas_size, int64_t x = 0, int64_t y = 0) {
    keep_canvas_size_ = keep_canvas_size;
    x_ = x;
    y_ = y;
  }

  // The image last drawn (opaque pixels); empty after a file that failed.
  const PngImage& Image() const { return image_; }

 private:
  void TakeChunks(PngChunks& chunks);
  PngError DecodeImage(const PngChunks& chunks);

  PngHeader header_;
  int32_t error_number_ = kPngNoError;
  bool have_alpha_ = false;
  bool have_transparency_ = false;
  bool trans_on_ = false;
  bool alpha_on_ = false;
  bool has_bkgd_chunk_ = false;
  int32_t bkgd_color_ = 0;
  std::string text_;
  std::string compressed_text_;
  std::string modification_time_;
  uint32_t gamma_ = 0;
  std::vector<std::string> dropped_;
  PngBackdrop* background_picture_ = nullptr;
  bool own_bkgnd_on_ = false;
  int32_t own_back_color_ = 0;
  PngCanvas* canvas_ = nullptr;
  bool keep_canvas_size_ = false;
  int64_t x_ = 0;
  int64_t y_ = 0;
  PngImage image_;
};

}  // namespace zentrova::png
