#pragma once
// A sink for the reader tests: records every value in order, keeps the first value
// per game and field as the store does, and knows either every rom name or a
// given set of them.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/datafiles/data_sink.h"

namespace zentrova::testing {

struct Recorded {
  DataField field;
  std::string rom;
  std::string text;
  EntrySpan span;
  bool onlyWhereVersionUnknown = false;
};

class RecordingSink : public DataSink {
 public:
  RecordingSink() = default;
  explicit RecordingSink(std::set<std::string> known) : known_(std::move(known)), knowsAll_(false) {}

  bool Put(const DataValue& value) override {
    Recorded r{value.field, std::string(value.rom), std::string(value.text), value.span, value.onlyWhereVersionUnknown};
    puts.push_back(r);
    if (!knowsAll_ && !known_.count(r.rom)) return false;
    auto key = std::make_pair(value.field, r.rom);
    auto it = stored.find(key);
    if (value.onlyWhereVersionUnknown) {
      if (it != stored.end() && it->second.text == "?") it->second = r;
    } else if (it == stored.end()) {
      stored.emplace(key, r);
    }
    return true;
  }
  void Reset(DataField field) override {
    resets.push_back(field);
    for (auto it = stored.begin(); it != stored.end();) {
      it = it->first.first == field ? stored.erase(it) : std::next(it);
    }
  }
  bool HoldsUnknownVersion() const override {
    for (const auto& [key, value] : stored) {
      if (key.first == DataField::VerAdded && value.text == "?") return true;
    }
    return false;
  }

  // The stored value of a game's field, or nullptr.
  const Recorded* Get(DataField field, const std::string& rom) const {
    auto it = stored.find({field, rom});
    return it == stored.end() ? nullptr : &it->second;
  }
  std::string Text(DataField field, const std::string& rom) const {
    const Recorded* r = Get(field, rom);
    return r ? r->text : "<none>";
  }
  size_t Count(DataField field) const {
    size_t n = 0;
    for (const auto& [key, value] : stored) n += key.first == field;
    return n;
  }

  std::vector<Recorded> puts;
  std::map<std::pair<DataField, std::string>, Recorded> stored;
  std::vector<DataField> resets;

 private:
  std::set<std::string> known_;
  bool knowsAll_ = true;
};

// The bytes a span covers in `file` (cut at the file's end).
inline std::string SpanBytes(const std::string& file, EntrySpan span) {
  if (span.offset >= file.size()) return {};
  return file.substr(span.offset, span.length);
}

}  // namespace zentrova::testing
