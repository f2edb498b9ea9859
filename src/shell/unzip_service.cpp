/*
 * Unzips archives for the shell: UnzipService holds one request at a time (archive, destination,
 * entry name, error text, listed names) and UnzipSession carries out the work on it through the
 * Plicora archive reader, opened when the session is built. Each public call first stores its
 * request with SetRequest, then RunSession builds a session with an optional view, runs one
 * session method and returns its success with the failed entries. Every step runs under Guarded,
 * so an exception becomes that step's fallback value, handed to the ErrorReporter when there is
 * one. Archive errors pile up in the service's UnzipError, and progress and status reach the view
 * only when one was made.
 */
#include "shell/unzip_service.h"

#include <cstdio>

#include "platform/path_names.h"
#include "shell/error_reporter.h"
#include "shell/shell_state.h"
#include "zip/entry_name.h"

namespace zentrova {

namespace {

// Trace numbers passed to the error reporter's Guard, one for each guarded step.
constexpr int kTraceUnzipArchive = 56;
constexpr int kTraceUnzipArchiveFile = 57;
constexpr int kTraceExtraireTout = 500;
constexpr int kTraceListerZip = 501;
constexpr int kTraceExtraireUnFichier = 502;
constexpr int kTraceExtraireExtension = 503;
constexpr int kTraceLireCommentaire = 504;
constexpr int kTraceLireContenu = 505;

// Entry names compared the way users write them: either separator, ASCII case folded.
std::string NameKey(std::string_view name) { return platform::AsciiLower(zip::ListingName(name)); }

// An empty `end` matches every text.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

template <class R, class F>
R Guarded(ErrorReporter* errors, int trace, F&& body, R fallback) {
  // With no reporter every exception is swallowed and the fallback is returned without a word.
  if (errors) return errors->Guard(trace, std::forward<F>(body), std::move(fallback));
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}

}  // namespace

UnzipService::UnzipService(std::filesystem::path programFolder, Progress& progress, ErrorReporter* errors)
    : programFolder_(std::move(programFolder)), progress_(progress), errors_(errors) {}

UnzipService::UnzipService(ShellState& shell) : UnzipService(shell.folder.AppPath(), shell.progress, &shell.errors) {}

void UnzipService::SetRequest(std::string_view ZipPath, std::string_view DestFolder) {
  // Each request starts with no error text.
  UnzipError.clear();
  UnzipZipPath = std::string(ZipPath);
  std::string dest = DestFolder.empty() ? programFolder_.string() : std::string(DestFolder);
  // One trailing separator is dropped unless it is the whole path: "C:\out\" becomes "C:/out",
  // while "/" stays "/".
  if (dest.size() > 1 && (dest.back() == '/' || dest.back() == '\\')) dest.pop_back();
  UnzipDestFolder = platform::ToForwardSlashes(dest);
}

UnzipResult UnzipService::RunSession(int trace, bool Hidden, bool (UnzipSession::*work)()) {
  return Guarded(
      errors_, trace,
      [&] {
        // The view is declared before the session, so it outlives the session that holds its raw
        // pointer; hidden calls, or a service with no view factory, run with no view.
        std::unique_ptr<UnzipView> view = (!Hidden && viewFactory_) ? viewFactory_() : nullptr;
        UnzipSession session(*this, view.get());
        UnzipResult result;
        result.ok = (session.*work)();
        // Failed entries are returned even when the step as a whole failed.
        result.failedEntries = session.FailedEntries();
        return result;
      },
      UnzipResult{});
}

UnzipResult UnzipService::UnzipArchive(std::string_view ZipPath, std::string_view DestFolder, bool Hidden) {
  SetRequest(ZipPath, DestFolder);
  return RunSession(kTraceUnzipArchive, Hidden, &UnzipSession::zLib_ExtraireTout);
}

UnzipResult UnzipService::UnzipArchiveFile(std::string_view ZipPath, std::string_view FileName,
                                           std::string_view DestFolder, bool Hidden) {
  SetRequest(ZipPath, DestFolder);
  // The entry name is stored after SetRequest.
  UnzipEntryName = std::string(FileName);
  return RunSession(kTraceUnzipArchiveFile, Hidden, &UnzipSession::zLib_ExtraireUnFichier);
}

UnzipSession::UnzipSession(UnzipService& service, UnzipView* view)
    : service_(service), view_(view), zipPath_(service.UnzipZipPath), Plicora(*this, service.progress()) {
  // The view is reset to 0% and an empty status before the archive is opened; the open's result is
  // not kept, and later steps ask ZipIsOpen or retry with EnsureOpen.
  if (view_) {
    view_->ShowProgress(0);
    view_->ShowStatus("");
  }
  Plicora.SetOutputLimit(service.OutputLimit);
  Plicora.ZipOpen(zipPath_);
}

bool UnzipSession::EnsureOpen() { return Plicora.ZipIsOpen() || Plicora.ZipOpen(zipPath_); }

bool UnzipSession::zLib_ExtraireTout() {
  return Guarded(
      service_.errors(), kTraceExtraireTout,
      [&] {
        // A missing or unreadable archive was reported when it was opened; once is enough.
        if (!Plicora.ZipIsOpen()) return false;
        return Plicora.ExtractAllFiles(service_.UnzipDestFolder, true, true);
      },
      false);
}

void UnzipSession::zLib_ListerZIP() {
  Guarded(
      service_.errors(), kTraceListerZip,
      [&] {
        // The list is cleared first, so an archive that cannot be opened leaves it empty rather
        // than holding the previous archive's names.
        service_.ZipEntryNames.clear();
        if (!EnsureOpen()) return 0;
        // Entries are numbered from 1 to FileCount inclusive.
        for (int64_t i = 1; i <= Plicora.FileCount(); ++i) service_.ZipEntryNames.push_back(Plicora.filename(i));
        return 0;
      },
      0);
}

bool UnzipSession::zLib_ExtraireUnFichier() {
  return Guarded(
      service_.errors(), kTraceExtraireUnFichier,
      [&] {
        if (!Plicora.ZipIsOpen()) return false;
        std::string wanted = NameKey(service_.UnzipEntryName);
        // Only the first matching entry is extracted; no reopen is tried here, unlike in the
        // listing and extension steps.
        for (int64_t i = 1; i <= Plicora.FileCount(); ++i) {
          if (NameKey(Plicora.filename(i)) == wanted) {
            return Plicora.ExtractSingleFile(i, service_.UnzipDestFolder, false, true);
          }
        }
        // No match adds a French message with kErrNoSuchEntry to UnzipError.
        ZipError(zip::kErrNoSuchEntry, "Le fichier " + service_.UnzipEntryName + " n'est pas dans " + zipPath_);
        return false;
      },
      false);
}

int64_t UnzipSession::zLib_ExtraireExtension() {
  return Guarded(
      service_.errors(), kTraceExtraireExtension,
      [&]() -> int64_t {
        // Returns -1 when the archive cannot be opened or no entry matches, otherwise how many
        // were extracted. With ".txt", entries "a.txt", "B.TXT" and "c.bin" give 2 matches, and
        // the result can be 0 if both fail; a cancel stops the loop with the count so far.
        if (!EnsureOpen()) return -1;
        std::string ending = NameKey(service_.UnzipEntryName);
        int64_t matched = 0, extracted = 0;
        for (int64_t i = 1; i <= Plicora.FileCount(); ++i) {
          if (!EndsWith(NameKey(Plicora.filename(i)), ending)) continue;
          ++matched;
          if (Plicora.ExtractSingleFile(i, service_.UnzipDestFolder, false, true)) ++extracted;
          if (Plicora.Cancelled()) break;
        }
        return matched == 0 ? -1 : extracted;
      },
      int64_t{0});
}

std::string UnzipSession::zLib_LireCommentaire() {
  return Guarded(
      service_.errors(), kTraceLireCommentaire, [&] { return Plicora.ZipComment(); }, std::string());
}

std::string UnzipSession::zLib_LireContenu() {
  return Guarded(
      service_.errors(), kTraceLireContenu,
      [&] {
        std::string out;
        for (int64_t i = 1; i <= Plicora.FileCount(); ++i) {
          zip::DosDateTime t = Plicora.FileDateAndTime(i);
          uint64_t packed = Plicora.FileCompressedSize(i), size = Plicora.FileUncompressedSize(i);
          char when[32], ratio[32];
          std::snprintf(when, sizeof when, "%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                        t.second);
          // The ratio is uncompressed over compressed size: 1000 bytes packed into 250 gives
          // "4.00", and a packed size of 0 gives "0.00" instead of a division by zero.
          std::snprintf(ratio, sizeof ratio, "%.2f", packed == 0 ? 0.0 : static_cast<double>(size) / packed);
          // One CR LF line per entry: name, date as dd/mm/yyyy hh:mm:ss, packed size, full size
          // and ratio, separated by "|".
          out += Plicora.filename(i) + "|" + when + "|" + std::to_string(packed) + " octets (compressé)|" +
                 std::to_string(size) + " octets (décompressé)| Taux = " + ratio + "\r\n";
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
  // Only these exact status texts move the bar, to 0 and to 100.
  if (text == "Début d'extraction") view_->ShowProgress(0);
  if (text == "Extraction terminée") view_->ShowProgress(100);
}

void UnzipSession::ZipError(int number, std::string_view description) {
  // Errors pile up one per line: "Erreur 3 - ...".
  if (!service_.UnzipError.empty()) service_.UnzipError += "\n";
  service_.UnzipError += "Erreur " + std::to_string(number) + " - " + std::string(description);
}

}  // namespace zentrova
