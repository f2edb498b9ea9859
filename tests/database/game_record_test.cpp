/*
 * Checks the record string format. A record holds the rom name, the "A" offset field and "0", then
 * FieldTemplate with one ";"-prefixed placeholder for each letter B to V. A text-list record
 * instead carries its offset after a marker byte. The tests cover writing fields with value
 * cleaning, the trailing "*" availability mark, reading list positions, finding markers, splitting
 * a complete record into 21 values, and the one-pass RecordFields index, which must answer exactly
 * as the direct search functions do.
 */
#include "database/game_record.h"

#include <gtest/gtest.h>

namespace zentrova {
namespace {

// The sentinel record uses a fixed control-byte name, and IsSentinelRecord accepts it whichever
// flag built it. Each letter's value in a new record equals FieldPlaceholder, and the A field has
// no placeholder.
TEST(GameRecord, NewRecordsHoldEveryPlaceholder) {
  EXPECT_EQ(MakeXmlRecord("game1", 1234), "game1;A1234;0" + std::string(FieldTemplate));
  EXPECT_EQ(MakeTextListRecord("game1", 77),
            "game1;0;\xe0"
            "77" +
                std::string(FieldTemplate));
  EXPECT_EQ(MakeSentinelRecord(5000, true), "\x1f;A5000;0" + std::string(FieldTemplate));
  EXPECT_TRUE(IsSentinelRecord(MakeSentinelRecord(5000, false)));
  EXPECT_FALSE(IsSentinelRecord(MakeXmlRecord("game1", 0)));
  EXPECT_TRUE(RecordFieldsComplete(MakeXmlRecord("game1", 0)));
  EXPECT_TRUE(RecordFieldsComplete(MakeTextListRecord("game1", 0)));
  for (char letter : FieldLetters) {
    EXPECT_EQ(FieldValue(MakeXmlRecord("g", 1), letter), FieldPlaceholder(letter)) << letter;
  }
  EXPECT_EQ(FieldPlaceholder('A'), "");
}

// The XML form reads its offset from the A field, and the text-list form reads it after its
// marker. A non-numeric A field or a missing A field gives nullopt.
TEST(GameRecord, SourceOffsetOfBothKinds) {
  EXPECT_EQ(RecordSourceOffset(MakeXmlRecord("g", 1234)), 1234);
  EXPECT_EQ(RecordSourceOffset(MakeTextListRecord("g", 98765)), 98765);
  EXPECT_EQ(RecordSourceOffset("g;Axyz;0;B#Z"), std::nullopt);
  EXPECT_EQ(RecordSourceOffset("g;B#Z"), std::nullopt);
}

// Writing C twice leaves only the last value, "3". The expected string shows the placeholders for
// D through U kept in letter order. Letters outside the template and records without fields are
// refused, and a refused record is left unchanged.
TEST(GameRecord, SetFieldReplacesTagOrValueAndKeepsTheOthers) {
  std::string record = MakeXmlRecord("pacman", 10);
  ASSERT_TRUE(SetRecordField(record, 'B', "Pac-Man"));
  ASSERT_TRUE(SetRecordField(record, 'C', "12"));
  ASSERT_TRUE(SetRecordField(record, 'C', "3"));
  ASSERT_TRUE(SetRecordField(record, 'V', "1"));
  EXPECT_EQ(record,
            "pacman;A10;0;BPac-Man;C3;D#Y;E#O;F#BU;G#CO;H#ST;I#G;J#CA;K#V;L#X;M#BI;N#D;O#N;P#HS;Q#HI;R#CH;"
            "S#CL;T#CM;U#MI;V1");
  SetAvailabilityMark(record, true);
  // Writing the last field, V, after the record was marked must keep the "*" at the very end
  // instead of burying it inside V.
  ASSERT_TRUE(SetRecordField(record, 'V', "2"));
  EXPECT_TRUE(HasAvailabilityMark(record)) << "the mark stays behind the last field";
  EXPECT_EQ(FieldValue(record, 'V'), "2");
  EXPECT_FALSE(SetRecordField(record, 'Z', "x"));
  std::string bare = "nofields";
  EXPECT_FALSE(SetRecordField(bare, 'B', "x"));
  EXPECT_EQ(bare, "nofields");
}

// Every ";" is turned into "," in both the rom name and the values, and CR and LF each become a
// space. So "C9" inside the title cannot be read as field C, which keeps its placeholder "#MA" and
// marks no position.
TEST(GameRecord, ValuesThatWouldBreakTheRecordAreCleaned) {
  std::string record = MakeXmlRecord("g;x", 1);
  EXPECT_EQ(RecordRomName(record), "g,x");
  ASSERT_TRUE(SetRecordField(record, 'B', "Pac-Man; Plus;C9\r\nedition"));
  EXPECT_TRUE(RecordFieldsComplete(record));
  EXPECT_EQ(FieldValue(record, 'B'), "Pac-Man, Plus,C9  edition");
  EXPECT_EQ(FieldValue(record, 'C'), "#MA") << "a value never shifts the fields after it";
  EXPECT_EQ(MarkedPosition(record, 'C'), 0);
}

// Marking is idempotent: two calls leave one "*". Unmarking removes every trailing "*", even one
// added by hand, and leaves V's value "#SS" untouched. An empty record has no mark.
TEST(GameRecord, AvailabilityMark) {
  std::string record = MakeXmlRecord("g", 1);
  EXPECT_FALSE(HasAvailabilityMark(record));
  SetAvailabilityMark(record, true);
  SetAvailabilityMark(record, true);
  EXPECT_EQ(record.back(), '*');
  EXPECT_NE(record[record.size() - 2], '*') << "marking twice adds one mark";
  record += "*";
  SetAvailabilityMark(record, false);
  EXPECT_FALSE(HasAvailabilityMark(record));
  EXPECT_EQ(FieldValue(record, 'V'), "#SS");
  EXPECT_FALSE(HasAvailabilityMark(""));
}

// FieldListPosition parses a plain positive number and gives 0 otherwise. MarkedPosition is
// stricter: the value must be the number in canonical form, closed by ";". That is why "012", an
// unclosed "7" and "3**" all give 0 there.
TEST(GameRecord, PositionsReadSafely) {
  struct Case {
    const char* record;
    char letter;
    int32_t listPosition;
    int32_t marked;
  };
  const Case cases[] = {
      {"g;A1;0;B;C12;D1", 'C', 12, 12},
      {"g;A1;0;B;C#MA;D1", 'C', 0, 0},
      {"g;A1;0;B;Cabc;D1", 'C', 0, 0},
      {"g;A1;0;B;C-3;D1", 'C', 0, 0},
      {"g;A1;0;B;C;D1", 'C', 0, 0},
      {"g;A1;0;B;C012;D1", 'C', 12, 0},         // not the marker of 12
      {"g;A1;0;B;C99999999999;D1", 'C', 0, 0},  // too long to be a position
      {"g;A1;0;B;C7", 'C', 7, 0},               // no ";" closes the marker
      {"g;A1;0;B", 'C', 0, 0},                  // no such field
      {"g;A1;0;BTitle;C1;V3**", 'V', 3, 0},
      {"g;A1;0;Bx;Cy;C5;", 'C', 0, 0},  // the first marker counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldListPosition(c.record, c.letter), c.listPosition) << c.record;
    EXPECT_EQ(MarkedPosition(c.record, c.letter), c.marked) << c.record;
  }
}

// The marker's index is that of the ";" before the letter. "rom;A1;0;B" is 10 bytes, so ";C" sits
// at 10+pad and ";D" at 13+pad. A start index of 11+pad begins past ";C", which gives npos.
TEST(GameRecord, FindFieldMarkerAtEveryPlace) {
  // Long records cross the blocks that are scanned at once.
  for (size_t pad = 0; pad < 40; ++pad) {
    std::string record = "rom;A1;0;B" + std::string(pad, 'x') + ";C5;D6";
    EXPECT_EQ(FindFieldMarker(record, 'C'), 10 + pad) << pad;
    EXPECT_EQ(FindFieldMarker(record, 'D'), 13 + pad) << pad;
    EXPECT_EQ(FindFieldMarker(record, 'E'), std::string::npos) << pad;
    EXPECT_EQ(FindFieldMarker(record, 'C', 11 + pad), std::string::npos) << pad;
  }
  EXPECT_EQ(FindFieldMarker(";", 'C'), std::string::npos);
  EXPECT_EQ(FindFieldMarker("", 'C'), std::string::npos);
}

// The 21 values are B through V. A trailing "**" is not part of V. Splitting fails for a record
// missing fields, for a title with a raw ";" that adds a field, and for an extra W field.
TEST(GameRecord, SplitFieldsOfACompleteRecordOnly) {
  std::array<std::string_view, 21> values;
  std::string record = MakeXmlRecord("g", 1);
  SetRecordField(record, 'B', "Title");
  record += "**";
  ASSERT_TRUE(SplitRecordFields(record, values));
  EXPECT_EQ(values[0], "Title");
  EXPECT_EQ(values[20], "#SS");
  EXPECT_FALSE(SplitRecordFields("g;A1;0;BTitle;C1", values));
  EXPECT_FALSE(
      SplitRecordFields("g;A1;0;BTi;tle;C1;D#Y;E#O;F#BU;G#CO;H#ST;I#G;J#CA;K#V;L#X;M#BI;N#D;O#N;P#HS;Q#HI;"
                        "R#CH;S#CL;T#CM;U#MI;V#SS",
                        values));
  EXPECT_FALSE(RecordFieldsComplete(MakeXmlRecord("g", 1) + ";W1"));
  EXPECT_FALSE(RecordFieldsComplete("just a line"));
}

// The markers noted in one pass answer as a search of the record would, for
// every byte after a ";".
TEST(GameRecord, RecordFieldsAnswerAsTheSearchDoes) {
  // The records mix empty and separator-only lines, repeated letters, unknown letters, trailing
  // marks, the text-list marker byte, control and high bytes, and a run of 40 separators. All 256
  // byte values are asked as letters.
  std::string full = MakeXmlRecord("pacman", 1234);
  SetRecordField(full, 'B', "Pac-Man");
  const std::string records[] = {
      "",
      ";",
      ";;",
      "g;",
      "g;A",
      "g;A1;A2;B;;C",
      "g;Z",
      ";Z*",
      "g;A1**",
      "g;\xe0"
      "9",
      "g;;A;",
      full,
      full + "**",
      "no markers",
      "x;B\x01;\x01B;\xff"
      "1",
      std::string(40, ';') + "Q5",
  };
  for (const std::string& record : records) {
    RecordFields fields(record);
    for (int c = 0; c < 256; ++c) {
      char letter = static_cast<char>(c);
      EXPECT_EQ(fields.Find(letter), FindFieldMarker(record, letter)) << record << " " << c;
      EXPECT_EQ(fields.Value(letter), FieldValue(record, letter)) << record << " " << c;
    }
  }
}

}  // namespace
}  // namespace zentrova
