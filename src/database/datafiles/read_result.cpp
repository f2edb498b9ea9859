/*
 * Gives the issue texts for reports and records each passed-over line in a result.
 */
#include "database/datafiles/read_result.h"

namespace zentrova {

std::string_view IssueText(LineIssue issue) {
  switch (issue) {
    case LineIssue::UnknownRom:
      return "rom name not in the game list";
    case LineIssue::NoRomName:
      return "no rom name";
    case LineIssue::NoSeparator:
      return "line without its separator";
    case LineIssue::OutsideSection:
      return "value outside any section";
    case LineIssue::IgnoredSection:
      return "section not read";
    case LineIssue::NoEndLine:
      return "entry without its $end line";
  }
  return "unknown";
}

void ReadResult::Note(LineIssue issue, uint64_t line, uint64_t offset) {
  ++issues[static_cast<size_t>(issue)];
  // Every issue is counted, but only the first kMaxNotes (16) keep their line and offset; a 17th
  // raises its count only.
  if (notes.size() < kMaxNotes) notes.push_back({issue, line, offset});
}

}  // namespace zentrova
