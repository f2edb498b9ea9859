/*
 * Takes one file from bytes to a drawn image. OpenPNG reads the file under kMaxFileBytes and
 * passes the bytes to OpenPNGData. OpenPNGData clears the per-file state, walks the chunks and
 * copies what they report into the object; only when the walk succeeded does DecodeImage decode,
 * blend and draw. TakeChunks runs even after a failed walk, so header values and texts read before
 * the fault stay visible.
 */
#include "png/load_png.h"

#include <cerrno>
#include <optional>

#include "platform/atomic_file.h"
#include "png/png_blend.h"
#include "png/png_decode.h"

namespace zentrova::png {

PngError PngDecoder::OpenPNG(const std::filesystem::path& filename) {
  // Only a regular file is opened (a FIFO would wait forever), and its size is
  // held against the limit before a byte is read.
  errno = 0;
  std::optional<std::string> bytes = platform::ReadFileBytes(filename, kMaxFileBytes);
  if (!bytes) {
    // errno was cleared above, so EFBIG can only come from this read, and it marks a file over the
    // size limit.
    const bool tooLarge = errno == EFBIG;
    // A missing or unreadable file fails like one that is not a PNG file.
    PngError error = OpenPNGData({});
    if (tooLarge) {
      error = kPngTooLarge;
      error_number_ = error;
    }
    return error;
  }
  return OpenPNGData({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
}

PngError PngDecoder::OpenPNGData(std::span<const uint8_t> file) {
  has_bkgd_chunk_ = false;
  have_transparency_ = false;
  have_alpha_ = false;
  // Cleared before the walk, so a file that fails leaves Image() empty.
  image_ = PngImage();
  PngChunks chunks;
  PngError error = ReadChunks(file, chunks);
  TakeChunks(chunks);
  if (error == kPngNoError) error = DecodeImage(chunks);
  error_number_ = error;
  return error;
}

void PngDecoder::TakeChunks(PngChunks& chunks) {
  if (chunks.have_header) header_ = chunks.header;
  have_transparency_ = chunks.have_transparency;
  if (chunks.have_background) {
    has_bkgd_chunk_ = true;
    bkgd_color_ = chunks.background_color;
  }
  if (chunks.have_gamma) gamma_ = chunks.gamma;
  if (chunks.have_time) modification_time_ = chunks.time;
  // Texts accumulate over every file read, while dropped_ is replaced by the last file's list.
  text_ += chunks.text;
  compressed_text_ += chunks.ztext;
  dropped_ = std::move(chunks.dropped);
}

PngError PngDecoder::DecodeImage(const PngChunks& chunks) {
  if (!chunks.have_header) return kPngBadHeader;
  const PngHeader& header = chunks.header;
  if (PngError error = CheckHeader(header); error != kPngNoError) return error;
  const uint8_t type = header.color_type;
  have_alpha_ = type == 4 || type == 6;
  PixelOptions options;
  // tRNS is applied only to grey, RGB and palette images; types 4 and 6 carry their own alpha.
  options.apply_transparency = have_transparency_ && trans_on_ && (type == 0 || type == 2 || type == 3);
  options.keep_alpha = have_alpha_ && alpha_on_;

  PngImage image;
  if (PngError error = DecodeImageData(header, chunks.image_data, chunks.palette, chunks.transparency, options, image);
      error != kPngNoError)
    return error;

  if (options.apply_transparency || options.keep_alpha) {
    std::vector<uint32_t> backdrop;
    uint32_t fill = 0;
    if (background_picture_ != nullptr) {
      const bool read = background_picture_->ReadArea(x_, y_, image.width, image.height, backdrop);
      // A failed read, or one of the wrong size, becomes an all-zero backdrop of the right size.
      // Blending then goes over black rather than over a fill.
      if (!read || backdrop.size() != image.pixels.size()) backdrop.assign(image.pixels.size(), 0);
    } else {
      // The own colour comes first, then the file's bKGD colour, then black.
      fill = BgrColorToRgb(own_bkgnd_on_ ? own_back_color_ : (has_bkgd_chunk_ ? bkgd_color_ : 0));
    }
    BlendOntoBackground(image, backdrop, fill);
  }
  image_ = std::move(image);
  if (canvas_ != nullptr) canvas_->DrawImage(image_, x_, y_, keep_canvas_size_);
  return kPngNoError;
}

}  // namespace zentrova::png
