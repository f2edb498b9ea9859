/*
 * Checks that text folding lowercases letters read as UTF-8 where the bytes are valid, and
 * otherwise as Windows-1252 decoded to UTF-8. It then checks that keyword search through
 * SearchGames ignores case in both encodings but keeps accented letters distinct from plain ones.
 * Finally it checks that the picker's ReaderOrderLess sorts titles without regard to case or
 * accents.
 */
#include "database/text_fold.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "database/game_database.h"
#include "database/game_record.h"
#include "database/game_search.h"
#include "platform/progress.h"

namespace zentrova {
namespace {

// The result is always UTF-8. Bytes that are not valid UTF-8 are taken one by one as Windows-1252
// and re-encoded before folding, so a lone lead byte at the end becomes a two-byte folded letter.
TEST(TextFold, FoldsAccentedLettersOfBothEncodings) {
  struct Case {
    const char* what;
    std::string bytes, folded;
  } cases[] = {
      {"ASCII", "Pac-Man", "pac-man"},
      {"UTF-8 Latin-1 capitals", "\xC3\x89LAN \xC3\x80 \xC3\x98", "\xC3\xA9lan \xC3\xA0 \xC3\xB8"},
      {"Windows-1252 bytes decode first", "\xC9LAN", "\xC3\xA9lan"},
      {"Latin Extended-A", "\xC5\x9E\xC5\xBD\xC5\x81", "\xC5\x9F\xC5\xBE\xC5\x82"},  // Ş Ž Ł
      {"Cyrillic and Greek", "\xD0\x96\xCE\xA9", "\xD0\xB6\xCF\x89"},                // Ж Ω
      {"times sign and sharp s stay", "\xC3\x97\xC3\x9F", "\xC3\x97\xC3\x9F"},
      {"Y with diaeresis", "\xC5\xB8", "\xC3\xBF"},
      {"a cut UTF-8 sequence is Windows-1252 text, folded", "caf\xC3", "caf\xC3\xA3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldedText(c.bytes), c.folded) << c.what;
}

// Builds a record through MakeXmlRecord and puts the description in field 'B', the text the
// keyword searches below match against.
std::string Game(std::string_view rom, std::string_view description) {
  std::string record = MakeXmlRecord(rom, 0);
  SetRecordField(record, 'B', description);
  return record;
}

TEST(TextFold, KeywordSearchIgnoresTheCaseOfAccentedLetters) {
  GameDatabase db;
  db.AddGame(Game("gamea", "\xC3\x89l\xC3\xA9vation (UTF-8)"));  // Élévation
  db.AddGame(Game("gameb", "\xC9l\xE9vation (Windows-1252)"));   // the same in 1252
  db.AddGame(Game("gamec",
                  "Stra\xC3\x9F"
                  "e"));  // Straße
  db.AddGame(Game("gamed", "Elevation"));
  db.AddGame(Game("gamee", "\xD0\x96\xD1\x83\xD0\xBA"));  // Жук
  db.SetSentinel(MakeSentinelRecord(0, true));
  Progress progress;
  struct Case {
    const char* what;
    std::string text;
    // found holds the matching indices. Each expected list begins with 0, and the five games
    // follow as 1 to 5 in the order they were added.
    std::vector<int32_t> found;
  } cases[] = {
      {"lower case finds capitals, both encodings", "\xC3\xA9l\xC3\xA9v", {0, 1, 2}},
      {"capitals find lower case", "\xC3\x89L\xC3\x89V", {0, 1, 2}},
      {"accents are not ignored", "elev", {0, 4}},
      {"sharp s as it is", "STRA\xC3\x9F", {0, 3}},
      {"Cyrillic", "\xD0\xB6\xD0\xA3\xD0\x9A", {0, 5}},
      {"a Windows-1252 keyword", "\xC9L\xC9V", {0, 1, 2}},
  };
  // Each search starts from fresh criteria with only Text set, so no other filter narrows the
  // result.
  for (const auto& c : cases) {
    SearchCriteria criteria;
    criteria.Text = c.text;
    EXPECT_EQ(SearchGames(db, criteria, progress), c.found) << c.what;
  }
}

// Titles starting with a quote, then a currency sign, then digits come before letters. Letters
// compare without case or accents, so ebert sorts before both accented titles, whichever encoding
// they use.
TEST(TextFold, PickerOrderIgnoresCaseAndAccents) {
  std::vector<std::string> titles = {"Zzyzx - z",
                                     "alpine ski - a",
                                     "\xC2\xA3"
                                     "1 Pool - p",
                                     "Beta - b",
                                     "\xC3\x89"
                                     "clair - e",
                                     "1942 - n",
                                     "ebert - e2",
                                     "Alpine Racer - a2",
                                     "\"Mr. Do\" - m",
                                     "\xC9"
                                     "mile - e3"};
  std::sort(titles.begin(), titles.end(), ReaderOrderLess);
  EXPECT_EQ(titles,
            (std::vector<std::string>{"\"Mr. Do\" - m",
                                      "\xC2\xA3"
                                      "1 Pool - p",
                                      "1942 - n", "Alpine Racer - a2", "alpine ski - a", "Beta - b", "ebert - e2",
                                      "\xC3\x89"
                                      "clair - e",
                                      "\xC9"
                                      "mile - e3",
                                      "Zzyzx - z"}));
  EXPECT_FALSE(ReaderOrderLess("same", "same"));
  EXPECT_TRUE(ReaderOrderLess("ABC", "abc")) << "equal but for case: byte order, so the sort is stable and total";
}

}  // namespace
}  // namespace zentrova
