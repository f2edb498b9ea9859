/*
 * Tests building and reading the notes text file. The cases cover the description taken from a
 * record, the sorted "[rom] description" lines, and the written file with its fixed header. They
 * also cover the reader that finds the text under an entry. CreateNotesFile reports Written,
 * Cancelled or Failed and advances a Progress object whose cancel flag it checks between games.
 * The round-trip test ties NotesLines, NotesFileText and NotesInText together.
 */
#include "shell/notes_file.h"

#include <gtest/gtest.h>

#include "database/details/user_notes.h"
#include "platform/progress.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

// The description is the text of the first field that starts with B, up to the next ';'. Later B
// fields are ignored, and a missing or empty field gives an empty string.
TEST(NotesFile, DescriptionIsTheFieldAfterTheFirstB) {
  struct Case {
    const char* record;
    const char* description;
  } cases[] = {
      {"A12;BPac-Man (Midway);C3;D4", "Pac-Man (Midway)"},
      {"A12;C3;BLast field", "Last field"},
      {"A12;C3", ""},
      {"A1;B", ""},
      {";BFirst;BSecond;", "First"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NotesDescription(c.record), c.description) << c.record;
}

// Sorting is on the whole built line, so the bytes after '[' decide. 'A' (0x41) comes before 'a',
// and "a1" comes before "a" because '1' is below ']'. UTF-8 bytes above 0x7F sort last. An empty
// description keeps the space, and progress counts one step per game.
TEST(NotesFile, LinesSortByTheBytesOfTheWholeLine) {
  Progress progress;
  std::vector<NotesGame> games{
      {"a", "Alpha"}, {"a1", "Alpha 1"}, {"A", "Upper"}, {"b", ""}, {"\xc3\xa9t\xc3\xa9", "Summer"}};
  EXPECT_EQ(NotesLines(games, progress),
            (std::vector<std::string>{"[A] Upper", "[a1] Alpha 1", "[a] Alpha", "[b] ", "[\xc3\xa9t\xc3\xa9] Summer"}));
  EXPECT_EQ(progress.ProgressValue, 5);
}

// Every line ends in CRLF. The header comments and the Example entry come first, then each game in
// byte order, each followed by an empty line.
TEST(NotesFile, WritesHeaderExampleThenEachGameWithAnEmptyLine) {
  testing::TempDir dir;
  Progress progress;
  NotesResult result =
      CreateNotesFile(dir / "NOTES.TXT", {{"mspacman", "Ms. Pac-Man"}, {"1942", "1942 (set 1)"}}, progress);
  EXPECT_EQ(result.outcome, NotesOutcome::Written);
  EXPECT_EQ(dir.Read("NOTES.TXT"),
            "; Here you can put whatever you want to write about roms.\r\n"
            "; Just write under the line of the rom you want to comment.\r\n"
            ";\r\n"
            "; Vous pouvez écrire ici ce que vous voulez sur les roms.\r\n"
            "; Écrivez vos commentaires sous le nom de la rom.\r\n"
            ";\r\n"
            "[Example]\r\n"
            "This game is terrific !\r\n"
            "\r\n"
            "[1942] 1942 (set 1)\r\n"
            "\r\n"
            "[mspacman] Ms. Pac-Man\r\n"
            "\r\n");
}

// What the user types under an entry of the written file is what the game
// details read for that game, and no entry reads into the next one.
TEST(NotesFile, TheReaderFindsWhatIsTypedUnderEachEntry) {
  Progress progress;
  const std::vector<NotesGame> games{
      {"1942", "1942 (set 1)"}, {"mspacman", "Ms. Pac-Man"}, {"pacmanb", "[Bootleg] Pac-Man"}, {"untyped", ""}};
  std::string text = NotesFileText(NotesLines(games, progress));
  for (const NotesGame& game : games) {
    // One entry is left untouched to show that it reads as empty instead of taking the next
    // entry's text.
    if (game.romName == "untyped") continue;
    // The note goes right after the CRLF that ends the entry's own line.
    const size_t lineEnd = text.find("\r\n", text.find("[" + game.romName + "]"));
    ASSERT_NE(lineEnd, std::string::npos) << game.romName;
    text.insert(lineEnd + 2, "note of " + game.romName + "\r\n");
  }
  // The header's Example entry is read like any other.
  EXPECT_EQ(NotesInText(text, "Example"), "This game is terrific !\r\n");
  EXPECT_EQ(NotesInText(text, "1942"), "note of 1942\r\n");
  EXPECT_EQ(NotesInText(text, "mspacman"), "note of mspacman\r\n");
  EXPECT_EQ(NotesInText(text, "pacmanb"), "note of pacmanb\r\n");
  EXPECT_EQ(NotesInText(text, "untyped"), "");
}

TEST(NotesFile, ACancelStopsAtTheNextGameAndWritesNothing) {
  testing::TempDir dir;
  std::vector<NotesGame> games(1000, NotesGame{"rom", "Game"});
  Progress progress;
  int turns = 0;
  // The hook runs on every yield, with a zero interval, and requests a cancel on its second call,
  // so only two games are built.
  progress.SetYieldHook(
      [&] {
        if (++turns == 2) progress.CancelRequested = true;
      },
      std::chrono::milliseconds(0));
  EXPECT_EQ(CreateNotesFile(dir / "NOTES.TXT", games, progress).outcome, NotesOutcome::Cancelled);
  EXPECT_EQ(progress.ProgressValue, 2) << "the game after the cancel is not built";
  // A cancelled run leaves no partial file.
  EXPECT_FALSE(std::filesystem::exists(dir / "NOTES.TXT"));
}

// A missing parent folder makes the write fail, and the result carries a non-empty error text.
TEST(NotesFile, AFileThatCannotBeWrittenIsAFailure) {
  testing::TempDir dir;
  Progress progress;
  NotesResult result = CreateNotesFile(dir / "missing/NOTES.TXT", {{"a", "b"}}, progress);
  EXPECT_EQ(result.outcome, NotesOutcome::Failed);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace zentrova
