/*
 * Tests NotesInText, which returns the notes under a "[rom]" marker in a notes text, and
 * UserNotesFile, which reads a notes file and must give the same answer as NotesInText.
 * UserNotesFile must also read the file again whenever it changes. The tables show the rules:
 * matching is case-sensitive and whole-name, the notes start on the line after the first line
 * holding the marker, and they end before the next line whose first non-blank character is "[".
 */
#include "database/details/user_notes.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zentrova {
namespace {

// Leading blanks and tabs of note lines are kept. Lines are joined by the text's own CRLF, and the
// blank line before "   [puckman]" leaves the trailing "\r\n" on pacman's notes.
TEST(NotesInText, Table) {
  const std::string text =
      "[pacman] Pac-Man (Midway)\r\n"
      "  Indented line\r\n"
      "\tTabbed line\r\n"
      "\r\n"
      "   [puckman]\r\n"
      "[galaga]\r\n"
      "Note on galaga\r\n"
      "[mspacman][pacman2] two markers\r\n"
      "shared\r\n"
      "[x[y]] nested\r\n"
      "nested note\r\n"
      "[dkong]\r\n"
      "Last line";
  struct Case {
    const char* rom;
    const char* notes;
  };
  // Both names inside "[x[y]]" match; "Pacman" and "pac" do not; an empty rom name finds nothing.
  const Case cases[] = {
      {"pacman", "  Indented line\r\n\tTabbed line\r\n"},
      {"puckman", ""},  // its marker line is followed at once by the next "[" line
      {"galaga", "Note on galaga"},
      {"mspacman", "shared"},
      {"pacman2", "shared"},
      {"y", "nested note"},
      {"x[y]", "nested note"},
      {"dkong", "Last line"},
      {"Pacman", ""},
      {"pac", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NotesInText(text, c.rom), c.notes) << c.rom;
}

TEST(NotesInText, TheFirstLineHoldingTheMarkerAnywhereWins) {
  // The marker in the middle of "see [a] below" counts, so the notes are "first" and the later
  // "[a]" line is never reached.
  EXPECT_EQ(NotesInText("see [a] below\nfirst\n[a]\nsecond\n", "a"), "first");
  EXPECT_EQ(NotesInText("[a]\nLF notes\nkeep\n[b]\n", "a"), "LF notes\nkeep");
  // A text using bare CR as its line break is split the same way.
  EXPECT_EQ(NotesInText("[a]\rCR notes\r[b]\r", "a"), "CR notes");
}

TEST(UserNotesFile, AgreesWithTheScanAndFollowsChanges) {
  testing::TempDir dir;
  const std::string text =
      "[pacman] Pac-Man\r\nnote 1\r\n[ms] see [pacman] too\r\nms note\r\n[x[y]]\r\nxy\r\n[last]\r\nend";
  auto path = dir.Write("NOTES.TXT", text);
  UserNotesFile notes;
  std::string fault;
  // The loop compares against NotesInText, so both readers are checked against each other,
  // including for an absent rom, an empty name and a bracketed name.
  for (const char* rom : {"pacman", "ms", "y", "x[y]", "last", "none", "", "[pacman]"}) {
    EXPECT_EQ(notes.Notes(path, rom, fault), NotesInText(text, rom)) << rom;
  }
  EXPECT_EQ(fault, "");

  // A changed file is read again, even at the same size. (File times may be as
  // coarse as the kernel's tick, so the test moves the time on itself.)
  auto before = std::filesystem::last_write_time(path);
  dir.Write("NOTES.TXT",
            "[pacman] Pac-Man\r\nnote 2\r\n[ms] see [pacman] too\r\nms note\r\n[x[y]]\r\nxy\r\n[last]\r\nend");
  // "note 1" and "note 2" have the same length, so only the newer write time can show
  // UserNotesFile that the file changed.
  std::filesystem::last_write_time(path, before + std::chrono::seconds(1));
  EXPECT_EQ(notes.Notes(path, "pacman", fault), "note 2");
  dir.Write("NOTES.TXT", "[pacman]\r\nlonger note 3\r\n");
  // Here the new content differs in size, which must also trigger a new read.
  EXPECT_EQ(notes.Notes(path, "pacman", fault), "longer note 3");
  dir.Write("other.txt", "[pacman]\nother file\n");
  EXPECT_EQ(notes.Notes(dir / "other.txt", "pacman", fault), "other file");
  // A missing file and a directory both give empty notes, and the check below shows that neither
  // sets fault.
  EXPECT_EQ(notes.Notes(dir / "missing.txt", "pacman", fault), "");
  EXPECT_EQ(notes.Notes(dir.path(), "pacman", fault), "");
  EXPECT_EQ(fault, "");
}

}  // namespace
}  // namespace zentrova
