#include "database/datafiles/players_marks_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/datafiles/recording_sink.h"

namespace zentrova {
namespace {

using testing::RecordingSink;

struct Case {
  const char* name;
  std::string file;
  std::vector<std::pair<std::string, std::string>> stored;  // rom, text ("<none>": nothing)
  // Counts every Put call, including those whose value the sink drops because the game already has
  // one.
  size_t puts;
};

// Takes any reader with the shared signature. A null Progress means no cancel checks, and every
// case must read to the end.
void RunCases(void (*parse)(std::string_view, DataSink&, ReadResult&, Progress*), DataField field,
              const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    ReadResult result;
    parse(c.file, sink, result, nullptr);
    EXPECT_TRUE(result.readToEnd);
    for (const auto& [rom, text] : c.stored) EXPECT_EQ(sink.Text(field, rom), text) << rom;
    EXPECT_EQ(sink.puts.size(), c.puts);
  }
}

// Lines count only after a bracket header at column 0, whatever its name, so in the fourth case
// both game1 and game2 are put. A header indented by blanks is no header. Lines without "=" are
// passed over. Blanks around "=" are trimmed, and an empty value is stored as an empty string.
TEST(NPlayers, Cases) {
  RunCases(ParseNPlayersText, DataField::Players,
           {
               {"blanks around =",
                ";; NPlayers ;;\r\n\r\n[NPlayers]\r\n005 = 2P alt\r\n18w=1P\r\n",
                {{"005", "2P alt"}, {"18w", "1P"}},
                2},
               {"lines before the first section are passed over",
                "game0=1P\n[NPlayers]\ngame1=2P sim\n",
                {{"game0", "<none>"}, {"game1", "2P sim"}},
                1},
               {"a header with blanks in front is no section",
                "  [NPlayers]\ngame1=1P\n[x]\ngame2=2P\n",
                {{"game1", "<none>"}, {"game2", "2P"}},
                1},
               {"later sections and lines without =",
                "[NPlayers]\ngame1=1P\n[Other]\nno equals\ngame2 = 4P\n",
                {{"game2", "4P"}},
                2},
               {"no section at all", "game1=1P\n", {{"game1", "<none>"}}, 0},
               {"empty value", "[NPlayers]\ngame1=\n", {{"game1", ""}}, 1},
           });
}

// The name is the text before the first colon, or after a leading colon in the second layout, and
// the stored value is "1". A name is put again only when it differs from the previous line's name:
// 1942 twice gives two puts in all, while a, b, a gives three. "05" stays unstored, so names are
// matched whole. Empty names put nothing.
TEST(Cheat, BothLayouts) {
  RunCases(ParseCheatText, DataField::Cheat,
           {
               {"1998 layout",
                ";\n; all fields are separated by a colon (:)\n005:0:E382:6:0:Infinite "
                "Lives\n1942:0:E101:6:0:x\n1942:0:E09B:6:0:y\n",
                {{"005", "1"}, {"1942", "1"}, {"05", "<none>"}},
                2},
               {"layout with a colon in front",
                ":pacman:20800000:4E0E:03:FF:Infinite Lives\r\n:pacman:x\r\n:galaga:y\r\n",
                {{"pacman", "1"}, {"galaga", "1"}},
                2},
               {"lines without colon", "just text\n\n", {}, 0},
               {"a name repeated after another is put again", "a:1\nb:1\na:1\n", {{"a", "1"}, {"b", "1"}}, 3},
               {"an empty name", ":\n::\n", {}, 0},
           });
}

// A line of a name followed by a colon names a game, even when a comment follows. The "@:" line of
// the later layout puts nothing. "gameboy,tetris:" puts one value, but not under "gameboy". Lone
// CR line ends split lines too.
TEST(Hiscore, Cases) {
  RunCases(ParseHiscoreText, DataField::Hiscore,
           {
               {"later layout",
                "; comment: yes\n\ntimesold:\ntimesold1:\n@:maincpu,program,204101,bf,00,0c\n",
                {{"timesold", "1"}, {"timesold1", "1"}, {"@", "<none>"}},
                2},
               {"older layout", "pacman:\n0:4e88:84:00:00\n1:0000:01:00:00\n", {{"pacman", "1"}, {"1", "1"}}, 2},
               {"comment after the name", "galaga84:  ; missing\n", {{"galaga84", "1"}}, 1},
               {"software list lines name no game of the list", "gameboy,tetris:\n", {{"gameboy", "<none>"}}, 1},
               {"cr line ends", "a:\rb:\r", {{"a", "1"}, {"b", "1"}}, 2},
           });
}

// The hook runs with a zero interval and sets CancelRequested from inside itself, so the first
// yield cancels. The flag is cleared before each reader because one Progress is shared. A
// cancelled read must report cancelled and not readToEnd.
TEST(Players, CancelStops) {
  Progress progress;
  progress.SetYieldHook([&] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  for (auto parse : {ParseNPlayersText, ParseCheatText, ParseHiscoreText}) {
    RecordingSink sink;
    ReadResult result;
    progress.CancelRequested = false;
    parse("[NPlayers]\na:1\nb:1\n", sink, result, &progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.readToEnd);
  }
}

}  // namespace
}  // namespace zentrova

namespace zentrova {
namespace {

// A line over a megabyte, binary bytes and odd line ends before a game's line:
// the game's line is still read, whichever reader.
TEST(BadInput, LaterLinesAreStillRead) {
  // 2 << 20 repeated bytes, then CR LF, then ten explicitly counted bytes so that the leading NUL
  // stays in the string, then a CR.
  std::string garbage = std::string(2 << 20, 'g') + "\r\n" + std::string("\x00\xff\xfe[=:\r\r\n\x1a", 10) + "\r";
  struct ReaderCase {
    const char* name;
    void (*parse)(std::string_view, DataSink&, ReadResult&, Progress*);
    DataField field;
    std::string before;
    std::string after;
    std::string value;
  } cases[] = {
      {"nplayers", ParseNPlayersText, DataField::Players, "[NPlayers]\n", "game1 = 2P\n", "2P"},
      {"cheat", ParseCheatText, DataField::Cheat, "", "game1:0:1:2:0:x\n", "1"},
      {"hiscore", ParseHiscoreText, DataField::Hiscore, "", "game1:\n", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This sink knows only game1, so Put returns false for any name read from the garbage, and
    // only game1's value can be stored.
    RecordingSink sink({"game1"});
    ReadResult result;
    // The game's line comes after the garbage, so finding its value stored shows that the reader
    // kept reading. For the players reader, before opens a section first.
    c.parse(c.before + garbage + c.after, sink, result, nullptr);
    EXPECT_TRUE(result.readToEnd);
    EXPECT_EQ(sink.Text(c.field, "game1"), c.value);
  }
}

}  // namespace
}  // namespace zentrova
