#pragma once
// Unpacking a downloaded archive into a folder in two steps, so that a bad
// archive never costs a good file: the archive is extracted whole into a staging
// folder first, and only when every entry checked out are its files moved over
// the destination's (a file of the same name in another case is replaced, not
// doubled; a replaced file with other bytes is kept in the trash: MoveItem).
// A failed or cancelled unpack leaves the destination as it was.
//
// The unzip service shows its window unless `hidden`; its cancel flag (the shared
// Progress) stops the extraction. The service must outlive the call.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform_result.h"

namespace zentrova {

class UnzipService;
enum class UiLanguage;

// The most a downloaded data-file archive may unpack to: the real ones are far
// below it, an archive built to fill the disk is far above.
inline constexpr uint64_t kDataArchiveOutputLimit = uint64_t{4} << 30;

struct [[nodiscard]] UnpackResult {
  bool ok = false;
  bool cancelled = false;
  std::string error;  // why it failed, for the log
  // The failure lay at the destination or the staging folder (a file or folder
  // that could not be made, written or moved there): the disk's fault, not the
  // archive's, which is to be kept. `errorNumber` is the system's reason (an
  // errno value), 0 when unknown; `failure` the file layer's, when a move failed.
  bool destinationFailed = false;
  // The system would not read the archive's own file (an I/O error of its disk):
  // no proof it is damaged, so it is kept too; `errorNumber` says why.
  bool archiveUnread = false;
  // The staging folder's disk failed a check of the staged files (it would not
  // read one back, or move one within it); `failure` says why.
  bool stagingDiskFailed = false;
  int errorNumber = 0;
  platform::PlatformFailure failure;
  std::vector<std::filesystem::path> placed;  // files now in the destination

  // A disk failed, not the archive: the archive is to be kept.
  bool DiskAtFault() const { return destinationFailed || archiveUnread || stagingDiskFailed; }
};

// Whether the archive of `result` may go: only a failed unpack whose reading,
// or a check of what it staged, proved the archive faulty. One a disk failed
// (the destination's, the staging folder's or the archive's own), a cancelled
// one and one that went in stay: the one decision every caller takes.
[[nodiscard]] bool ArchiveMayGo(const UnpackResult& result);

// What a check of the staged files found: nothing (`refused` empty) lets them
// through; else why not, with `diskFailure` the system's reason when the staging
// folder's disk failed the check (a staged file it would not read back, or move
// within it), which proves nothing against the archive.
struct StagedCheck {
  std::string refused;
  platform::PlatformFailure diskFailure;
};

// The failed result of a check that refused the staged files (for the caller
// that checks them between StageArchive and MoveTreeInto).
[[nodiscard]] UnpackResult RefusedByCheck(StagedCheck check);

// Why `result` failed in `language`: the file layer's failure worded so, else
// its error (the reader's texts carry the system's reason in the unzip service's
// language), on one line.
[[nodiscard]] std::string UnpackFailureWords(UiLanguage language, const UnpackResult& result);

// Extracts `archive` into `staging` (emptied first; it must be a folder of the
// program's own, as it is removed afterwards), writing at most
// kDataArchiveOutputLimit bytes. The service's ReaderErrors is
// cleared once read.
[[nodiscard]] UnpackResult StageArchive(UnzipService& unzip, const std::filesystem::path& archive,
                                        const std::filesystem::path& staging, bool hidden);

// Moves everything under `source` into `destination`, folders merged, files
// replaced; links in `source` are left out. Stops at the first failure, which is
// the destination's (destinationFailed). A tree
// more than 160 folders deep is refused before anything moves; the walks keep
// one level's names at a time.
[[nodiscard]] UnpackResult MoveTreeInto(const std::filesystem::path& source, const std::filesystem::path& destination);

// StageArchive, then `check` on the staging folder (RefusedByCheck when it
// refuses), then MoveTreeInto. The staging folder is removed in every case.
[[nodiscard]] UnpackResult UnpackArchive(UnzipService& unzip, const std::filesystem::path& archive,
                                         const std::filesystem::path& destination, const std::filesystem::path& staging,
                                         bool hidden,
                                         const std::function<StagedCheck(const std::filesystem::path&)>& check = {});

// Removes a staging folder and everything in it; nothing when it is missing.
void DiscardStaging(const std::filesystem::path& staging);

}  // namespace zentrova
