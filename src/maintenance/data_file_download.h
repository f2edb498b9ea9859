#pragma once
// The download run of the database window: the archive of every ticked data-file
// row is fetched into the program's "Downloads" folder and unpacked into its
// "DataFiles" folder. The run tells what became of each row tried and which
// ticked rows had no address; the window words it (download_report_text.h).
//
// An address is fetched only over http or https, and the file it is saved under
// is a plain name taken from it (no separators, no "..", no query); a row whose
// address gives none fails like a failed download. A failed row leaves every file
// as it was: downloads replace their file only when complete, and an archive is
// unpacked only when all of it extracts (see archive_unpack.h). An archive that
// did not unpack is deleted when reading it proved it faulty (ArchiveMayGo);
// when a disk was at fault (Downloads' or DataFiles' could not take its files,
// or its own would not read it) it stays. The reason of each failure goes to
// the activity log: the reader's words for a faulty archive, the system's in
// the interface's language for a disk's fault, as the report words them.
//
// The run is one thread: it tests the shared cancel flag before each row, after
// each download and after each unpack; the transfers and the unzip turn the
// progress hook so the window stays alive. A cancelled run has no report.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "downloads/download.h"
#include "platform/platform_result.h"

namespace zentrova {

struct DownloadReport;
class ErrorReporter;
class UnzipService;

// The data-file row of the self-extracting mameinfo program.
inline constexpr int kMameinfoRow = 6;

struct DownloadRow {
  bool ticked = false;
  std::string address;  // as typed in its box
};

struct DownloadRunSetup {
  std::filesystem::path programFolder;
  std::chrono::seconds connectTimeout{20};
  std::chrono::seconds stallTimeout{60};
};

// What became of one row that was tried; the window words it.
enum class DownloadLineKind {
  Downloaded,   // fetched and unpacked
  Failed,       // the transfer failed; `reason` says why, empty when nothing did
  NoPlainFile,  // the address names no plain file, so nothing was fetched
  // Fetched, but reading its archive proved it faulty and it was removed;
  // `reason` says why, in the reader's words.
  UnzipFailed,
  // The same, but the archive could not be removed: `failure` says why.
  UnzipFailedNotDeleted,
  // Fetched, but a disk failed (the one that could not take its files, or the
  // archive's own that would not read it): the archive stays; `reason` (or
  // `failure`, when a file could not be moved in) says why.
  UnzipFailedArchiveKept,
};

struct DownloadLine {
  DownloadLineKind kind = DownloadLineKind::Downloaded;
  std::string name;    // the file name, or the address when it names none
  std::string reason;  // for Failed: "HTTP <status>" or the transfer's own error text
  // For Failed on this machine's side (the file could not be written), or
  // UnzipFailedArchiveKept: why, for the report to word in the interface's language.
  platform::PlatformFailure failure = {};
  // For Failed by a refusal of the download's own (a scheme other than http
  // or https, a body past its cap): its kind with its values.
  DownloadRefusal refusal = {};
};

struct [[nodiscard]] DownloadRunResult {
  bool cancelled = false;  // a cancelled run has no lines
  bool nothingTicked = false;
  std::vector<DownloadLine> lines;      // the rows tried, in row order
  std::vector<int> rowsWithoutAddress;  // ticked rows whose box holds no address, in row order
  // The self-extracting mameinfo program that the MameInfo row's archive left in
  // DataFiles; empty when that row was not ticked or there is no such file.
  std::filesystem::path mameinfoProgram;
};

// What the run is doing, for the progress window.
enum class DownloadStage { Downloading, Unzipping };
using DownloadStageHook = std::function<void(DownloadStage stage, const std::string& name)>;

// The plain file name an address is saved under: the part after its last "/"
// once every "\" counts as "/", without a query; empty when that is not a plain
// file name.
std::string DownloadFileName(const std::string& address);
// Why a download failed: "HTTP <status>" for an error status, else the transfer
// error's text (empty when it has none).
std::string DownloadFailureReason(const DownloadReport& download);
// The name a report line shows for an address, plain or not.
std::string ShownFileName(const std::string& address);

// Runs the rows in order. `showStage` hears of each file as its stage begins (may be empty).
[[nodiscard]] DownloadRunResult RunDataFileDownloads(const std::vector<DownloadRow>& rows,
                                                     const DownloadRunSetup& setup, UnzipService& unzip,
                                                     ErrorReporter* log, const DownloadStageHook& showStage = {});

// The program that the MameInfo row's archive leaves in `dataFiles`: the name
// after the last "/" of `address`, its last three characters made "exe"
// (mameinfo.zip gives mameinfo.exe), found without regard to case. Empty when the
// address has no "/", the name is not plain, or no such file exists.
std::filesystem::path MameinfoProgramPath(const std::string& address, const std::filesystem::path& dataFiles);

// Such programs carry a zip archive: its files are unpacked into `dataFiles` the
// same way as a downloaded archive. The program itself is never run.
struct [[nodiscard]] SelfExtractResult {
  bool ok = false;
  bool cancelled = false;
  std::string error;
};
[[nodiscard]] SelfExtractResult UnpackSelfExtractor(UnzipService& unzip, const std::filesystem::path& program,
                                                    const std::filesystem::path& programFolder);

}  // namespace zentrova
