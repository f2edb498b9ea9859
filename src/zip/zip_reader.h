#pragma once
// ZipReader: opens one zip archive at a time, lists its entries and
// extracts all of them or one of them into a folder. Entries stored or deflated,
// ZIP64 and data descriptors included; encrypted entries and links are refused.
//
// The caller keeps `events` and `progress` alive for the life of the instance.
// What the reader does is told through `events` (French texts, whatever the
// interface language; a failure of the file layer inside one is worded by
// `events`, in the interface's language where it knows it); `progress` is only
// turned (Tick(0)) to yield and to read the cancel flag, so the position of an
// outer operation is left alone.
//
// Malformed archives are results, never exceptions: an error event with its
// number, and a false result or a failed entry. Every entry is checked (size and
// CRC-32) before it takes its name, and lands only inside the destination. An
// existing file with other bytes is kept in the trash before an entry takes its
// name; when it cannot be kept, the entry fails (error 12) and the file stays.
// A caller's gate (entry_gate.h), when set, is asked before each entry is
// written: an entry it refuses fails (error 22) and nothing of it is written.
//
// A failure is told by whose it is. One at the destination (a folder or an
// entry's file that cannot be made or written there: no space, no inodes, a
// read-only disk, an I/O error, a permission refused; an old file that cannot
// be replaced) is the disk's: its text ends with the system's reason in
// parentheses, and DestinationFailed says so. One where the system would not
// read the archive's own file (it cannot be opened, or a read fails with an I/O
// error) is that file's disk's: error 23, with the system's reason, and
// ArchiveUnread says so. Every other is the archive's (missing, not a zip,
// damaged, refused), and so is one where an entry meets another of the same
// extraction: a file "a" and a file "a/b", in either order (error 24).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_result.h"
#include "platform/progress.h"
#include "zip/archive_file.h"
#include "zip/entry_data.h"
#include "zip/own_entries.h"
#include "zip/zip_directory.h"
#include "zip/zip_format.h"

namespace zentrova::zip {

class Destination;
class EntryGate;

// Error numbers of the ZipError event.
enum ZipErrorNumber {
  kErrNoZlib = 1,
  kErrNotZip = 2,
  kErrNoArchiveOpen = 3,
  kErrMethod = 4,
  kErrChecksum = 5,
  kErrDirectoryDamaged = 6,
  kErrEncrypted = 7,
  kErrEntryDamaged = 8,
  kErrNameRefused = 9,
  kErrMissing = 10,
  kErrExists = 11,
  kErrCannotDelete = 12,
  kErrCannotCreateFolder = 13,
  kErrCannotWrite = 14,
  kErrNoDestination = 15,
  kErrLink = 16,
  kErrMultiDisk = 17,
  kErrCannotOpen = 18,
  kErrNoSuchEntry = 19,
  kErrOverlappingEntries = 20,
  kErrOutputLimit = 21,
  kErrRefusedByGate = 22,
  kErrCannotRead = 23,
  kErrEntriesClash = 24,
};

// The most bytes one extraction call writes unless its caller sets its own
// limit: far more than any archive the programs unpack, far less than an
// archive built to fill the disk claims.
inline constexpr uint64_t kDefaultOutputLimit = uint64_t{4} << 30;

class ZipReaderEvents {
 public:
  virtual ~ZipReaderEvents() = default;
  // After each listed entry an extraction walks, with the share done (0..100).
  virtual void Progress(int percent) { (void)percent; }
  virtual void Status(std::string_view text) { (void)text; }
  virtual void ZipError(int number, std::string_view description) {
    (void)number;
    (void)description;
  }
  // The words for a failure of the file layer that a ZipError description
  // carries: its English sentence unless the listener words it otherwise.
  virtual std::string FailureWords(const platform::PlatformFailure& failure) {
    return platform::EnglishFailureSentence(failure);
  }
};

struct ZipEntryInfo {
  std::string FileName;  // the stored name, "/" turned into "\"
  uint64_t CompressedSize = 0;
  uint64_t UncompressedSize = 0;
  uint16_t DosDate = 0;
  uint16_t DosTime = 0;
};

class ZipReader {
 public:
  ZipReader(ZipReaderEvents& events, zentrova::Progress& progress);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Opens the archive and lists its entries; any archive open before is closed.
  // False when the file is missing, unreadable, not a zip or split over several
  // disks. A directory that breaks off raises error 6 and keeps what was read.
  [[nodiscard]] bool ZipOpen(const std::string& ZipPath);
  void ZipClose();

  // Extracts listed entry `Filenumber` (1-based) into FolderPath; false when there
  // is no such entry or it failed.
  [[nodiscard]] bool ExtractSingleFile(int64_t Filenumber, std::string_view FolderPath, bool PreservePath = false,
                                       bool Overwrite = false);
  // Extracts every listed entry (and, with PreservePath, every folder entry).
  // False when any entry failed, the directory was damaged, or it was cancelled.
  [[nodiscard]] bool ExtractAllFiles(std::string_view FolderPath, bool PreservePath = false, bool Overwrite = false);

  // The most bytes one extraction call may write: kDefaultOutputLimit until set;
  // 0 lifts the limit. A call whose entries declare more is refused before
  // anything is written (error 21, whose text names both sizes in megabytes).
  void SetOutputLimit(uint64_t bytes) { outputLimit_ = bytes; }

  // Asked before each entry is written (the caller keeps it alive while it is
  // set); null, the default, lets every entry be written.
  void SetEntryGate(EntryGate* gate) { gate_ = gate; }

  bool ZipIsOpen() const { return file_.IsOpen(); }
  const std::string& ZipComment() const { return directory_.comment; }
  // Listed entries: every entry but folder entries, empty files included.
  int64_t FileCount() const { return static_cast<int64_t>(listed_.size()); }
  // The members below give "" or 0 for an Index outside 1..FileCount.
  std::string filename(int64_t Index) const;
  uint64_t FileCompressedSize(int64_t Index) const;
  uint64_t FileUncompressedSize(int64_t Index) const;
  DosDateTime FileDateAndTime(int64_t Index) const;
  ZipEntryInfo EntryInfo(int64_t Index) const;

  static std::string ZLibVersion();

  // The listing names of the entries that failed in the last extraction.
  const std::vector<std::string>& FailedEntries() const { return failed_; }
  // The files (relative to the destination, "/" separators) that the last
  // extraction wrote over and whose old bytes it kept in the trash.
  const std::vector<std::string>& KeptInTrash() const { return keptOld_; }
  // The files (relative to the destination, "/" separators) that hold an entry
  // of the last extraction, in the order the entries came; what a failed or
  // cancelled extraction leaves.
  const std::vector<std::string>& Extracted() const { return extracted_; }
  // True when the last extraction stopped on a cancel.
  bool Cancelled() const { return cancelled_; }
  // True when an entry or the destination of the last extraction failed at the
  // destination (see above): the archive may be whole.
  bool DestinationFailed() const { return destinationFailed_; }
  // The system's reason (an errno value) for the first such failure; 0 when
  // there was none or it gave no errno value.
  int DestinationError() const { return destinationError_; }
  // True when the last open or extraction failed because the system would not
  // read the archive's file (see above): it may be whole.
  bool ArchiveUnread() const { return archiveUnread_; }
  // The system's reason (an errno value) for that failure; 0 when none.
  int ArchiveReadError() const { return archiveReadError_; }

 private:
  enum class [[nodiscard]] EntryOutcome { Done, Failed, Cancelled };

  const CentralEntry* Listed(int64_t Index) const;
  bool BeginExtraction(std::string_view FolderPath, Destination& destination);
  bool WithinOutputLimit(uint64_t declared);
  EntryOutcome ExtractEntry(const CentralEntry& entry, Destination& destination, const std::string& folderPath,
                            bool PreservePath, bool Overwrite);
  void MakeFolderEntry(const CentralEntry& entry, Destination& destination, const std::string& folderPath);
  void Fail(const CentralEntry& entry, int number, const std::string& description);
  // The same for `entry`, or for the archive as a whole when it is null.
  void Fail(const CentralEntry* entry, int number, const std::string& description);
  // " (<the system's words>)" for `why` in the listener's words, "" when it says nothing.
  std::string Reason(const platform::PlatformFailure& why);
  // The same for the system's reason `err` alone (0: none).
  std::string Reason(int err);
  // A failure at the destination (`entry` null for the destination itself), for
  // the system's reason `err` (0: none).
  void FailAtDestination(const CentralEntry* entry, int number, const std::string& description, int err);
  // A failure to read the archive `path` for the system's reason `err` (`entry`
  // null for the archive as a whole).
  void FailToRead(const CentralEntry* entry, const std::string& path, int err);
  // An entry whose bytes did not read whole: damaged, unless the system refused
  // a read of the archive, which proves nothing of it (FailToRead).
  void FailDamaged(const CentralEntry& entry, const std::string& listing);
  // A folder of `folders` that could not be made or entered (the system's reason
  // `err`): the archive's when one of its own files stands in the way, else the
  // destination's.
  void FailFolder(const CentralEntry& entry, const std::vector<std::string>& folders, const std::string& shown,
                  int err);

  ZipReaderEvents& events_;
  zentrova::Progress& progress_;
  ArchiveFile file_;
  std::string path_;
  ZipDirectory directory_;
  std::vector<size_t> listed_;  // positions in directory_.entries
  EntryDecoder decoder_;
  std::vector<std::string> failed_;
  std::vector<std::string> keptOld_;
  std::vector<std::string> extracted_;
  OwnEntries own_;
  bool cancelled_ = false;
  bool destinationFailed_ = false;
  int destinationError_ = 0;
  bool archiveUnread_ = false;
  int archiveReadError_ = 0;
  uint64_t outputLimit_ = kDefaultOutputLimit;
  EntryGate* gate_ = nullptr;
};

}  // namespace zentrova::zip
