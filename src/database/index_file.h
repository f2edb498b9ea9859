#pragma once
// The index file "DataFiles/Index": the game store on disk, read back at every
// start and read line by line by the viewer, so its layout is fixed:
//   line 1        MameVersionLine (may be empty)
//   then          one line per game record, records 1..GameCount, then the
//                 closing record (first byte 0x1F)
//   then          the thirteen sections in IndexSections order, each its header
//                 line exactly, then its values from position 1 on, one a line,
//                 empty values included
// Every line ends with CR LF; nothing follows the last section.
//
// Loading takes CR LF, LF or CR as line ends. What is sound loads and the rest is
// reported as warnings: a missing or repeated section, sections out of order, an
// unknown "[...]" section (skipped with its lines), a cut last value, records
// without all their fields, list fields that are no number or point past their
// list. A file that cannot be an index of games (empty, more than kMaxIndexLines
// lines, or whose records do not end with the closing record, as when it was cut
// short) is a failure with a message; the store is then left empty and refuses
// to be saved, so the file that could not be read is never replaced by nothing.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/platform_result.h"
#include "platform/progress.h"

namespace zentrova {

class ErrorReporter;
class GameDatabase;
class ProgramFolder;

// The most lines an index may hold; today's lists give about 60,000. Each line
// costs the loaded store about 100 bytes, so this bounds it near 200 MB.
inline constexpr size_t kMaxIndexLines = 2'000'000;

// The index file of a program folder ("DataFiles/Index", found without regard to case).
std::filesystem::path IndexFilePath(const ProgramFolder& folder);

// Load and save report their run-time errors themselves, so callers that only
// need the index filled may discard these results, saying so.
struct [[nodiscard]] IndexLoadResult {
  bool ok = false;                    // the store holds the file's games
  bool missing = false;               // there was no index file; nothing was read or blocked
  std::string message;                // why it failed, for the user
  std::vector<std::string> warnings;  // what was left out or looked wrong
  // The system would not read the file (its errno in `err`): no proof the file
  // is malformed, which every other failure is.
  platform::PlatformFailure unread;
};

// Reads `file` into `db`, replacing what it held (MaxRomNameLen only grows).
// A file that cannot be opened or read is also a run-time error for `reporter`
// (trace number 63) when one is given.
IndexLoadResult LoadIndex(GameDatabase& db, const std::filesystem::path& file, ErrorReporter* reporter = nullptr);
// The same from the bytes of an index file.
IndexLoadResult ParseIndex(GameDatabase& db, std::string_view bytes);

struct [[nodiscard]] IndexSaveResult {
  bool ok = false;
  bool blocked = false;  // nothing written: the index in memory came from a file that could not be read
  std::string detail;    // why nothing was written: the system's own words, or why the index could not be read
  platform::PlatformFailure failure = {};  // the system's failure, for a window to word
};

// Writes `db` to `file` through a temporary file renamed over it: a failure or
// a crash leaves the earlier file whole. Before writing, each record is put
// right in the store as well: a record starting with a space loses its leading
// and trailing spaces, one space is removed after each ";B", CR or LF in a
// record or the version line becomes a space, and a record that would read as a
// section header ("[...]") gets one space in front; the version line loses any
// byte-order mark at its start (the loader would take it for none). Progress runs from 0 to about
// GameCount x 1.1; a save is never cancelled. A write failure is a run-time error
// for `reporter` (trace number 76) when one is given.
IndexSaveResult SaveIndex(GameDatabase& db, const std::filesystem::path& file, Progress& progress,
                          ErrorReporter* reporter = nullptr);

// SaveIndex in two steps, for a caller that puts another file in place between
// them (the game list the records point into): Write does all SaveIndex does
// but give the file its name, so that a full disk fails it while the old file
// is untouched; Commit then gives the whole, synced file the name. Dropped
// before Commit, or after a failure, the old file stays as it was.
class IndexFileWrite {
 public:
  explicit IndexFileWrite(std::filesystem::path file);
  IndexSaveResult Write(GameDatabase& db, Progress& progress, ErrorReporter* reporter = nullptr);
  IndexSaveResult Commit(ErrorReporter* reporter = nullptr);

 private:
  static IndexSaveResult Failed(const platform::PlatformResult& failed, ErrorReporter* reporter);
  std::filesystem::path file_;
  std::optional<platform::AtomicFileWriter> out_;
};

}  // namespace zentrova
