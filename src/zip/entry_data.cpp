/*
 * Decodes one zip entry by reading its compressed bytes at the data offset in pieces, passing each
 * piece of output to the sink while folding it into a running CRC-32. Decode picks CopyStored or
 * Inflate by method, then compares the CRC with the directory's. The input and output buffers and
 * the zlib stream are kept between entries: buffers only grow and the stream is reset, not
 * re-created. Since all calls share that state, two Decode calls on one decoder must not overlap.
 */
#include "zip/entry_data.h"

#include <zlib.h>
#include <algorithm>
#include <memory>

#include "zip/zip_format.h"

namespace zentrova::zip {

namespace {
constexpr size_t kInputPiece = 256 * 1024;
constexpr size_t kOutputPiece = 256 * 1024;
// Small entries get small buffers; the pieces of a large one are read at full size.
constexpr size_t kLeastPiece = 4 * 1024;

// Example: a 1000-byte or empty entry gets a 4 KiB piece, a 100 KiB entry 100 KiB, a 10 MiB entry
// 256 KiB.
size_t PieceFor(uint64_t bytes, size_t most) {
  return static_cast<size_t>(std::clamp<uint64_t>(bytes, kLeastPiece, most));
}
}  // namespace

char* EntryDecoder::Buffer::Reserve(size_t wanted) {
  if (size < wanted) {
    // Growth discards the old contents and leaves the new bytes uninitialized; a buffer never
    // shrinks.
    bytes = std::make_unique_for_overwrite<char[]>(wanted);
    size = wanted;
  }
  return bytes.get();
}

struct EntryDecoder::Stream {
  z_stream z{};
  bool ready = false;
  // inflateEnd only for a stream that inflateInit2 accepted.
  ~Stream() {
    if (ready) inflateEnd(&z);
  }
};

EntryDecoder::EntryDecoder() : stream_(std::make_unique<Stream>()) {}
EntryDecoder::~EntryDecoder() = default;

DataResult EntryDecoder::Decode(const ArchiveFile& file, uint64_t dataOffset, const CentralEntry& entry,
                                const Sink& sink, const std::function<bool()>& keepGoing) {
  // crc32 with a null buffer gives the starting value.
  uint32_t crc = static_cast<uint32_t>(crc32(0, Z_NULL, 0));
  DataResult result;
  if (entry.method == kMethodStored) {
    result = CopyStored(file, dataOffset, entry, sink, keepGoing, crc);
  } else if (entry.method == kMethodDeflated) {
    result = Inflate(file, dataOffset, entry, sink, keepGoing, crc);
  } else {
    // Returned before any byte is read or written.
    return DataResult::UnknownMethod;
  }
  if (result != DataResult::Ok) return result;
  return crc == entry.crc ? DataResult::Ok : DataResult::CrcMismatch;
}

DataResult EntryDecoder::CopyStored(const ArchiveFile& file, uint64_t dataOffset, const CentralEntry& entry,
                                    const Sink& sink, const std::function<bool()>& keepGoing, uint32_t& crc) {
  // Stored data is its own output, so both sizes must agree before any byte reaches the sink.
  if (entry.compressedSize != entry.uncompressedSize) return DataResult::SizeMismatch;
  uint64_t left = entry.compressedSize;
  uint64_t at = dataOffset;
  const size_t piece = PieceFor(left, kInputPiece);
  char* in = in_.Reserve(piece);
  while (left > 0) {
    // Asked before each piece, so a cancel takes effect between reads.
    if (keepGoing && !keepGoing()) return DataResult::Cancelled;
    size_t n = static_cast<size_t>(std::min<uint64_t>(left, piece));
    if (!file.ReadAt(at, in, n)) return DataResult::Truncated;
    crc = static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(in), n));
    if (!sink(in, n)) return DataResult::WriteFailed;
    at += n;
    left -= n;
  }
  return DataResult::Ok;
}

DataResult EntryDecoder::Inflate(const ArchiveFile& file, uint64_t dataOffset, const CentralEntry& entry,
                                 const Sink& sink, const std::function<bool()>& keepGoing, uint32_t& crc) {
  z_stream& z = stream_->z;
  // Initialized on the first deflated entry and only reset for later ones.
  if (!stream_->ready) {
    // Negative window bits: raw deflate, as zip entries hold it (no zlib header or trailer).
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return DataResult::BadData;
    stream_->ready = true;
  } else if (inflateReset(&z) != Z_OK) {
    return DataResult::BadData;
  }
  uint64_t inputLeft = entry.compressedSize;
  uint64_t at = dataOffset;
  uint64_t produced = 0;
  const size_t inPiece = PieceFor(inputLeft, kInputPiece);
  const size_t outPiece = PieceFor(entry.uncompressedSize, kOutputPiece);
  char* in = in_.Reserve(inPiece);
  char* out = out_.Reserve(outPiece);
  // Clears input left over from the previous entry, so the first pass reads a fresh piece.
  z.avail_in = 0;
  for (;;) {
    if (keepGoing && !keepGoing()) return DataResult::Cancelled;
    if (z.avail_in == 0 && inputLeft > 0) {
      size_t n = static_cast<size_t>(std::min<uint64_t>(inputLeft, inPiece));
      if (!file.ReadAt(at, in, n)) return DataResult::Truncated;
      at += n;
      inputLeft -= n;
      z.next_in = reinterpret_cast<Bytef*>(in);
      z.avail_in = static_cast<uInt>(n);
    }
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = static_cast<uInt>(outPiece);
    int rc = inflate(&z, Z_NO_FLUSH);
    size_t got = outPiece - z.avail_out;
    if (got > 0) {
      // Output past the declared size is refused as it appears, so no more than declared reaches
      // the sink; the subtraction cannot wrap because produced never exceeds the size.
      if (got > entry.uncompressedSize - produced) return DataResult::BadData;
      produced += got;
      crc = static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(out), got));
      if (!sink(out, got)) return DataResult::WriteFailed;
    }
    if (rc == Z_STREAM_END) break;
    // With input still left in the file, Z_BUF_ERROR only means this round needed more, and the
    // next pass reads it.
    if (rc == Z_BUF_ERROR) {
      // No progress possible: the input is used up before the stream ended.
      if (z.avail_in == 0 && inputLeft == 0) return DataResult::Truncated;
      continue;
    }
    if (rc != Z_OK) return DataResult::BadData;
    // Z_OK with no output and nothing left to read could loop forever; it is reported as
    // truncated.
    if (z.avail_in == 0 && inputLeft == 0 && got == 0) return DataResult::Truncated;
  }
  // A stream that ended early leaves produced short of the declared size.
  return produced == entry.uncompressedSize ? DataResult::Ok : DataResult::SizeMismatch;
}

}  // namespace zentrova::zip
