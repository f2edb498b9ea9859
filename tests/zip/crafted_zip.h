/*
 * Assembles zip bytes from a list of CraftedEntry values. Each entry becomes a local header, its
 * body and an optional data descriptor, while the matching central record builds up in a separate
 * buffer that is appended afterwards. An optional ZIP64 end record and locator come next, and the
 * classic end record closes the file. Build stores the offsets where records landed in mutable
 * members, so tests call it first and then damage exact fields, for instance with Poke32.
 */
#pragma once
// Builds zip archives byte by byte for tests, each field under the test's control,
// so a fixture shows exactly the fault it is about. Knows nothing of the reader.
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zip/zip_format.h"

namespace zentrova::testing {

// A negative window size makes zlib emit a raw deflate stream without its header or checksum, as
// zip entries store it. The buffer is deflateBound plus a margin so one Z_FINISH call can finish,
// and it is then cut to total_out.
inline std::string RawDeflate(const std::string& data, int level = 6) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()) + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Starting from 0 gives the standard CRC-32 of the whole string in one call.
inline uint32_t Crc32(const std::string& data) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

struct CraftedEntry {
  std::string name;
  std::string data;  // the uncompressed content
  uint16_t method = zip::kMethodDeflated;
  uint16_t flags = 0;
  // The high byte is 0 here, so external attributes are not read as a Unix mode unless a test sets
  // the host byte.
  uint16_t versionMadeBy = 20;
  uint32_t externalAttributes = 0;
  uint16_t dosDate = (45 << 9) | (6 << 5) | 15;         // 2025-06-15
  uint16_t dosTime = (10 << 11) | (30 << 5) | 4;        // 10:30:08
  bool dataDescriptor = false;                          // zeros in the local header, a descriptor after the data
  bool zip64 = false;                                   // sizes and offset only in ZIP64 extra fields
  std::optional<uint32_t> crc = std::nullopt;           // a CRC-32 other than the data's
  std::optional<uint64_t> declaredSize = std::nullopt;  // an uncompressed size other than the data's
  std::optional<std::string> stored = std::nullopt;     // bytes stored instead of the encoded data
};

// Fields above the offsets describe the archive to build. The offsets below hold valid values only
// after the most recent Build.
struct CraftedZip {
  std::vector<CraftedEntry> entries;
  std::string comment;
  bool zip64End = false;  // ZIP64 end record and locator, 16/32-bit fields full
  uint16_t thisDisk = 0;

  // Filled by Build: where things landed.
  mutable std::vector<uint64_t> localOffsets;
  // Absolute offset of each entry's central record, shifted by directoryOffset once the
  // directory's position is known.
  mutable std::vector<uint64_t> centralOffsets;
  mutable uint64_t directoryOffset = 0;
  // Start of the end record's signature; entry counts sit at +8 and +10, the directory size at +12
  // and its offset at +16.
  mutable uint64_t endOffset = 0;

  // Rebuilds everything on each call and clears the offset lists first, so calling it twice does
  // not double them.
  std::string Build() const {
    using namespace zip;
    std::string out, central;
    localOffsets.clear();
    centralOffsets.clear();
    for (const CraftedEntry& e : entries) {
      // A stored override wins. Otherwise only the deflated method is encoded, and any other
      // method, such as 99, stores the raw data under that method number.
      std::string body = e.stored ? *e.stored : (e.method == kMethodDeflated ? RawDeflate(e.data) : e.data);
      uint32_t crc = e.crc ? *e.crc : Crc32(e.data);
      // Overrides change only what the headers declare; the body is still built from e.data, so a
      // mismatch is what the reader must catch.
      uint64_t size = e.declaredSize ? *e.declaredSize : e.data.size();
      uint16_t flags = static_cast<uint16_t>(e.flags | (e.dataDescriptor ? kFlagDataDescriptor : 0));
      uint64_t offset = out.size();
      localOffsets.push_back(offset);
      std::string wide;
      // The local ZIP64 extra holds the uncompressed size, then the compressed size, 16 bytes
      // after its id and length.
      if (e.zip64) {
        Put16(wide, kZip64ExtraId);
        Put16(wide, 16);
        Put64(wide, size);
        Put64(wide, body.size());
      }
      Put32(out, kLocalHeaderSignature);
      Put16(out, e.zip64 ? 45 : 20);
      Put16(out, flags);
      Put16(out, e.method);
      Put16(out, e.dosTime);
      Put16(out, e.dosDate);
      // With a descriptor, the local header's CRC and sizes are zeros and the real values follow
      // the body.
      bool zeros = e.dataDescriptor;
      Put32(out, zeros ? 0 : crc);
      // ZIP64 entries put kMax32 in the 32-bit fields, which sends a reader to the extra field for
      // the real sizes.
      Put32(out, zeros ? 0 : (e.zip64 ? kMax32 : static_cast<uint32_t>(body.size())));
      Put32(out, zeros ? 0 : (e.zip64 ? kMax32 : static_cast<uint32_t>(size)));
      Put16(out, static_cast<uint16_t>(e.name.size()));
      Put16(out, static_cast<uint16_t>(wide.size()));
      out += e.name + wide + body;
      if (e.dataDescriptor) {
        // The descriptor keeps 32-bit sizes even for a ZIP64 entry.
        Put32(out, 0x08074B50);
        Put32(out, crc);
        Put32(out, static_cast<uint32_t>(body.size()));
        Put32(out, static_cast<uint32_t>(size));
      }
      std::string cwide;
      if (e.zip64) {
        Put16(cwide, kZip64ExtraId);
        // The central extra adds the local header offset, making 24 bytes after its id and length.
        Put16(cwide, 24);
        Put64(cwide, size);
        Put64(cwide, body.size());
        Put64(cwide, offset);
      }
      // Recorded relative to the central buffer because the directory's final position is known
      // only after all entry data.
      centralOffsets.push_back(central.size());
      Put32(central, kCentralHeaderSignature);
      Put16(central, e.versionMadeBy);
      Put16(central, e.zip64 ? 45 : 20);
      Put16(central, flags);
      Put16(central, e.method);
      Put16(central, e.dosTime);
      Put16(central, e.dosDate);
      Put32(central, crc);
      Put32(central, e.zip64 ? kMax32 : static_cast<uint32_t>(body.size()));
      Put32(central, e.zip64 ? kMax32 : static_cast<uint32_t>(size));
      Put16(central, static_cast<uint16_t>(e.name.size()));
      Put16(central, static_cast<uint16_t>(cwide.size()));
      // File comment length, starting disk and internal attributes, all zero.
      Put16(central, 0);
      Put16(central, 0);
      Put16(central, 0);
      Put32(central, e.externalAttributes);
      // Where this entry's local header begins; HostileArchiveTest rewrites this field at record
      // offset 42.
      Put32(central, e.zip64 ? kMax32 : static_cast<uint32_t>(offset));
      central += e.name + cwide;
    }
    directoryOffset = out.size();
    for (auto& c : centralOffsets) c += directoryOffset;
    out += central;
    if (zip64End) {
      uint64_t recordOffset = out.size();
      Put32(out, kZip64EndRecordSignature);
      // The record's size field excludes its own 12 bytes of signature and size.
      Put64(out, kZip64EndRecordSize - 12);
      Put16(out, 45);
      Put16(out, 45);
      Put32(out, thisDisk);
      Put32(out, thisDisk);
      Put64(out, entries.size());
      Put64(out, entries.size());
      Put64(out, central.size());
      Put64(out, directoryOffset);
      // The locator points back at the ZIP64 record and declares one disk in total.
      Put32(out, kZip64LocatorSignature);
      Put32(out, thisDisk);
      Put64(out, recordOffset);
      Put32(out, 1);
    }
    endOffset = out.size();
    Put32(out, kEndRecordSignature);
    Put16(out, thisDisk);
    Put16(out, thisDisk);
    // The 16-bit casts truncate past 65535 entries. With zip64End the fields are filled with their
    // maximum so readers must use the ZIP64 record.
    Put16(out, zip64End ? kMax16 : static_cast<uint16_t>(entries.size()));
    Put16(out, zip64End ? kMax16 : static_cast<uint16_t>(entries.size()));
    Put32(out, zip64End ? kMax32 : static_cast<uint32_t>(central.size()));
    Put32(out, zip64End ? kMax32 : static_cast<uint32_t>(directoryOffset));
    Put16(out, static_cast<uint16_t>(comment.size()));
    out += comment;
    return out;
  }
};

// Overwrites a little-endian 32-bit field of `bytes` at `offset`.
inline void Poke32(std::string& bytes, uint64_t offset, uint32_t value) {
  // Writes the value least significant byte first. The offset must leave four bytes inside the
  // string, because nothing here checks bounds.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace zentrova::testing
