/*
 * Fetches one address into one file using libcurl's easy interface. DownloadFile prepares the
 * folder when asked, refuses addresses that are not web addresses, and opens an AtomicFileWriter
 * on the target. It then runs the transfer, with WriteBody feeding the writer under the byte cap
 * and OnProgress feeding the caller's Progress and its cancel flag, both reading one shared
 * Transfer. The writer is committed only after libcurl reports success; any failure abandons it.
 * The report carries a status, English text, and either a refusal kind or the file layer's
 * failure.
 */
#include "downloads/download.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "downloads/web_address.h"
#include "platform/atomic_file.h"
#include "platform/path_names.h"
#include "platform/progress.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// libcurl wants one global initialisation per process.
void EnsureCurlReady() {
  // The function-local static runs curl_global_init once, on first use, and C++ makes that first
  // initialisation thread-safe.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ready;
}

// State shared by both callbacks for one transfer. writer and progress are borrowed from
// DownloadFile's frame and live only as long as curl_easy_perform runs. received counts the body
// bytes accepted so far. tooLarge records that the cap, not a write or network error, stopped the
// transfer.
struct Transfer {
  platform::AtomicFileWriter* writer;
  Progress* progress;
  uint64_t maxBytes;
  uint64_t received = 0;
  bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // The room left is maxBytes minus received, with received clamped to maxBytes so the unsigned
  // subtraction cannot wrap. Example: cap 100, received 90, a chunk of 20 exceeds the room of 10,
  // so tooLarge is set and returning 0 makes libcurl stop with a write error.
  if (bytes > transfer->maxBytes - std::min(transfer->received, transfer->maxBytes)) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->received += bytes;
  transfer->writer->Write(data, bytes);
  // A failed write also returns 0, so libcurl stops; the writer's error then explains why.
  return transfer->writer->ok() ? bytes : 0;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  if (!transfer->progress) return 0;
  Progress& progress = *transfer->progress;
  // The bar is set only when the size is known (total > 0); otherwise only Tick runs, which keeps
  // the window alive.
  if (total > 0) {
    progress.ProgressMax = total;
    progress.ProgressValue = now;
  }
  progress.Tick(0);
  // A non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which DownloadFile words
  // as "cancelled".
  return progress.CancelRequested ? 1 : 0;
}

}  // namespace

DownloadReport DownloadFile(std::string_view url, std::string_view localPath, bool prepareFolder,
                            const DownloadOptions& options) {
  DownloadReport report;
  fs::path target = platform::ToForwardSlashes(localPath);
  if (prepareFolder) {
    std::error_code made;  // kept apart from the look after it, which clears its own
    std::error_code ec;
    fs::path folder = target.parent_path();
    // Success is judged by is_directory, so a folder that already exists counts as ready. The code
    // from create_directories, kept in made, is what the failure reports.
    if (!folder.empty()) fs::create_directories(folder, made);
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
      report.status = kDownloadNoFolder;
      platform::PlatformResult failed =
          platform::KindFailure(platform::FailureKind::Create, folder.string(), made.value());
      report.error = std::move(failed.error);
      report.failure = std::move(failed.failure);
      return report;
    }
  }
  std::string address(url);
  // Refused before the target or libcurl is touched, so nothing is created for an address that is
  // not a web address.
  if (!IsWebAddress(address)) {
    report.status = -CURLE_UNSUPPORTED_PROTOCOL;
    report.error = "only http and https addresses are downloaded: " + address;
    report.refusal = {DownloadRefusalKind::NotWebAddress, address, 0};
    return report;
  }
  EnsureCurlReady();
  platform::AtomicFileWriter writer(target);
  // If the temporary file cannot be opened, the report takes the writer's own error and failure,
  // and libcurl is never started.
  if (!writer.ok()) {
    report.status = -CURLE_WRITE_ERROR;
    report.error = writer.error();
    report.failure = writer.failure();
    return report;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    report.status = -CURLE_FAILED_INIT;
    report.error = "the download library cannot start";
    report.refusal = {DownloadRefusalKind::LibraryCannotStart, {}, 0};
    return report;
  }
  Transfer transfer{&writer, options.progress, options.maxBytes};
  // The header list must stay alive through curl_easy_perform; it is freed only after
  // curl_easy_cleanup.
  curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  // Both the first request and every redirect are limited to http and https, with at most 10
  // redirects.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  // With this option, an HTTP status of 400 or above fails the transfer instead of saving the
  // error page.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Zentrova");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.connectTimeout.count()));
  // Averaging under 1 byte per second for stallTimeout seconds makes libcurl give up.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.stallTimeout.count()));
  // Without this option, libcurl may use signals for timeouts, which does not suit a program with
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // curl_off_t is signed, so the cap is clamped to INT64_MAX. This check refuses a size the server
  // announces, while WriteBody checks the bytes that actually arrive.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(std::min<uint64_t>(options.maxBytes, uint64_t{INT64_MAX})));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Progress reporting must be switched on, or the transfer-info callback is never called.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // Zeroed, so an empty first byte means libcurl wrote no detail; the buffer must outlive
  // curl_easy_perform.
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  CURLcode code = curl_easy_perform(curl);
  // The response code is read before cleanup frees the handle; it stays 0 when no HTTP reply came.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &report.httpStatus);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);

  if (code != CURLE_OK) {
    // A body this machine could not write stopped the transfer: the writer knows why.
    const bool notWritten = !transfer.tooLarge && !writer.error().empty();
    if (notWritten) {
      report.error = writer.error();
      report.failure = writer.failure();
    }
    // Abandon drops the temporary, so nothing is left behind and a file already at the target is
    // kept.
    writer.Abandon();
    report.status = -static_cast<int32_t>(code);
    if (notWritten) return report;
    // Either WriteBody hit the cap or libcurl refused an announced size. The limit reads in MB
    // from 1 MiB up, so a 16 MiB cap gives "16 MB" and a 500-byte cap gives "500 bytes".
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      report.error = "the download is larger than its limit of " +
                     (options.maxBytes >= kMiB ? std::to_string(options.maxBytes / kMiB) + " MB"
                                               : std::to_string(options.maxBytes) + " bytes");
      report.refusal = {DownloadRefusalKind::LargerThanLimit, {}, options.maxBytes};
    } else {
      // A cancel reads "cancelled". Otherwise libcurl's detailed buffer is used, or its generic
      // text for the code when the buffer is empty.
      report.error =
          code == CURLE_ABORTED_BY_CALLBACK ? "cancelled" : (errorText[0] ? errorText : curl_easy_strerror(code));
    }
    return report;
  }
  // Commit gives the temporary its final name; a commit failure is reported as a write error.
  if (platform::PlatformResult committed = writer.Commit(); !committed) {
    report.status = -CURLE_WRITE_ERROR;
    report.error = committed.error;
    report.failure = std::move(committed.failure);
    return report;
  }
  std::error_code ec;
  // Even after a successful commit, a missing regular file at the target turns the status into
  // kDownloadNoFile, which is 2.
  if (!fs::is_regular_file(target, ec)) {
    report.status = kDownloadNoFile;
    report.error = "the download left no file at " + target.string();
    report.refusal = {DownloadRefusalKind::LeftNoFile, target.string(), 0};
  }
  return report;
}

}  // namespace zentrova
