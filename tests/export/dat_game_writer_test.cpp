/*
 * Checks DatGameWriter, which fills a parsed mask's game lines for one game at a time and keeps
 * them for reuse. Every game is written twice in turn, starting from each game in the list. Any
 * state carried over from an earlier game would therefore show up as a wrong block for a later
 * one.
 */
#include <gtest/gtest.h>

#include "database/details/game_details.h"
#include "export/dat_mask.h"

namespace zentrova {
namespace {

// A mask line is filled once per kind of game and then reused: each game must
// come out the same whatever games the writer wrote before it.
TEST(DatGameWriter, EveryGameReadsTheSameWhateverCameBefore) {
  // A marker the writer does not fill keeps its '#', so "#year#name" comes out as "#yearname pac".
  // The rom line writes words only for the fields that hold values.
  DatMask mask = ParseDatMask(
      "#START_HEAD\n#END_HEAD\n"
      "game (\n\t#name\n\t#description\n\t#cloneof\n\t#year#name\n\t#name (x\n"
      "\trom ( #rom_name #rom_merge #rom_size #rom_crc #rom_flags )\n)\n");

  struct Game {
    const char* name;
    GameDetails details;
    std::vector<std::string> roms;
    std::string block;
  };
  auto details = [](std::string rom, std::string title, std::string clone, std::string year, std::string genre) {
    GameDetails d;
    d.RomName = std::move(rom);
    d.GameName = std::move(title);
    d.CloneOf = std::move(clone);
    d.Year = std::move(year);
    d.Genre = std::move(genre);
    return d;
  };
  // Double quotes in a title become single quotes, and an empty title still gives an empty quoted
  // description. The cloneof line is left out when there is no parent. For a bios game "game"
  // becomes "resource", both on the first line and in the "#name (x" line, which turns xgame into
  // xresource.
  std::vector<Game> games = {
      {"a parent",
       details("pac", "Pac \"Man\"", "", "1980", "Maze"),
       {"pac.6e;4096;c1e6ab10;;;;;;;", "pac.6f;4096;1a6fb2d4;;;;;;baddump;"},
       "game (\r\n\tname pac\r\n\tdescription \"Pac 'Man'\"\r\n\t#yearname pac\r\n\tname pac (x\r\n"
       "\trom ( name pac.6e size 4096 crc c1e6ab10 )\r\n"
       "\trom ( name pac.6f size 4096 crc 1a6fb2d4 flags baddump )\r\n)\r\n"},
      {"a clone with merged and missing roms",
       details("pacb", "", "pac", "", "Maze"),
       {"pac.6e;4096;c1e6ab10;;;;;pac.6e;;", "gone.bin;512;;;;;;;nodump;"},
       "game (\r\n\tname pacb\r\n\tdescription \"\"\r\n\tcloneof pac\r\n\t#yearname pacb\r\n\tname pacb (x\r\n"
       "\trom ( name pac.6e merge pac.6e size 4096 crc c1e6ab10 )\r\n"
       "\trom ( name gone.bin size 512 flags nodump )\r\n)\r\n"},
      {"values holding # take the slow way",
       details("pac2", "Pac #2", "", "1981", "Maze"),
       {"#1.bin;1;00000000;;;;;;;"},
       "game (\r\n\tname pac2\r\n\tdescription \"Pac #2\"\r\n\t#yearname pac2\r\n\tname pac2 (x\r\n"
       "\trom ( name #1.bin size 1 crc 00000000 )\r\n)\r\n"},
      {"a BIOS whose rom name holds game",
       details("xgame", "X BIOS", "", "", "bios"),
       {},
       "resource (\r\n\tname xgame\r\n\tdescription \"X BIOS\"\r\n\t#yearname xgame\r\n\tname xresource (x\r\n)\r\n"},
  };

  // Each starting offset goes round the list twice, so every game is written both first and after
  // each of the others.
  for (size_t start = 0; start < games.size(); ++start) {
    DatGameWriter writer(mask);
    for (size_t k = 0; k < 2 * games.size(); ++k) {
      const Game& game = games[(start + k) % games.size()];
      GameDetailLists lists;
      // Each rom entry is a list of fields separated by semicolons. Empty fields drop their words
      // from the rom line, as gone.bin with no crc shows.
      for (const std::string& rom : game.roms) lists.GameRoms.push_back(rom);
      std::string out;
      writer.Append(game.details, lists, out);
      EXPECT_EQ(out, game.block) << game.name << " (written " << k + 1 << ". from game " << start << ")";
    }
  }
}

}  // namespace
}  // namespace zentrova
