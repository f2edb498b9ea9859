#pragma once
// Fetching one address into one file. Only http and https are fetched (redirects
// too); an HTTP error status is a failure; the bytes go to a temporary name in
// the target's folder and take the final name only when the whole transfer
// succeeded, so a failed download never replaces a good file. Every request asks
// for a fresh copy, never one a cache kept.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

// Status of DownloadFile: 0 done, 2 reported done but no file, 3 the folder could
// not be prepared; other values are negative failure codes (see DownloadFailure).
inline constexpr int32_t kDownloadDone = 0;
inline constexpr int32_t kDownloadNoFile = 2;
inline constexpr int32_t kDownloadNoFolder = 3;

// The most bytes a download of each kind may bring: a body past its cap (announced
// or received) fails the download and leaves nothing behind.
inline constexpr uint64_t kMiB = uint64_t{1} << 20;
inline constexpr uint64_t kDataFileDownloadCap = 512 * kMiB;  // zipped data files, self-extracting packs
inline constexpr uint64_t kLayoutDownloadCap = 256 * kMiB;    // a layout's zip or the layout pack
inline constexpr uint64_t kPreviewDownloadCap = 16 * kMiB;    // one layout preview picture
inline constexpr uint64_t kSmallDownloadCap = 64 * kMiB;      // artwork, lists, version texts

struct DownloadOptions {
  std::chrono::seconds connectTimeout{20};
  // A transfer that moves no byte for this long is given up.
  std::chrono::seconds stallTimeout{60};
  // Turned about ten times a second: the window stays alive and Cancel works.
  Progress* progress = nullptr;
  // Callers set their kind's cap (see above); 0 is not "no cap" but refuses any body.
  uint64_t maxBytes = kSmallDownloadCap;
};

// The default options with the cap of a kind, for calls that need nothing else.
inline DownloadOptions CappedDownload(uint64_t maxBytes) {
  DownloadOptions options;
  options.maxBytes = maxBytes;
  return options;
}

// A failure of the download's own making, as a kind with its values, for a
// window to word (the report's `error` holds its English).
enum class DownloadRefusalKind {
  None,                // none: the transfer's own words, the site's status or `failure` say why
  NotWebAddress,       // `address` is neither http nor https
  LargerThanLimit,     // the body passed `limit` bytes
  LibraryCannotStart,  // libcurl cannot start
  LeftNoFile,          // the transfer said done but no file stands at `address` (the target)
};

struct DownloadRefusal {
  DownloadRefusalKind kind = DownloadRefusalKind::None;
  std::string address;  // NotWebAddress: the address; LeftNoFile: the target
  uint64_t limit = 0;   // LargerThanLimit: the cap in bytes
  bool operator==(const DownloadRefusal&) const = default;
};

struct [[nodiscard]] DownloadReport {
  int32_t status = kDownloadDone;
  long httpStatus = 0;  // the last HTTP status seen, 0 when none
  std::string error;    // readable reason when status is not 0, in English
  DownloadRefusal refusal = {};
  // When this machine's side failed (the folder or the file written), the same as
  // a failure of the file layer, for a window to word; empty otherwise.
  platform::PlatformFailure failure = {};
};

// Downloads `url` to `localPath`; with `prepareFolder` a missing folder is created.
DownloadReport DownloadFile(std::string_view url, std::string_view localPath, bool prepareFolder,
                            const DownloadOptions& options = {});

}  // namespace zentrova
