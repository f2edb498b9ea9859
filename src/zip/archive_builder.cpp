/*
 * Writes a zip archive in two phases: WriteLocalEntry once per file, then WriteDirectory once over
 * the same entries. Each entry's local header goes out with zero CRC-32 and sizes. Its data is
 * then streamed through one reused raw-deflate stream in kReadPiece chunks, and the header is
 * patched in place afterwards through ArchiveOutput::Patch. WriteLocalEntry fills in the ZipFile
 * fields (method, flags, CRC-32, sizes, offset) that WriteDirectory reads later, so the entries
 * must come back to it as filled. Fail keeps only the first error message.
 */
#include "zip/archive_builder.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>
#include <cerrno>
#include <cstring>

#include "platform/platform_result.h"
#include "platform/regular_file.h"
#include "zip/zip_format.h"

namespace zentrova::zip {

namespace {

// Size of both in_ and compressed_: each read and each round of deflate output moves at most this
// many bytes.
constexpr size_t kReadPiece = 256 * 1024;
constexpr uint16_t kVersionDefault = 20;
constexpr uint16_t kVersionZip64 = 45;
constexpr uint16_t kInternalAttributes = 32;
// Made on Unix: readers then take the name's bytes as they are (UTF-8) rather than
// as an MS-DOS code page, and the permission bits travel in the external attributes.
constexpr uint16_t kHostUnix = 3 << 8;
// Goes in the low byte of the external attributes, beside the Unix mode in the high 16 bits.
constexpr uint32_t kDosArchiveBit = 0x20;
// A file this large might not fit 32-bit sizes once deflated (incompressible data
// grows a little), so its local header makes room for ZIP64 sizes up front.
constexpr uint64_t kZip64LocalThreshold = 0xF0000000ULL;

// Bits 1-2 of the flags tell the deflate level used, as readers show it.
uint16_t LevelFlags(int level) {
  // The values are already shifted into bits 1-2: 2 marks maximum, 4 fast, 6 super fast. Level 9
  // gives 2, while any level not listed (5, or -1) gives 0, which is normal.
  if (level >= 8) return 2;
  if (level == 2) return 4;
  if (level == 1) return 6;
  return 0;
}

}  // namespace

// Owns one source file's descriptor for a single WriteLocalEntry call and closes it on
// destruction. ok() is false when the open failed, and the caller reads errno right after it for
// the message.
class ArchiveBuilder::SourceFile {
 public:
  explicit SourceFile(const std::filesystem::path& path) : fd_(platform::OpenRegularFile(path)) {}
  ~SourceFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Bytes read into `buffer`, 0 at the end, -1 on an error.
  ssize_t Read(std::string& buffer) {
    for (;;) {
      // A short count is not the end of the file; only 0 is.
      ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      // A read interrupted by a signal is retried rather than reported as an error.
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }

 private:
  int fd_;
};

// The one zlib stream, reused across entries. `ready` means deflateInit2 succeeded, so deflateEnd
// only runs on a started stream.
struct ArchiveBuilder::Deflater {
  z_stream z{};
  bool ready = false;
  ~Deflater() {
    if (ready) deflateEnd(&z);
  }
};

// Both buffers get their full size up front, because Read and DeflateData use size() as the room
// available.
ArchiveBuilder::ArchiveBuilder(ArchiveOutput& out, int level, const std::atomic<bool>* stop)
    : out_(out),
      level_(level),
      stop_(stop),
      deflater_(new Deflater),
      in_(kReadPiece, '\0'),
      compressed_(kReadPiece, '\0') {}

ArchiveBuilder::~ArchiveBuilder() { delete deflater_; }

bool ArchiveBuilder::Fail(const std::string& what) {
  // A failure can trigger later failures; only the first message is kept, so its cause isn't
  // hidden. It always returns false, so callers can write `return Fail(...)`.
  if (error_.empty()) error_ = what;
  return false;
}

bool ArchiveBuilder::WriteLocalEntry(ZipFile& entry) {
  // The stop is checked before opening, so a stop set between entries writes nothing of the next
  // one.
  if (StopAsked()) return Fail(kStoppedError);
  SourceFile source(entry.source);
  if (!source.ok()) return Fail("cannot open " + entry.source.string() + ": " + platform::EnglishErrorWords(errno));
  // The name length field of both headers is 16 bits wide.
  if (entry.name.size() > kMax16) return Fail("name too long: " + entry.name);

  // The first piece tells an empty file (stored, size 0) from one to deflate.
  ssize_t n = source.Read(in_);
  if (n < 0) return Fail("cannot read " + entry.source.string() + ": " + platform::EnglishErrorWords(errno));
  std::error_code ec;
  // The size on disk picks the header layout before the data is read. If stat fails, the narrow
  // header is used, and a file that then reaches 4 GiB fails below.
  uint64_t expected = std::filesystem::file_size(entry.source, ec);
  // For example, a file of exactly 0xF0000000 bytes gets ZIP64 local fields, and one byte less
  // does not.
  bool wideLocal = !ec && expected >= kZip64LocalThreshold;

  // Only a file whose first read is empty is stored. Every other file is deflated, even when
  // deflating makes it larger.
  entry.method = n == 0 ? kMethodStored : kMethodDeflated;
  // The UTF-8 flag is set only when the name has a non-ASCII byte; stored entries carry no level
  // bits.
  entry.flags = static_cast<uint16_t>((IsAscii(entry.name) ? 0 : kFlagUtf8) |
                                      (entry.method == kMethodDeflated ? LevelFlags(level_) : 0));
  // The position is taken before the header is appended, so it is the header's own offset. It is
  // used for the patch and by the central directory.
  entry.localHeaderOffset = out_.Position();
  if (!WriteLocalHeader(entry, wideLocal)) return false;

  DataSums sums{static_cast<uint32_t>(crc32(0, Z_NULL, 0))};  // what an empty entry keeps
  if (entry.method == kMethodDeflated && !DeflateData(entry.source, source, n, sums)) return false;
  entry.crc = sums.crc;
  entry.uncompressedSize = sums.read;
  entry.compressedSize = sums.written;
  // A value of exactly kMax32 already counts as wide, because 0xFFFFFFFF in a 32-bit field means
  // "look in the ZIP64 extra".
  bool needsWide = sums.read >= kMax32 || sums.written >= kMax32;
  // The header already written has no room for ZIP64 sizes, so a file that crossed the limit
  // during the read cannot be described.
  if (needsWide && !wideLocal) return Fail(entry.source.string() + " grew past 4 GiB while it was read");
  return PatchLocalHeader(entry, wideLocal);
}

// Writes the fixed fields, then the name, and in the wide case a ZIP64 extra field. Its length is
// 2 bytes of id, 2 of length and two 8-byte sizes, which makes the 20 reserved and declared here.
bool ArchiveBuilder::WriteLocalHeader(const ZipFile& entry, bool wideLocal) {
  DosDateTime when = DosDateTimeOf(entry.modified);
  std::string header;
  header.reserve(kLocalHeaderSize + entry.name.size() + 20);
  Put32(header, kLocalHeaderSignature);
  Put16(header, wideLocal ? kVersionZip64 : kVersionDefault);
  Put16(header, entry.flags);
  Put16(header, entry.method);
  Put16(header, DosTimeOf(when));
  Put16(header, DosDateOf(when));
  Put32(header, 0);  // CRC-32 and sizes are filled in after the data
  Put32(header, 0);
  Put32(header, 0);
  Put16(header, static_cast<uint16_t>(entry.name.size()));
  Put16(header, wideLocal ? 20 : 0);
  header += entry.name;
  if (wideLocal) {
    Put16(header, kZip64ExtraId);
    // Holds the uncompressed size and then the compressed size, both zero until PatchLocalHeader.
    Put16(header, 16);
    Put64(header, 0);
    Put64(header, 0);
  }
  if (!out_.Append(header)) return Fail(out_.error());
  return true;
}

// Starts from the piece the caller already read. Each pass adds the piece to the CRC and count,
// feeds it to deflate, and drains all output to the archive before the next read. The read that
// returns 0 goes in with Z_FINISH to end the stream.
bool ArchiveBuilder::DeflateData(const std::filesystem::path& path, SourceFile& source, ssize_t n, DataSums& sums) {
  z_stream& z = deflater_->z;
  // The stream is initialised on the first deflated entry and only reset for later ones, so zlib's
  // allocations are kept.
  if (!deflater_->ready) {
    // Negative window bits: raw deflate, with no zlib header or trailer to cut off.
    if (deflateInit2(&z, level_, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      return Fail("deflate cannot start");
    }
    deflater_->ready = true;
  } else if (deflateReset(&z) != Z_OK) {
    return Fail("deflate cannot start");
  }
  for (;;) {
    // This catches failures of the reads made at the bottom of the loop; the caller already
    // checked the first piece.
    if (n < 0) return Fail("cannot read " + path.string() + ": " + platform::EnglishErrorWords(errno));
    sums.crc =
        static_cast<uint32_t>(crc32_z(sums.crc, reinterpret_cast<const Bytef*>(in_.data()), static_cast<size_t>(n)));
    sums.read += static_cast<uint64_t>(n);
    z.next_in = reinterpret_cast<Bytef*>(in_.data());
    z.avail_in = static_cast<uInt>(n);
    const bool atEnd = n == 0;
    int flush = atEnd ? Z_FINISH : Z_NO_FLUSH;
    int rc;
    do {
      z.next_out = reinterpret_cast<Bytef*>(compressed_.data());
      z.avail_out = static_cast<uInt>(compressed_.size());
      rc = deflate(&z, flush);
      if (rc == Z_STREAM_ERROR) return Fail("deflate failed on " + path.string());
      size_t produced = compressed_.size() - z.avail_out;
      if (produced > 0 && !out_.Append(std::string_view(compressed_.data(), produced))) return Fail(out_.error());
      sums.written += produced;
    } while (z.avail_out == 0 || (atEnd && rc != Z_STREAM_END));
    if (atEnd) return true;
    // Checked only between pieces, so a stop takes effect after at most one more piece.
    if (StopAsked()) return Fail(kStoppedError);
    n = source.Read(in_);
  }
}

bool ArchiveBuilder::PatchLocalHeader(const ZipFile& entry, bool wideLocal) {
  std::string sizes;
  Put32(sizes, entry.crc);
  Put32(sizes, wideLocal ? kMax32 : static_cast<uint32_t>(entry.compressedSize));
  Put32(sizes, wideLocal ? kMax32 : static_cast<uint32_t>(entry.uncompressedSize));
  // Offset 14 skips the 4-byte signature and five 2-byte fields (version, flags, method, time,
  // date), landing on the CRC-32.
  if (!out_.Patch(entry.localHeaderOffset + 14, sizes)) return Fail(out_.error());
  if (wideLocal) {
    std::string wide;
    Put64(wide, entry.uncompressedSize);
    Put64(wide, entry.compressedSize);
    // The ZIP64 sizes start after the fixed header, the name and the extra field's 4-byte id and
    // length.
    if (!out_.Patch(entry.localHeaderOffset + kLocalHeaderSize + entry.name.size() + 4, wide)) {
      return Fail(out_.error());
    }
  }
  return true;
}

// Writes one central record per entry in the given order, then the end records. Each record's
// ZIP64 extra holds only the fields that overflow, in the order uncompressed, compressed, offset.
bool ArchiveBuilder::WriteDirectory(const std::vector<ZipFile>& entries, std::string_view comment) {
  uint64_t start = out_.Position();
  std::string record;
  for (const ZipFile& e : entries) {
    // For example, 5 GiB uncompressed and 3 GiB compressed at offset 100 gives an 8-byte extra
    // holding only the uncompressed size.
    bool wideU = e.uncompressedSize >= kMax32, wideC = e.compressedSize >= kMax32;
    bool wideO = e.localHeaderOffset >= kMax32;
    std::string extra;
    if (wideU || wideC || wideO) {
      std::string fields;
      if (wideU) Put64(fields, e.uncompressedSize);
      if (wideC) Put64(fields, e.compressedSize);
      if (wideO) Put64(fields, e.localHeaderOffset);
      Put16(extra, kZip64ExtraId);
      Put16(extra, static_cast<uint16_t>(fields.size()));
      extra += fields;
    }
    uint16_t version = extra.empty() ? kVersionDefault : kVersionZip64;
    DosDateTime when = DosDateTimeOf(e.modified);
    record.clear();
    Put32(record, kCentralHeaderSignature);
    // The version made by carries the Unix host in its high byte and the version in its low byte.
    // The version needed follows.
    Put16(record, static_cast<uint16_t>(kHostUnix | version));
    Put16(record, version);
    Put16(record, e.flags);
    Put16(record, e.method);
    Put16(record, DosTimeOf(when));
    Put16(record, DosDateOf(when));
    Put32(record, e.crc);
    Put32(record, wideC ? kMax32 : static_cast<uint32_t>(e.compressedSize));
    Put32(record, wideU ? kMax32 : static_cast<uint32_t>(e.uncompressedSize));
    Put16(record, static_cast<uint16_t>(e.name.size()));
    Put16(record, static_cast<uint16_t>(extra.size()));
    Put16(record, 0);  // comment length
    Put16(record, 0);  // disk number start
    Put16(record, kInternalAttributes);
    // For example, mode 0100644 is written as 0x81A40020.
    Put32(record, (e.unixMode << 16) | kDosArchiveBit);
    Put32(record, wideO ? kMax32 : static_cast<uint32_t>(e.localHeaderOffset));
    record += e.name;
    record += extra;
    if (!out_.Append(record)) return Fail(out_.error());
  }
  uint64_t size = out_.Position() - start;
  uint64_t count = entries.size();
  // ZIP64 end records are added when the count reaches 0xFFFF or the size or start reaches
  // 0xFFFFFFFF. The plain end record then holds those maximums.
  bool wide = count >= kMax16 || size >= kMax32 || start >= kMax32;
  record.clear();
  if (wide) {
    // The offset of the ZIP64 end record, which the locator written after it points to.
    uint64_t wideStart = out_.Position();
    Put32(record, kZip64EndRecordSignature);
    // The size counts what follows this field: the record less its 4-byte signature and this
    // 8-byte field.
    Put64(record, kZip64EndRecordSize - 12);
    Put16(record, kVersionZip64);
    Put16(record, kVersionZip64);
    Put32(record, 0);
    Put32(record, 0);
    Put64(record, count);
    Put64(record, count);
    Put64(record, size);
    Put64(record, start);
    Put32(record, kZip64LocatorSignature);
    Put32(record, 0);
    Put64(record, wideStart);
    // The total number of disks, which is one.
    Put32(record, 1);
  }
  Put32(record, kEndRecordSignature);
  Put16(record, 0);
  Put16(record, 0);
  Put16(record, count >= kMax16 ? kMax16 : static_cast<uint16_t>(count));
  Put16(record, count >= kMax16 ? kMax16 : static_cast<uint16_t>(count));
  Put32(record, size >= kMax32 ? kMax32 : static_cast<uint32_t>(size));
  Put32(record, start >= kMax32 ? kMax32 : static_cast<uint32_t>(start));
  // The comment length is a 16-bit field.
  Put16(record, static_cast<uint16_t>(comment.size()));
  record += comment;
  if (!out_.Append(record)) return Fail(out_.error());
  return true;
}

}  // namespace zentrova::zip
