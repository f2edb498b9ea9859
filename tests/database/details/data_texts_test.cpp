/*
 * Tests the text helpers of the details view. They parse a field's index value and an
 * "offset,length" span, and cut the shown text out of history, mameinfo and command entries. They
 * also check whether an entry's first line names a given rom. Every test is a table of inputs and
 * expected results, run in a loop that tags each failure with its input.
 */
#include "database/details/data_texts.h"

#include <gtest/gtest.h>

namespace zentrova {
namespace {

// A value starting with "#" gives 0. Digits are read up to a ";". Any other character after the
// digits, an empty value or a sign gives no value.
TEST(FieldIndexValue, Table) {
  EXPECT_EQ(FieldIndexValue("#MA"), 0);
  EXPECT_EQ(FieldIndexValue("12"), 12);
  EXPECT_EQ(FieldIndexValue("12;D3"), 12);
  EXPECT_EQ(FieldIndexValue("0"), 0);
  EXPECT_EQ(FieldIndexValue("12a"), std::nullopt);
  EXPECT_EQ(FieldIndexValue(""), std::nullopt);
  EXPECT_EQ(FieldIndexValue("-3"), std::nullopt);
}

// Without a comma the state is None, which covers "#" markers and bare numbers. With a comma, both
// sides must be plain digits for Found, and a zero length is allowed. Any other value with a comma
// is Malformed. Offset and length are checked only when the state is Found.
TEST(ParseEntrySpan, Table) {
  struct Case {
    const char* value;
    SpanState state;
    uint64_t offset, length;
  };
  const Case cases[] = {
      {"#HI", SpanState::None, 0, 0},       {"1200,450", SpanState::Found, 1200, 450},
      {"0,17", SpanState::Found, 0, 17},    {"5,0", SpanState::Found, 5, 0},
      {"42", SpanState::None, 0, 0},        {"", SpanState::None, 0, 0},
      {"1x,5", SpanState::Malformed, 0, 0}, {"1,", SpanState::Malformed, 0, 0},
      {",5", SpanState::Malformed, 0, 0},   {"1,2,3", SpanState::Malformed, 0, 0},
  };
  for (const auto& c : cases) {
    EntrySpan span;
    EXPECT_EQ(ParseEntrySpan(c.value, span), c.state) << c.value;
    if (c.state == SpanState::Found) {
      EXPECT_EQ(span.offset, c.offset) << c.value;
      EXPECT_EQ(span.length, c.length) << c.value;
    }
  }
}

// HistoryText starts after $bio, or after the $info line when there is no $bio, and stops at the
// first $end. A line holding only a link goes along with its line end. With no $end, the rest is
// kept as it is. MameInfoText prefixes the text after $mame with "MAME v" and runs to the last
// $end. CommandText keeps the whole entry up to and including the last $end, or all of it when
// there is none.
TEST(EntryTexts, MarkersAndTheirLineBreaksWhateverTheLineEnds) {
  struct Case {
    const char* name;
    std::string (*text)(std::string_view);
    const char* entry;
    const char* result;
  };
  const Case cases[] = {
      {"history CR LF", HistoryText, "$info=a,\r\n$bio\r\n\r\nText.\r\n$end\r\n", "\r\nText."},
      {"history LF", HistoryText, "$info=a,\n$bio\n\nText.\n$end\n", "\nText."},
      {"history CR", HistoryText, "$info=a,\r$bio\rText.\r$end\r", "Text."},
      {"history without $end", HistoryText, "$info=a,\n$bio\nAll of it\n", "All of it\n"},
      {"history without $bio", HistoryText, "Text.\n$end\n", "Text."},
      {"history keeps to the first $end", HistoryText, "$bio\nA\n$end\nB\n$end\n", "A"},
      {"history $end first", HistoryText, "$end", ""},
      {"history of today: no $bio, text after the $info line", HistoryText,
       "$info=1941,1941u\r\nArcade Video game.\r\n\r\n- TRIVIA -\r\n$end\r\n", "Arcade Video game.\r\n\r\n- TRIVIA -"},
      {"history of today: the editing link goes", HistoryText,
       "$info=a\nText.\n\n<a href=\"https://example.org/?id=5&o=2\">Edit this entry</a>\n$end\n", "Text."},
      {"history: a link inside the text goes with its line end", HistoryText,
       "$info=a\r\nA\r\n<a href=\"x\">x</a>\r\nB\r\n$end", "A\r\nB"},
      {"history: a line that only starts with a link stays", HistoryText, "$info=a\n<a href=\"x\">x</a> and more\n$end",
       "<a href=\"x\">x</a> and more"},
      {"history: an $info line alone", HistoryText, "$info=a", ""},
      {"mameinfo LF", MameInfoText, "$info=a\n$mame\n0.251\nNote.\n$end\n", "MAME v0.251\nNote."},
      {"mameinfo CR LF", MameInfoText, "$info=a\r\n$mame\r\n0.37b5\r\n$end\r\n", "MAME v0.37b5"},
      {"mameinfo keeps to the last $end", MameInfoText, "$mame\nA\n$end\nB\n$end\n", "MAME vA\n$end\nB"},
      {"mameinfo without $mame", MameInfoText, "Plain\n$end\n", "Plain"},
      {"empty", MameInfoText, "", ""},
      {"command keeps its $end", CommandText, "$info=a\n$cmd\nMoves\n$end\n\n", "$info=a\n$cmd\nMoves\n$end"},
      {"command to the last $end", CommandText, "A\n$end\nB\n$end\nC", "A\n$end\nB\n$end"},
      {"command without $end", CommandText, "$cmd\nMoves\n", "$cmd\nMoves\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text(c.entry), c.result) << c.name;
}

}  // namespace
}  // namespace zentrova

namespace zentrova {
namespace {

// Only the first line counts. Its "$info=" list, split at commas and trimmed, must hold the rom
// exactly, or its "[rom]" header must match. An empty entry names nothing.
TEST(EntryNamesGame, TheFirstLineMustNameTheRom) {
  struct Case {
    const char* entry;
    const char* rom;
    bool names;
  } cases[] = {{"$info=pacman,puckman,\n$bio\n", "puckman", true}, {"$info=pacman,puckman,\n$bio\n", "pac", false},
               {"$info= mslug , mslugb\r\n", "mslugb", true},      {"[galaxian]\nA text.\n", "galaxian", true},
               {"$bio\n$info=pacman\n", "pacman", false},          {"", "pacman", false}};
  for (const auto& c : cases) EXPECT_EQ(EntryNamesGame(c.entry, c.rom), c.names) << c.entry << " / " << c.rom;
}

}  // namespace
}  // namespace zentrova
