/*
 * Writes each value a data-file reader reports into one field of the game record it names, found
 * by ROM name, and sets one field of every game back to its placeholder so Put can fill it again.
 */
#include "database/store_sink.h"

#include <string>

#include "database/game_database.h"
#include "database/game_record.h"

namespace zentrova {

bool StoreSink::Put(const DataValue& value) {
  int32_t game = db_.FindRomIndex(value.rom);
  // Index 0 means no game has that ROM name, so the value is refused.
  if (game == 0) return false;
  const auto marker = MarkerOf(value.field);
  std::string& record = db_.MutableRecord(game);
  auto current = FieldValue(record, marker.letter);
  if (!current) return true;
  if (value.onlyWhereVersionUnknown) {
    // Such a value replaces only a version field that holds the position of "?"; with no "?" in
    // the version list, no field can hold it.
    int32_t unknown = db_.VerAddedList.Find("?");
    if (unknown == 0 || *current != std::to_string(unknown)) return true;
  } else if (*current != marker.placeholder) {
    return true;  // the first value of a field wins until the field is reset
  }
  switch (FormOf(value.field)) {
    case ValueForm::ListValue: {
      ValueList* list = db_.ListForField(marker.letter);
      if (!list) return true;
      SetRecordField(record, marker.letter, std::to_string(list->FindOrAdd(value.text)));
      break;
    }
    case ValueForm::Version:
      SetRecordField(record, marker.letter, std::to_string(FindOrAddVersion(value.text, db_.VerAddedList)));
      break;
    case ValueForm::Text:
      SetRecordField(record, marker.letter, value.text);
      break;
    case ValueForm::Span:
      SetRecordField(record, marker.letter, SpanText(value.span));
      break;
  }
  return true;
}

void StoreSink::Reset(DataField field) {
  const auto marker = MarkerOf(field);
  for (int32_t game = 1; game <= db_.GameCount(); ++game) {
    SetRecordField(db_.MutableRecord(game), marker.letter, marker.placeholder);
  }
}

bool StoreSink::HoldsUnknownVersion() const { return db_.VerAddedList.Find("?") != 0; }

}  // namespace zentrova
