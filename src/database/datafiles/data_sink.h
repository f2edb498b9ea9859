#pragma once
// What the community data-file readers find, handed to whoever keeps the game
// records. A reader never touches a record: it calls DataSink::Put once per game
// a line or entry names, in file order, and the sink looks the rom name up and
// fills the field. The store keeps the first value a game gets in a field (a
// field that no longer holds its placeholder is left alone), so a reader may put
// several values for one game and the first wins unless the field was reset.
//
// Wiring a store is one sink for all readers, for instance:
//   bool Put(const DataValue& v) override {
//     int32_t r = FindRomIndex(v.rom);   // a hash lookup
//     if (r == 0) return false;
//     // replace MarkerOf(v.field).placeholder in record r by the value: SpanText(v.span)
//     // for spans, the list position of v.text, its version key, or v.text itself
//     return true;
//   }
#include <cstdint>
#include <string>
#include <string_view>

#include "database/details/data_texts.h"  // EntrySpan

namespace zentrova {

// The record fields the data files fill.
enum class DataField : uint8_t {
  Manufacturer,  // ;C  list value
  Year,          // ;D  list value
  Genre,         // ;I  list value
  Category,      // ;J  list value
  VerAdded,      // ;K  version text, stored through the version key
  Mature,        // ;L  the text itself ("*Mature*" or wizsort.ini's value)
  Bios,          // ;M  list value
  Driver,        // ;N  list value
  Players,       // ;O  list value
  Hiscore,       // ;P  "1"
  History,       // ;Q  entry span
  Cheat,         // ;R  "1"
  Command,       // ;T  entry span
  MameInfo,      // ;U  entry span
};

// The record marker letter of a field and the placeholder it holds until filled.
struct FieldMarker {
  char letter;
  std::string_view placeholder;
};
constexpr FieldMarker MarkerOf(DataField field) {
  switch (field) {
    case DataField::Manufacturer:
      return {'C', "#MA"};
    case DataField::Year:
      return {'D', "#Y"};
    case DataField::Genre:
      return {'I', "#G"};
    case DataField::Category:
      return {'J', "#CA"};
    case DataField::VerAdded:
      return {'K', "#V"};
    case DataField::Mature:
      return {'L', "#X"};
    case DataField::Bios:
      return {'M', "#BI"};
    case DataField::Driver:
      return {'N', "#D"};
    case DataField::Players:
      return {'O', "#N"};
    case DataField::Hiscore:
      return {'P', "#HS"};
    case DataField::History:
      return {'Q', "#HI"};
    case DataField::Cheat:
      return {'R', "#CH"};
    case DataField::Command:
      return {'T', "#CM"};
    case DataField::MameInfo:
      return {'U', "#MI"};
  }
  return {'?', ""};
}

// How a field's value is stored in the record.
enum class ValueForm : uint8_t { ListValue, Version, Text, Span };
constexpr ValueForm FormOf(DataField field) {
  switch (field) {
    case DataField::VerAdded:
      return ValueForm::Version;
    case DataField::Mature:
    case DataField::Hiscore:
    case DataField::Cheat:
      return ValueForm::Text;
    case DataField::History:
    case DataField::Command:
    case DataField::MameInfo:
      return ValueForm::Span;
    default:
      return ValueForm::ListValue;
  }
}

// The record text of a span: offset "," length.
std::string SpanText(EntrySpan span);

struct DataValue {
  DataField field;
  // The rom name as the file writes it, blanks around it removed. A view into the
  // file's bytes: valid only during the Put call.
  std::string_view rom;
  // ListValue, Version and Text forms: the value (may be empty). A view valid
  // only during the Put call.
  std::string_view text;
  // Span form: the entry.
  EntrySpan span;
  // Version form from version*.ini files: only a game whose version is the
  // unknown version "?" takes it (its field holds the position of "?"), whatever
  // it holds otherwise, placeholder included, stays.
  bool onlyWhereVersionUnknown = false;
};

class DataSink {
 public:
  virtual ~DataSink() = default;

  // One value for one game. Returns false when the store has no game of that rom
  // name (the reader counts it as dropped); true otherwise, filled or not.
  virtual bool Put(const DataValue& value) = 0;

  // Puts `field` back to its placeholder in every record (the ResetFirst of the
  // readers). Called by the readers before their first Put, only when asked.
  virtual void Reset(DataField field) = 0;

  // Whether the version list holds the unknown version "?": the version*.ini files
  // are read only then, as they fill nothing else.
  virtual bool HoldsUnknownVersion() const = 0;
};

}  // namespace zentrova
