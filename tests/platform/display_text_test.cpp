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
  for (const auto& c : cases) EXPECT_EQ(DecodeForDisplay(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zentrova::platform
