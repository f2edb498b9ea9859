#pragma once
// What the readers share: the one road to the sink, which hands a value over and
// keeps the counts of the result (so every reader reports unknown rom names the
// same way), and the line loop with its progress and cancel.
#include <string_view>

#include "database/datafiles/data_sink.h"
#include "database/datafiles/line_reader.h"
#include "database/datafiles/read_result.h"
#include "platform/progress.h"

namespace zentrova {

class ValueEmitter {
 public:
  ValueEmitter(DataSink& sink, ReadResult& result) : sink_(sink), result_(result) {}

  // Hands `value` over for the game `value.rom`; an empty rom name is noted and
  // not handed over.
  void Put(const DataValue& value, const TextLine& line) {
    if (value.rom.empty()) {
      Note(LineIssue::NoRomName, line);
      return;
    }
    ++result_.values;
    if (sink_.Put(value)) {
      ++result_.taken;
    } else {
      Note(LineIssue::UnknownRom, line);
    }
  }
  void Put(DataField field, std::string_view rom, std::string_view text, const TextLine& line) {
    DataValue value{field, rom, text, {}, false};
    Put(value, line);
  }
  void PutSpan(DataField field, std::string_view rom, EntrySpan span, const TextLine& line) {
    DataValue value{field, rom, {}, span, false};
    Put(value, line);
  }

  void Note(LineIssue issue, const TextLine& line) { result_.Note(issue, line.number, line.offset); }

  ReadResult& result() { return result_; }

 private:
  DataSink& sink_;
  ReadResult& result_;
};

// Per-line progress of the readers that show it: adds the line's length (its
// break not counted) and turns the window; false once a cancel was asked.
inline bool TickLine(Progress* progress, const TextLine& line) {
  return progress == nullptr || progress->Tick(static_cast<int64_t>(line.text.size()));
}

// Reads the next line, counting it; false at the end.
inline bool NextLine(LineReader& reader, TextLine& line, ReadResult& result) {
  if (!reader.Next(line)) return false;
  ++result.lines;
  return true;
}

// The same with the progress turned per line; false also once a cancel was
// asked, which marks the result cancelled.
inline bool NextShownLine(LineReader& reader, TextLine& line, ReadResult& result, Progress* progress) {
  if (!NextLine(reader, line, result)) return false;
  if (TickLine(progress, line)) return true;
  result.cancelled = true;
  return false;
}

// A reader's answer once its lines are done: read to the end unless cancelled.
inline void Finish(ReadResult& result) { result.readToEnd = !result.cancelled; }

}  // namespace zentrova
