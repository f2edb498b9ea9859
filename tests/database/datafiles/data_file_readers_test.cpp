/*
 * Tests the readers that find and parse each data file, given a ReaderContext built from a
 * SettingsStore, a ProgramFolder, an optional Progress and a fixed time. What the readers store is
 * recorded in a RecordingSink. Each test writes files into a temporary folder, writes and loads
 * the settings file there, then calls one or more Parse functions. It checks the ReadResult
 * (found, readToEnd, path, failure, logTexts, cancelled) along with the fields the sink was told
 * to reset and the values it received. Context copies from settings_ at call time, so Settings
 * must run before Context for a test's own values to apply.
 */
#include "database/datafiles/data_file_readers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "database/datafiles/recording_sink.h"
#include "platform/regular_file.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using testing::RecordingSink;

class DataFileReaders : public ::testing::Test {
 protected:
  // settings_ starts on the folder's Zentrova.inf without loading it; tests that need values call
  // Settings, which replaces it.
  DataFileReaders() : folder_(dir_.path()), settings_(dir_ / "Zentrova.inf", nullptr) {}

  // Writes the settings file and loads it.
  void Settings(const std::string& lines) {
    dir_.Write("Zentrova.inf", lines);
    // A fresh store is assigned before loading, so values from an earlier Settings call in the
    // same test are not kept in settings_.
    settings_ = SettingsStore(dir_ / "Zentrova.inf", nullptr);
    settings_.LoadSettings();
  }
  // The fixed time "12:00:00" comes back as the prefix of each reader's first log line; see
  // Analysing.
  ReaderContext Context(Progress* progress = nullptr) { return {settings_, folder_, progress, "12:00:00"}; }
  // Builds the expected first log line for a file: a leading space, the time, "Analysing ", the
  // path and whatever the reader adds, e.g. "\r\n  for History data.".
  std::string Analysing(const std::filesystem::path& path, const std::string& after) {
    return " 12:00:00 Analysing " + path.string() + after;
  }

  // dir_ is declared first so that it exists when the constructor hands its path to folder_ and
  // settings_.
  zentrova::testing::TempDir dir_;
  ProgramFolder folder_;
  SettingsStore settings_;
};

TEST_F(DataFileReaders, MissingFileLogsNothingAndResetsNothing) {
  Settings("");
  RecordingSink sink;
  // Every reader is run against a folder with no data files, with true as its first argument; none
  // finds a file, logs a line or asks the sink to reset a field.
  for (auto reader :
       {ParseHistoryDat, ParseMameInfoDat, ParseCommandDat, ParseGenreInf, ParseCatlistIni, ParseMatureInf,
        ParseVersionInf, ParseMultiplayerIni, ParseNPlayersIni, ParseCheatDat, ParseHiscoreDat}) {
    ReadResult result = reader(true, Context(), sink);
    EXPECT_FALSE(result.found);
    EXPECT_FALSE(result.readToEnd);
    EXPECT_TRUE(result.logTexts.empty());
  }
  EXPECT_TRUE(sink.resets.empty());
}

TEST_F(DataFileReaders, DefaultPathIsFoundWithoutRegardToCase) {
  Settings("");
  // The file sits at DataFiles/History.DAT and no setting names it, so the default name must match
  // in any letter case, folder included.
  auto path = dir_.Write("DataFiles/History.DAT", "$info=a\r\n$end\r\n");
  RecordingSink sink;
  ReadResult result = ParseHistoryDat(true, Context(), sink);
  EXPECT_TRUE(result.found);
  EXPECT_TRUE(result.readToEnd);
  EXPECT_EQ(result.path, path.string());
  EXPECT_EQ(result.logTexts, std::vector<std::string>{Analysing(path, "\r\n  for History data.")});
  // With true as the first argument and a file found, the History field is reset.
  EXPECT_EQ(sink.resets, std::vector<DataField>{DataField::History});
  // The entry covers the whole file: 9 bytes of "$info=a\r\n" plus 6 of "$end\r\n" give offset 0,
  // length 15.
  EXPECT_EQ(SpanText(sink.Get(DataField::History, "a")->span), "0,15");
}

// Without a setting, a slot's file is the one in DataFiles under the name users
// give it, else under its older name; names match in any case.
TEST_F(DataFileReaders, UnsetSlotsFindTheirFileInDataFilesUnderEitherName) {
  using Reader = ReadResult (*)(bool, const ReaderContext&, DataSink&);
  // Each case names the reader, the files to create inside DataFiles, the text of the first one,
  // and the field and value expected for game1.
  struct Case {
    const char* name;
    Reader reader;
    std::vector<const char*> files;  // in DataFiles; the first is the one to be read
    const char* text;
    DataField field;
    const char* want;  // game1's value
  } cases[] = {
      {"genre.ini before genre.inf",
       ParseGenreInf,
       {"genre.ini", "genre.inf"},
       "[Shooter]\ngame1\n",
       DataField::Genre,
       "Shooter"},
      {"genre.inf alone", ParseGenreInf, {"GENRE.INF"}, "[Maze]\ngame1\n", DataField::Genre, "Maze"},
      // A folder named as the file in another case does not hide it.
      {"genre.ini beside a GENRE.INI folder",
       ParseGenreInf,
       {"genre.ini", "GENRE.INI/x", "Genre.inf"},
       "[Shooter]\ngame1\n",
       DataField::Genre,
       "Shooter"},
      {"mature.ini before mature.inf",
       ParseMatureInf,
       {"MATURE.ini", "mature.inf"},
       "[ROOT_FOLDER]\ngame1\n",
       DataField::Mature,
       "*Mature*"},
      {"version.ini before version.inf",
       ParseVersionInf,
       {"version.ini", "version.inf"},
       "[0.79u1]\ngame1\n",
       DataField::VerAdded,
       "0.79u1"},
      {"nplayers.ini", ParseNPlayersIni, {"NPlayers.ini"}, "[NPlayers]\ngame1=2P alt\n", DataField::Players, "2P alt"},
      {"catlist.ini", ParseCatlistIni, {"catlist.ini"}, "[Arcade: Maze]\ngame1\n", DataField::Category, "Arcade: Maze"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zentrova::testing::TempDir dir;
    ProgramFolder folder(dir.path());
    SettingsStore settings(dir / "Zentrova.inf", nullptr);
    dir.Write("Zentrova.inf", "DataFile14=\r\n");  // a saved empty value counts as unset
    settings.LoadSettings();
    std::filesystem::path first = dir.Write(std::string("DataFiles/") + c.files[0], c.text);
    // The other files give game1 the section "Other", so reading any of them instead of the first
    // would fail the value check.
    for (size_t i = 1; i < c.files.size(); ++i) dir.Write(std::string("DataFiles/") + c.files[i], "[Other]\ngame1\n");
    RecordingSink sink;
    // Each case uses its own folder and settings rather than the fixture's, so files from one case
    // cannot leak into the next.
    ReadResult result = c.reader(false, {settings, folder, nullptr, "12:00:00"}, sink);
    EXPECT_TRUE(result.readToEnd);
    EXPECT_EQ(result.path, first.string());
    EXPECT_EQ(sink.Text(c.field, "game1"), c.want);
  }
}

TEST_F(DataFileReaders, SettingNamesTheFileWithEitherSeparator) {
  auto own = dir_.Write("mine/Command.dat", "$info=a\n$end\n");
  dir_.Write("datafiles/command.dat", "$info=b\n$end\n");
  std::string setting = own.string();
  // Turns the path into backslash form, as a setting written on Windows would hold it.
  for (char& c : setting) c = c == '/' ? '\\' : c;
  // Drops the 11 characters of "Command.dat" and appends "COMMAND.DAT", so the setting differs
  // from the file on disk in both separator and case.
  Settings("DataFile5=" + setting.substr(0, setting.size() - 11) + "COMMAND.DAT\r\n");
  RecordingSink sink;
  ReadResult result = ParseCommandDat(false, Context(), sink);
  EXPECT_EQ(result.path, own.string());
  EXPECT_NE(sink.Get(DataField::Command, "a"), nullptr);
  // With false as the first argument, entries are stored without any reset being requested.
  EXPECT_TRUE(sink.resets.empty());

  // A setting that names a missing file makes the reader fall back to datafiles/command.dat.
  Settings("DataFile5=" + (dir_ / "gone.dat").string() + "\r\n");
  RecordingSink fallback;
  EXPECT_EQ(ParseCommandDat(false, Context(), fallback).path, (dir_ / "datafiles/command.dat").string());
}

TEST_F(DataFileReaders, UnreadableFileEndsOnlyItsReader) {
  // The setting names a file that exists but cannot be read as data; the history reader reports a
  // failure, and the mameinfo reader run afterwards is unaffected.
  Settings("DataFile2=/proc/self/mem\r\n");
  dir_.Write("datafiles/mameinfo.dat", "$info=a\n$end\n");
  RecordingSink sink;
  ReadResult failed = ParseHistoryDat(false, Context(), sink);
  EXPECT_TRUE(failed.found);
  EXPECT_FALSE(failed.readToEnd);
  EXPECT_FALSE(failed.failure.empty());
  ASSERT_EQ(failed.logTexts.size(), 2u);
  // The second log line repeats the failure text, indented by two spaces.
  EXPECT_EQ(failed.logTexts[1], "  " + failed.failure);
  ReadResult next = ParseMameInfoDat(false, Context(), sink);
  EXPECT_TRUE(next.readToEnd);
  EXPECT_NE(sink.Get(DataField::MameInfo, "a"), nullptr);
}

// Empty history, mameinfo and command files are not read to their end, while an empty cheat or
// genre file counts as fully read; no reader stores a value.
TEST_F(DataFileReaders, EmptyFiles) {
  Settings("");
  for (const char* name : {"history.dat", "mameinfo.dat", "command.dat", "cheat.dat", "genre.inf"}) {
    dir_.Write(std::string("datafiles/") + name, "");
  }
  RecordingSink sink;
  EXPECT_FALSE(ParseHistoryDat(false, Context(), sink).readToEnd);
  EXPECT_FALSE(ParseMameInfoDat(false, Context(), sink).readToEnd);
  EXPECT_FALSE(ParseCommandDat(false, Context(), sink).readToEnd);
  ReadResult cheat = ParseCheatDat(false, Context(), sink);
  EXPECT_TRUE(cheat.found);
  EXPECT_TRUE(cheat.readToEnd);
  EXPECT_TRUE(ParseGenreInf(false, Context(), sink).readToEnd);
  EXPECT_TRUE(sink.puts.empty());
}

TEST_F(DataFileReaders, PlayersFileNameChoosesTheReader) {
  dir_.Write("datafiles/nplayers.ini", "[NPlayers]\ngame1=2P sim\n");
  dir_.Write("datafiles/multiplayer.ini", "[4P]\ngame1\n");
  // Each case gives the settings text and whether the multiplayer and the nplayers reader are each
  // expected to read their file.
  struct Case {
    const char* name;
    std::string setting;
    bool multiplayer;
    bool nplayers;
  } cases[] = {
      {"no setting: the files of DataFiles", "", true, true},
      {"multiplayer in capitals, missing there", "DataFile8=C:\\Mame\\MultiPlayer.INI\r\n", true, false},
      {"nplayers, missing there", "DataFile8=C:\\Mame\\nplayers.ini\r\n", false, true},
      {"a name in any case, followed by more", "DataFile8=" + (dir_ / "datafiles/NPlayers.ini").string() + ".old\r\n",
       false, true},
      {"another file", "DataFile8=" + (dir_ / "datafiles/players.ini").string() + "\r\n", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file name in DataFile8 picks which of the two readers runs, matched in any case and even
    // with more text after it. A named file that is missing makes the chosen reader use its file
    // in datafiles, and any other name stops both readers.
    Settings(c.setting);
    RecordingSink sink;
    ReadResult multi = ParseMultiplayerIni(false, Context(), sink);
    ReadResult nplayers = ParseNPlayersIni(false, Context(), sink);
    EXPECT_EQ(multi.readToEnd, c.multiplayer);
    EXPECT_EQ(nplayers.readToEnd, c.nplayers);
    // When both read, game1 is expected to keep "4P", even though the nplayers reader ran after
    // the multiplayer one.
    EXPECT_EQ(sink.Text(DataField::Players, "game1"), c.multiplayer ? "4P" : c.nplayers ? "2P sim" : "<none>");
    if (multi.found) {
      EXPECT_EQ(multi.logTexts[0], Analysing(multi.path, "\r\n  for number of players."));
    }
  }
}

TEST_F(DataFileReaders, LogTextsOfTheClassificationReaders) {
  Settings("");
  auto catver = dir_.Write("DataFiles/CatVer.ini", "[Category]\ngame1 = A\n[VerAdded]\ngame1 = 0.1\n");
  auto wizsort = dir_.Write("DataFiles/wizsort.ini", "[Driver]\ngame1=x.c\n");
  auto mature = dir_.Write("DataFiles/mature.inf", "[ROOT_FOLDER]\ngame1\n");
  RecordingSink sink;
  // skip goes in as true and is expected to be cleared by the call, because a reset also reads the
  // categories.
  bool skip = true;
  ReadResult cat = ParseCatVerIni(skip, true, Context(), sink);
  EXPECT_FALSE(skip) << "a reset reads the categories too";
  EXPECT_EQ(cat.logTexts,
            (std::vector<std::string>{Analysing(catver, ""), "  for categories.", "  for Mame version added."}));
  // The two fields are reset in this order: VerAdded first, then Category.
  EXPECT_EQ(sink.resets, (std::vector<DataField>{DataField::VerAdded, DataField::Category}));
  EXPECT_EQ(sink.Text(DataField::Category, "game1"), "A");

  sink.resets.clear();
  ReadResult wiz = ParseWizsortIni(true, {false, true}, Context(), sink);
  EXPECT_EQ(wiz.logTexts, (std::vector<std::string>{
                              Analysing(wizsort, ""),
                              "  for Genres, Categories, Drivers, Manufacturers, VerAdded, Years, Mature, Bios."}));
  // Wizsort resets seven fields, and Driver is never among them.
  EXPECT_EQ(sink.resets.size(), 7u);
  for (DataField field : sink.resets) EXPECT_NE(field, DataField::Driver) << "the XML list's driver stays";

  ReadResult mat = ParseMatureInf(false, Context(), sink);
  EXPECT_EQ(mat.logTexts, std::vector<std::string>{Analysing(mature, "\r\n  for mature games.")});
  EXPECT_EQ(sink.Text(DataField::Mature, "game1"), "*Mature*");
}

TEST_F(DataFileReaders, VersionIniFilesFillOnlyUnknownVersions) {
  // mameinfo.dat gives neogeo a "BIOS:" line in place of a version, and gives game1 0.37b5.
  auto mameinfo =
      dir_.Write("datafiles/mameinfo.dat", "$info=neogeo\n$mame\nBIOS:\n$end\n$info=game1\n$mame\n0.37b5 [x]\n$end\n");
  dir_.Write("vers/version.ini", "[0.106]\nneogeo\ngame1\n");
  dir_.Write("vers/Version2.INI", "[0.200]\nneogeo\n");
  dir_.Write("vers/other.ini", "[0.300]\nneogeo\n");
  // DataFile17 names version.inf in vers, with a backslash; version.ini and Version2.INI from that
  // folder are then read in the logged order, and other.ini is not.
  Settings("DataFile17=" + (dir_ / "vers").string() + "\\version.inf\r\n");
  RecordingSink sink;
  Progress progress;
  ReadResult result = ParseVersionAdded("", true, Context(&progress), sink);
  EXPECT_TRUE(result.readToEnd);
  std::string folder = (dir_ / "vers").string() + "/";
  EXPECT_EQ(result.logTexts, (std::vector<std::string>{Analysing(mameinfo, "\r\n  for Mame version added."),
                                                       "Analysing for VerAdded : " + folder + "version.ini",
                                                       "Analysing for VerAdded : " + folder + "Version2.INI"}));
  EXPECT_EQ(sink.resets, std::vector<DataField>{DataField::VerAdded});
  // neogeo takes 0.106 from version.ini, and Version2.INI's 0.200 does not replace it; game1 keeps
  // mameinfo's 0.37b5 over version.ini's 0.106.
  EXPECT_EQ(sink.Text(DataField::VerAdded, "neogeo"), "0.106");
  EXPECT_EQ(sink.Text(DataField::VerAdded, "game1"), "0.37b5");
  // The progress count is expected to finish at its maximum.
  EXPECT_EQ(progress.ProgressValue, progress.ProgressMax);

  // version.inf stands aside while mameinfo.dat is there.
  RecordingSink viaInf;
  ReadResult inf = ParseVersionInf(false, Context(), viaInf);
  EXPECT_EQ(inf.path, mameinfo.string());
}

TEST_F(DataFileReaders, VersionInfWithoutMameInfo) {
  auto inf = dir_.Write("vers/version.inf", "[0.37b5]\ngame1\n");
  // DataFile3 names a missing mameinfo file, and DataFile17 names version.inf directly.
  Settings("DataFile3=" + (dir_ / "none.dat").string() + "\r\nDataFile17=" + inf.string() + "\r\n");
  RecordingSink sink;
  EXPECT_FALSE(ParseVersionAdded("", false, Context(), sink).found) << "a named but missing mameinfo.dat";
  ReadResult result = ParseVersionInf(true, Context(), sink);
  EXPECT_TRUE(result.readToEnd);
  EXPECT_EQ(result.logTexts, std::vector<std::string>{Analysing(inf, "\r\n  for Mame version added.")});
  EXPECT_EQ(sink.Text(DataField::VerAdded, "game1"), "0.37b5");
}

TEST_F(DataFileReaders, CancelledReaderAnswersFalse) {
  Settings("");
  dir_.Write("datafiles/cheat.dat", "a:1\nb:1\n");
  Progress progress;
  // The hook runs at each yield, with no wait between yields, and requests cancellation, so the
  // reader stops inside the two-line cheat file.
  progress.SetYieldHook([&] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  RecordingSink sink;
  ReadResult result = ParseCheatDat(false, Context(&progress), sink);
  EXPECT_TRUE(result.found);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.readToEnd);
}

TEST_F(DataFileReaders, ASettingNamingADeviceOrAFifoIsRefusedWithAMessage) {
  std::filesystem::path fifo = dir_ / "history-pipe";
  // A named pipe gives a non-regular file at a known path.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Both the character device and the pipe must be refused by type with the same message; reading
  // either would not end at a file size.
  for (const std::string& path : {std::string("/dev/zero"), fifo.string()}) {
    Settings("DataFile2=" + path + "\r\n");
    RecordingSink sink;
    ReadResult result = ParseHistoryDat(true, Context(), sink);
    EXPECT_TRUE(result.found) << path;
    EXPECT_FALSE(result.readToEnd) << path;
    EXPECT_EQ(result.failure, "The file is not a regular file: " + path);
  }
}

// A file past the data files' bound is refused, unread, with its size limit.
TEST_F(DataFileReaders, AFileTooLargeForADataFileIsRefusedWithItsLimit) {
  std::filesystem::path huge = dir_ / "history.dat";
  dir_.Write("history.dat", "");
  // truncate sets the size one byte past the bound without writing any data.
  ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(platform::kMaxDataFileBytes + 1)), 0);
  Settings("DataFile2=" + huge.string() + "\r\n");
  RecordingSink sink;
  ReadResult result = ParseHistoryDat(true, Context(), sink);
  EXPECT_FALSE(result.readToEnd);
  // The message gives the bound in MB, the byte limit shifted right by 20.
  EXPECT_EQ(result.failure, "The file could not be read: " + huge.string() + " is too large (" +
                                std::to_string(platform::kMaxDataFileBytes >> 20) + " MB at most)");
}

}  // namespace
}  // namespace zentrova
