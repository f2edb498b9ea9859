#pragma once
// Writes the records of one archive into an ArchiveOutput: each entry's local
// header and data (streamed from its source file through raw deflate, header
// filled in afterwards), then the central directory and the end records, with
// ZIP64 records where sizes, offsets or the count need them.
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "zip/archive_output.h"
#include "zip/zip_file.h"

namespace zentrova::zip {

class ArchiveBuilder {
 public:
  // Once `stop` (when given) is set, the entry under way fails between two
  // pieces of its file.
  ArchiveBuilder(ArchiveOutput& out, int level, const std::atomic<bool>* stop = nullptr);
  ~ArchiveBuilder();
  ArchiveBuilder(const ArchiveBuilder&) = delete;
  ArchiveBuilder& operator=(const ArchiveBuilder&) = delete;

  // Reads entry.source and writes the entry; fills in method, flags, CRC-32,
  // sizes and offset. False with `error` set on failure.
  [[nodiscard]] bool WriteLocalEntry(ZipFile& entry);
  // The central directory of `entries`, the end records and the comment.
  [[nodiscard]] bool WriteDirectory(const std::vector<ZipFile>& entries, std::string_view comment);

  const std::string& error() const { return error_; }

 private:
  class SourceFile;
  struct DataSums {
    uint32_t crc = 0;
    uint64_t read = 0;     // bytes of the source
    uint64_t written = 0;  // bytes of deflated data
  };

  // The local header with zero CRC-32 and sizes (ZIP64 fields when `wideLocal`).
  bool WriteLocalHeader(const ZipFile& entry, bool wideLocal);
  // Deflates the source into the archive; `n` bytes of it are already in in_.
  bool DeflateData(const std::filesystem::path& path, SourceFile& source, ssize_t n, DataSums& sums);
  // Fills in the CRC-32 and sizes of the header written before the data.
  bool PatchLocalHeader(const ZipFile& entry, bool wideLocal);
  bool Fail(const std::string& what);
  bool StopAsked() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }

  ArchiveOutput& out_;
  int level_;
  const std::atomic<bool>* stop_;
  struct Deflater;
  Deflater* deflater_;
  std::string in_;
  std::string compressed_;
  std::string error_;
};

}  // namespace zentrova::zip
