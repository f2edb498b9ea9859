#pragma once
// What one data-file reader did: whether it read its file to the end (the answer
// the index build and the update commands act on), the activity-log texts it
// produced, and what it passed over and why. Malformed input never ends a reader
// early: lines that do not fit are counted here and the reading goes on.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

enum class LineIssue : uint8_t {
  UnknownRom,      // the store has no game of the name the line gives
  NoRomName,       // an entry header or a line that names no game
  NoSeparator,     // a line without the "=" or ":" its format needs
  OutsideSection,  // a value line where no section of the format is open
  IgnoredSection,  // a value line of a section this reading leaves out
  NoEndLine,       // an entry without its "$end" line: kept, ending where the next begins
};
inline constexpr size_t kLineIssueCount = 6;

// A short English text for an issue, for reports and logs.
std::string_view IssueText(LineIssue issue);

struct LineNote {
  LineIssue issue;
  uint64_t line;    // 1-based line number
  uint64_t offset;  // byte offset of the line
};

struct [[nodiscard]] ReadResult {
  // A file was found at the setting's path or the default path.
  bool found = false;
  // The reader's answer: the file was found and read to its end.
  bool readToEnd = false;
  bool cancelled = false;
  // The file read (the last one, for readers that read several).
  std::string path;
  // Texts for ErrorReporter::WriteLog, one call each, in order; a text may hold
  // CR LF (one call, two log lines).
  std::vector<std::string> logTexts;
  // Why the reading stopped before the end (the file could not be read, ...);
  // empty otherwise. Also written to logTexts.
  std::string failure;

  uint64_t lines = 0;   // lines read
  uint64_t values = 0;  // values handed to the sink
  uint64_t taken = 0;   // of those, for games the store knows
  std::array<uint64_t, kLineIssueCount> issues{};
  // The first kMaxNotes issues with their places, to show the user.
  static constexpr size_t kMaxNotes = 16;
  std::vector<LineNote> notes;

  uint64_t IssueCount(LineIssue issue) const { return issues[static_cast<size_t>(issue)]; }
  void Note(LineIssue issue, uint64_t line, uint64_t offset);
};

}  // namespace zentrova
