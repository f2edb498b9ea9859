/*
 * Runs the ticked download rows in order. Each address is trimmed and named, downloaded into the
 * downloads folder with a byte cap, then unpacked with UnpackArchive into the data-files folder,
 * and each attempted row adds a DownloadLine. The unzip service's Progress is shared by the
 * transfers, the unpacking and the row loop; a cancel at any point clears every line and returns
 * cancelled. Afterwards, if the Mameinfo row was ticked, MameinfoProgramPath looks for the program
 * its archive brought. UnpackSelfExtractor uses the same unpack on a self-extracting program.
 */
#include "maintenance/data_file_download.h"

#include <algorithm>
#include <system_error>

#include "common/error_reporter.h"
#include "downloads/download.h"
#include "maintenance/archive_unpack.h"
#include "maintenance/download_places.h"
#include "platform/file_operations.h"
#include "platform/path_names.h"
#include "platform/progress.h"
#include "platform/text_trim.h"
#include "unzip/unzip_service.h"

namespace zentrova {

namespace fs = std::filesystem;

std::string DownloadFileName(const std::string& address) {
  return DownloadNameFromUrl(platform::ToForwardSlashes(platform::TrimBlanks(address)));
}

std::string DownloadFailureReason(const DownloadReport& download) {
  // Statuses of 400 and above are reported as their HTTP code; below that, as the download's error
  // text.
  if (download.httpStatus >= 400) return "HTTP " + std::to_string(download.httpStatus);
  return download.error;
}

std::string ShownFileName(const std::string& address) {
  std::string trimmed(platform::TrimBlanks(address));
  size_t cut = trimmed.find_last_of("/\\");
  std::string name = cut == std::string::npos ? trimmed : trimmed.substr(cut + 1);
  // "a/b.zip" gives "b.zip"; "a/b/" leaves nothing after the cut, so the whole trimmed "a/b/" is
  // shown.
  return name.empty() ? trimmed : name;
}

namespace {

// The line of an archive that did not unpack. One proved faulty goes (the
// download's own file); one a disk failed stays, whole, for the next try.
DownloadLine UnpackFailedLine(UiLanguage language, const std::string& name, const fs::path& archive,
                              const UnpackResult& unpacked, const std::function<void(const std::string&)>& note) {
  // The line starts as "kept" and becomes a deleted or not-deleted failure only when the archive
  // may go.
  DownloadLine line{DownloadLineKind::UnzipFailedArchiveKept, name, UnpackFailureWords(language, unpacked),
                    unpacked.failure};
  std::string logged = "Error while unzipping " + name + " : " + line.reason + "; " + archive.string();
  if (!ArchiveMayGo(unpacked)) {
    note(logged + " kept: the fault is not the archive's");
    return line;
  }
  line.kind = DownloadLineKind::UnzipFailed;
  line.failure = {};
  // A failed deletion replaces the unpack failure with the deletion's own.
  if (platform::PlatformResult removed = platform::DeletePermanently(archive); !removed) {
    line.kind = DownloadLineKind::UnzipFailedNotDeleted;
    line.failure = removed.failure;
    note(logged + " could not be deleted: " + removed.error);
    return line;
  }
  note(logged + " deleted");
  return line;
}

}  // namespace

DownloadRunResult RunDataFileDownloads(const std::vector<DownloadRow>& rows, const DownloadRunSetup& setup,
                                       UnzipService& unzip, ErrorReporter* log, const DownloadStageHook& showStage) {
  DownloadRunResult result;
  Progress& progress = unzip.progress();
  // Returns false once cancel is requested; every caller then breaks out of the row loop.
  auto show = [&](DownloadStage stage, const std::string& name) {
    if (showStage) showStage(stage, name);
    progress.YieldNow();
    return !progress.CancelRequested;
  };
  auto note = [&](const std::string& line) {
    if (log) log->WriteLog(line);
  };
  const UiLanguage language = unzip.Language();
  const DownloadPlaces places = PrepareDownloadPlaces(setup.programFolder);
  const fs::path& downloads = places.downloads;
  const fs::path& dataFiles = places.dataFiles;

  DownloadOptions options;
  options.connectTimeout = setup.connectTimeout;
  options.stallTimeout = setup.stallTimeout;
  options.progress = &progress;
  options.maxBytes = kDataFileDownloadCap;

  result.nothingTicked = std::none_of(rows.begin(), rows.end(), [](const DownloadRow& row) { return row.ticked; });
  // last is -1 for no rows, so the loop does not run; between transfers the bar counts row
  // indexes.
  const int last = static_cast<int>(rows.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    // The transfers count bytes; between rows the bar counts rows.
    progress.ProgressMax = last;
    progress.ProgressValue = i;
    progress.YieldNow();
    if (progress.CancelRequested) break;
    if (!rows[i].ticked) continue;
    const std::string address(platform::TrimBlanks(rows[i].address));
    // A ticked row with a blank address is recorded by its index, not as a line.
    if (address.empty()) {
      result.rowsWithoutAddress.push_back(i);
      continue;
    }
    const std::string name = DownloadFileName(address);
    const std::string shown = name.empty() ? ShownFileName(address) : name;
    // The row is shown before the name is checked, so even a row with no plain file appears as
    // Downloading.
    if (!show(DownloadStage::Downloading, shown)) break;
    if (name.empty()) {
      result.lines.push_back({DownloadLineKind::NoPlainFile, shown, {}, {}});
      note("Can't download " + address + " : the address names no plain file");
      continue;
    }
    DownloadReport download =
        DownloadFile(platform::ToForwardSlashes(address), (downloads / name).string(), true, options);
    // Cancellation is tested before the status, so a cancelled transfer is never reported as
    // failed.
    if (progress.CancelRequested) break;
    if (download.status != kDownloadDone) {
      result.lines.push_back(
          {DownloadLineKind::Failed, shown, DownloadFailureReason(download), download.failure, download.refusal});
      note("Can't download " + address + " : " + download.error);
      continue;
    }
    if (!show(DownloadStage::Unzipping, name)) break;
    UnpackResult unpacked = UnpackArchive(unzip, downloads / name, dataFiles, places.staging, false);
    if (unpacked.cancelled || progress.CancelRequested) break;
    if (!unpacked.ok) {
      result.lines.push_back(UnpackFailedLine(language, name, downloads / name, unpacked, note));
      continue;
    }
    result.lines.push_back({DownloadLineKind::Downloaded, name, {}, {}});
  }
  if (progress.CancelRequested) {
    result.cancelled = true;
    // A cancelled run reports no lines at all, even for rows that finished.
    result.lines.clear();
    result.rowsWithoutAddress.clear();
    return result;
  }
  // The index check guards against a row list too short to hold the Mameinfo row.
  if (kMameinfoRow <= last && rows[kMameinfoRow].ticked) {
    result.mameinfoProgram = MameinfoProgramPath(rows[kMameinfoRow].address, dataFiles);
  }
  return result;
}

fs::path MameinfoProgramPath(const std::string& address, const fs::path& dataFiles) {
  std::string trimmed(platform::TrimBlanks(address));
  // An address without a forward slash yields no program.
  if (trimmed.find('/') == std::string::npos) return {};
  std::string name = DownloadFileName(trimmed);
  if (name.size() < 4) return {};
  // The last three characters become "exe": "info.zip" gives "info.exe".
  name = name.substr(0, name.size() - 3) + "exe";
  fs::path program = platform::ResolveCaseInsensitive(dataFiles, name);
  std::error_code ec;
  // A path is returned only when that file exists and is a regular file.
  return fs::is_regular_file(program, ec) ? program : fs::path();
}

SelfExtractResult UnpackSelfExtractor(UnzipService& unzip, const fs::path& program, const fs::path& programFolder) {
  SelfExtractResult result;
  const DownloadPlaces places = PrepareDownloadPlaces(programFolder);
  UnpackResult unpacked = UnpackArchive(unzip, program, places.dataFiles, places.staging, false);
  result.ok = unpacked.ok;
  result.cancelled = unpacked.cancelled;
  result.error = UnpackFailureWords(unzip.Language(), unpacked);
  return result;
}

}  // namespace zentrova
