// Speed of the game details over a real MAME list: builds a store from the list
// (with a line reader standing in for the index build, see listed_games.h),
// places the history, command and mameinfo entries of DATADIR's files in the
// records (a bench-only reader of their "$info=" lines), saves the index and
// loads it back, writes a notes file for every tenth game, then loads the
// details of every game, looks up every game's clones and notes, and checks each
// game's detail lists against the counts of the line reader.
// Usage: details_bench LIST DATADIR
// Last line: games=... details_ms_avg=... details_ms_max=... errors=...
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "database/details/game_details_reader.h"
#include "database/details/listed_games.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "database/index_file.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"

namespace fs = std::filesystem;
using namespace zentrova;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Bench only: the "$info=" entries of a data file as "offset,length" in the
// records' field `letter`. With `untilEnd` an entry ends after its "$end" line,
// else at the next "$info" line; with `nameList` the names are split at ",".
int PlaceEntries(GameDatabase& db, const std::string& bytes, char letter, bool untilEnd, bool nameList) {
  // `start` is the offset of the "$info=" line; an `end` of 0 marks an entry that is still open.
  struct Entry {
    size_t start, end;
    std::string names;
  };
  std::vector<Entry> entries;
  size_t pos = 0;
  // Each line keeps its '\n'. A last line without one runs to the end of the bytes.
  while (pos < bytes.size()) {
    size_t eol = bytes.find('\n', pos);
    size_t next = eol == std::string::npos ? bytes.size() : eol + 1;
    std::string_view line(bytes.data() + pos, next - pos);
    if (line.starts_with("$info=")) {
      // A new "$info" closes the previous entry at this line's start, unless a "$end" already
      // closed it.
      if (!entries.empty() && entries.back().end == 0) entries.back().end = pos;
      std::string_view names = line.substr(6);
      while (!names.empty() && (names.back() == '\n' || names.back() == '\r')) names.remove_suffix(1);
      entries.push_back({pos, 0, std::string(names)});
    } else if (untilEnd && line.starts_with("$end") && !entries.empty() && entries.back().end == 0) {
      entries.back().end = next;
    }
    pos = next;
  }
  // An entry still open at end of file runs to the last byte.
  if (!entries.empty() && entries.back().end == 0) entries.back().end = bytes.size();
  int placed = 0;
  for (const auto& e : entries) {
    std::string_view names = e.names;
    while (!names.empty()) {
      // Without nameList, the whole text after "$info=" is one name. With it, "a,b" yields "a"
      // then "b", and an empty name between commas maps to record 0 and is skipped.
      size_t comma = nameList ? names.find(',') : std::string_view::npos;
      std::string_view name = names.substr(0, comma);
      names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
      int32_t r = name.empty() ? 0 : db.FindRomIndex(name);
      // Only a field whose value still starts with '#' is filled. Once a game has "offset,length",
      // later entries naming it are skipped, so the first entry for a game wins.
      if (r == 0 || !FieldValue(db.Record(r), letter)->starts_with('#')) continue;
      // Example: in "$info=a\nText\n$info=b\n" without untilEnd, entry a spans bytes 0 to 13, so
      // a's field becomes "0,13".
      db.SetField(r, letter, std::to_string(e.start) + "," + std::to_string(e.end - e.start));
      ++placed;
    }
  }
  return placed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: details_bench LIST DATADIR\n");
    return 2;
  }
  fs::path listPath = argv[1];
  fs::path dataDir = argv[2];
  // t0 to t1 covers reading the list and building the store.
  auto t0 = Clock::now();
  auto list = platform::ReadFileBytes(listPath);
  if (!list) {
    std::fprintf(stderr, "cannot read %s\n", listPath.c_str());
    return 1;
  }
  auto games = testing::ReadListedGames(*list);
  GameDatabase built;
  testing::BuildListedStore(built, games, list->size());
  auto t1 = Clock::now();
  std::printf("store: %d games from %zu bytes in %.0f ms\n", built.GameCount(), list->size(), Ms(t0, t1));

  // The process id keeps parallel runs from sharing a folder.
  fs::path work = fs::temp_directory_path() / ("zentrova-details-bench-" + std::to_string(::getpid()));
  fs::create_directories(work / "DataFiles");
  struct DataFile {
    const char* name;
    char letter;
    bool untilEnd, nameList;
  };
  // History entries end at the next "$info" and may name several games. Mameinfo entries end after
  // "$end". Command entries end at the next "$info" and name one game.
  for (DataFile f : {DataFile{"history.dat", 'Q', false, true}, DataFile{"mameinfo.dat", 'U', true, false},
                     DataFile{"command.dat", 'T', false, false}}) {
    auto bytes = platform::ReadFileBytes(dataDir / f.name);
    // A missing data file places nothing and is reported as 0.
    int placed = bytes ? PlaceEntries(built, *bytes, f.letter, f.untilEnd, f.nameList) : 0;
    std::printf("%s: %d games with an entry\n", f.name, placed);
  }

  Progress progress;
  fs::path index = work / "DataFiles" / "Index";
  auto saved = SaveIndex(built, index, progress);
  GameDatabase db;
  // All reads below use `db`, the store loaded back from the saved index, not `built`.
  auto loaded = LoadIndex(db, index);
  if (!saved.ok || !loaded.ok) {
    std::fprintf(stderr, "index save or load failed: %s%s\n", saved.detail.c_str(), loaded.message.c_str());
    return 1;
  }
  std::printf("index: %ju bytes\n", static_cast<uintmax_t>(fs::file_size(index)));

  std::string notes;
  // Every tenth listed game (0, 10, 20, …) gets a "[rom] description" header and two indented note
  // lines, with CRLF endings and a blank line after.
  for (size_t i = 0; i < games.size(); i += 10) {
    notes += "[" + games[i].name + "] " + games[i].description + "\r\n";
    notes += "  note on " + games[i].name + "\r\n  second line\r\n\r\n";
  }
  if (auto written = platform::WriteFileAtomically(work / "notes.txt", notes); !written) {
    std::fprintf(stderr, "%s\n", written.error.c_str());
    return 1;
  }

  DetailSources sources;
  sources.listXml = {listPath};
  sources.history = dataDir / "history.dat";
  sources.command = dataDir / "command.dat";
  sources.mameinfo = dataDir / "mameinfo.dat";
  sources.notes = {work / "notes.txt"};
  GameDetailsReader reader(db, sources);

  int errors = 0, mismatches = 0, withHistory = 0, withNotes = 0;
  double total = 0, worst = 0;
  std::string worstName;
  // Records run from 1 to GameCount() while `games` is 0-based, hence the `i - 1` below.
  for (int32_t i = 1; i <= db.GameCount(); ++i) {
    std::string rom = db.RomNames()[static_cast<size_t>(i)];
    auto start = Clock::now();
    GameDetails d = reader.LoadGameDetails(rom, 0, false);
    double ms = Ms(start, Clock::now());
    total += ms;
    if (ms > worst) {
      worst = ms;
      worstName = rom;
    }
    const auto& report = reader.LastReport();
    // A game counts as an error when its record number differs or the report has anything dropped
    // or faulty. Only the first five are printed, naming dropped[0], else faults[0], else "not
    // found".
    if (d.RecordNumber != i || !report.dropped.empty() || !report.faults.empty()) {
      if (++errors <= 5) {
        std::printf("error: %s: %s\n", rom.c_str(),
                    report.dropped.empty() ? (report.faults.empty() ? "not found" : report.faults[0].c_str())
                                           : report.dropped[0].c_str());
      }
    }
    const auto& g = games[static_cast<size_t>(i - 1)];
    const auto& lists = reader.Lists();
    // The detail lists carry one leading element that the counts leave out.
    auto count = [](const std::vector<std::string>& l) { return static_cast<int>(l.size()) - 1; };
    // Each game's lists, RomOf and CloneOf must match what the line reader counted in the list.
    if (count(lists.GameRoms) != g.roms || count(lists.GameDisks) != g.disks || count(lists.GameChips) != g.chips ||
        count(lists.GameBiosSets) != g.biosSets || count(lists.GameDipSwitches) != g.dipSwitches ||
        d.RomOf != g.romOf || d.CloneOf != g.cloneOf) {
      if (++mismatches <= 5) std::printf("mismatch: %s\n", rom.c_str());
    }
    withHistory += d.History.empty() ? 0 : 1;
    withNotes += d.MyNotes.empty() ? 0 : 1;
  }
  std::printf("texts: %d games with history, %d with notes; slowest %s (%.3f ms); mismatches=%d\n", withHistory,
              withNotes, worstName.c_str(), worst, mismatches);

  // The first clones call is timed apart, since it builds the clones index that later calls reuse.
  auto c0 = Clock::now();
  std::string first = reader.GetClonesList(db.RomNames()[1], false);
  auto c1 = Clock::now();
  size_t cloneNames = 0;
  for (int32_t i = 1; i <= db.GameCount(); ++i) cloneNames += reader.GetClonesList(db.RomNames()[i], true).size();
  auto c2 = Clock::now();
  std::printf("clones: first call %.2f ms (builds the index), then %.4f ms per game (%zu bytes of links)\n", Ms(c0, c1),
              Ms(c1, c2) / db.GameCount(), cloneNames);

  auto n0 = Clock::now();
  size_t noteBytes = 0;
  // Looks up notes for every game, though only every tenth has any.
  for (int32_t i = 1; i <= db.GameCount(); ++i) noteBytes += reader.ReadUserNotes(db.RomNames()[i]).size();
  auto n1 = Clock::now();
  std::printf("notes: %.4f ms per game over a %zu-byte notes file (%zu bytes found)\n", Ms(n0, n1) / db.GameCount(),
              notes.size(), noteBytes);

  std::error_code ec;
  // The work folder is removed before the final line is printed.
  fs::remove_all(work, ec);
  std::printf("games=%d details_ms_avg=%.4f details_ms_max=%.3f errors=%d\n", db.GameCount(), total / db.GameCount(),
              worst, errors + mismatches);
  // The exit status is 1 when any error or mismatch was seen.
  return errors + mismatches == 0 ? 0 : 1;
}
