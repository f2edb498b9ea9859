// Runs every community data-file reader over the input and checks what they put:
// rom names are pieces of the input, spans lie inside it, begin at a line start
// with an entry header, and the readers always come back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "database/datafiles/classification_files.h"
#include "database/datafiles/entry_files.h"
#include "database/datafiles/players_marks_files.h"

namespace {

using namespace zentrova;

// Aborting makes libFuzzer report the input as a crash.
void Check(bool ok) {
  if (!ok) std::abort();
}

// One sink receives every value from all the readers and checks each one against the raw input.
class CheckingSink : public DataSink {
 public:
  explicit CheckingSink(std::string_view input) : input_(input) {}

  bool Put(const DataValue& value) override {
    Check(!value.rom.empty());
    // The pointer bounds show that the rom name is a view into the input itself, not a copy of it.
    Check(value.rom.data() >= input_.data() && value.rom.data() + value.rom.size() <= input_.data() + input_.size());
    Check(value.rom.find_first_of("\r\n") == std::string_view::npos);
    Check(value.rom.front() != ' ' && value.rom.back() != ' ');
    if (FormOf(value.field) == ValueForm::Span) CheckSpan(value.span);
    // A VerAdded value of "?" is remembered and reported back through HoldsUnknownVersion.
    if (value.field == DataField::VerAdded && value.text == "?") unknown_ = true;
    // Know about half of the names, so both roads are taken.
    return (value.rom.size() + static_cast<unsigned char>(value.rom.front())) % 2 == 0;
  }
  void Reset(DataField) override {}
  bool HoldsUnknownVersion() const override { return unknown_; }

 private:
  // The span must be non-empty and lie inside the input, start at a line start, and open with an
  // entry header.
  void CheckSpan(EntrySpan span) {
    Check(span.length > 0);
    // Writing the bound as length <= size - offset means offset + length can never overflow.
    Check(span.offset <= input_.size() && span.length <= input_.size() - span.offset);
    size_t at = static_cast<size_t>(span.offset);
    bool bom = input_.size() >= 3 && input_.substr(0, 3) == "\xEF\xBB\xBF";
    // A span may also start right after a UTF-8 byte order mark, at offset 3.
    Check(at == 0 || input_[at - 1] == '\n' || input_[at - 1] == '\r' || (bom && at == 3));
    std::string_view text = input_.substr(at, static_cast<size_t>(span.length));
    size_t first = text.find_first_not_of(" \t");
    // "$info" must come first in the span, while '[' may follow spaces or tabs.
    Check(text.substr(0, 5) == "$info" || (first != std::string_view::npos && text[first] == '['));
  }

  std::string_view input_;
  bool unknown_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // The sink is shared by every reader, so an unknown version seen by one reader stays set for the
  // readers that follow.
  CheckingSink sink(input);
  auto run = [&](auto&& parse) {
    ReadResult result;
    parse(result);
    // Values the sink turned down are counted but not taken, so taken can never exceed values.
    Check(result.values >= result.taken);
    Check(result.notes.size() <= ReadResult::kMaxNotes);
  };
  run([&](ReadResult& r) { ParseHistoryText(input, sink, r); });
  run([&](ReadResult& r) { ParseMameInfoText(input, sink, r); });
  run([&](ReadResult& r) { ParseCommandText(input, sink, r); });
  run([&](ReadResult& r) { ParseSectionListText(input, DataField::Genre, sink, r, nullptr); });
  run([&](ReadResult& r) { ParseMatureText(input, sink, r, nullptr); });
  // Both settings of the flag are run.
  run([&](ReadResult& r) { ParseCatVerText(input, false, sink, r, nullptr); });
  run([&](ReadResult& r) { ParseCatVerText(input, true, sink, r, nullptr); });
  // The input size picks the two options, so different inputs cover all four combinations; for
  // example, size 6 gives {true, true}.
  run([&](ReadResult& r) { ParseWizsortText(input, {size % 2 == 0, size % 3 == 0}, sink, r, nullptr); });
  run([&](ReadResult& r) { ParseMameInfoVersionText(input, sink, r, nullptr); });
  run([&](ReadResult& r) { ParseVersionIniText(input, sink, r, nullptr); });
  run([&](ReadResult& r) { ParseNPlayersText(input, sink, r, nullptr); });
  run([&](ReadResult& r) { ParseCheatText(input, sink, r, nullptr); });
  run([&](ReadResult& r) { ParseHiscoreText(input, sink, r, nullptr); });
  return 0;
}
