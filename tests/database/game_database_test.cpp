/*
 * Exercises GameDatabase, whose games are ";"-separated record strings built by MakeXmlRecord and
 * filled through SetRecordField. AddGame appends records after an unused slot 0, so FindRomIndex
 * returns 1-based positions and uses 0 for "not found". A sentinel record set by SetSentinel
 * always stays after the games. MakeDescriptionSortKeys turns rom names into fixed-width
 * description keys that RecordOfSortKey reads back. The file also covers the per-letter value
 * lists, version keys and the TextBetween cutter.
 */
#include "database/game_database.h"

#include <gtest/gtest.h>

#include "database/game_record.h"
#include "database/text_between.h"

namespace zentrova {
namespace {

// Builds a record at source offset 0 whose description field B holds the given title, so each test
// game can carry its own title.
std::string Game(std::string_view rom, std::string_view description) {
  std::string record = MakeXmlRecord(rom, 0);
  SetRecordField(record, 'B', description);
  return record;
}

// Positions count from 1, and slot 0 holds the empty name. Two games may share a rom name, and the
// lookup answers with the earlier one. A line without any ";" is still stored as a game, here the
// fourth.
TEST(GameDatabase, AddedGamesAreFoundByExactRomName) {
  GameDatabase db;
  EXPECT_EQ(db.GameCount(), 0);
  EXPECT_EQ(db.FindRomIndex("pacman"), 0);
  db.AddGame(Game("pacman", "Pac-Man"));
  db.AddGame(Game("galaga", "Galaga"));
  db.AddGame(Game("pacman", "Second of the name"));
  db.AddGame("no separator at all");
  EXPECT_EQ(db.GameCount(), 4);
  EXPECT_EQ(db.FindRomIndex("pacman"), 1) << "the first of two equal names wins";
  EXPECT_EQ(db.FindRomIndex("galaga"), 2);
  EXPECT_EQ(db.FindRomIndex("PacMan"), 0) << "case counts";
  EXPECT_EQ(db.FindRomIndex("pacman "), 0) << "nothing is trimmed";
  // The fourth record had no separator, so its name is empty. Looking up "" finds that game rather
  // than slot 0.
  EXPECT_EQ(db.FindRomIndex(""), 4) << "a record without \";\" has the empty name";
  EXPECT_EQ(db.RomNames()[2], "galaga");
  EXPECT_EQ(db.RomNames()[0], "");
}

// Games are added in order, so "romN" sits at position N. The check samples every seventh one (1,
// 8, ..., 19993), and a name one past the last must miss.
TEST(GameDatabase, ManyGamesStayFindable) {
  GameDatabase db;
  for (int i = 1; i <= 20000; ++i) db.AddGame(MakeXmlRecord("rom" + std::to_string(i), i));
  for (int i = 1; i <= 20000; i += 7) ASSERT_EQ(db.FindRomIndex("rom" + std::to_string(i)), i);
  EXPECT_EQ(db.FindRomIndex("rom20001"), 0);
}

// After the sentinel is set, new games are inserted in front of it. The store then reads: slot 0,
// "a", "b", sentinel. GameCount leaves out both slot 0 and the sentinel, while GameRecords holds
// all 4 entries.
TEST(GameDatabase, GamesAddedAfterTheSentinelGoBeforeIt) {
  GameDatabase db;
  db.AddGame(Game("a", "A"));
  db.SetSentinel(MakeSentinelRecord(100, true));
  db.AddGame(Game("b", "B"));
  ASSERT_EQ(db.GameCount(), 2);
  EXPECT_TRUE(db.HasSentinel());
  EXPECT_EQ(RecordRomName(db.Record(2)), "b");
  EXPECT_TRUE(IsSentinelRecord(db.Record(3)));
  EXPECT_EQ(db.GameRecords().size(), 4u);
  // A second SetSentinel replaces the closing record in place. The size stays 4, and only the
  // offset changes, to 200.
  db.SetSentinel(MakeSentinelRecord(200, true));
  EXPECT_EQ(db.GameRecords().size(), 4u);
  EXPECT_EQ(RecordSourceOffset(db.Record(3)), 200);
}

// "longername" is 10 characters. After Clear only "abc" (3) remains, yet the maximum stays 10.
// Clear does drop the old names themselves, so the lookup misses.
TEST(GameDatabase, MaxRomNameLenNeverShrinks) {
  GameDatabase db;
  db.AddGame(Game("longername", "x"));
  EXPECT_EQ(db.MaxRomNameLen(), 10);
  db.Clear();
  db.AddGame(Game("abc", "x"));
  EXPECT_EQ(db.MaxRomNameLen(), 10);
  EXPECT_EQ(db.GameCount(), 1);
  EXPECT_EQ(db.FindRomIndex("longername"), 0);
}

// Record answers "" for slot 0, for positions past the last game and for negatives. MutableRecord
// throws instead, and slot 0 is no exception. The setters report the same range check as false.
TEST(GameDatabase, RecordAccessOutsideTheStore) {
  GameDatabase db;
  db.AddGame(Game("a", "A"));
  EXPECT_EQ(db.Record(0), "");
  EXPECT_EQ(db.Record(2), "");
  EXPECT_EQ(db.Record(-5), "");
  EXPECT_THROW(db.MutableRecord(0), std::out_of_range);
  EXPECT_THROW(db.MutableRecord(2), std::out_of_range);
  EXPECT_FALSE(db.SetField(2, 'C', "1"));
  EXPECT_FALSE(db.SetAvailable(0, true));
  EXPECT_TRUE(db.SetField(1, 'C', "1"));
  EXPECT_TRUE(db.SetAvailable(1, true));
  EXPECT_TRUE(HasAvailabilityMark(db.Record(1)));
}

// An unfilled description gives its placeholder "#Z". A B field that runs to the end of the record
// with no closing ";" gives the rest of the line. A record with no B field, slot 0 and a position
// beyond the store all give "".
TEST(GameDatabase, Descriptions) {
  GameDatabase db;
  db.AddGame(Game("pacman", "Pac-Man"));
  db.AddGame(MakeXmlRecord("unfilled", 0));
  db.AddGame("odd;A1;0;BRest of the line");
  db.AddGame("nob;A1;0");
  EXPECT_EQ(db.GetRomDescription(1), "Pac-Man");
  EXPECT_EQ(db.GetRomDescription(2), "#Z");
  EXPECT_EQ(db.GetRomDescription(3), "Rest of the line");
  EXPECT_EQ(db.GetRomDescription(4), "");
  EXPECT_EQ(db.GetRomDescription(0), "");
  EXPECT_EQ(db.GetRomDescription(99), "");
}

// Each name becomes its description cut or padded to 100 characters, followed by the record
// number. "Pac-Man" is 7 characters, plus 93 spaces, plus "1". An unknown name gets 100 spaces and
// "0". A 120-character title is cut to 100 'L' and "2". Entry 0 of the vector is never rewritten.
TEST(GameDatabase, DescriptionSortKeys) {
  GameDatabase db;
  db.AddGame(Game("pacman", "Pac-Man"));
  db.AddGame(Game("long", std::string(120, 'L')));
  std::vector<std::string> names = {"keep", "pacman", "missing", "long"};
  MakeDescriptionSortKeys(db, names);
  EXPECT_EQ(names[0], "keep");
  EXPECT_EQ(names[1], "Pac-Man" + std::string(93, ' ') + "1");
  EXPECT_EQ(names[2], std::string(100, ' ') + "0");
  EXPECT_EQ(names[3], std::string(100, 'L') + "2");
}

// The width is 100 characters, not bytes. For example, 120 two-byte letters are cut after 200
// bytes, and "Café" (4 characters) gets 96 spaces.
TEST(GameDatabase, DescriptionSortKeysCountCharactersNotBytes) {
  const std::string e = "\xC3\xA9";  // "é" in UTF-8
  std::string utf8;
  for (int i = 0; i < 120; ++i) utf8 += e;
  struct Case {
    const char* what;
    std::string description, key;
  } cases[] = {
      {"UTF-8 letters: 100 of them, none split", utf8, utf8.substr(0, 200)},
      {"a short UTF-8 title is padded to 100 characters", "Caf" + e, "Caf" + e + std::string(96, ' ')},
      {"Windows-1252 bytes are a character each", std::string(120, '\xE9'), std::string(100, '\xE9')},
      {"a sequence cut by the end of the title counts byte by byte", "ab\xC3", "ab\xC3" + std::string(97, ' ')},
      {"a three-byte sequence at the edge stays whole", std::string(99, 'a') + "\xE2\x82\xAC\xE2\x82\xAC",
       std::string(99, 'a') + "\xE2\x82\xAC"},
  };
  // Each case uses a fresh store, so "g" is record 1 and every key ends in "1". names[0] is the
  // entry that is left untouched.
  for (const auto& c : cases) {
    GameDatabase db;
    db.AddGame(Game("g", c.description));
    std::vector<std::string> names = {"", "g"};
    MakeDescriptionSortKeys(db, names);
    EXPECT_EQ(names[1], c.key + "1") << c.what;
  }
}

// The record number is found after 100 characters, however many bytes they take
// and whether the title ends with a digit.
TEST(GameDatabase, RecordOfSortKeyReadsAfterTheCharacters) {
  // "three" has the title of 99 'x' and "7", so its key is that title followed by "3". Reading
  // after 100 characters gives 3, not 73. The accented title takes 200 bytes before the "2".
  GameDatabase db;
  std::string accented;
  for (int i = 0; i < 120; ++i) accented += "\xC3\xA9";
  db.AddGame(Game("one", "Pac-Man"));
  db.AddGame(Game("two", accented));
  db.AddGame(Game("three", std::string(99, 'x') + "7"));
  std::vector<std::string> names = {"", "one", "two", "three", "missing"};
  MakeDescriptionSortKeys(db, names);
  EXPECT_EQ(RecordOfSortKey(names[1]), 1);
  EXPECT_EQ(RecordOfSortKey(names[2]), 2);
  EXPECT_EQ(RecordOfSortKey(names[3]), 3);
  EXPECT_EQ(RecordOfSortKey(names[4]), 0);
  EXPECT_EQ(RecordOfSortKey(""), 0);
}

// Only some field letters own a value list. C, K, O and V map to the database's list members,
// while B and L map to nullptr.
TEST(GameDatabase, ListsByFieldLetter) {
  GameDatabase db;
  EXPECT_EQ(db.ListForField('C'), &db.ManufacturerList);
  EXPECT_EQ(db.ListForField('K'), &db.VerAddedList);
  EXPECT_EQ(db.ListForField('O'), &db.PlayersList);
  EXPECT_EQ(db.ListForField('V'), &db.SavestateList);
  EXPECT_EQ(db.ListForField('B'), nullptr);
  EXPECT_EQ(db.ListForField('L'), nullptr);
}

// Versions are stored in key form, for example "0.37b5" becomes "0.037b5". ".37b5" reaches that
// same entry 1. FindVersionItem compares keys without converting its argument, so "0.106" (already
// a key) is found at 2 but "0.37b5" is not.
TEST(GameDatabase, VersionsAreStoredByKey) {
  GameDatabase db;
  EXPECT_EQ(FindOrAddVersion("0.37b5", db.VerAddedList), 1);
  EXPECT_EQ(FindOrAddVersion(".37b5", db.VerAddedList), 1);
  EXPECT_EQ(FindOrAddVersion("0.106", db.VerAddedList), 2);
  EXPECT_EQ(db.VerAddedList[1], "0.037b5");
  EXPECT_EQ(FindVersionItem(db, "0.106"), 2);
  EXPECT_EQ(FindVersionItem(db, "0.37b5"), 0) << "the lookup takes a key";
  EXPECT_EQ(FindOrAddListItem("Namco", db.ManufacturerList), 1);
  EXPECT_EQ(FindListItem("Namco", db.ManufacturerList), 1);
}

// TextBetween gives the text between the first open mark and the close mark after it. When either
// mark is missing, it returns "" and also empties the line it was given. When both are found, the
// line is left as it was.
TEST(TextBetween, CutsOneElement) {
  struct Case {
    const char* line;
    const char* open;
    const char* close;
    const char* result;
    const char* lineAfter;
  };
  const Case cases[] = {
      {"\t\t<description>Pac-Man</description>", ">", "<", "Pac-Man", "\t\t<description>Pac-Man</description>"},
      {"\t\t<year></year>", ">", "<", "", "\t\t<year></year>"},
      {"\t\t<year>1985</year>", ">", "<", "1985", "\t\t<year>1985</year>"},
      {"no marks here", ">", "<", "", ""},
      {"<only open>", ">", "<", "", ""},
      {"a[[x]]b", "[[", "]]", "x", "a[[x]]b"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(TextBetween(line, c.open, c.close), c.result) << c.line;
    EXPECT_EQ(line, c.lineAfter) << c.line;
  }
}

}  // namespace
}  // namespace zentrova
