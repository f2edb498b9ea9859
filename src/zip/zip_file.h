#pragma once
// One entry of a zip archive being written: the file it is read from, the name
// it is stored under, and what writing it found. Shared by the writer that
// collects the entries and the builder that writes their records.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace zentrova::zip {

// Sizes and CRC-32 are known once the archive was written.
struct ZipFile {
  std::filesystem::path source;
  std::string name;  // stored name, UTF-8, "/" separators
  std::time_t modified = 0;
  uint32_t unixMode = 0100644;  // type and permission bits of the source
  uint16_t method = 8;
  uint16_t flags = 0;
  uint32_t crc = 0;
  uint64_t compressedSize = 0;
  uint64_t uncompressedSize = 0;
  uint64_t localHeaderOffset = 0;
};

// What writing an archive says when it was asked to stop.
inline constexpr char kStoppedError[] = "stopped before the archive was whole; no archive written";

}  // namespace zentrova::zip
