/*
 * Builds, reads and edits game record lines. The makers join the cleaned rom name, a source part
 * and FieldTemplate, so every new record holds all fields at their placeholders. Readers find a
 * field by its first ";" plus letter and take the value up to the next ";", dropping trailing
 * availability marks when the value ends the record. RecordFields notes the first marker of each
 * letter in one pass, for repeated lookups. Numbers are read only as plain decimal digits under a
 * digit limit, so they fit their integer types.
 */
#include "database/game_record.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentrova {

namespace {

// Kept in FieldLetters order, so index i is the tag of letter FieldLetters[i]; these are the same
// tags FieldTemplate holds.
constexpr std::array<std::string_view, 21> kPlaceholders = {"#Z",  "#MA", "#Y",  "#O",  "#BU", "#CO", "#ST",
                                                            "#G",  "#CA", "#V",  "#X",  "#BI", "#D",  "#N",
                                                            "#HS", "#HI", "#CH", "#CL", "#CM", "#MI", "#SS"};

// Parses a plain decimal number of at most `maxDigits` digits; nullopt otherwise.
std::optional<int64_t> ParseDecimal(std::string_view digits, size_t maxDigits) {
  // The digit limit keeps n in range: nine digits stay below INT32_MAX and eighteen below
  // INT64_MAX.
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  int64_t n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Only the rom name is cleaned; the source parts are built in this file from digits and fixed
// marks.
std::string MakeRecord(std::string_view romName, std::string_view sourcePart) {
  std::string record = SanitizeFieldValue(romName);
  record.reserve(record.size() + sourcePart.size() + FieldTemplate.size());
  record += sourcePart;
  record += FieldTemplate;
  return record;
}

}  // namespace

std::string_view FieldPlaceholder(char letter) {
  size_t i = FieldLetters.find(letter);
  return i == std::string_view::npos ? std::string_view() : kPlaceholders[i];
}

std::string SanitizeFieldValue(std::string_view value) {
  std::string clean(value);
  for (char& c : clean) {
    if (c == ';')
      c = ',';
    else if (c == '\r' || c == '\n')
      c = ' ';
  }
  return clean;
}

std::string MakeXmlRecord(std::string_view romName, int64_t offset) {
  // For "pacman" and 1234 this gives "pacman;A1234;0;B#Z;C#MA...".
  return MakeRecord(romName, ";A" + std::to_string(offset) + ";0");
}

std::string MakeTextListRecord(std::string_view romName, int64_t offset) {
  return MakeRecord(romName, std::string(";0;") + TextListMark + std::to_string(offset));
}

std::string MakeSentinelRecord(int64_t listLength, bool fromXml) {
  // The sentinel's rom name is the single mark byte, which is what IsSentinelRecord tests.
  std::string name(1, SentinelMark);
  return fromXml ? MakeXmlRecord(name, listLength) : MakeTextListRecord(name, listLength);
}

std::string_view RecordRomName(std::string_view record) {
  size_t p = record.find(';');
  return p == std::string_view::npos ? std::string_view() : record.substr(0, p);
}

bool IsSentinelRecord(std::string_view record) { return !record.empty() && record.front() == SentinelMark; }

bool HasAvailabilityMark(std::string_view record) { return !record.empty() && record.back() == AvailabilityMark; }

void SetAvailabilityMark(std::string& record, bool available) {
  if (available) {
    if (!HasAvailabilityMark(record)) record += AvailabilityMark;
    return;
  }
  while (HasAvailabilityMark(record)) record.pop_back();
}

size_t FindFieldMarker(std::string_view record, char letter, size_t from) {
  const char* d = record.data();
  size_t n = record.size();
  size_t i = from;
#if defined(__SSE2__)
  // Records are scanned by the thousand in every search: test 16 places at once
  // for ";" followed by the letter.
  const __m128i semicolons = _mm_set1_epi8(';');
  const __m128i letters = _mm_set1_epi8(letter);
  // Each pass reads 17 bytes, the block plus the byte after its last place, so i+16 must still lie
  // inside the record. The lowest set bit of the mask is the first match, and the remaining tail
  // falls to the loop below.
  for (; i + 17 <= n; i += 16) {
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 1));
    int mask = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, semicolons), _mm_cmpeq_epi8(next, letters)));
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; i + 1 < n; ++i) {
    if (d[i] == ';' && d[i + 1] == letter) return i;
  }
  return std::string_view::npos;
}

namespace {

std::optional<std::string_view> ValueAtMarker(std::string_view record, size_t marker) {
  if (marker == std::string_view::npos) return std::nullopt;
  size_t start = marker + 2;
  size_t end = record.find(';', start);
  // Only the last field runs to the record's end, so "...;V#SS*" reads as "#SS".
  if (end == std::string_view::npos) {
    end = record.size();
    while (end > start && record[end - 1] == AvailabilityMark) --end;
  }
  return record.substr(start, end - start);
}

constexpr uint32_t kNoMarker = UINT32_MAX;

}  // namespace

std::optional<std::string_view> FieldValue(std::string_view record, char letter) {
  return ValueAtMarker(record, FindFieldMarker(record, letter));
}

RecordFields::RecordFields(std::string_view record) : record_(record) {
  at_.fill(kNoMarker);
  // Offsets at or above UINT32_MAX cannot be noted, so such a record is scanned on each lookup
  // instead.
  if (record.size() >= kNoMarker) {
    whole_ = false;
    return;
  }
  for (size_t p = record.find(';'); p != std::string_view::npos && p + 1 < record.size(); p = record.find(';', p + 1)) {
    uint32_t& at = at_[static_cast<unsigned char>(record[p + 1])];
    // Only the first ";" before each byte value is kept, matching FindFieldMarker's first-match
    // rule.
    if (at == kNoMarker) at = static_cast<uint32_t>(p);
  }
}

size_t RecordFields::Find(char letter) const {
  if (!whole_) return FindFieldMarker(record_, letter);
  uint32_t at = at_[static_cast<unsigned char>(letter)];
  return at == kNoMarker ? std::string_view::npos : at;
}

std::optional<std::string_view> RecordFields::Value(char letter) const { return ValueAtMarker(record_, Find(letter)); }

bool SetRecordField(std::string& record, char letter, std::string_view value) {
  size_t p = FindFieldMarker(record, letter);
  if (p == std::string::npos) return false;
  size_t start = p + 2;
  size_t end = record.find(';', start);
  // Trimmed as ValueAtMarker does, so setting V to "1" in "...;V#SS*" gives "...;V1*" and the mark
  // survives.
  if (end == std::string::npos) {
    end = record.size();
    while (end > start && record[end - 1] == AvailabilityMark) --end;
  }
  record.replace(start, end - start, SanitizeFieldValue(value));
  return true;
}

std::optional<int32_t> ParseListPosition(std::string_view value) {
  // Nine digits at most, so "1234567890" is refused rather than overflowing int32.
  auto n = ParseDecimal(value, 9);
  if (!n) return std::nullopt;
  return static_cast<int32_t>(*n);
}

int32_t FieldListPosition(std::string_view record, char letter) {
  auto value = FieldValue(record, letter);
  if (!value) return 0;
  return ParseListPosition(*value).value_or(0);
}

int32_t MarkedPosition(std::string_view record, char letter) {
  size_t p = FindFieldMarker(record, letter);
  if (p == std::string_view::npos) return 0;
  size_t start = p + 2;
  size_t end = start;
  while (end < record.size() && record[end] >= '0' && record[end] <= '9') ++end;
  // For ";C12;" this gives 12, while ";C1x;", ";C;", ";C0;" and a value that ends the record give
  // 0.
  if (end == start || end >= record.size() || record[end] != ';') return 0;
  if (record[start] == '0') return 0;  // "07" is not the marker of 7
  return ParseListPosition(record.substr(start, end - start)).value_or(0);
}

std::optional<int64_t> RecordSourceOffset(std::string_view record) {
  // The ";A" form is looked for first, and the text-list form only when no ";A" is present.
  size_t p = record.find(";A");
  if (p == std::string_view::npos) p = record.find(std::string_view(";\xe0", 2));
  if (p == std::string_view::npos) return std::nullopt;
  size_t start = p + 2;
  size_t end = record.find(';', start);
  if (end == std::string_view::npos) end = record.size();
  // For "pacman;A1234;0;B..." this yields 1234.
  return ParseDecimal(record.substr(start, end - start), 18);
}

bool SplitRecordFields(std::string_view record, std::array<std::string_view, 21>& values) {
  size_t p = FindFieldMarker(record, FieldLetters.front());
  if (p == std::string_view::npos) return false;
  for (size_t i = 1; i < FieldLetters.size(); ++i) {
    size_t next = record.find(';', p + 2);
    // Each next ";" must start the very next letter's marker, so a missing or reordered field, or
    // a ";" inside a value, fails.
    if (next == std::string_view::npos || next + 1 >= record.size() || record[next + 1] != FieldLetters[i]) {
      return false;
    }
    values[i - 1] = record.substr(p + 2, next - p - 2);
    p = next;
  }
  // The last field, V, may hold no ";" either.
  if (record.find(';', p + 2) != std::string_view::npos) return false;
  size_t end = record.size();
  while (end > p + 2 && record[end - 1] == AvailabilityMark) --end;
  // The last value loses its trailing availability marks, as FieldValue's would.
  values.back() = record.substr(p + 2, end - p - 2);
  return true;
}

bool RecordFieldsComplete(std::string_view record) {
  std::array<std::string_view, 21> values;
  return SplitRecordFields(record, values);
}

}  // namespace zentrova
