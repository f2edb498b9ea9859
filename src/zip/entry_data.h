#pragma once
// Decodes one entry's data from the archive, in pieces: stored data is copied,
// deflated data goes through zlib's raw inflate. Either way the output must come
// to exactly the declared size and its CRC-32 must match the central directory's;
// nothing is trusted before the end. Output goes to `sink` piece by piece.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "zip/archive_file.h"
#include "zip/zip_directory.h"

namespace zentrova::zip {

enum class [[nodiscard]] DataResult{
    Ok,
    Truncated,     // the compressed data ends before the stream does
    BadData,       // not a valid deflate stream, or more output than declared
    SizeMismatch,  // the stream ended before the declared size
    CrcMismatch,
    WriteFailed,  // the sink refused
    Cancelled,    // `keepGoing` said stop
    UnknownMethod,
};

class EntryDecoder {
 public:
  EntryDecoder();
  ~EntryDecoder();
  EntryDecoder(const EntryDecoder&) = delete;
  EntryDecoder& operator=(const EntryDecoder&) = delete;

  using Sink = std::function<bool(const char* data, size_t size)>;
  // Reads `entry.compressedSize` bytes at `dataOffset`. `keepGoing` is asked
  // between pieces and may be empty.
  DataResult Decode(const ArchiveFile& file, uint64_t dataOffset, const CentralEntry& entry, const Sink& sink,
                    const std::function<bool()>& keepGoing = {});

 private:
  DataResult CopyStored(const ArchiveFile& file, uint64_t dataOffset, const CentralEntry& entry, const Sink& sink,
                        const std::function<bool()>& keepGoing, uint32_t& crc);
  DataResult Inflate(const ArchiveFile& file, uint64_t dataOffset, const CentralEntry& entry, const Sink& sink,
                     const std::function<bool()>& keepGoing, uint32_t& crc);

  // A buffer of at least `size` bytes (up to its piece size), kept for the next
  // entry and never cleared: every byte used is written before it is read.
  struct Buffer {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    char* Reserve(size_t wanted);
  };

  struct Stream;
  std::unique_ptr<Stream> stream_;
  Buffer in_;
  Buffer out_;
};

}  // namespace zentrova::zip
