#include "platform/text_trim.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zentrova::platform {
namespace {

// The trimmed text must lie inside the given one: callers keep views into their lines.
void ExpectWithin(std::string_view trimmed, std::string_view text, const std::string& label) {
  if (trimmed.empty()) return;
  EXPECT_GE(trimmed.data(), text.data()) << label;
  EXPECT_LE(trimmed.data() + trimmed.size(), text.data() + text.size()) << label;
}

TEST(TextTrimTest, TrimBlanksTakesSpacesAndTabsOnly) {
  struct Case {
    std::string_view text;
    std::string_view expected;
  };
  const Case cases[] = {
      {"", ""},
      {"a", "a"},
      {" \t \t", ""},
      {" \t rom name\t ", "rom name"},
      {"key =\tvalue", "key =\tvalue"},  // blanks inside stay
      {"\tx", "x"},
      {"x ", "x"},
      {"\r value \r", "\r value \r"},  // line breaks are not blanks
      {"\n value\n", "\n value\n"},
      {"\v\f value", "\v\f value"},
      {"\xC2\xA0value\xC2\xA0", "\xC2\xA0value\xC2\xA0"},  // a no-break space is text
  };
  for (const Case& c : cases) {
    const std::string label = "\"" + std::string(c.text) + "\"";
    const std::string_view trimmed = TrimBlanks(c.text);
    EXPECT_EQ(trimmed, c.expected) << label;
    ExpectWithin(trimmed, c.text, label);
  }
}

TEST(TextTrimTest, TrimCharsTakesTheGivenSet) {
  struct Case {
    std::string_view text;
    std::string_view set;
    std::string_view expected;
  };
  const Case cases[] = {
      {" \t a \t ", kBlanks, "a"},
      {"\t a \t", " ", "\t a \t"},  // spaces only: tabs are text
      {"  ; note\t", " ", "; note\t"},
      {"NAME=\"Debian\"\r", kBlanksAndLineBreaks, "NAME=\"Debian\""},
      {"\r\n \trompath /roms \r\n", kBlanksAndLineBreaks, "rompath /roms"},
      {"\r\n\t ", kBlanksAndLineBreaks, ""},
      {"", kBlanksAndLineBreaks, ""},
      {" a ", "", " a "},  // nothing to take
      {"xxaxx", "x", "a"},
  };
  for (const Case& c : cases) {
    const std::string label = "\"" + std::string(c.text) + "\" without \"" + std::string(c.set) + "\"";
    const std::string_view trimmed = TrimChars(c.text, c.set);
    EXPECT_EQ(trimmed, c.expected) << label;
    ExpectWithin(trimmed, c.text, label);
  }
}

TEST(TextTrimTest, TrimBlanksAgreesWithTrimCharsOfBlanks) {
  // Every string of up to four characters from a mix of blanks, breaks and text.
  const std::string_view alphabet(" \t\r\nab", 6);
  for (int length = 0; length <= 4; ++length) {
    int combinations = 1;
    for (int i = 0; i < length; ++i) combinations *= static_cast<int>(alphabet.size());
    for (int n = 0; n < combinations; ++n) {
      std::string text;
      for (int i = 0, k = n; i < length; ++i, k /= static_cast<int>(alphabet.size())) {
        text += alphabet[static_cast<std::size_t>(k) % alphabet.size()];
      }
      EXPECT_EQ(TrimBlanks(text), TrimChars(text, kBlanks)) << "\"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace zentrova::platform
