#pragma once
// The unzip service of the main program: `UnzipArchive` (a whole archive into a
// folder, folders kept) and `UnzipArchiveFile` (one entry, found by name without
// regard to case, into a folder). Existing files are replaced, but only by an
// entry that checked out.
//
// The result says whether everything was extracted, which entries failed, the
// reader's error numbers and which old files went to the trash; `ReaderErrors`
// holds the text of every reader error of the call ("Erreur " number " - " text,
// one per line) and is cleared when a call starts. A damaged archive is such a
// result, never a run-time error; only real faults (out of memory) reach the
// error reporter, under trace numbers 56 and 57.
//
// Calls that are not hidden show the unzip window through the view factory that
// the window code installs; without one they run hidden. Cancel comes from the
// shared Progress object's flag. The service must outlive its calls.
//
// The reader's own texts are French; a failure of the file layer inside one (why
// an old file cannot be replaced, the system's reason a file or folder cannot be
// made or written) is worded in the interface's language of the texts given to
// the service, in English without them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/progress.h"
#include "zip/entry_gate.h"
#include "zip/zip_reader.h"

namespace zentrova {

class ErrorReporter;
class UiText;
enum class UiLanguage;
class UnzipSession;

// What a shown unzip window does with the reader's news.
class UnzipView {
 public:
  virtual ~UnzipView() = default;
  virtual void ShowStatus(std::string_view text) = 0;
  virtual void ShowProgress(int percent) = 0;
};

struct [[nodiscard]] UnzipResult {
  bool ok = false;
  std::vector<std::string> failedEntries;  // listing names ("\" separators)
  // Files of the destination ("/" separators) whose old bytes went to the trash.
  std::vector<std::string> keptInTrash;
  // Files of the destination ("/" separators) that hold an entry now, whatever
  // the end of the call: what a failed call leaves.
  std::vector<std::string> extracted;
  // The reader's error numbers of the call, in order (zip::ZipErrorNumber).
  std::vector<int> errorNumbers;
  // The call failed at the destination (zip::ZipReader::DestinationFailed): the
  // disk's fault, not the archive's, which may be whole and is to be kept.
  bool destinationFailed = false;
  // The system's reason (an errno value) for the first such failure; 0 when unknown.
  int destinationError = 0;
  // The system would not read the archive's own file (zip::ZipReader::ArchiveUnread):
  // its disk's fault, so the archive may be whole; `archiveReadError` says why.
  bool archiveUnread = false;
  int archiveReadError = 0;
  explicit operator bool() const { return ok; }
  bool HadError(int number) const;
};

// Reader errors (ReaderErrors' form) on one line, as the reader gave them:
// each line end a space, none at the end.
[[nodiscard]] std::string ReaderErrorsOnOneLine(std::string errors);

class UnzipService {
 public:
  // `errors` may be null (tools and tests): run-time faults then only fail the call.
  // `texts` (kept alive by the caller) gives the interface's language, read at
  // each call; null words in English.
  UnzipService(std::filesystem::path programFolder, Progress& progress, ErrorReporter* errors,
               const UiText* texts = nullptr);

  // The request of the call under way, kept after it as the last request.
  std::string ArchivePath;
  std::string DestinationFolder;  // without a trailing separator
  std::string EntryName;
  std::string ReaderErrors;
  std::vector<std::string> ZipEntryNames;
  // The most bytes one call may write; see ZipReader::SetOutputLimit. Callers
  // that know what their archives hold set a tighter limit for their calls.
  uint64_t OutputLimit = zip::kDefaultOutputLimit;
  // Asked before each entry of a call is written (zip/entry_gate.h); null lets
  // every entry be written. Callers set it for their calls alone.
  zip::EntryGate* Gate = nullptr;

  using ViewFactory = std::function<std::unique_ptr<UnzipView>()>;
  void SetViewFactory(ViewFactory factory) { viewFactory_ = std::move(factory); }

  // An empty destinationFolder means the program folder.
  UnzipResult UnzipArchive(std::string_view archivePath, std::string_view destinationFolder, bool hidden);
  UnzipResult UnzipArchiveFile(std::string_view archivePath, std::string_view entryName,
                               std::string_view destinationFolder, bool hidden);

  Progress& progress() { return progress_; }
  ErrorReporter* errors() { return errors_; }
  const UiText* texts() const { return texts_; }
  // The interface's language of the texts given, English without them.
  UiLanguage Language() const;

 private:
  void SetRequest(std::string_view archivePath, std::string_view destinationFolder);
  // One call: the window (unless hidden), a fresh session, its work, its result.
  UnzipResult RunSession(int trace, bool hidden, bool (UnzipSession::*work)());

  std::filesystem::path programFolder_;
  Progress& progress_;
  ErrorReporter* errors_;
  const UiText* texts_;
  ViewFactory viewFactory_;
};

// How much one extraction of each kind of archive may write: far above any real
// archive of the kind, far below one built to fill the disk.
inline constexpr uint64_t kSkinArchiveOutputLimit = uint64_t{256} << 20;     // page templates and pictures
inline constexpr uint64_t kArtworkPictureOutputLimit = uint64_t{256} << 20;  // one picture out of a pack
inline constexpr uint64_t kArtworkPackOutputLimit = uint64_t{16} << 30;      // a whole pack of one kind
inline constexpr uint64_t kRomArchiveOutputLimit = uint64_t{16} << 30;       // one game's roms
inline constexpr uint64_t kLayoutZipOutputLimit = uint64_t{256} << 20;       // one layout: pictures and a layout file
inline constexpr uint64_t kLayoutPackOutputLimit = uint64_t{1} << 30;        // the layout pack

// Gives the service a caller's limit while it lives and puts the previous one
// back. A limit set below it earlier (not the service's default) stays.
class ScopedOutputLimit {
 public:
  ScopedOutputLimit(UnzipService& unzip, uint64_t limit);
  ~ScopedOutputLimit();
  ScopedOutputLimit(const ScopedOutputLimit&) = delete;
  ScopedOutputLimit& operator=(const ScopedOutputLimit&) = delete;

 private:
  UnzipService& unzip_;
  uint64_t previous_;
};

// Gives the service a caller's gate while it lives, and none after.
class ScopedEntryGate {
 public:
  ScopedEntryGate(UnzipService& unzip, zip::EntryGate& gate) : unzip_(unzip) { unzip_.Gate = &gate; }
  ~ScopedEntryGate() { unzip_.Gate = nullptr; }
  ScopedEntryGate(const ScopedEntryGate&) = delete;
  ScopedEntryGate& operator=(const ScopedEntryGate&) = delete;

 private:
  UnzipService& unzip_;
};

// One call's work with its zip reader, as the unzip window does it. It opens
// the archive of `ArchivePath` when made; its error events go into `ReaderErrors`,
// its status and progress to the view (when there is one).
class UnzipSession : public zip::ZipReaderEvents {
 public:
  UnzipSession(UnzipService& service, UnzipView* view);

  // ExtractAllFiles into DestinationFolder, folders kept, files replaced.
  [[nodiscard]] bool ExtractAll();
  // Fills ZipEntryNames with the listed names.
  void ListEntries();
  // The first listed entry whose name equals EntryName ignoring case
  // (either separator), into DestinationFolder without its folders.
  [[nodiscard]] bool ExtractOneFile();
  // Every listed entry whose name ends with EntryName (ignoring case); how
  // many were extracted, or -1 when no name matched.
  [[nodiscard]] int64_t ExtractEndingWith();
  std::string ReadComment();
  // One line per entry: name|date time|sizes|ratio, CR LF after each.
  std::string ReadContents();

  const std::vector<std::string>& FailedEntries() const { return reader_.FailedEntries(); }
  const std::vector<int>& ErrorNumbers() const { return errorNumbers_; }
  const zip::ZipReader& reader() const { return reader_; }

  void Progress(int percent) override;
  void Status(std::string_view text) override;
  void ZipError(int number, std::string_view description) override;
  std::string FailureWords(const platform::PlatformFailure& failure) override;

 private:
  bool EnsureOpen();

  UnzipService& service_;
  UnzipView* view_;
  std::string zipPath_;
  std::vector<int> errorNumbers_;
  zip::ZipReader reader_;
};

}  // namespace zentrova
