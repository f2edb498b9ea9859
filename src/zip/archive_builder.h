#pragma once
// Writes the records of one archive into an ArchiveOutput: each entry's local
// header and data (streamed from its source file through raw deflate, header
// filled in afterwards), then the central directory and the end records, with
// ZIP64 records where sizes, offsets or the count need them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zip/archive_output.h"
#include "zip/zip_writer.h"

namespace zentrova::ziptool {

class ArchiveBuilder {
 public:
  ArchiveBuilder(ArchiveOutput& out, int level);
  ~ArchiveBuilder();
  ArchiveBuilder(const ArchiveBuilder&) = delete;
  ArchiveBuilder& operator=(const ArchiveBuilder&) = delete;

  // Reads entry.source and writes the entry; fills in method, flags, CRC-32,
  // sizes and offset. False with `error` set on failure.
  bool WriteLocalEntry(ZipFile& entry);
  // The central directory of `entries`, the end records and the comment.
  bool WriteDirectory(const std::vector<ZipFile>& entries, std::string_view comment);

  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& what);

  ArchiveOutput& out_;
  int level_;
  struct Deflater;
  Deflater* deflater_;
  std::string in_;
  std::string compressed_;
  std::string error_;
};

}  // namespace zentrova::ziptool
