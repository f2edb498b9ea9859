// The readers over the real community files of ../shared/data: each fills its
// values for the games those files name, at the right bytes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "database/datafiles/classification_files.h"
#include "database/datafiles/data_file_readers.h"
#include "database/datafiles/entry_files.h"
#include "database/datafiles/players_marks_files.h"
#include "database/datafiles/recording_sink.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::RecordingSink;
using testing::SpanBytes;

// Joins the folder given by the ZENTROVA_SHARED_DATA macro with a file name.
std::string SharedFile(const std::string& name) { return std::string(ZENTROVA_SHARED_DATA) + "/" + name; }

// A missing or unreadable file reads as an empty string. SetUp relies on this to detect absent
// data.
std::string ReadShared(const std::string& name) {
  auto bytes = platform::ReadFileBytes(SharedFile(name));
  return bytes ? *bytes : std::string();
}

class RealFiles : public ::testing::Test {
 protected:
  // Skips every test of the fixture when README.md is missing or empty, taken as the sign that the
  // shared data folder is absent.
  void SetUp() override {
    if (ReadShared("README.md").empty()) GTEST_SKIP() << "no shared data at " << ZENTROVA_SHARED_DATA;
  }
};

// Every rom name that "$info=" lines give, split at "," and trimmed, with the
// offset of the first line that names it.
std::vector<std::pair<std::string, size_t>> InfoNames(const std::string& file, bool split) {
  // seen keeps each name at the first line that names it, which matches a sink keeping the first
  // value per game.
  std::vector<std::pair<std::string, size_t>> names;
  std::set<std::string> seen;
  size_t at = 0;
  while ((at = file.find("$info=", at)) != std::string::npos) {
    // Counts a match only at a line start: at offset 0, right after LF, or at offset 3 when the
    // file begins with a byte order mark.
    if (at == 0 || file[at - 1] == '\n' || (at == 3 && file.rfind("\xEF\xBB\xBF", 0) == 0)) {
      size_t end = file.find('\n', at);
      // at + 6 skips "$info=". On a last line without LF, end is npos and the length wraps to a
      // huge value, so substr takes the rest of the file.
      std::string list = file.substr(at + 6, end - at - 6);
      size_t from = 0;
      // Using <= lets a trailing comma yield an empty name, which the check below drops.
      while (from <= list.size()) {
        // With split false the whole list after "=" is one name; CheckEntrySpans is given false
        // for mameinfo.dat.
        size_t comma = split ? list.find(',', from) : std::string::npos;
        std::string name = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        while (!name.empty() && name.front() == ' ') name.erase(0, 1);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (!name.empty() && seen.insert(name).second) names.push_back({name, at});
        if (comma == std::string::npos) break;
        from = comma + 1;
      }
    }
    // Steps past every match, including those not at a line start, so find cannot return the same
    // one again.
    at += 6;
  }
  return names;
}

// Each named game's span must start at its first naming line, begin with "$info=", end with
// "$end\n" and hold no other line starting "$info". That makes each span exactly one entry. The
// sink's count must also equal the number of distinct names.
void CheckEntrySpans(const std::string& file, const RecordingSink& sink, DataField field, bool split,
                     size_t expectedNames) {
  auto names = InfoNames(file, split);
  EXPECT_EQ(names.size(), expectedNames);
  EXPECT_EQ(sink.Count(field), names.size());
  for (const auto& [name, offset] : names) {
    const auto* got = sink.Get(field, name);
    ASSERT_NE(got, nullptr) << name;
    ASSERT_EQ(got->span.offset, offset) << name;
    std::string text = SpanBytes(file, got->span);
    ASSERT_EQ(text.rfind("$info=", 0), 0u) << name;
    ASSERT_EQ(text.substr(text.size() - 5), "$end\n") << name;
    ASSERT_EQ(text.find("\n$info", 1), std::string::npos) << name;
  }
}

TEST_F(RealFiles, History) {
  std::string file = ReadShared("history.dat");
  RecordingSink sink;
  ReadResult result;
  ParseHistoryText(file, sink, result);
  EXPECT_TRUE(result.readToEnd);
  // The sink's own count is passed as the expected name count, so that check only demands
  // agreement. The lower bound below keeps a near-empty read from passing.
  CheckEntrySpans(file, sink, DataField::History, true, sink.Count(DataField::History));
  EXPECT_GT(sink.Count(DataField::History), 781u);
  std::string game = SpanBytes(file, sink.Get(DataField::History, "1941r1")->span);
  EXPECT_EQ(game.rfind("$info=1941,1941u,1941r1\nArcade Video game published", 0), 0u);
  // Games named on one $info line share one span, so 1941u starts where 1941 does.
  EXPECT_EQ(sink.Get(DataField::History, "1941u")->span.offset, sink.Get(DataField::History, "1941")->span.offset);
}

// The older layout opens an entry with "[name]" and ends it with a line holding only ".". Each
// span covers the header through that line.
TEST_F(RealFiles, HistoryOfTheOldLayout) {
  std::string file = ReadShared("history-1999.dat");
  RecordingSink sink;
  ReadResult result;
  ParseHistoryText(file, sink, result);
  EXPECT_TRUE(result.readToEnd);
  EXPECT_EQ(sink.Count(DataField::History), 106u);
  std::string text = SpanBytes(file, sink.Get(DataField::History, "1942")->span);
  EXPECT_EQ(text, "[1942]\nDesigned by (from the high score table):\nNakasato\n.\n");
  std::string asteroids = SpanBytes(file, sink.Get(DataField::History, "asteroid")->span);
  EXPECT_EQ(asteroids.rfind("[asteroid]\nDesigned by Lyle Rains\n", 0), 0u);
  EXPECT_EQ(asteroids.substr(asteroids.size() - 3), "\n.\n");
}

TEST_F(RealFiles, MameInfo) {
  std::string file = ReadShared("mameinfo.dat");
  RecordingSink sink;
  ReadResult result;
  ParseMameInfoText(file, sink, result);
  EXPECT_TRUE(result.readToEnd);
  CheckEntrySpans(file, sink, DataField::MameInfo, false, 1972);
  const auto* last = sink.Get(DataField::MameInfo, "zaxxon");
  ASSERT_NE(last, nullptr);
  // The last entry's span stops right after its "$end" line, so only the file's final line end
  // lies outside it.
  EXPECT_EQ(file.substr(last->span.offset + last->span.length), "\n") << "the blank line after the last entry";
  EXPECT_EQ(result.IssueCount(LineIssue::NoEndLine), 0u);
}

TEST_F(RealFiles, Command) {
  std::string file = ReadShared("command.dat");
  RecordingSink sink;
  ReadResult result;
  ParseCommandText(file, sink, result);
  EXPECT_TRUE(result.readToEnd);
  CheckEntrySpans(file, sink, DataField::Command, true, sink.Count(DataField::Command));
  EXPECT_GT(sink.Count(DataField::Command), 162u);
  // Each name of a shared $info line gets a span that starts at that same line.
  for (const char* name : {"mspacman", "mspacmab", "mspacpls"}) {
    EXPECT_EQ(SpanBytes(file, sink.Get(DataField::Command, name)->span).rfind("$info=mspacman,mspacmab,mspacpls\n", 0),
              0u)
        << name;
  }
  // 1941's span stops before the next game's "# 1944" title block, while the file does hold that
  // block after 1941's offset.
  std::string first = SpanBytes(file, sink.Get(DataField::Command, "1941")->span);
  EXPECT_EQ(first.find("# 1944"), std::string::npos) << "the next game keeps its title block";
  EXPECT_NE(file.find("# 1944", sink.Get(DataField::Command, "1941")->span.offset), std::string::npos);
}

TEST_F(RealFiles, CheatAndHiscore) {
  std::string cheat = ReadShared("cheat.dat");
  RecordingSink cheats;
  ReadResult cheatResult;
  ParseCheatText(cheat, cheats, cheatResult, nullptr);
  EXPECT_TRUE(cheatResult.readToEnd);
  std::set<std::string> named;
  // The expected count is the number of distinct texts before the first colon on lines that are
  // not comments, since the sink keeps one value per name.
  for (const auto& line : SplitLines(cheat)) {
    if (!line.empty() && line[0] != ';' && line.find(':') != std::string::npos)
      named.insert(line.substr(0, line.find(':')));
  }
  EXPECT_EQ(cheats.Count(DataField::Cheat), named.size());
  for (const char* rom : {"005", "1942", "1943", "amidar", "3stooges"})
    EXPECT_EQ(cheats.Text(DataField::Cheat, rom), "1") << rom;

  std::string hiscore = ReadShared("hiscore.dat");
  RecordingSink scores;
  ReadResult scoreResult;
  ParseHiscoreText(hiscore, scores, scoreResult, nullptr);
  EXPECT_TRUE(scoreResult.readToEnd);
  for (const char* rom : {"1942", "1942a", "timesold1", "galaga84", "ertictaca"}) {
    EXPECT_EQ(scores.Text(DataField::Hiscore, rom), "1") << rom;
  }
  // The software list line stores nothing under "gameboy". More than 5000 games must still be
  // stored.
  EXPECT_EQ(scores.Get(DataField::Hiscore, "gameboy"), nullptr);
  EXPECT_GT(scores.Count(DataField::Hiscore), 5000u);
}

TEST_F(RealFiles, CatVerAndPlayers) {
  std::string catver = ReadShared("catver.ini");
  RecordingSink sink;
  ReadResult result;
  // One pass fills both Category and VerAdded, and both fields end with the same 36748 games.
  ParseCatVerText(catver, false, sink, result, nullptr);
  EXPECT_TRUE(result.readToEnd);
  EXPECT_EQ(sink.Text(DataField::Category, "005"), "Maze / Shooter Small");
  EXPECT_EQ(sink.Text(DataField::Category, "10yard"), "Sports / Amer. Football");
  EXPECT_EQ(sink.Text(DataField::VerAdded, "005"), ".030");
  EXPECT_EQ(sink.Text(DataField::VerAdded, "zzyzzyxx2"), ".035b13");
  EXPECT_EQ(sink.Count(DataField::Category), 36748u);
  EXPECT_EQ(sink.Count(DataField::VerAdded), 36748u);

  std::string nplayers = ReadShared("nplayers.ini");
  RecordingSink players;
  ReadResult playersResult;
  ParseNPlayersText(nplayers, players, playersResult, nullptr);
  EXPECT_EQ(players.Text(DataField::Players, "005"), "2P alt");
  EXPECT_EQ(players.Text(DataField::Players, "18w"), "1P");
  EXPECT_EQ(players.Text(DataField::Players, "100lions"), "???");
  // puts counts every line of the section, while stored keeps only each name's first value.
  EXPECT_EQ(players.puts.size(), 36795u) << "one per line, names given twice included";
  // No line of the file's sections was reported as lacking a separator.
  EXPECT_EQ(playersResult.IssueCount(LineIssue::NoSeparator), 0u);
}

TEST_F(RealFiles, FolderFiles) {
  struct Case {
    const char* file;
    DataField field;
    const char* rom;
    const char* value;
  } cases[] = {
      {"catlist.ini", DataField::Category, "hkuranai", "Arcade: Arcade / Fortune Teller"},
      {"catlist.ini", DataField::Category, "blnctry", "Arcade: Arcade / Physical Ability"},
      {"genre.ini", DataField::Genre, "aliencr", "Arcade"},
      {"version.ini", DataField::VerAdded, "pacman", "0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    RecordingSink sink;
    ReadResult result;
    // A single reader serves catlist, genre and version files; the field argument says which value
    // it fills.
    ParseSectionListText(ReadShared(c.file), c.field, sink, result, nullptr);
    EXPECT_TRUE(result.readToEnd);
    EXPECT_EQ(sink.Text(c.field, c.rom), c.value);
  }
  RecordingSink mature;
  ReadResult matureResult;
  ParseMatureText(ReadShared("mature.ini"), mature, matureResult, nullptr);
  EXPECT_EQ(mature.Text(DataField::Mature, "3kokushi"), "*Mature*");
  // Two more values are stored than there are roms, because the reader also takes the two
  // folder-settings lines as names.
  EXPECT_EQ(mature.Count(DataField::Mature), 811u + 2) << "the roms and the two lines of the folder settings";
}

TEST_F(RealFiles, VersionsThroughTheReadersWithSettings) {
  // mameinfo.dat in Japanese has no version lines: every game is "?", and the
  // version.ini beside the setting's version file gives the versions.
  zentrova::testing::TempDir dir;
  // The settings file, written with CR LF lines, points DataFile3 at mameinfo.dat and DataFile17
  // at version.ini.
  dir.Write("Zentrova.inf",
            "DataFile3=" + SharedFile("mameinfo.dat") + "\r\nDataFile17=" + SharedFile("version.ini") + "\r\n");
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  settings.LoadSettings();
  ProgramFolder folder(dir.path());
  RecordingSink sink;
  ReadResult result = ParseVersionAdded("", false, {settings, folder, nullptr, "12:00:00"}, sink);
  EXPECT_TRUE(result.readToEnd);
  // One log text per file analysed; the second must name version.ini.
  ASSERT_EQ(result.logTexts.size(), 2u);
  EXPECT_EQ(result.logTexts[1], "Analysing for VerAdded : " + std::string(ZENTROVA_SHARED_DATA) + "/version.ini");
  EXPECT_EQ(sink.Text(DataField::VerAdded, "1943"), "0.138u1");
  EXPECT_EQ(sink.Text(DataField::VerAdded, "zaxxon"), "0.8");
  // The count stays at mameinfo's 1972 games, so version.ini adds no game of its own; it only
  // supplies versions such as 0.138u1 for 1943.
  EXPECT_EQ(sink.Count(DataField::VerAdded), 1972u);
}

}  // namespace
}  // namespace zentrova
