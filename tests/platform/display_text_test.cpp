/*
 * Checks two text helpers. DecodeForDisplay keeps bytes that form valid UTF-8 and turns each other
 * byte into the UTF-8 of its Windows-1252 character; AppendUtf8 encodes one code point. The cases
 * sit at the edges of each rule: cut, surrogate and overlong sequences, a zero byte inside the
 * string, and the last code point of each encoded length.
 */
#include "platform/display_text.h"

#include <gtest/gtest.h>

namespace zentrova::platform {
namespace {

TEST(DecodeForDisplay, KeepsUtf8AndReadsOtherBytesAsWindows1252) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "plain"},
      {"Caf\xc3\xa9", "Caf\xc3\xa9"},                                // UTF-8 kept
      {"Caf\xe9", "Caf\xc3\xa9"},                                    // 1252 é
      {"\x80 \x93x\x94", "\xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d"},  // € “x”
      {"\xc3", "\xc3\x83"},                                          // cut sequence at the end
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},              // surrogate is not UTF-8
      {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                              // overlong form refused
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},                      // 4-byte sequence kept
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  // On failure the input is printed, so a wrong case shows which bytes it came from.
  for (const auto& c : cases) EXPECT_EQ(DecodeForDisplay(c.in), c.out) << c.in;
}

TEST(AppendUtf8, WritesOneToFourBytesAtEachBoundary) {
  struct Case {
    char32_t c;
    std::string out;
  } cases[] = {
      {U'A', "A"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0xE9, "\xc3\xa9"},  // é
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x20AC, "\xe2\x82\xac"},  // €
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x1F600, "\xf0\x9f\x98\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
  };
  for (const auto& c : cases) {
    // Starting from "x" shows that AppendUtf8 appends after what is there instead of replacing it.
    std::string out = "x";
    AppendUtf8(out, c.c);
    // The code point is printed as a number, since a char32_t would not stream readably.
    EXPECT_EQ(out, "x" + c.out) << static_cast<uint32_t>(c.c);
  }
}

}  // namespace
}  // namespace zentrova::platform
