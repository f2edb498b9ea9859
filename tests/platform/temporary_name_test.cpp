#include "platform/temporary_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace zentrova::platform {
namespace {

// True when `text` does not end inside a UTF-8 character.
bool EndsBetweenCharacters(const std::string& text) {
  size_t i = text.size();
  size_t continuation = 0;
  while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80) --i, ++continuation;
  if (i == 0) return continuation == 0;
  const auto lead = static_cast<unsigned char>(text[i - 1]);
  const size_t wanted = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  return continuation == wanted;
}

TEST(TemporaryName, FitsAFileNameAndReadsBackForEveryLengthAndKind) {
  std::string accented;
  while (accented.size() < 254) accented += "\xc3\xa9";  // "é", two bytes each
  const std::string names[] = {"a", "pacman.zip", std::string(200, 'r'), std::string(241, 'r'),
                               std::string(255, 'r'), accented + "x", "\xe6\x97\xa5" + std::string(252, 'j')};
  for (TemporaryKind kind : {TemporaryKind::kPart, TemporaryKind::kTmp, TemporaryKind::kOld, TemporaryKind::kUnzip}) {
    for (const std::string& name : names) {
      const std::string temporary = TemporaryName(name, kind);
      SCOPED_TRACE(std::to_string(name.size()) + " bytes: " + temporary);
      EXPECT_LE(temporary.size(), 255u);
      EXPECT_EQ(temporary[0], '.');
      std::optional<ParsedTemporaryName> parsed = ParseTemporaryName(temporary);
      ASSERT_TRUE(parsed.has_value());
      EXPECT_EQ(parsed->kind, kind);
      EXPECT_EQ(parsed->pid, ::getpid());
      if (parsed->cut) {
        EXPECT_LT(parsed->target.size(), name.size());
        EXPECT_EQ(name.compare(0, parsed->target.size(), parsed->target), 0);
        EXPECT_TRUE(EndsBetweenCharacters(parsed->target));
      } else {
        EXPECT_EQ(parsed->target, name);
      }
    }
  }
  EXPECT_NE(TemporaryName("a", TemporaryKind::kTmp), TemporaryName("a", TemporaryKind::kTmp)) << "a serial each";
}

TEST(TemporaryName, NamesThatOnlyLookAlikeAreNotOurs) {
  for (const char* name : {"a.part-12-3", ".a.part-0-3", ".a.part-012-3", ".a.part-12-03", ".a.part-12-",
                           ".a.part--3", ".a.part-12", ".a.parts-12-3", ".a,part-12-3", ".a.part-1x-3",
                           ".a.tmp-Ab3xYz", ".big.rom.part-99999999999999999999-1", ".part", "."}) {
    EXPECT_FALSE(ParseTemporaryName(name).has_value()) << name;
  }
  std::optional<ParsedTemporaryName> dotted = ParseTemporaryName(".my.old-1.tmp-12-3");
  ASSERT_TRUE(dotted.has_value());
  EXPECT_EQ(dotted->target, "my.old-1");
  EXPECT_EQ(dotted->kind, TemporaryKind::kTmp);
}

}  // namespace
}  // namespace zentrova::platform
