#pragma once
// One game record is one line of text: the rom name, the source part (where the
// game's block starts in the cached MAME list), then the twenty-one fields of
// FieldTemplate, each ";" + a capital letter + its value, and optionally the
// availability mark "*" at the very end. A field nobody filled keeps its
// placeholder tag (text starting with "#"). Readers find a field by the first
// ";" + letter and end its value at the next ";", so a value must never hold ";":
// SetRecordField and the record makers clean what they store.
//
// All functions here take any text, also a malformed record: a missing field
// reads as absent or position 0, never as a fault.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentrova {

inline constexpr std::string_view FieldTemplate =
    ";B#Z;C#MA;D#Y;E#O;F#BU;G#CO;H#ST;I#G;J#CA;K#V;L#X;M#BI;N#D;O#N;P#HS;Q#HI;R#CH;S#CL;T#CM;U#MI;V#SS";

// The letters of the fields in record order, and the first and last letter.
inline constexpr std::string_view FieldLetters = "BCDEFGHIJKLMNOPQRSTUV";

// First character of the closing record that follows the last game.
inline constexpr char SentinelMark = '\x1f';
// Last character of a record whose roms were found in the rom folder.
inline constexpr char AvailabilityMark = '*';
// The byte that marks a text-list source part (";0;" + this + offset).
inline constexpr char TextListMark = '\xe0';

// The placeholder tag of a field ("#Z" for 'B'); empty for a letter that is no field.
std::string_view FieldPlaceholder(char letter);

// A value as it may be stored in a record: every ";" becomes "," and every CR or
// LF a space, so the value cannot end its field early or split the record's line.
std::string SanitizeFieldValue(std::string_view value);

// New records with every field at its placeholder. The rom name is cleaned like a
// field value. Offsets are byte positions in the cached MAME list.
std::string MakeXmlRecord(std::string_view romName, int64_t offset);       // rom;A<offset>;0...
std::string MakeTextListRecord(std::string_view romName, int64_t offset);  // rom;0;\xe0<offset>...
// The closing record: its offset is the length of the MAME list file.
std::string MakeSentinelRecord(int64_t listLength, bool fromXml);

// The text before the first ";"; empty when the record holds none.
std::string_view RecordRomName(std::string_view record);
bool IsSentinelRecord(std::string_view record);
bool HasAvailabilityMark(std::string_view record);
// Adds one mark, or removes every trailing mark.
void SetAvailabilityMark(std::string& record, bool available);

// Index of the first ";" + letter in `record` at or after `from`; npos when none.
size_t FindFieldMarker(std::string_view record, char letter, size_t from = 0);

// The field's value: after its first marker up to the next ";" (a value that ends
// the record loses its availability marks). nullopt when the marker is missing.
std::optional<std::string_view> FieldValue(std::string_view record, char letter);

// The field markers of one record, each found once: Find and Value answer as
// FindFieldMarker and FieldValue do, without going over the record again. The
// record must outlive it.
class RecordFields {
 public:
  explicit RecordFields(std::string_view record);
  size_t Find(char letter) const;
  std::optional<std::string_view> Value(char letter) const;
  std::string_view text() const { return record_; }

 private:
  std::string_view record_;
  bool whole_ = true;  // false for a record too long to be noted: looked up as it stands
  std::array<uint32_t, 256> at_;
};

// Replaces the field's value (placeholder or earlier value) by the cleaned
// `value`; false, with nothing changed, when the record lacks the field.
bool SetRecordField(std::string& record, char letter, std::string_view value);

// A list field's value read as a position: nullopt unless it is a plain decimal
// number of at most nine digits.
std::optional<int32_t> ParseListPosition(std::string_view value);

// The list position a field holds: its value read as a decimal number. 0 for a
// placeholder, a missing field, or a value that is not a plain number.
int32_t FieldListPosition(std::string_view record, char letter);

// The position p > 0 for which the record's first ";" + letter is followed by
// exactly the decimal text of p and a ";" (the marker ";C12;"); 0 otherwise.
// This is the match rule of the search.
int32_t MarkedPosition(std::string_view record, char letter);

// The offset of the source part: the digits after ";A" or ";\xe0" up to the next
// ";" (or the end). nullopt when there is no such offset.
std::optional<int64_t> RecordSourceOffset(std::string_view record);

// The values of the fields 'B'..'V' in record order, found in one pass; the last
// loses its availability marks. False (and `values` unusable) unless the record
// is complete, as RecordFieldsComplete tells.
bool SplitRecordFields(std::string_view record, std::array<std::string_view, 21>& values);

// True when the record holds all twenty-one field markers in record order, each
// ending where the next begins (no value holds ";").
bool RecordFieldsComplete(std::string_view record);

}  // namespace zentrova
