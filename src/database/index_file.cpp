/*
 * Reads and writes the index file. ParseIndex splits the bytes into lines: the first line is the
 * version line, the lines before the first "[...]" header are game records, and the lines after
 * each known header are appended to the list that the IndexSections entry points at. The last
 * record line must be the closing record. CheckRecords then counts records that lack fields and
 * list fields that hold no number or point past their list. Fail empties the store and blocks
 * saving. IndexFileWrite keeps its AtomicFileWriter in `out_`, so Write must open and fill it
 * before Commit can give the file its name; SaveIndex runs both steps. Write also normalizes each
 * record in the store itself.
 */
#include "database/index_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "common/error_reporter.h"
#include "database/database_traces.h"
#include "database/datafiles/line_reader.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "platform/regular_file.h"
#include "settings/program_folder.h"

namespace zentrova {

namespace fs = std::filesystem;

namespace {

// Line ends of any kind: LF, CR LF and a CR alone each end one line.
size_t CountLineEnds(std::string_view bytes) {
  size_t lines = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A CR counts only when no LF follows it, so CR LF counts once. Example: "a\r\nb\rc\n" has 3
    // line ends.
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

// Any line of two or more bytes that starts with '[' and ends with ']' counts as a header, "[]"
// included.
bool IsHeaderLine(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

int SectionOfHeader(std::string_view line) {
  // The compare is exact, case included; an unknown header gives -1.
  for (size_t i = 0; i < IndexSections.size(); ++i) {
    if (IndexSections[i].header == line) return static_cast<int>(i);
  }
  return -1;
}

// Example: Plural(1, "line", "lines") gives "1 line", and Plural(3, ...) gives "3 lines".
std::string Plural(size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Reports records that lack fields and list fields that cannot be resolved.
void CheckRecords(const GameDatabase& db, std::vector<std::string>& warnings) {
  struct ListField {
    size_t index;  // in FieldLetters
    const ValueList* list;
  };
  // There is one entry per section: the index of its field letter in FieldLetters and the list
  // that the field's positions refer to.
  std::vector<ListField> listFields;
  for (const IndexSection& section : IndexSections) {
    listFields.push_back({FieldLetters.find(section.letter), &(db.*section.list)});
  }
  size_t incomplete = 0, notNumbers = 0, outside = 0;
  std::array<std::string_view, 21> values;
  for (int32_t i = 1; i <= db.GameCount(); ++i) {
    std::string_view record = db.GameRecords()[static_cast<size_t>(i)];
    // When the split fails, each list field is looked up on its own with FieldValue, so a partial
    // record is still checked.
    bool complete = SplitRecordFields(record, values);
    if (!complete) ++incomplete;
    for (const ListField& field : listFields) {
      std::optional<std::string_view> value;
      if (complete) {
        value = values[field.index];
      } else {
        value = FieldValue(record, FieldLetters[field.index]);
      }
      // An absent field, or a value starting with '#', is not checked.
      if (!value || (!value->empty() && value->front() == '#')) continue;
      std::optional<int32_t> position = ParseListPosition(*value);
      if (!position) {
        ++notNumbers;
      } else if (*position > field.list->UpperBound()) {
        ++outside;
      }
    }
  }
  if (incomplete > 0) {
    warnings.push_back(Plural(incomplete, "game record lacks", "game records lack") +
                       " some of their fields or hold \";\" inside a value.");
  }
  if (notNumbers > 0) {
    warnings.push_back(Plural(notNumbers, "list field holds", "list fields hold") +
                       " no plain position number; they read as empty.");
  }
  if (outside > 0) {
    warnings.push_back(Plural(outside, "list field points", "list fields point") +
                       " past the end of its list; they read as empty.");
  }
}

// After Clear, BlockSave makes a later save return `blocked`, so the file that failed to load is
// not overwritten by an empty store.
IndexLoadResult Fail(GameDatabase& db, std::string message) {
  db.Clear();
  db.BlockSave(message);
  IndexLoadResult result;
  result.message = std::move(message);
  return result;
}

// A null reporter makes this a no-op.
void ReportRunTimeError(ErrorReporter* reporter, int trace, const std::string& description) {
  if (!reporter) return;
  reporter->ProcTraceNumber = trace;
  reporter->LogError({kFileAccessError, description});
}

// Where SaveIndex sends its bytes.
class IndexWriter {
 public:
  explicit IndexWriter(platform::AtomicFileWriter& out) : out_(out) {}
  // Every line ends with CR LF, the last one included.
  void Line(std::string_view text) {
    out_.Write(text);
    out_.Write("\r\n");
  }

 private:
  platform::AtomicFileWriter& out_;
};

// Puts a record right before it is written (the store keeps the change).
void NormalizeRecord(std::string& record) {
  // Only records that start with a space are trimmed, at both ends. Example: "  abc " becomes
  // "abc", "abc " stays as it is, and a record of spaces alone becomes empty.
  if (!record.empty() && record.front() == ' ') {
    size_t first = record.find_first_not_of(' ');
    if (first == std::string::npos) {
      record.clear();
    } else {
      record.erase(record.find_last_not_of(' ') + 1);
      record.erase(0, first);
    }
  }
  // One space goes after each ";B": the description starts right after its marker.
  for (size_t p = FindFieldMarker(record, 'B'); p != std::string::npos; p = FindFieldMarker(record, 'B', p + 2)) {
    if (p + 2 < record.size() && record[p + 2] == ' ') record.erase(p + 2, 1);
  }
  // The memchr checks keep records without CR or LF from being rewritten.
  if (std::memchr(record.data(), '\r', record.size()) || std::memchr(record.data(), '\n', record.size())) {
    std::replace(record.begin(), record.end(), '\r', ' ');
    std::replace(record.begin(), record.end(), '\n', ' ');
  }
  // A record never reads back as a section header: one blank goes in front.
  if (IsHeaderLine(record)) record.insert(0, 1, ' ');
}

// GameCount x 1.1, rounded to the nearest whole number, a half to the even one.
int64_t SaveProgressMax(int64_t games) {
  // Example: 7 games give 77 tenths, which is 7 with a rest of 7, so the result is 8. 5 games give
  // 55, and since 5 is odd the result is 6. 15 games give 165, and since 16 is even the result is
  // 16.
  int64_t tenths = games * 11;
  int64_t whole = tenths / 10, rest = tenths % 10;
  if (rest > 5 || (rest == 5 && whole % 2 == 1)) ++whole;
  return whole;
}

}  // namespace

fs::path IndexFilePath(const ProgramFolder& folder) { return folder.File("DataFiles/Index"); }

IndexLoadResult ParseIndex(GameDatabase& db, std::string_view bytes) {
  // The store is cleared first, so every return leaves none of its earlier content.
  db.Clear();
  if (bytes.empty()) return Fail(db, "The index file is empty.");
  // Every line costs the store a fixed amount whatever its length: the count is
  // bounded, so a file of empty lines cannot take the memory.
  const size_t lineEnds = CountLineEnds(bytes);
  // The line count is checked before any record or list memory is taken.
  if (lineEnds > kMaxIndexLines) {
    return Fail(db, "The index file holds " + std::to_string(lineEnds) + " lines, more than the " +
                        std::to_string(kMaxIndexLines) + " any game list gives; it is not loaded.");
  }

  // The shared reader remembers where the next LF is, so a file of CR line ends
  // is read in one pass rather than searched to its end for every line.
  LineReader reader(bytes);
  TextLine text;
  // The bytes are not empty here, so at least one line exists; that first line is the version
  // line.
  reader.Next(text);
  db.MameVersionLine = std::string(text.text);

  // `state` is either a section index or one of these two negative markers for the lines that
  // follow.
  enum { kRecords = -1, kUnknown = -2 };
  int state = kRecords;
  std::vector<std::string_view> recordLines;
  // Reserving lineEnds + 1 means the record list never grows during the pass.
  recordLines.reserve(lineEnds + 1);
  std::array<int, IndexSections.size()> seen{};
  int lastSection = -1;
  bool outOfOrder = false, cutValue = false;
  std::vector<std::string> unknown;
  size_t unknownLines = 0;

  while (reader.Next(text)) {
    std::string_view line = text.text;
    // A line is terminated when the reader's next offset lies past its text. Only section values
    // use this: a last value without a line end is dropped, while a last record line is kept and
    // then checked as the closing record.
    bool terminated = text.next > text.offset + line.size();
    if (IsHeaderLine(line)) {
      int section = SectionOfHeader(line);
      if (section < 0) {
        unknown.emplace_back(line);
        state = kUnknown;
        continue;
      }
      // Sections out of order are only noted; their values still go to their own list.
      if (section < lastSection) outOfOrder = true;
      lastSection = section;
      // A repeated header is counted, and its values are appended to the same list.
      ++seen[static_cast<size_t>(section)];
      state = section;
      continue;
    }
    if (state == kRecords) {
      recordLines.push_back(line);
    } else if (state == kUnknown) {
      ++unknownLines;
    } else if (!terminated) {
      cutValue = true;  // the file ends inside this value: it is not whole
    } else {
      (db.*IndexSections[static_cast<size_t>(state)].list).Append(line);
    }
  }

  IndexLoadResult result;
  if (!recordLines.empty()) {
    // The message depends on whether any known section header had been reached.
    if (!IsSentinelRecord(recordLines.back())) {
      return Fail(db, lastSection < 0 ? "The index file is cut short: it ends inside its game records."
                                      : "The index file is damaged: its game records do not end with the "
                                        "closing record.");
    }
    // This bound keeps the game count, numbered from 1 and followed by the closing record, within
    // int32_t.
    if (recordLines.size() - 1 > static_cast<size_t>(INT32_MAX - 2)) {
      return Fail(db, "The index file holds more game records than can be loaded.");
    }
    db.Reserve(recordLines.size() - 1);
    for (size_t i = 0; i + 1 < recordLines.size(); ++i) db.AddGame(std::string(recordLines[i]));
    db.SetSentinel(std::string(recordLines.back()));
    // The format is judged from the first record alone: XML when it holds ";A".
    db.IndexFromXml = db.GameRecords()[1].find(";A") != std::string::npos;

    // Missing sections are reported only when records were found.
    for (size_t i = 0; i < IndexSections.size(); ++i) {
      if (seen[i] == 0) {
        result.warnings.push_back("The section " + std::string(IndexSections[i].header) +
                                  " is missing; its values read as empty.");
      }
    }
  }
  for (size_t i = 0; i < IndexSections.size(); ++i) {
    if (seen[i] > 1) {
      result.warnings.push_back("The section " + std::string(IndexSections[i].header) +
                                " appears more than once; its values were read in file order.");
    }
  }
  if (outOfOrder) result.warnings.push_back("The sections are out of order; each was read into its own list.");
  for (const std::string& header : unknown) {
    result.warnings.push_back("The unknown section " + header + " was left out.");
  }
  if (!unknown.empty() && unknownLines > 0) {
    result.warnings.push_back(Plural(unknownLines, "line", "lines") + " of unknown sections were left out.");
  }
  if (cutValue) result.warnings.push_back("The last line of the file was cut short and is left out.");
  // The record check runs for every load that reaches this point.
  CheckRecords(db, result.warnings);
  result.ok = true;
  return result;
}

IndexLoadResult LoadIndex(GameDatabase& db, const fs::path& file, ErrorReporter* reporter) {
  std::error_code ec;
  // A missing file is not a failure: the store is left empty and saving is not blocked.
  if (!fs::is_regular_file(file, ec)) {
    db.Clear();
    IndexLoadResult result;
    result.missing = true;
    result.message = "There is no index file " + file.string() + ".";
    return result;
  }
  platform::BoundedRead read = platform::ReadBoundedFile(file, platform::FileKind::kIndex);
  if (!read) {
    std::string message = "The index file cannot be read: " + read.error;
    ReportRunTimeError(reporter, kTraceLoadIndex, message);
    IndexLoadResult failed = Fail(db, message);
    // Only a failure of kind Read is copied into `unread`.
    if (read.failure.kind == platform::FailureKind::Read) failed.unread = read.failure;
    return failed;
  }
  return ParseIndex(db, *read.bytes);
}

IndexFileWrite::IndexFileWrite(fs::path file) : file_(std::move(file)) {}

IndexSaveResult IndexFileWrite::Failed(const platform::PlatformResult& failed, ErrorReporter* reporter) {
  IndexSaveResult result;
  result.detail = failed.error;
  result.failure = failed.failure;
  ReportRunTimeError(reporter, kTraceSaveIndex, "The index file could not be written: " + failed.error);
  return result;
}

IndexSaveResult IndexFileWrite::Write(GameDatabase& db, Progress& progress, ErrorReporter* reporter) {
  IndexSaveResult result;
  // A blocked store opens nothing, so the old file stays as it was.
  if (!db.SaveBlockedBy().empty()) {
    result.blocked = true;
    result.detail = db.SaveBlockedBy();
    return result;
  }
  // emplace replaces any earlier writer in `out_`; Commit later renames what this writer wrote.
  platform::AtomicFileWriter& out = out_.emplace(file_);
  IndexWriter writer(out);

  progress.ProgressValue = 0;
  progress.ProgressMax = SaveProgressMax(db.GameCount());
  // The version line is cleaned in the store itself, not only in the file.
  std::replace(db.MameVersionLine.begin(), db.MameVersionLine.end(), '\r', ' ');
  std::replace(db.MameVersionLine.begin(), db.MameVersionLine.end(), '\n', ' ');
  // The loader takes a byte-order mark at the start of the file for no text.
  while (db.MameVersionLine.starts_with("\xEF\xBB\xBF")) db.MameVersionLine.erase(0, 3);
  writer.Line(db.MameVersionLine);
  // The records and the sentinel; the progress window gets its turn now and then.
  int64_t last = static_cast<int64_t>(db.GameRecords().size()) - 1;
  // Writing stops once the writer reports a failure; Finish then returns it.
  for (int64_t i = 1; i <= last && out.ok(); ++i) {
    std::string& record = db.MutableRecord(i);
    NormalizeRecord(record);
    writer.Line(record);
    progress.ProgressValue = i;
    // The progress window gets a turn every 256 records.
    if ((i & 255) == 0) progress.Tick(0);
  }
  progress.YieldNow();
  for (const IndexSection& section : IndexSections) {
    writer.Line(section.header);
    const std::vector<std::string>& values = (db.*section.list).Values();
    // Each list is written from position 1 on; element 0 is never written.
    for (size_t i = 1; i < values.size(); ++i) writer.Line(values[i]);
  }
  if (platform::PlatformResult finished = out.Finish(); !finished) return Failed(finished, reporter);
  result.ok = true;
  return result;
}

IndexSaveResult IndexFileWrite::Commit(ErrorReporter* reporter) {
  // Only a Write that succeeded leaves a file to name.
  if (!out_) return Failed(platform::KindFailure(platform::FailureKind::Write, file_.string()), reporter);
  if (platform::PlatformResult committed = out_->Commit(); !committed) return Failed(committed, reporter);
  IndexSaveResult result;
  result.ok = true;
  return result;
}

IndexSaveResult SaveIndex(GameDatabase& db, const fs::path& file, Progress& progress, ErrorReporter* reporter) {
  IndexFileWrite write(file);
  IndexSaveResult written = write.Write(db, progress, reporter);
  // A failed or blocked Write returns before Commit, so the old file keeps its name.
  if (!written.ok) return written;
  return write.Commit(reporter);
}

}  // namespace zentrova
