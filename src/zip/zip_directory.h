#pragma once
// The central directory of an archive: the end record (ZIP64 included) and one
// record per entry, read in pieces through an ArchiveFile. Sizes, CRC-32 and
// offsets come from here, never from the local headers, so entries written with a
// data descriptor read like any other.
//
// Malformed input is a result: a file without a consistent end record is NotZip;
// a directory that breaks off keeps the entries read before the break and says so.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zip/archive_file.h"

namespace zentrova::zip {

struct CentralEntry {
  std::string rawName;  // the stored bytes, separators as stored
  uint16_t versionMadeBy = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t dosTime = 0;
  uint16_t dosDate = 0;
  uint32_t crc = 0;
  uint64_t compressedSize = 0;
  uint64_t uncompressedSize = 0;
  uint64_t localHeaderOffset = 0;
  uint32_t externalAttributes = 0;
  // A ZIP64 field that the 32-bit fields announced is missing from the extra field.
  bool badExtra = false;

  // A folder entry: the name ends with a separator.
  bool IsFolder() const;
  // A symbolic link made on a Unix host.
  bool IsLink() const;
  bool IsEncrypted() const;
};

struct ZipDirectory {
  uint64_t endRecordOffset = 0;  // 0-based position of the end record
  uint64_t directoryOffset = 0;
  uint64_t directorySize = 0;
  uint64_t declaredEntries = 0;
  // Where entry data must end: the start of the central directory.
  uint64_t dataLimit = 0;
  std::string comment;
  std::vector<CentralEntry> entries;
  // The directory broke off before `declaredEntries` records were read.
  bool damaged = false;
};

enum class [[nodiscard]] DirectoryStatus { Ok, NotZip, MultiDisk };

// Finds the end record (only where its comment reaches the end of the file, and
// only one whose directory checks out) and reads every central record. `yield` is
// called after each record and may be empty.
DirectoryStatus ReadZipDirectory(const ArchiveFile& file, ZipDirectory& out, const std::function<void()>& yield = {});

}  // namespace zentrova::zip
