/*
 * Tests one archive. It opens the file and reads the central directory, then checks each entry in
 * order: name, folder, link, encryption. When asked, it also decodes the entry's data into a sink
 * that throws it away, letting EntryDecoder compare size and CRC-32. Problems accumulate and the
 * pass goes on; only an archive that won't open, a directory that can't be read, or a cancel
 * returns early.
 */
#include "zip/archive_test.h"

#include "zip/archive_file.h"
#include "zip/entry_data.h"
#include "zip/entry_name.h"
#include "zip/zip_directory.h"
#include "zip/zip_format.h"

namespace zentrova::zip {

namespace {

ArchiveProblemKind DataProblem(DataResult result) {
  switch (result) {
    case DataResult::Truncated:
      return ArchiveProblemKind::DataCutShort;
    case DataResult::BadData:
      return ArchiveProblemKind::DamagedData;
    case DataResult::SizeMismatch:
      return ArchiveProblemKind::SizeDiffers;
    case DataResult::CrcMismatch:
      return ArchiveProblemKind::CrcDiffers;
    case DataResult::UnknownMethod:
      return ArchiveProblemKind::UnknownMethod;
    default:
      // Every other result is reported as DataUnreadable.
      return ArchiveProblemKind::DataUnreadable;
  }
}

// Where the entry's data starts, from its local header; 0 when the header is not
// where the directory says or the data would run into the directory.
uint64_t DataOffset(const ArchiveFile& file, const ZipDirectory& directory, const CentralEntry& entry) {
  unsigned char local[kLocalHeaderSize];
  // Rejects a bad extra field, an offset at or past the data limit, a short read, or a wrong
  // signature.
  if (entry.badExtra || entry.localHeaderOffset >= directory.dataLimit ||
      !file.ReadAt(entry.localHeaderOffset, local, sizeof local) || Get32(local) != kLocalHeaderSignature) {
    return 0;
  }
  // The local header's own name and extra lengths (offsets 26 and 28) are used, since they may
  // differ from the central record's. For example, a header at 0 with an 8-byte name and no extra
  // puts the data at kLocalHeaderSize + 8.
  uint64_t offset = entry.localHeaderOffset + kLocalHeaderSize + Get16(local + 26) + Get16(local + 28);
  // Written as a subtraction, so it cannot overflow; the data must end by dataLimit.
  if (offset > directory.dataLimit || entry.compressedSize > directory.dataLimit - offset) return 0;
  return offset;
}

}  // namespace

ArchiveTestResult TestArchive(const std::filesystem::path& archive, zentrova::Progress* progress, bool decodeData) {
  ArchiveTestResult result;
  // Records a problem about the whole archive, with its path as the subject.
  const auto whole = [&result, &archive](ArchiveProblemKind kind, int err = 0) {
    result.problems.push_back({kind, archive.string(), err});
  };
  ArchiveFile file;
  int err = 0;
  if (!file.Open(archive, &err)) {
    whole(ArchiveProblemKind::CannotOpen, err);
    return result;
  }
  ZipDirectory directory;
  switch (ReadZipDirectory(file, directory)) {
    case DirectoryStatus::Ok:
      break;
    case DirectoryStatus::MultiDisk:
      whole(ArchiveProblemKind::SplitOverDisks);
      return result;
    default:
      whole(ArchiveProblemKind::NotZip);
      return result;
  }
  // A directory that breaks off is recorded, but the entries read before the break are still
  // tested.
  if (directory.damaged) whole(ArchiveProblemKind::DirectoryBreaksOff);

  EntryDecoder decoder;
  // Tick(0) returning false is the cancel; with no progress, the pass never stops early.
  auto keepGoing = [progress] { return progress == nullptr || progress->Tick(0); };
  for (const CentralEntry& entry : directory.entries) {
    // Every entry is listed before any check, so refused entries still appear.
    TestedEntry tested{entry.rawName, entry.uncompressedSize, entry.crc, entry.IsFolder()};
    result.entries.push_back(tested);
    const std::string listing = ListingName(entry.rawName);
    EntryPath path;
    if (SplitEntryName(entry.rawName, path) != NameProblem::None) {
      result.problems.push_back({ArchiveProblemKind::NameRefused, listing});
      continue;
    }
    // Folders have no data to check, so a folder needs no more than a valid name.
    if (tested.folder) continue;
    if (entry.IsLink()) {
      result.problems.push_back({ArchiveProblemKind::Link, listing});
      continue;
    }
    if (entry.IsEncrypted()) {
      result.problems.push_back({ArchiveProblemKind::Encrypted, listing});
      continue;
    }
    if (!decodeData) continue;
    uint64_t offset = DataOffset(file, directory, entry);
    if (offset == 0) {
      result.problems.push_back({ArchiveProblemKind::DamagedHeader, listing});
      continue;
    }
    // The sink accepts and discards every chunk, so only the decoder's size and CRC-32 checks
    // count.
    DataResult data = decoder.Decode(
        file, offset, entry, [](const char*, size_t) { return true; }, keepGoing);
    if (data == DataResult::Cancelled) {
      result.cancelled = true;
      result.problems.push_back({ArchiveProblemKind::Cancelled, {}});
      return result;
    }
    if (data != DataResult::Ok) result.problems.push_back({DataProblem(data), listing});
  }
  // ok is set here only, so early returns and problems both leave it false.
  result.ok = result.problems.empty();
  return result;
}

}  // namespace zentrova::zip
