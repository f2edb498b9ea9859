/*
 * Writes DAT text with the header and game writers, then parses it back with a strict local reader
 * to prove that every game field, rom entry and disk entry comes back whole. StrictDatReader keeps
 * one cursor, at_, over a borrowed text. Read drives Next, Word, Value and ReadEntry in turn, and
 * each helper moves the cursor only past what it consumed. The first fault ends the parse and
 * records its byte offset. The main test writes every game twice, with each game leading in turn,
 * so a value's quoting cannot depend on the game written before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/details/game_details.h"
#include "export/dat_mask.h"

namespace zentrova {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// One parenthesised sub-entry of a block: kind is the key that opened it, and pairs keep the order
// in which they were written.
struct DatEntry {
  std::string kind;  // "rom", "disk"
  Pairs pairs;
};

struct DatBlock {
  std::string kind;  // "clrmamepro", "game", ...
  Pairs pairs;
  std::vector<DatEntry> entries;
};

struct DatRead {
  std::vector<DatBlock> blocks;
  std::string error;  // empty when the whole text read
};

// A strict reader of the DAT syntax as rom managers read it: a block is a word
// and "(", then key/value pairs up to ")"; a value is a bare word (no blank, tab
// or parenthesis, not starting with a double quote) or a text between double
// quotes on one line; a rom or disk entry is "( key value ... )" of such pairs.
class StrictDatReader {
 public:
  explicit StrictDatReader(std::string_view text) : text_(text) {}

  // Loops over top-level blocks until only blanks remain. Inside a block, a key followed by "("
  // becomes an entry, and any other key takes exactly one value. On the first fault it returns the
  // blocks read so far with error set, so callers must check error before trusting blocks.
  DatRead Read() {
    DatRead read;
    while (Next()) {
      DatBlock block;
      if (!Word(block.kind) || !Next() || !Open()) return Fail(read, "a block must open with a word and \"(\"");
      while (true) {
        if (!Next()) return Fail(read, "the block " + block.kind + " is not closed");
        if (Close()) break;
        std::string key;
        if (!Word(key)) return Fail(read, "a key must be a word");
        if (!Next()) return Fail(read, "the key " + key + " has no value");
        // This must be tested before Value: Word stops at "(" and would read an empty value, which
        // Value reports as missing.
        if (Open()) {
          DatEntry entry{key, {}};
          if (!ReadEntry(entry.pairs)) return Fail(read, "the " + key + " entry is not key/value pairs");
          block.entries.push_back(std::move(entry));
          continue;
        }
        std::string value;
        if (!Value(value)) return Fail(read, "the key " + key + " has no value");
        block.pairs.emplace_back(std::move(key), std::move(value));
      }
      read.blocks.push_back(std::move(block));
    }
    return read;
  }

 private:
  // Stamps the reason with the cursor offset, so the message points at the byte where parsing
  // stopped rather than at the start of the block.
  DatRead Fail(DatRead& read, std::string why) {
    read.error = why + " (at byte " + std::to_string(at_) + ")";
    return read;
  }
  // Skips blanks and line ends; false at the end of the text.
  bool Next() {
    while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
    return at_ < text_.size();
  }
  // Consumes exactly one given character at the cursor. It skips no blanks, so every caller runs
  // Next first.
  bool Punct(char c) {
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool Open() { return Punct('('); }
  bool Close() { return Punct(')'); }
  // Reads a bare run up to a blank, a line end or a parenthesis. It returns false, without moving,
  // at a double quote or when the run would be empty. With "name three wishes.bin", the value is
  // "three" and the pairing drifts: "wishes.bin" becomes a key and "size" its value, until ")"
  // lands where a value is due and the entry fails.
  bool Word(std::string& out) {
    size_t start = at_;
    if (start < text_.size() && text_[start] == '"') return false;
    while (at_ < text_.size() && std::string_view(" \t\r\n()").find(text_[at_]) == std::string_view::npos) ++at_;
    out.assign(text_.substr(start, at_ - start));
    return at_ > start;
  }
  // A quoted value ends at the next double quote, and a line end before it fails. A value
  // therefore never holds a double quote or spans lines, and the quotes themselves are not kept in
  // out.
  bool Value(std::string& out) {
    if (at_ >= text_.size() || text_[at_] != '"') return Word(out);
    size_t end = text_.find_first_of("\"\r\n", at_ + 1);
    if (end == std::string_view::npos || text_[end] != '"') return false;
    out.assign(text_.substr(at_ + 1, end - at_ - 1));
    at_ = end + 1;
    return true;
  }
  // Reads pairs until ")", and returns false if the text ends first. A "(" in a value's place
  // fails through Word, so entries cannot nest.
  bool ReadEntry(Pairs& pairs) {
    while (Next()) {
      if (Close()) return true;
      std::string key, value;
      if (!Word(key) || !Next() || !Value(value)) return false;
      pairs.emplace_back(std::move(key), std::move(value));
    }
    return false;
  }

  // The text is borrowed, so the string must outlive the reader; at_ is the whole parse state, a
  // byte offset into it.
  std::string_view text_;
  size_t at_ = 0;
};

// Three cases: a well-formed entry, a bare name with a blank that throws the pairs out of step,
// and a quoted value left open across a line end.
TEST(StrictDatReader, TakesABareNameWithABlankForAFault) {
  EXPECT_TRUE(StrictDatReader("game (\n\trom ( name a.bin size 4 )\n)\n").Read().error.empty());
  EXPECT_FALSE(StrictDatReader("game (\n\trom ( name three wishes.bin size 4 )\n)\n").Read().error.empty());
  EXPECT_FALSE(StrictDatReader("game (\n\tname \"open\n)\n").Read().error.empty());
}

// Every value comes back whole from a strict reader, whatever blanks, tabs and
// parentheses it holds, and whichever game the writer wrote before it.
TEST(DatReadBack, EveryRomAndDiskEntryReadsAsKeyValuePairs) {
  // The header is built from a program label and a site address; the author pair checked below is
  // derived from that address.
  DatMask mask = ParseDatMask(DefaultDatMaskText("MAME v0.251 (mame0251)", "https://zentrova.example/"));
  struct Game {
    GameDetails details;
    std::vector<std::string> roms, disks;
    std::vector<DatEntry> read;  // the entries a reader must find
  };
  // Every game shares a year, a manufacturer with parentheses and a driver with a blank, so each
  // block also tests quoting of game-level values, not just of entries.
  auto details = [](std::string rom, std::string title, std::string sample) {
    GameDetails d;
    d.RomName = std::move(rom);
    d.GameName = std::move(title);
    d.Year = "1984";
    d.Manufacturer = "Ferrand (Sons)";
    d.Driver = "wish list.cpp";
    d.SampleName = std::move(sample);
    return d;
  };
  // Roms and disks are semicolon-separated records of the kind GameDetailLists holds, and read is
  // what parsing must yield. Names hold blanks, tabs, parentheses, inner and leading double
  // quotes, and a "#". Double quotes come back as single quotes, and empty record fields produce
  // no pair: most roms have no merge or flags pair.
  std::vector<Game> games = {
      {details("wishes", "Three Wishes", "big bang"),
       {"three wishes.bin;4096;c1e6ab10;;;;;three wishes.bin;;", "tab\there.bin;16;00000001;;;;;;baddump;",
        "a(1).bin;8;00000002;;;;;;;", "b).bin;8;00000003;;;;;;;", "say \"hi\".bin;8;00000004;;;;;;;",
        "\"lead.bin;8;00000005;;;;;;;", "plain.bin;8;00000006;;;;;;;"},
       {"disc one;;0123;disc (base);;;;", "disk(2);;4567;;;;nodump;"},
       {{"rom", {{"name", "three wishes.bin"}, {"merge", "three wishes.bin"}, {"size", "4096"}, {"crc", "c1e6ab10"}}},
        {"rom", {{"name", "tab\there.bin"}, {"size", "16"}, {"crc", "00000001"}, {"flags", "baddump"}}},
        {"rom", {{"name", "a(1).bin"}, {"size", "8"}, {"crc", "00000002"}}},
        {"rom", {{"name", "b).bin"}, {"size", "8"}, {"crc", "00000003"}}},
        {"rom", {{"name", "say 'hi'.bin"}, {"size", "8"}, {"crc", "00000004"}}},
        {"rom", {{"name", "'lead.bin"}, {"size", "8"}, {"crc", "00000005"}}},
        {"rom", {{"name", "plain.bin"}, {"size", "8"}, {"crc", "00000006"}}},
        {"disk", {{"name", "disc one"}, {"merge", "disc (base)"}, {"sha1", "0123"}}},
        {"disk", {{"name", "disk(2)"}, {"sha1", "4567"}, {"flags", "nodump"}}}}},
      // A "#" in a value is written the slow way, with the same quoting.
      {details("hash", "Hash #1", ""),
       {"#1 a.bin;4;00000007;;;;;;;", "a b.bin;4;00000008;;;;;;;"},
       {},
       {{"rom", {{"name", "#1 a.bin"}, {"size", "4"}, {"crc", "00000007"}}},
        {"rom", {{"name", "a b.bin"}, {"size", "4"}, {"crc", "00000008"}}}}},
  };

  // Each game leads once and each is written twice, so every game follows every other game and
  // also follows itself.
  for (size_t first = 0; first < games.size(); ++first) {
    // One writer serves the whole text, so any state it keeps between Append calls is exercised
    // across games.
    DatGameWriter writer(mask);
    std::string text = DatHeaderText(mask);
    for (size_t k = 0; k < 2 * games.size(); ++k) {
      const Game& game = games[(first + k) % games.size()];
      GameDetailLists lists;
      for (const std::string& rom : game.roms) lists.GameRoms.push_back(rom);
      for (const std::string& disk : game.disks) lists.GameDisks.push_back(disk);
      writer.Append(game.details, lists, text);
    }
    DatRead read = StrictDatReader(text).Read();
    ASSERT_EQ(read.error, "") << text;
    // The header text gives two blocks, so the k-th game written is block 2 + k.
    ASSERT_EQ(read.blocks.size(), 2 + 2 * games.size());
    // The author is the header block's fifth pair.
    EXPECT_EQ(read.blocks[0].pairs[4],
              (std::pair<std::string, std::string>{"author", "Zentrova, https://zentrova.example/"}));
    for (size_t k = 0; k < 2 * games.size(); ++k) {
      const Game& game = games[(first + k) % games.size()];
      const DatBlock& block = read.blocks[2 + k];
      // A game block's first pair is the rom name.
      EXPECT_EQ(block.pairs[0].second, game.details.RomName);
      ASSERT_EQ(block.entries.size(), game.read.size()) << game.details.RomName;
      for (size_t e = 0; e < game.read.size(); ++e) {
        EXPECT_EQ(block.entries[e].kind, game.read[e].kind);
        EXPECT_EQ(block.entries[e].pairs, game.read[e].pairs) << game.details.RomName << " entry " << e;
      }
    }
    // The wishes game is index 0, so it is block 2 when it leads and block 3 when the hash game
    // leads. After this check, the raw text must also show the plain rom in its exact bare,
    // tab-indented CRLF form.
    const Pairs& wishes = read.blocks[first == 0 ? 2 : 3].pairs;
    EXPECT_EQ(wishes, (Pairs{{"name", "wishes"},
                             {"description", "Three Wishes"},
                             {"year", "1984"},
                             {"manufacturer", "Ferrand (Sons)"},
                             {"sourcefile", "wish list.cpp"},
                             {"sample", "big bang"}}));
    // Values that need no quotes stay bare.
    EXPECT_NE(text.find("\trom ( name plain.bin size 8 crc 00000006 )\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace zentrova
