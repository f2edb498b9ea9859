/*
 * Tests LineReader, which splits a byte buffer into numbered lines, and the small text helpers
 * used beside it. Each read line carries its start offset and the offset just past its line end.
 * ReadAll drains a reader into plain Line records while checking that numbering has no gaps and
 * that the reader ends at the buffer's end. The table test compares those records with expected
 * ones. A separate test calls Rewind with an earlier line, after which Next returns that line
 * again with its first number and offsets.
 */
#include "database/datafiles/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrova {
namespace {

// One read line: its text without the line end, the offset where it starts, and the offset just
// past its line end, which is where the following line starts.
struct Line {
  std::string text;
  uint64_t offset;
  uint64_t next;
};

// Numbers must run 1, 2, 3 with no gaps, and afterwards Position must equal the buffer size, so a
// last line without a line end is still consumed.
std::vector<Line> ReadAll(std::string_view bytes) {
  LineReader reader(bytes);
  std::vector<Line> lines;
  TextLine line;
  uint64_t number = 0;
  while (reader.Next(line)) {
    EXPECT_EQ(line.number, ++number);
    lines.push_back({std::string(line.text), line.offset, line.next});
  }
  EXPECT_EQ(reader.Position(), bytes.size());
  return lines;
}

// In every case, next minus offset counts the line end: "ab\n" gives 3 - 0 = 3 and "ab\r\n" gives
// 4 - 0 = 4. In "cr cr lf", a CR followed by CR LF reads as a line plus an empty line spanning 2
// to 4. The byte order mark is skipped only at the start, where the first line begins at 3;
// elsewhere it stays in the text. NUL bytes are ordinary text.
TEST(LineReader, LineEndsAndByteOrderMark) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Line> lines;
  } cases[] = {
      {"empty", "", {}},
      {"lf", "ab\ncd\n", {{"ab", 0, 3}, {"cd", 3, 6}}},
      {"crlf", "ab\r\ncd\r\n", {{"ab", 0, 4}, {"cd", 4, 8}}},
      {"cr", "ab\rcd\r", {{"ab", 0, 3}, {"cd", 3, 6}}},
      {"no final break", "ab\ncd", {{"ab", 0, 3}, {"cd", 3, 5}}},
      {"mixed", "a\r\nb\nc\rd", {{"a", 0, 3}, {"b", 3, 5}, {"c", 5, 7}, {"d", 7, 8}}},
      {"empty lines", "\n\r\n\r", {{"", 0, 1}, {"", 1, 3}, {"", 3, 4}}},
      {"cr cr lf", "a\r\r\nb", {{"a", 0, 2}, {"", 2, 4}, {"b", 4, 5}}},
      {"bom",
       "\xEF\xBB\xBF"
       "ab\r\ncd",
       {{"ab", 3, 7}, {"cd", 7, 9}}},
      {"bom alone", "\xEF\xBB\xBF", {}},
      {"bom not at start",
       "a\n\xEF\xBB\xBF"
       "b",
       {{"a", 0, 2},
        {"\xEF\xBB\xBF"
         "b",
         2, 6}}},
      {"nul bytes", std::string("a\0b\n\0", 5), {{std::string("a\0b", 3), 0, 4}, {std::string("\0", 1), 4, 5}}},
      {"cr only file", "x\ry\rz", {{"x", 0, 2}, {"y", 2, 4}, {"z", 4, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto lines = ReadAll(c.bytes);
    // ASSERT ends the case on a count mismatch, so the index loop never runs past either vector.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i].text) << i;
      EXPECT_EQ(lines[i].offset, c.lines[i].offset) << i;
      EXPECT_EQ(lines[i].next, c.lines[i].next) << i;
    }
  }
}

// Rewind(b) goes back to where b began (offset 4) and restores its number, so the reread line is 2
// again. Rewinding to a after three reads shows that any earlier line can be reached, not just the
// last one.
TEST(LineReader, RewindReadsTheLineAgain) {
  LineReader reader("one\ntwo\nthree");
  TextLine a, b, again;
  ASSERT_TRUE(reader.Next(a));
  ASSERT_TRUE(reader.Next(b));
  reader.Rewind(b);
  ASSERT_TRUE(reader.Next(again));
  EXPECT_EQ(again.text, "two");
  EXPECT_EQ(again.number, 2u);
  EXPECT_EQ(again.offset, 4u);

  TextLine c, first;
  ASSERT_TRUE(reader.Next(c));
  reader.Rewind(a);
  ASSERT_TRUE(reader.Next(first));
  EXPECT_EQ(first.text, "one");
  EXPECT_EQ(first.next, 4u);
}

// SplitPair cuts at the first separator only and trims blanks from both halves, so "= x" stays
// inside the value. ContainsIgnoreCase needs the whole needle to be present. StartsWith fails when
// the text is shorter than the prefix.
TEST(LineReader, HelpersTrimSplitAndCompare) {
  EXPECT_EQ(TrimBlanks(" \t a b \t"), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  std::string_view key, value;
  ASSERT_TRUE(SplitPair(" 005 = Maze / Shooter = x ", '=', key, value));
  EXPECT_EQ(key, "005");
  EXPECT_EQ(value, "Maze / Shooter = x");
  EXPECT_FALSE(SplitPair("no separator", '=', key, value));
  EXPECT_TRUE(ContainsIgnoreCase("x [CateGory] y", "[category]"));
  EXPECT_FALSE(ContainsIgnoreCase("[categor", "[category]"));
  EXPECT_TRUE(StartsWith("$info=a", "$info"));
  EXPECT_FALSE(StartsWith("$inf", "$info"));
}

}  // namespace
}  // namespace zentrova
