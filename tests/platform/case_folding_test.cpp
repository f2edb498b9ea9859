// The folding that tells which names a disk that ignores case may take for one:
// the scripts with case, the mappings that are not plain lowercase, what simple
// folding leaves apart, and bytes that are no UTF-8.
#include "platform/case_folding.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace zentrova::platform {
namespace {

struct NamePair {
  const char* what;
  std::string a;
  std::string b;
};

TEST(UnicodeCaseFold, NamesOfOneLetterCaseAreOne) {
  const NamePair pairs[] = {
      {"ASCII", "DKONG.ZIP", "dkong.zip"},
      {"Latin-1", "\xC3\x89.zip", "\xC3\xA9.zip"},  // É é
      {"Latin Extended-A",
       "\xC5\x81\xC3\x93"
       "D\xC5\xB9",
       "\xC5\x82\xC3\xB3"
       "d\xC5\xBA"},                                                   // ŁÓDŹ łódź
      {"Latin, lower case grows a byte", "\xC8\xBA", "\xE2\xB1\xA5"},  // Ⱥ ⱥ
      {"Greek, final sigma", "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x9F\xCE\xA3", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xBF\xCF\x82"},
      {"Cyrillic", "\xD0\x81\xD0\x96", "\xD1\x91\xD0\xB6"},              // ЁЖ ёж
      {"Armenian", "\xD4\xB1", "\xD5\xA1"},                              // Ա ա
      {"Georgian Mtavruli", "\xE1\xB2\x90", "\xE1\x83\x90"},             // Ა ა
      {"Cherokee folds to upper case", "\xEA\xAD\xB0", "\xE1\x8E\xA0"},  // ꭰ Ꭰ
      {"Deseret, four bytes", "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},   // 𐐀 𐐨
      {"a title-case digraph", "\xC7\x85", "\xC7\x86"},                  // ǅ ǆ
      {"Kelvin sign", "\xE2\x84\xAA", "k"},
      {"long s", "\xC5\xBF", "S"},
      {"micro sign", "\xC2\xB5", "\xCE\x9C"},                                          // µ Μ
      {"capital sharp s (simple folding)", "\xE1\xBA\x9E", "\xC3\x9F"},                // ẞ ß
      {"Greek with prosgegrammeni (simple folding)", "\xE1\xBE\x88", "\xE1\xBE\x80"},  // ᾈ ᾀ
      {"valid letters beside bytes of no UTF-8", "\xFF\xC3\x89\xC3", "\xFF\xC3\xA9\xC3"},
  };
  for (const NamePair& pair : pairs) {
    SCOPED_TRACE(pair.what);
    EXPECT_TRUE(EqualsUnicodeCaseFolded(pair.a, pair.b));
    EXPECT_EQ(UnicodeCaseFold(pair.a), UnicodeCaseFold(pair.b));
    EXPECT_EQ(UnicodeCaseFoldedHash()(pair.a), UnicodeCaseFoldedHash()(pair.b));
  }
}

TEST(UnicodeCaseFold, NamesThatSimpleFoldingLeavesApartStayTwo) {
  const NamePair pairs[] = {
      {"sharp s is not ss (full folding only)", "\xC3\x9F", "ss"},
      {"a ligature is not its letters", "\xEF\xAC\x80", "ff"},
      {"dotted capital I (Turkic)", "\xC4\xB0", "i"},
      {"dotless small i (Turkic)", "\xC4\xB1", "I"},
      {"an accent is not case", "\xC3\xA9", "e"},
      {"a decomposed letter is not the composed one", "e\xCC\x81", "\xC3\xA9"},
      {"Cherokee capital letters stay themselves", "\xE1\x8E\xA0", "\xE1\x8E\xA1"},
      {"lengths differ", "a.zip", "a.zi"},
  };
  for (const NamePair& pair : pairs) {
    SCOPED_TRACE(pair.what);
    EXPECT_FALSE(EqualsUnicodeCaseFolded(pair.a, pair.b));
    EXPECT_NE(UnicodeCaseFold(pair.a), UnicodeCaseFold(pair.b));
  }
}

// A byte that begins no valid sequence folds to itself: an overlong form of a
// letter is not that letter, a lone lead byte is not the code point of its
// value, and a surrogate's bytes or a cut sequence fold to nothing else.
TEST(UnicodeCaseFold, BytesOfNoUtf8FoldToThemselves) {
  for (const std::string bytes : {"\xC1\x81", "\xE0\x81\x81", "\xF0\x80\x81\x81", "\xC3", "\xC3Z", "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80", "\xFF", "\x80\xC3"}) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    std::string expected = bytes;
    for (char& c : expected) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    EXPECT_EQ(UnicodeCaseFold(bytes), expected);
  }
  EXPECT_FALSE(EqualsUnicodeCaseFolded("\xC1\x81", "a")) << "an overlong A";
  EXPECT_FALSE(EqualsUnicodeCaseFolded("\xC1\x81", "\xC1\xA1")) << "overlong A and a";
  EXPECT_FALSE(EqualsUnicodeCaseFolded("\xC3", "\xC3\x83")) << "a lone lead byte and the letter of its value";
  EXPECT_FALSE(EqualsUnicodeCaseFolded("\xC3", "\xC3\xA3"));
}

TEST(UnicodeCaseFold, SpellingsOfOneNameShareOneSlotOfASet) {
  std::unordered_set<std::string, UnicodeCaseFoldedHash, UnicodeCaseFoldedEqual> names;
  EXPECT_TRUE(names.insert("\xC3\x89.zip").second);
  EXPECT_FALSE(names.insert("\xC3\xA9.ZIP").second);
  EXPECT_TRUE(names.insert("e.zip").second);
  EXPECT_EQ(names.count(std::string_view("\xC3\xA9.zip")), 1u);
}

}  // namespace
}  // namespace zentrova::platform
