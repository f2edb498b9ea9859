/*
 * Extracts zip archives for the program. Each call stores its request on the service, makes a
 * fresh UnzipSession, and runs one of the session's member functions. RunSession then copies the
 * reader's state into an UnzipResult. The session opens the archive when it is made, takes the
 * service's output limit and gate at that moment, and relays the reader's events. Progress and
 * status go to the optional view, error numbers go to the session, and error texts go to the
 * service's ReaderErrors. Each body runs under Guarded, so an exception yields the fallback value.
 */
#include "unzip/unzip_service.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "common/error_reporter.h"
#include "platform/path_names.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"
#include "unzip/unzip_traces.h"
#include "zip/entry_name.h"

namespace zentrova {

namespace {

// Entry names compared the way users write them: either separator, ASCII case folded.
std::string NameKey(std::string_view name) { return platform::AsciiLower(zip::ListingName(name)); }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// With a reporter, the reporter's Guard runs the body under `trace`. Without one, any exception is
// swallowed and `fallback` is returned.
template <class R, class F>
R Guarded(ErrorReporter* errors, int trace, F&& body, R fallback) {
  if (errors) return errors->Guard(trace, std::forward<F>(body), std::move(fallback));
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

}  // namespace

// "a\r\nb\n" gives "a  b": each CR and each LF becomes a space, and every trailing space is then
// dropped.
std::string ReaderErrorsOnOneLine(std::string errors) {
  std::replace(errors.begin(), errors.end(), '\r', ' ');
  std::replace(errors.begin(), errors.end(), '\n', ' ');
  while (!errors.empty() && errors.back() == ' ') errors.pop_back();
  return errors;
}

bool UnzipResult::HadError(int number) const {
  return std::find(errorNumbers.begin(), errorNumbers.end(), number) != errorNumbers.end();
}

UnzipService::UnzipService(std::filesystem::path programFolder, Progress& progress, ErrorReporter* errors,
                           const UiText* texts)
    : programFolder_(std::move(programFolder)), progress_(progress), errors_(errors), texts_(texts) {}

// Read at each call, so a language change reaches the next call.
UiLanguage UnzipService::Language() const { return texts_ ? texts_->language : UiLanguage::English; }

void UnzipService::SetRequest(std::string_view archivePath, std::string_view destinationFolder) {
  // Errors start over at each call.
  ReaderErrors.clear();
  ArchivePath = std::string(archivePath);
  std::string dest = destinationFolder.empty() ? programFolder_.string() : std::string(destinationFolder);
  // One trailing separator is dropped unless the path is that single character. "C:\Games\"
  // becomes "C:/Games", while "/" stays "/".
  if (dest.size() > 1 && (dest.back() == '/' || dest.back() == '\\')) dest.pop_back();
  DestinationFolder = platform::ToForwardSlashes(dest);
}

UnzipResult UnzipService::RunSession(int trace, bool hidden, bool (UnzipSession::*work)()) {
  return Guarded(
      errors_, trace,
      [&] {
        // A view exists only when the call is not hidden and a factory has been installed. It
        // lives until the session ends.
        std::unique_ptr<UnzipView> view = (!hidden && viewFactory_) ? viewFactory_() : nullptr;
        // The session's constructor opens the archive and takes the service's current limit and
        // gate.
        UnzipSession session(*this, view.get());
        UnzipResult result;
        // The work runs first; every field below reads the reader's state after it.
        result.ok = (session.*work)();
        result.failedEntries = session.FailedEntries();
        result.keptInTrash = session.reader().KeptInTrash();
        result.extracted = session.reader().Extracted();
        result.errorNumbers = session.ErrorNumbers();
        result.destinationFailed = session.reader().DestinationFailed();
        result.destinationError = session.reader().DestinationError();
        result.archiveUnread = session.reader().ArchiveUnread();
        result.archiveReadError = session.reader().ArchiveReadError();
        return result;
      },
      UnzipResult{});
}

UnzipResult UnzipService::UnzipArchive(std::string_view archivePath, std::string_view destinationFolder, bool hidden) {
  SetRequest(archivePath, destinationFolder);
  return RunSession(kTraceUnzipArchive, hidden, &UnzipSession::ExtractAll);
}

UnzipResult UnzipService::UnzipArchiveFile(std::string_view archivePath, std::string_view entryName,
                                           std::string_view destinationFolder, bool hidden) {
  SetRequest(archivePath, destinationFolder);
  // EntryName is set after SetRequest, before the session reads it.
  EntryName = std::string(entryName);
  return RunSession(kTraceUnzipArchiveFile, hidden, &UnzipSession::ExtractOneFile);
}

UnzipSession::UnzipSession(UnzipService& service, UnzipView* view)
    : service_(service), view_(view), zipPath_(service.ArchivePath), reader_(*this, service.progress()) {
  // The window starts each call at zero with an empty status.
  if (view_) {
    view_->ShowProgress(0);
    view_->ShowStatus("");
  }
  reader_.SetOutputLimit(service.OutputLimit);
  reader_.SetEntryGate(service.Gate);
  (void)reader_.ZipOpen(zipPath_);  // a failure reaches ZipError; each step checks ZipIsOpen
}

// The open is tried again when the first attempt failed, and every such failure is reported again
// through ZipError.
bool UnzipSession::EnsureOpen() { return reader_.ZipIsOpen() || reader_.ZipOpen(zipPath_); }

bool UnzipSession::ExtractAll() {
  return Guarded(
      service_.errors(), kTraceExtractAll,
      [&] {
        // A missing or unreadable archive was reported when it was opened; once is enough.
        if (!reader_.ZipIsOpen()) return false;
        return reader_.ExtractAllFiles(service_.DestinationFolder, true, true);
      },
      false);
}

void UnzipSession::ListEntries() {
  Guarded(
      service_.errors(), kTraceListEntries,
      [&] {
        // Cleared before opening, so an archive that cannot be opened leaves an empty list.
        service_.ZipEntryNames.clear();
        if (!EnsureOpen()) return 0;
        // Entries are numbered from 1 to FileCount.
        for (int64_t i = 1; i <= reader_.FileCount(); ++i) service_.ZipEntryNames.push_back(reader_.filename(i));
        return 0;
      },
      0);
}

bool UnzipSession::ExtractOneFile() {
  return Guarded(
      service_.errors(), kTraceExtractOneFile,
      [&] {
        if (!reader_.ZipIsOpen()) return false;
        // Both names go through NameKey, so "Dir\File.TXT" matches "dir/file.txt". The first match
        // is extracted and no others.
        std::string wanted = NameKey(service_.EntryName);
        for (int64_t i = 1; i <= reader_.FileCount(); ++i) {
          if (NameKey(reader_.filename(i)) == wanted) {
            return reader_.ExtractSingleFile(i, service_.DestinationFolder, false, true);
          }
        }
        // No listed name matched: this is reported as a reader error with the no-such-entry
        // number.
        ZipError(zip::kErrNoSuchEntry, "Le fichier " + service_.EntryName + " n'est pas dans " + zipPath_);
        return false;
      },
      false);
}

int64_t UnzipSession::ExtractEndingWith() {
  return Guarded(
      service_.errors(), kTraceExtractEndingWith,
      [&]() -> int64_t {
        // An archive that cannot be opened counts as no match, -1. A thrown fault gives 0 instead.
        if (!EnsureOpen()) return -1;
        std::string ending = NameKey(service_.EntryName);
        int64_t matched = 0, extracted = 0;
        for (int64_t i = 1; i <= reader_.FileCount(); ++i) {
          if (!EndsWith(NameKey(reader_.filename(i)), ending)) continue;
          ++matched;
          if (reader_.ExtractSingleFile(i, service_.DestinationFolder, false, true)) ++extracted;
          // Cancelling stops the loop, and the count extracted so far is returned.
          if (reader_.Cancelled()) break;
        }
        return matched == 0 ? -1 : extracted;
      },
      int64_t{0});
}

std::string UnzipSession::ReadComment() {
  return Guarded(
      service_.errors(), kTraceReadComment, [&] { return reader_.ZipComment(); }, std::string());
}

std::string UnzipSession::ReadContents() {
  return Guarded(
      service_.errors(), kTraceReadContents,
      [&] {
        std::string out;
        for (int64_t i = 1; i <= reader_.FileCount(); ++i) {
          // The date is written day/month/year.
          zip::DosDateTime t = reader_.FileDateAndTime(i);
          uint64_t packed = reader_.FileCompressedSize(i), size = reader_.FileUncompressedSize(i);
          char when[32], ratio[32];
          std::snprintf(when, sizeof when, "%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                        t.second);
          // Two decimals after a point whatever the locale.
          auto written = std::to_chars(ratio, ratio + sizeof ratio,
                                       packed == 0 ? 0.0 : static_cast<double>(size) / static_cast<double>(packed),
                                       std::chars_format::fixed, 2);
          out += reader_.filename(i) + "|" + when + "|" + std::to_string(packed) + " octets (compressé)|" +
                 std::to_string(size) + " octets (décompressé)| Taux = " +
                 std::string(ratio, written.ptr) + "\r\n";
        }
        return out;
      },
      std::string());
}

void UnzipSession::Progress(int percent) {
  if (view_) view_->ShowProgress(percent);
}

void UnzipSession::Status(std::string_view text) {
  if (!view_) return;
  view_->ShowStatus(text);
  // These two status texts also move the bar to its start or its end.
  if (text == "Début d'extraction") view_->ShowProgress(0);
  if (text == "Extraction terminée") view_->ShowProgress(100);
}

void UnzipSession::ZipError(int number, std::string_view description) {
  errorNumbers_.push_back(number);
  // Errors are separated by a line break, with none before the first.
  if (!service_.ReaderErrors.empty()) service_.ReaderErrors += "\n";
  service_.ReaderErrors += "Erreur " + std::to_string(number) + " - " + std::string(description);
}

std::string UnzipSession::FailureWords(const platform::PlatformFailure& failure) {
  return PlatformFailureText(service_.Language(), failure);
}

ScopedOutputLimit::ScopedOutputLimit(UnzipService& unzip, uint64_t limit)
    : unzip_(unzip), previous_(unzip.OutputLimit) {
  // A previous limit that is neither 0 nor the default counts as a caller's tighter limit, and the
  // smaller of the two wins. A previous 256 MiB with a new 16 GiB keeps 256 MiB. From the default,
  // the new limit replaces it.
  const bool setBelow = previous_ != 0 && previous_ != zip::kDefaultOutputLimit;
  unzip_.OutputLimit = setBelow ? std::min(previous_, limit) : limit;
}

// The earlier limit is restored even when it was the default.
ScopedOutputLimit::~ScopedOutputLimit() { unzip_.OutputLimit = previous_; }

}  // namespace zentrova
