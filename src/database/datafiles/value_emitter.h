#pragma once
// The readers' one road to the sink: hands a value over and keeps the counts of
// the result, so every reader reports unknown rom names the same way.
#include <string_view>

#include "database/datafiles/data_sink.h"
#include "database/datafiles/line_reader.h"
#include "database/datafiles/read_result.h"
#include "shell/progress.h"

namespace zentrova::datafiles {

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

}  // namespace zentrova::datafiles
