#include "zip/archive_test.h"

#include "zip/archive_file.h"
#include "zip/entry_data.h"
#include "zip/entry_name.h"
#include "zip/zip_directory.h"
#include "zip/zip_format.h"

namespace zentrova::zip {

namespace {

std::string DataProblem(DataResult result) {
  switch (result) {
    case DataResult::Truncated:
      return "data cut short";
    case DataResult::BadData:
      return "damaged compressed data";
    case DataResult::SizeMismatch:
      return "size differs from the directory";
    case DataResult::CrcMismatch:
      return "CRC differs from the directory";
    case DataResult::UnknownMethod:
      return "unsupported compression method";
    default:
      return "cannot be read";
  }
}

// Where the entry's data starts, from its local header; 0 when the header is not
// where the directory says or the data would run into the directory.
uint64_t DataOffset(const ArchiveFile& file, const ZipDirectory& directory, const CentralEntry& entry) {
  unsigned char local[kLocalHeaderSize];
  if (entry.badExtra || entry.localHeaderOffset >= directory.dataLimit ||
      !file.ReadAt(entry.localHeaderOffset, local, sizeof local) || Get32(local) != kLocalHeaderSignature) {
    return 0;
  }
  uint64_t offset = entry.localHeaderOffset + kLocalHeaderSize + Get16(local + 26) + Get16(local + 28);
  if (offset > directory.dataLimit || entry.compressedSize > directory.dataLimit - offset) return 0;
  return offset;
}

}  // namespace

ArchiveTestResult TestArchive(const std::filesystem::path& archive, zentrova::Progress* progress, bool decodeData) {
  ArchiveTestResult result;
  ArchiveFile file;
  if (!file.Open(archive)) {
    result.problems.push_back(archive.string() + ": cannot be opened");
    return result;
  }
  ZipDirectory directory;
  switch (ReadZipDirectory(file, directory)) {
    case DirectoryStatus::Ok:
      break;
    case DirectoryStatus::MultiDisk:
      result.problems.push_back(archive.string() + ": split over several disks");
      return result;
    default:
      result.problems.push_back(archive.string() + ": not a zip archive");
      return result;
  }
  if (directory.damaged) result.problems.push_back(archive.string() + ": the directory breaks off");

  EntryDecoder decoder;
  auto keepGoing = [progress] { return progress == nullptr || progress->Tick(0); };
  for (const CentralEntry& entry : directory.entries) {
    TestedEntry tested{entry.rawName, entry.uncompressedSize, entry.crc, entry.IsFolder()};
    result.entries.push_back(tested);
    const std::string listing = ListingName(entry.rawName);
    EntryPath path;
    if (SplitEntryName(entry.rawName, path) != NameProblem::None) {
      result.problems.push_back(listing + ": name refused");
      continue;
    }
    if (tested.folder) continue;
    if (entry.IsLink()) {
      result.problems.push_back(listing + ": a link");
      continue;
    }
    if (entry.IsEncrypted()) {
      result.problems.push_back(listing + ": encrypted");
      continue;
    }
    if (!decodeData) continue;
    uint64_t offset = DataOffset(file, directory, entry);
    if (offset == 0) {
      result.problems.push_back(listing + ": damaged entry header");
      continue;
    }
    DataResult data = decoder.Decode(
        file, offset, entry, [](const char*, size_t) { return true; }, keepGoing);
    if (data == DataResult::Cancelled) {
      result.cancelled = true;
      result.problems.push_back("cancelled");
      return result;
    }
    if (data != DataResult::Ok) result.problems.push_back(listing + ": " + DataProblem(data));
  }
  result.ok = result.problems.empty();
  return result;
}

}  // namespace zentrova::zip
