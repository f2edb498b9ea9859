/*
 * Locates the end-of-central-directory record by scanning back from the file's end, takes the
 * ZIP64 end record instead when a locator sits just before it, checks that the directory it names
 * lies inside the file and starts with a central header, then reads the central headers in order.
 * ZIP64 extra fields fill in the 32-bit sizes and offset that are marked full. A multi-disk
 * archive is told apart from a non-zip. A directory that breaks off partway still returns Ok, with
 * damaged set and the headers read so far.
 */
#include "zip/zip_directory.h"

#include <algorithm>
#include <optional>

#include "zip/zip_format.h"

namespace zentrova::zip {

namespace {

constexpr uint16_t kHostUnix = 3;
constexpr uint32_t kUnixTypeMask = 0170000;
// For Unix hosts the file type sits in the upper 16 bits of the external attributes.
constexpr uint32_t kUnixLink = 0120000;

struct EndRecord {
  uint64_t offset = 0;
  uint32_t thisDisk = 0;
  uint32_t directoryDisk = 0;
  uint64_t entries = 0;
  uint64_t directorySize = 0;
  uint64_t directoryOffset = 0;
  uint64_t dataLimit = 0;  // where the directory must end
  uint16_t commentLength = 0;
};

// The ZIP64 end record that the locator just before `eocd` points to, when there is one.
std::optional<EndRecord> ReadZip64End(const ArchiveFile& file, uint64_t eocd) {
  if (eocd < kZip64LocatorSize) return std::nullopt;
  unsigned char loc[kZip64LocatorSize];
  uint64_t locOffset = eocd - kZip64LocatorSize;
  if (!file.ReadAt(locOffset, loc, sizeof loc) || Get32(loc) != kZip64LocatorSignature) return std::nullopt;
  uint64_t recordOffset = Get64(loc + 8);
  // The record must lie wholly before the locator; an offset past it or too close to it is
  // refused.
  if (recordOffset > locOffset || locOffset - recordOffset < kZip64EndRecordSize) return std::nullopt;
  unsigned char rec[kZip64EndRecordSize];
  if (!file.ReadAt(recordOffset, rec, sizeof rec) || Get32(rec) != kZip64EndRecordSignature) return std::nullopt;
  EndRecord end;
  end.thisDisk = Get32(rec + 16);
  end.directoryDisk = Get32(rec + 20);
  end.entries = Get64(rec + 32);
  end.directorySize = Get64(rec + 40);
  end.directoryOffset = Get64(rec + 48);
  // The directory must end before the ZIP64 record, not before the classic one.
  end.dataLimit = recordOffset;
  return end;
}

// The end record at `offset` when its fields describe a directory that is there.
std::optional<EndRecord> CheckEndRecord(const ArchiveFile& file, uint64_t offset, const unsigned char* rec,
                                        bool& multiDisk) {
  EndRecord end;
  end.offset = offset;
  end.commentLength = Get16(rec + 20);
  // A ZIP64 record replaces every field except the offset and comment length, which still come
  // from the classic record.
  if (auto wide = ReadZip64End(file, offset)) {
    wide->offset = offset;
    wide->commentLength = end.commentLength;
    end = *wide;
  } else {
    end.thisDisk = Get16(rec + 4);
    end.directoryDisk = Get16(rec + 6);
    end.entries = Get16(rec + 10);
    end.directorySize = Get32(rec + 12);
    end.directoryOffset = Get32(rec + 16);
    end.dataLimit = offset;
  }
  // Reported so the scan stops instead of trying an earlier signature.
  if (end.thisDisk != 0 || end.directoryDisk != 0) {
    multiDisk = true;
    return std::nullopt;
  }
  // Ordered so nothing overflows: the offset is checked first, then the size against what remains
  // before the limit.
  if (end.directoryOffset > end.dataLimit || end.directorySize > end.dataLimit - end.directoryOffset) {
    return std::nullopt;
  }
  // An empty directory has no header to check.
  if (end.entries == 0) return end;
  unsigned char sig[4];
  if (!file.ReadAt(end.directoryOffset, sig, 4) || Get32(sig) != kCentralHeaderSignature) return std::nullopt;
  return end;
}

// Scans back from the end: the last end record whose comment ends the file and
// whose directory checks out. A signature inside a comment does not count.
std::optional<EndRecord> FindEndRecord(const ArchiveFile& file, bool& multiDisk) {
  uint64_t size = file.Size();
  if (size < kEndRecordSize) return std::nullopt;
  // The record sits within its own size plus the longest comment from the end.
  uint64_t tailSize = std::min<uint64_t>(size, kEndRecordSize + kMaxCommentLength);
  uint64_t tailStart = size - tailSize;
  std::string tail(static_cast<size_t>(tailSize), '\0');
  if (!file.ReadAt(tailStart, tail.data(), tail.size())) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(tail.data());
  // Counts i down from the last place a whole record fits to 0; "i-- > 0" stops without wrapping
  // the unsigned index.
  for (size_t i = tail.size() - kEndRecordSize + 1; i-- > 0;) {
    if (Get32(bytes + i) != kEndRecordSignature) continue;
    uint16_t commentLength = Get16(bytes + i + 20);
    // Example: a record at tail offset 100 with a 10-byte comment needs a tail of exactly 100 plus
    // the record size plus 10; a signature inside a comment fails this.
    if (i + kEndRecordSize + commentLength != tail.size()) continue;
    bool candidateMultiDisk = false;
    if (auto end = CheckEndRecord(file, tailStart + i, bytes + i, candidateMultiDisk)) return end;
    // A multi-disk record ends the search; an earlier signature is not tried.
    if (candidateMultiDisk) {
      multiDisk = true;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Applies the ZIP64 extra field: each value is there only when its 32-bit field is full.
void ApplyZip64Extra(CentralEntry& e, std::string_view extra, uint16_t diskStart) {
  // Each ZIP64 value is present only when its 32-bit field holds the all-ones marker.
  bool needU = e.uncompressedSize == kMax32, needC = e.compressedSize == kMax32;
  bool needO = e.localHeaderOffset == kMax32, needD = diskStart == kMax16;
  if (!needU && !needC && !needO && !needD) return;
  const auto* p = reinterpret_cast<const unsigned char*>(extra.data());
  size_t pos = 0;
  while (pos + 4 <= extra.size()) {
    uint16_t id = Get16(p + pos), size = Get16(p + pos + 2);
    // A field running past the extra data ends the scan, and the entry counts as bad if it needed
    // a ZIP64 value.
    if (pos + 4 + size > extra.size()) break;
    if (id == kZip64ExtraId) {
      const unsigned char* f = p + pos + 4;
      size_t left = size;
      // Values come in the fixed order uncompressed, compressed, offset, each only when needed;
      // too few bytes mark the entry bad.
      auto take = [&](bool need, uint64_t& value) {
        if (!need) return true;
        if (left < 8) return false;
        value = Get64(f);
        f += 8;
        left -= 8;
        return true;
      };
      // "||" stops at the first failed take, leaving later fields at their 32-bit value.
      e.badExtra =
          !take(needU, e.uncompressedSize) || !take(needC, e.compressedSize) || !take(needO, e.localHeaderOffset);
      return;
    }
    pos += 4 + size;
  }
  // The 32-bit fields said "see ZIP64" and there is none to see.
  e.badExtra = needU || needC || needO;
}

}  // namespace

// Either separator marks a folder, as SplitEntryName treats them.
bool CentralEntry::IsFolder() const { return !rawName.empty() && (rawName.back() == '/' || rawName.back() == '\\'); }

bool CentralEntry::IsLink() const {
  return (versionMadeBy >> 8) == kHostUnix && ((externalAttributes >> 16) & kUnixTypeMask) == kUnixLink;
}

bool CentralEntry::IsEncrypted() const { return (flags & (kFlagEncrypted | kFlagStrongEncryption)) != 0; }

DirectoryStatus ReadZipDirectory(const ArchiveFile& file, ZipDirectory& out, const std::function<void()>& yield) {
  out = ZipDirectory{};
  bool multiDisk = false;
  auto end = FindEndRecord(file, multiDisk);
  if (!end) return multiDisk ? DirectoryStatus::MultiDisk : DirectoryStatus::NotZip;
  out.endRecordOffset = end->offset;
  out.directoryOffset = end->directoryOffset;
  out.directorySize = end->directorySize;
  out.declaredEntries = end->entries;
  // Entry data must end where the directory starts, unlike end->dataLimit, which bounds the
  // directory itself.
  out.dataLimit = end->directoryOffset;
  if (end->commentLength > 0) {
    out.comment.resize(end->commentLength);
    file.ReadAt(end->offset + kEndRecordSize, out.comment.data(), out.comment.size());
  }

  // A count no directory of this size can hold is not believed for the reservation.
  out.entries.reserve(static_cast<size_t>(std::min<uint64_t>(end->entries, end->directorySize / kCentralHeaderSize)));
  // Given the directory's start and the limit it must end by.
  SequentialReader reader(file, end->directoryOffset, end->dataLimit);
  std::string extra, skip;
  for (uint64_t i = 0; i < end->entries; ++i) {
    unsigned char h[kCentralHeaderSize];
    // A short read or a wrong signature ends the walk; the entries read so far are kept.
    if (!reader.Read(h, sizeof h) || Get32(h) != kCentralHeaderSignature) {
      out.damaged = true;
      break;
    }
    CentralEntry e;
    e.versionMadeBy = Get16(h + 4);
    e.flags = Get16(h + 8);
    e.method = Get16(h + 10);
    e.dosTime = Get16(h + 12);
    e.dosDate = Get16(h + 14);
    e.crc = Get32(h + 16);
    e.compressedSize = Get32(h + 20);
    e.uncompressedSize = Get32(h + 24);
    uint16_t nameLength = Get16(h + 28), extraLength = Get16(h + 30), commentLength = Get16(h + 32);
    uint16_t diskStart = Get16(h + 34);
    e.externalAttributes = Get32(h + 38);
    e.localHeaderOffset = Get32(h + 42);
    if (!reader.Read(e.rawName, nameLength) || !reader.Read(extra, extraLength) || !reader.Skip(commentLength)) {
      out.damaged = true;
      break;
    }
    ApplyZip64Extra(e, extra, diskStart);
    out.entries.push_back(std::move(e));
    // Called after each entry, so a long directory can give way between headers.
    if (yield) yield();
  }
  // Ok even when damaged is set; entries then holds only the headers read before the break.
  return DirectoryStatus::Ok;
}

}  // namespace zentrova::zip
