/*
 * Finds the per-game entries of history.dat, mameinfo.dat and command.dat and puts each named
 * game's entry span to the sink through a ValueEmitter. A line pass keeps one open Entry at a
 * time: OpenEntry starts it at a header line, and CloseEntry turns it into a span and puts that
 * span once per rom name. ReadDollarEntries reads the "$info"/"$end" layout, where an EndRule
 * picks which "$end" fixes the end. ReadBracketEntries reads history.dat's old "[name]" layout,
 * which is chosen when HoldsInfoLine finds no line starting with "$info".
 */
#include "database/datafiles/entry_files.h"

#include "database/datafiles/line_reader.h"
#include "database/datafiles/value_emitter.h"

namespace zentrova {

namespace {

// FirstEndLine closes the entry at its first "$end". LastEndLine leaves it open, so each later
// "$end" before the next header moves the end further on.
enum class EndRule { FirstEndLine, LastEndLine };

struct Entry {
  bool open = false;
  TextLine header;          // the "$info" (or "[name]") line
  std::string_view names;   // the name text of the header; empty when it names none
  uint64_t endLineEnd = 0;  // just past the last "$end" line seen; 0 for none yet
};

// Puts the entry's span for every name of its header.
void CloseEntry(Entry& entry, uint64_t boundary, bool severalNames, DataField field, ValueEmitter& out,
                bool noteMissingEnd) {
  entry.open = false;
  // With no "$end" seen, the entry runs to the boundary the caller passes: the next header's
  // offset or the file size. For example, a header at 100 with its last "$end" line ending at 260
  // and the next "$info" at 300 gives {100, 160}; without an "$end" it gives {100, 200}.
  uint64_t end = entry.endLineEnd != 0 ? entry.endLineEnd : boundary;
  if (entry.endLineEnd == 0 && noteMissingEnd) out.Note(LineIssue::NoEndLine, entry.header);
  EntrySpan span{entry.header.offset, end - entry.header.offset};
  if (entry.names.empty()) {
    out.Note(LineIssue::NoRomName, entry.header);
    return;
  }
  if (!severalNames) {
    out.PutSpan(field, entry.names, span, entry.header);
    return;
  }
  std::string_view rest = entry.names;
  bool any = false;
  // Splits at each comma and skips pieces that trim to empty, so "pacman, ,mspacman," puts two
  // spans. Only a header of nothing but commas and blanks is noted as NoRomName.
  while (true) {
    size_t comma = rest.find(',');
    std::string_view name = TrimBlanks(rest.substr(0, comma));
    if (!name.empty()) {
      out.PutSpan(field, name, span, entry.header);
      any = true;
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (!any) out.Note(LineIssue::NoRomName, entry.header);
}

void OpenEntry(Entry& entry, const TextLine& line, std::string_view names) {
  entry.open = true;
  entry.header = line;
  entry.names = names;
  entry.endLineEnd = 0;
}

// The names after "$info" and "=", trimmed; empty when the line has no "=".
std::string_view InfoNames(std::string_view text) {
  // The caller has matched "$info", so its five bytes are skipped: "$info = a,b" gives "a,b",
  // while "$info" alone or "$infox" gives empty.
  std::string_view rest = TrimBlanks(text.substr(5));
  if (rest.empty() || rest.front() != '=') return {};
  return TrimBlanks(rest.substr(1));
}

// Reads the "$info" entries; returns whether any "$info" line was met.
bool ReadDollarEntries(std::string_view bytes, EndRule rule, bool severalNames, DataField field, ValueEmitter& out) {
  LineReader reader(bytes);
  TextLine line;
  Entry entry;
  bool sawInfo = false;
  while (reader.Next(line)) {
    ++out.result().lines;
    if (StartsWith(line.text, "$info")) {
      sawInfo = true;
      if (entry.open) CloseEntry(entry, line.offset, severalNames, field, out, true);
      OpenEntry(entry, line, InfoNames(line.text));
    } else if (entry.open && StartsWith(line.text, "$end")) {
      entry.endLineEnd = line.next;
      if (rule == EndRule::FirstEndLine) CloseEntry(entry, line.next, severalNames, field, out, true);
    }
  }
  if (entry.open) CloseEntry(entry, reader.Size(), severalNames, field, out, true);
  return sawInfo;
}

// True when some line of `bytes` begins with "$info".
bool HoldsInfoLine(std::string_view bytes) {
  size_t at = 0;
  while ((at = bytes.find("$info", at)) != std::string_view::npos) {
    // A match counts only at a line start, as ReadDollarEntries tests it. That is offset 0, after
    // CR or LF, or just after a leading UTF-8 byte-order mark, which LineReader keeps out of the
    // first line's text.
    if (at == 0 || bytes[at - 1] == '\n' || bytes[at - 1] == '\r' || (at == 3 && StartsWith(bytes, "\xEF\xBB\xBF"))) {
      return true;
    }
    at += 5;
  }
  return false;
}

// The old history layout: "[name]" opens an entry, a line beginning "." ends it.
void ReadBracketEntries(std::string_view bytes, ValueEmitter& out) {
  LineReader reader(bytes);
  TextLine line;
  Entry entry;
  while (reader.Next(line)) {
    ++out.result().lines;
    std::string_view text = TrimBlanks(line.text);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
      if (entry.open) CloseEntry(entry, line.offset, true, DataField::History, out, false);
      OpenEntry(entry, line, TrimBlanks(text.substr(1, text.size() - 2)));
    } else if (entry.open && StartsWith(line.text, ".")) {
      entry.endLineEnd = line.next;
      // The "." line is part of the span; this layout never notes a missing end line.
      CloseEntry(entry, line.next, true, DataField::History, out, false);
    }
  }
  if (entry.open) CloseEntry(entry, reader.Size(), true, DataField::History, out, false);
}

}  // namespace

void ParseHistoryText(std::string_view bytes, DataSink& sink, ReadResult& result) {
  ValueEmitter out(sink, result);
  if (bytes.empty()) return;
  if (HoldsInfoLine(bytes)) {
    ReadDollarEntries(bytes, EndRule::LastEndLine, true, DataField::History, out);
  } else {
    ReadBracketEntries(bytes, out);
  }
  result.readToEnd = true;
}

void ParseMameInfoText(std::string_view bytes, DataSink& sink, ReadResult& result) {
  ValueEmitter out(sink, result);
  if (bytes.empty()) return;
  ReadDollarEntries(bytes, EndRule::FirstEndLine, false, DataField::MameInfo, out);
  result.readToEnd = true;
}

void ParseCommandText(std::string_view bytes, DataSink& sink, ReadResult& result) {
  ValueEmitter out(sink, result);
  if (bytes.empty()) return;
  // Here readToEnd is whether any "$info" line was met, so a command.dat holding only other lines
  // answers false.
  result.readToEnd = ReadDollarEntries(bytes, EndRule::LastEndLine, true, DataField::Command, out);
}

}  // namespace zentrova
