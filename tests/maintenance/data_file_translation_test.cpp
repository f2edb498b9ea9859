/*
 * Tests the word translation of data files. Dictionary text is parsed for one section into
 * entries, which feed a WordTranslator that rewrites lines or whole texts. TranslateDataFile
 * writes the result over the file, keeps the first untranslated copy under an ORIGINAL name and
 * saves the latest input beside it as .bak. TranslateDataFiles runs each ticked row against its
 * own dictionary section. When shared data is available, the last two tests run on the real files
 * and compare against a plain replace-each-entry-in-turn result.
 */
#include "maintenance/data_file_translation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "common/fast_text.h"
#include "maintenance/dictionary_template.h"
#include "maintenance/translation_dictionary.h"
#include "maintenance/word_translator.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "settings/data_file_names.h"
#include "settings/settings_store.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// Only the named section is parsed, [WIZ] by default, so entries from other sections in the same
// text are ignored.
WordTranslator Translator(const char* dictionary, const char* section = "[WIZ]") {
  return WordTranslator(ParseDictionarySection(dictionary, section).entries);
}

// Every expected line matches applying the entries longest word first, with equal lengths in file
// order, each over the whole line. For example, in "Axy" the two-byte xy→12 gives "A12", then the
// two-byte A1→ok gives "ok2", and the one-byte x finds nothing.
TEST(WordTranslator, TranslatesAsTheEntriesApplyInTurn) {
  struct Case {
    const char* name;
    const char* dictionary;
    const char* line;
    const char* expected;
  } cases[] = {
      {"a later, shorter word changes an earlier translation",
       "[WIZ]\r\nCPU = Processeur\r\nMain CPU : = CPU Principal :\r\n", "Main CPU : Z80", "Processeur Principal : Z80"},
      {"equal lengths apply in file order", "[WIZ]\r\nab = cd\r\ncd = ef\r\n", "ab", "ef"},
      {"equal lengths, the other order", "[WIZ]\r\ncd = ef\r\nab = cd\r\n", "ab", "cd"},
      {"case counts", "[WIZ]\r\nShooter = Tir\r\n", "shooter Shooter", "shooter Tir"},
      {"every occurrence, inserted text not searched again", "[WIZ]\r\na = aa\r\n", "a-a", "aa-aa"},
      {"left to right without overlaps", "[WIZ]\r\naa = b\r\n", "aaa", "ba"},
      {"a word made across a translation's edge", "[WIZ]\r\nxy = 12\r\nx = A\r\nA1 = ok\r\n", "Axy", "ok2"},
      {"an earlier translation removes a later word", "[WIZ]\r\nSound CPU : = Son :\r\nCPU = Processeur\r\n",
       "Sound CPU :", "Son :"},
      {"one-byte words", "[WIZ]\r\n/ = -\r\n", "a/b/c", "a-b-c"},
      {"a word kept as it is", "[WIZ]\r\nMaze = Maze\r\nze = ZE\r\n", "Maze", "MaZE"},
      {"bytes outside ASCII kept", "[WIZ]\r\nMaze = Labyrinthe\r\n", "\xE9 Maze \xFF", "\xE9 Labyrinthe \xFF"},
      {"UTF-8 words", "[WIZ]\r\nTir \xC3\xA0 l'arc = Archery\r\n", "Tir \xC3\xA0 l'arc", "Archery"},
      {"no word in the line", "[WIZ]\r\nMaze = Labyrinthe\r\n", "Shooter", "Shooter"},
      {"a translation may be empty", "[WIZ]\r\n(bootleg) = \xC2\xA0\r\nxx =  \r\n", "a (bootleg)", "a \xC2\xA0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Translator(c.dictionary).TranslateLine(c.line), c.expected) << c.name;
  }
}

// CRLF, LF and lone CR all survive unchanged. In "a\r\nb" the word ab does not match across the
// break, so only b becomes Y.
TEST(WordTranslator, KeepsLineEndsAndWordsNeverSpanThem) {
  WordTranslator t = Translator("[WIZ]\r\nab = X\r\nb = Y\r\n");
  Progress progress;
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"ab\r\nab\nab\rab", "X\r\nX\nX\rX"},
      {"a\r\nb\r\n", "a\r\nY\r\n"},
      {"a\nb", "a\nY"},
      {"\r\n\r\n\n", "\r\n\r\n\n"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(t.TranslateText(c.text, progress), c.expected) << c.text;
}

// The fixture dictionary chains Maze→Labyrinthe→Dedale. Labyrinthe is longer and applies first, so
// one run turns Maze into Labyrinthe, and running again over that output gives Dedale.
class TranslateFileTest : public ::testing::Test {
 protected:
  // An absent file reads as "<missing>", so a failed comparison shows plain text.
  std::string Read(const char* name) { return platform::ReadFileBytes(dir / name).value_or("<missing>"); }
  testing::TempDir dir;
  Progress progress;
  WordTranslator translator = Translator("[WIZ]\r\nMaze = Labyrinthe\r\nLabyrinthe = Dedale\r\n");
};

TEST_F(TranslateFileTest, BackupNames) {
  // ORIGINAL goes before the last extension of the file name; a name without an extension yields
  // an empty path.
  EXPECT_EQ(TranslationBackupName("/d/catver.ini"), fs::path("/d/catver.ORIGINAL.ini"));
  EXPECT_EQ(TranslationBackupName("/d/a.b.dat"), fs::path("/d/a.b.ORIGINAL.dat"));
  EXPECT_EQ(TranslationBackupName("/d.x/catver"), fs::path()) << "a dot in a folder is no extension";
}

// Trace: run 1 makes the ORIGINAL from Maze. Run 2 is fed its Labyrinthe output, writes Dedale,
// keeps the Maze ORIGINAL and stores the Labyrinthe input as .bak. Run 3 stores Dedale as .bak.
// Run 4 gets a fresh download: the first ORIGINAL still stays, and only the .bak takes the new
// input.
TEST_F(TranslateFileTest, ThreeRunsKeepTheFirstOriginal) {
  // Each run: what the data file holds before it, then what the three files hold
  // after it; the fourth run is given a freshly downloaded file.
  struct Run {
    const char* given;  // written over the data file first; nullptr keeps the last output
    const char* translated;
    const char* original;
    const char* bak;  // nullptr: none yet
  } runs[] = {
      {"[Category]\r\npacman=Maze\r\n", "[Category]\r\npacman=Labyrinthe\r\n", "[Category]\r\npacman=Maze\r\n",
       nullptr},
      {nullptr, "[Category]\r\npacman=Dedale\r\n", "[Category]\r\npacman=Maze\r\n",
       "[Category]\r\npacman=Labyrinthe\r\n"},
      {nullptr, "[Category]\r\npacman=Dedale\r\n", "[Category]\r\npacman=Maze\r\n", "[Category]\r\npacman=Dedale\r\n"},
      {"[Category]\r\npacman=Maze\r\nqix=Maze\r\n", "[Category]\r\npacman=Labyrinthe\r\nqix=Labyrinthe\r\n",
       "[Category]\r\npacman=Maze\r\n", "[Category]\r\npacman=Maze\r\nqix=Maze\r\n"},
  };
  int number = 0;
  for (const Run& run : runs) {
    ++number;
    if (run.given) dir.Write("catver.ini", run.given);
    ASSERT_EQ(TranslateDataFile(dir / "catver.ini", translator, progress).outcome, TranslateOutcome::Translated)
        << "run " << number;
    EXPECT_EQ(Read("catver.ini"), run.translated) << "run " << number;
    EXPECT_EQ(Read("catver.ORIGINAL.ini"), run.original) << "run " << number << ": the first original stays";
    EXPECT_EQ(fs::exists(dir / "catver.ORIGINAL.ini.bak"), run.bak != nullptr) << "run " << number;
    if (run.bak) {
      EXPECT_EQ(Read("catver.ORIGINAL.ini.bak"), run.bak) << "run " << number << ": what it was given";
    }
  }
}

// Each case runs in its own fresh folder. A non-empty folder at the .bak name or at the ORIGINAL
// name must fail, and a cancel must stop the run. In every case the data file must be unchanged
// and no other file may be left behind.
TEST_F(TranslateFileTest, FailureAndCancelLeaveEverythingAsItWas) {
  const std::string content = "[Category]\r\npacman=Maze\r\nmspacman=Maze\r\n";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> setUp;
    TranslateOutcome outcome;
  } cases[] = {
      {"the file given cannot be kept beside the original",
       [](const fs::path& d) { fs::create_directories(d / "catver.ORIGINAL.ini.bak/full"); }, TranslateOutcome::Failed},
      {"the backup name is a folder", [](const fs::path& d) { fs::create_directories(d / "catver.ORIGINAL.ini/full"); },
       TranslateOutcome::Failed},
      {"cancelled",
       [&](const fs::path&) {
         // A zero-millisecond hook sets the cancel flag at the first yield.
         progress.SetYieldHook([&] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
       },
       TranslateOutcome::Cancelled},
  };
  for (const Case& c : cases) {
    testing::TempDir fresh;
    auto read = [&](const char* name) { return platform::ReadFileBytes(fresh / name).value_or("<missing>"); };
    progress = Progress();
    fresh.Write("catver.ini", content);
    // The ORIGINAL file "older" is written in every case except the one where that name is made a
    // folder.
    if (c.outcome != TranslateOutcome::Failed || std::string(c.name) != "the backup name is a folder") {
      fresh.Write("catver.ORIGINAL.ini", "older");
    }
    c.setUp(fresh.path());
    TranslateFileResult result = TranslateDataFile(fresh / "catver.ini", translator, progress);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    // An error text is expected exactly when the outcome is Failed.
    EXPECT_EQ(result.error.empty(), c.outcome != TranslateOutcome::Failed) << c.name;
    EXPECT_EQ(read("catver.ini"), content) << c.name;
    // The created folders hold no files, so the regular-file count is catver.ini plus, when it
    // exists as a file, the ORIGINAL; any temporary would raise it.
    bool kept = fs::is_regular_file(fresh / "catver.ORIGINAL.ini");
    if (kept) {
      EXPECT_EQ(read("catver.ORIGINAL.ini"), "older") << c.name;
    }
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fresh.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, kept ? 2u : 1u) << c.name << ": no temporary left";
  }
}

// An absent file and a folder both give Missing. A name without an extension has no backup name,
// so it fails and is left as it was.
TEST_F(TranslateFileTest, MissingFilesAndNamesWithoutExtension) {
  EXPECT_EQ(TranslateDataFile(dir / "absent.ini", translator, progress).outcome, TranslateOutcome::Missing);
  dir.Write("catver", "pacman=Maze\r\n");
  TranslateFileResult result = TranslateDataFile(dir / "catver", translator, progress);
  EXPECT_EQ(result.outcome, TranslateOutcome::Failed);
  EXPECT_EQ(Read("catver"), "pacman=Maze\r\n");
  EXPECT_EQ(TranslateDataFile(dir.path(), translator, progress).outcome, TranslateOutcome::Missing);
}

// Row 0 names an absent file, row 2 is unticked and row 3 has no name. The expected results show
// rows 1–2 using [WIZ], rows 4–5 [PLAYERS], row 6 [HISTORY] and row 7 [MAMEINFO], whose only entry
// has no translation.
TEST_F(TranslateFileTest, RowsTranslateWithTheirSection) {
  dir.Write("TRANSLATE.DIC.txt",
            "[WIZ]\r\nMaze = Labyrinthe\r\n[PLAYERS]\r\n2P alt = 2J alt\r\n[HISTORY]\r\nMain CPU : = CPU :\r\n"
            "[MAMEINFO]\r\n; nothing yet\r\nMaze =\r\n");
  dir.Write("catver.ini", "a=Maze\r\n");
  dir.Write("genre.ini", "[Maze]\r\n");
  dir.Write("multiplayer.ini", "[2P alt]\r\n");
  dir.Write("nplayers.ini", "a=2P alt\r\n");
  dir.Write("history.dat", "Main CPU : Z80 Maze\n");
  dir.Write("mameinfo.dat", "Maze\n");
  std::array<TranslationRow, kTranslationRowCount> rows{};
  const char* names[] = {"absent.ini",      "genre.ini",    "catver.ini",  "",
                         "multiplayer.ini", "nplayers.ini", "history.dat", "mameinfo.dat"};
  for (int row = 0; row < kTranslationRowCount; ++row)
    rows[row] = {row != 2, names[row][0] ? (dir / names[row]).string() : ""};
  TranslationReport report = TranslateDataFiles(dir / "TRANSLATE.DIC.txt", rows, progress);
  EXPECT_FALSE(report.cancelled);
  EXPECT_EQ(Read("catver.ini"), "a=Maze\r\n") << "not ticked";
  EXPECT_EQ(Read("genre.ini"), "[Labyrinthe]\r\n");
  EXPECT_EQ(Read("multiplayer.ini"), "[2J alt]\r\n");
  EXPECT_EQ(Read("nplayers.ini"), "a=2J alt\r\n");
  EXPECT_EQ(Read("history.dat"), "CPU : Z80 Maze\n") << "only its own section";
  EXPECT_EQ(Read("mameinfo.dat"), "Maze\n") << "a section of open entries changes nothing";
  EXPECT_FALSE(fs::exists(dir / "mameinfo.ORIGINAL.dat"));
  std::vector<int> done;
  for (const auto& file : report.files) {
    if (file.result.outcome == TranslateOutcome::Translated) done.push_back(file.row);
  }
  EXPECT_EQ(done, (std::vector<int>{1, 4, 5, 6}));
  // Trace: mameinfo.dat is "Maze\n", 5 bytes, counted in the maximum but not advanced, since that
  // file is never translated.
  EXPECT_EQ(progress.ProgressValue, progress.ProgressMax - 5) << "every byte but mameinfo.dat's";
}

// Without a dictionary file, no row is reported and the files stay unchanged.
TEST_F(TranslateFileTest, NoDictionaryTouchesNothing) {
  dir.Write("genre.ini", "[Maze]\r\n");
  std::array<TranslationRow, kTranslationRowCount> rows{};
  rows[1] = {true, (dir / "genre.ini").string()};
  TranslationReport report = TranslateDataFiles(dir / "TRANSLATE.DIC.txt", rows, progress);
  EXPECT_TRUE(report.files.empty());
  EXPECT_EQ(Read("genre.ini"), "[Maze]\r\n");
}

// The real data files, read where the run says they are.
fs::path SharedData() {
  // The environment variable, when set, overrides the compiled-in folder.
  const char* env = std::getenv("ZENTROVA_SHARED_DATA");
  return env ? env : ZENTROVA_SHARED_DATA;
}

// The real files: every byte outside the translated words is kept.
TEST(TranslateRealFiles, HistoryAndCatverKeepEveryOtherByte) {
  const fs::path data = SharedData();
  if (!fs::exists(data / "catlist.ini")) GTEST_SKIP() << "no shared data at " << data;
  testing::TempDir dir;
  struct Case {
    const char* file;
    const char* section;
    const char* word;
    const char* translation;
  } cases[] = {
      {"history.dat", "[HISTORY]", "Main CPU :", "CPU Principal :"},
      {"catver.ini", "[WIZ]", "Shooter", "Tir"},
      {"mameinfo.dat", "[MAMEINFO]", "$mame", "$MAME"},
  };
  for (const Case& c : cases) {
    std::string original = platform::ReadFileBytes(data / c.file).value();
    fs::copy_file(data / c.file, dir / c.file);
    std::string dictionary = std::string(c.section) + "\r\n" + c.word + " = " + c.translation + "\r\n";
    Progress progress;
    WordTranslator t(ParseDictionarySection(dictionary, c.section).entries);
    ASSERT_EQ(TranslateDataFile(dir / c.file, t, progress).outcome, TranslateOutcome::Translated) << c.file;
    std::string translated = platform::ReadFileBytes(dir / c.file).value();
    EXPECT_EQ(platform::ReadFileBytes(TranslationBackupName(dir / c.file)), original) << c.file;
    size_t count = 0;
    // Searching from at + 1 also counts overlapping matches. For Shooter→Tir the unsigned length
    // difference wraps, but the modular arithmetic still takes 4 bytes per occurrence off the
    // size.
    for (size_t at = original.find(c.word); at != std::string::npos; at = original.find(c.word, at + 1)) ++count;
    EXPECT_GT(count, 0u) << c.file;
    EXPECT_EQ(translated.size(), original.size() + count * (strlen(c.translation) - strlen(c.word))) << c.file;
    // Putting the word back gives the original bytes (the translation is not in the file).
    ASSERT_EQ(original.find(c.translation), std::string::npos) << c.file;
    // Since the translation never occurs in the original, every occurrence in the output came from
    // a replacement, so swapping each one back must rebuild the original exactly.
    std::string back;
    size_t from = 0;
    for (size_t at = translated.find(c.translation); at != std::string::npos;
         at = translated.find(c.translation, from)) {
      back.append(translated, from, at - from).append(c.word);
      from = at + strlen(c.translation);
    }
    back.append(translated, from);
    EXPECT_TRUE(back == original) << c.file;
  }
}

// The template of the real files, every word given a translation, against the
// plain way: each entry replaced in turn over the whole text.
TEST(TranslateRealFiles, SameAsReplacingEachEntryInTurn) {
  const fs::path data = SharedData();
  if (!fs::exists(data / "catlist.ini")) GTEST_SKIP() << "no shared data at " << data;
  testing::TempDir dir;
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.WriteSetting(DataFileSettingKey(kSlotCatlist), (data / "catlist.ini").string());
  settings.WriteSetting(DataFileSettingKey(kSlotGenre), (data / "genre.ini").string());
  // Each word translates to the next word of the template: translations hold
  // words that later, shorter entries change again.
  std::vector<std::string> lines = SplitLines(ComposeTranslateDictionary(settings, "1.00"));
  // Each "word = " line of the template gets the next word plus "!", and the last one gets its own
  // word. Translations therefore hold words that other entries translate again.
  std::string filled;
  for (size_t i = 0; i < lines.size(); ++i) {
    filled += lines[i];
    if (lines[i].ends_with(" = ")) {
      const std::string& next = i + 1 < lines.size() && lines[i + 1].ends_with(" = ") ? lines[i + 1] : lines[i];
      filled += next.substr(0, next.size() - 3) + "!";
    }
    filled += "\r\n";
  }
  struct Case {
    const char* file;
    const char* section;
  } cases[] = {{"catlist.ini", "[WIZ]"}, {"genre.ini", "[WIZ]"}, {"history.dat", "[HISTORY]"}};
  for (const Case& c : cases) {
    std::vector<DictionaryEntry> entries = ParseDictionarySection(filled, c.section).entries;
    ASSERT_GT(entries.size(), 40u) << c.file;
    std::string text = platform::ReadFileBytes(data / c.file).value();
    std::string expected = text;
    // The plain way uses FastReplace over the whole text for each entry, in the order
    // ParseDictionarySection returns them.
    for (const DictionaryEntry& e : entries) expected = FastReplace(expected, e.word, e.translation);
    ASSERT_NE(expected, text) << c.file;
    Progress progress;
    EXPECT_TRUE(WordTranslator(entries).TranslateText(text, progress) == expected) << c.file;
    // Progress advances by one per byte of the text.
    EXPECT_EQ(progress.ProgressValue, static_cast<int64_t>(text.size())) << c.file;
  }
}

}  // namespace
}  // namespace zentrova
