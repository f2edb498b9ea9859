#pragma once
// The download run of the database window: the archive of every ticked data-file
// row is fetched into the program's "Downloads" folder and unpacked into its
// "DataFiles" folder, and the run ends with one report line per row tried.
//
// An address is fetched only over http or https, and the file it is saved under
// is a plain name taken from it (no separators, no "..", no query); a row whose
// address gives none fails like a failed download. A failed row leaves every file
// as it was: downloads replace their file only when complete, and an archive is
// unpacked only when all of it extracts (see archive_unpack.h). The reason of
// each failure goes to the activity log; the report keeps its fixed lines.
//
// The run is one thread: it tests the shared cancel flag before each row, after
// each download and after each unpack; the transfers and the unzip turn the
// progress hook so the window stays alive. A cancelled run has no report.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zentrova {

struct DownloadReport;
class ErrorReporter;
class UiText;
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

// The report when no ticked row had an address.
inline constexpr const char* kNothingChosenText = "Nothing to download: no data file was ticked.";
// Why a row whose address names no plain file failed.
inline constexpr const char* kNoPlainFileReason = "the address names no plain file";

struct [[nodiscard]] DownloadRunResult {
  bool cancelled = false;
  bool nothingChosen = false;  // no ticked row had an address: nothing was tried
  // "Downloading <name> = Ok" or "= ERROR (<why>)", then "Error while unzipping
  // <name>" when its archive did not unpack; each line ends with CR LF.
  // kNothingChosenText when no row was tried.
  std::string report;
  // The self-extracting mameinfo program that the MameInfo row's archive left in
  // DataFiles; empty when that row was not ticked or there is no such file.
  std::filesystem::path mameinfoProgram;
};

// The plain file name an address is saved under: the part after its last "/"
// once every "\" counts as "/", without a query; empty when that is not a plain
// file name.
std::string DownloadFileName(const std::string& address);
// Why a download failed, for its report line: "HTTP <status>" for an error
// status, else the transfer error's text.
std::string DownloadFailureReason(const DownloadReport& download);
// The name a report line shows for an address, plain or not.
std::string ShownFileName(const std::string& address);

// Runs the rows in order. `showText` receives each new progress text (may be empty).
[[nodiscard]] DownloadRunResult RunDataFileDownloads(const std::vector<DownloadRow>& rows,
                                                     const DownloadRunSetup& setup, UnzipService& unzip,
                                                     const UiText& texts, ErrorReporter* log,
                                                     const std::function<void(const std::string&)>& showText = {});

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
