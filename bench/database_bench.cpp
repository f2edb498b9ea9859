// Speed and memory of the game store: builds a synthetic store of 45,000 games
// shaped like a current MAME database (rom names, titles, makers, years, clones,
// value lists of realistic sizes, filled and unfilled fields), saves it as an
// index file, loads it back, and runs three searches.
// Prints details, then on its last line:
//   load_ms=... save_ms=... search1_ms=... search2_ms=... search3_ms=... mem_ratio=...
// Times are medians of several runs; mem_ratio is the heap the loaded store holds
// (malloc statistics before and after the load) divided by the index file's size.
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "database/game_record.h"
#include "database/game_search.h"
#include "database/index_file.h"
#include "platform/progress.h"

namespace fs = std::filesystem;
using namespace zentrova;

namespace {

// The number of games BuildStore makes; each load run also checks that GameCount() comes back
// equal to it.
constexpr int kGames = 45000;

// Adds uordblks (bytes in chunks handed out by malloc) to hblkhd (bytes in blocks malloc mapped on
// its own), so large allocations that bypass the arena still count.
size_t HeapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

double Milliseconds(const std::function<void()>& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes the vector by value so sorting leaves the caller's samples alone; with an odd count it
// picks the true middle, e.g. 5 runs give index 2 and 21 runs give index 10.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A seeded std::mt19937, so the same seed builds the same store on every run and the timings
// compare like for like.
class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  // Returns a value in [0, n); n must be positive.
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  // Skewed pick: low positions are much more common, as with real makers and years.
  int Skewed(int n) {
    // Cubing a uniform value pushes picks toward 0. With n = 1400 and u = 0.5, the pick is 1400 ×
    // 0.125 = 175; any u below about 0.464 lands in the lowest tenth. The min keeps the result at
    // n - 1 or less.
    double u = std::uniform_real_distribution<double>(0, 1)(rng_);
    return std::min(n - 1, static_cast<int>(n * u * u * u));
  }

  // Appends two-letter syllables until the length is reached, then cuts to that length. The letter
  // shift turns the first character to upper case, and every syllable begins with a lower-case
  // letter.
  std::string Word(int minLength, int maxLength, bool capital) {
    static const char* syllables[] = {"ka", "ro", "ga", "la", "xi", "ze", "pu", "ma", "to", "ne", "bo", "ri",
                                      "sa", "du", "fi", "mo", "ta", "ve", "co", "ny", "ar", "el", "on", "st"};
    std::string word;
    int length = minLength + Below(maxLength - minLength + 1);
    while (static_cast<int>(word.size()) < length) word += syllables[Below(24)];
    // An odd length overshoots by one letter: length 5 takes three syllables (6 letters) and is
    // cut back to 5.
    word.resize(static_cast<size_t>(length));
    if (capital) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
  }

 private:
  std::mt19937 rng_;
};

std::vector<std::string> MakeValues(int count, const std::function<std::string(int)>& make) {
  std::vector<std::string> values;
  for (int i = 0; i < count; ++i) values.push_back(make(i));
  return values;
}

// Clears the store, fills the value lists and appends one record per game in order, then adds the
// sentinel after the last game.
void BuildStore(GameDatabase& db, Generator& g) {
  db.Clear();
  db.Reserve(kGames);
  db.MameVersionLine = "MAME v0.251 (mame0251)";

  // Every fifth maker (i = 0, 5, 10, …) gets a " (… license)" suffix.
  auto makers = MakeValues(1400, [&](int i) {
    std::string name = g.Word(4, 10, true);
    if (i % 5 == 0) name += " (" + g.Word(4, 8, true) + " license)";
    return name;
  });
  // Years run from 1971 to 2025; positions divisible by 9 (1971, 1980, …) get a trailing "?".
  auto years = MakeValues(55, [&](int i) { return std::to_string(1971 + i) + (i % 9 == 0 ? "?" : ""); });
  auto genres = MakeValues(45, [&](int) { return g.Word(4, 9, true); });
  auto categories = MakeValues(650, [&](int) { return g.Word(4, 9, true) + " / " + g.Word(4, 12, true); });
  auto controls = MakeValues(28, [&](int) { return g.Word(4, 10, false); });
  auto drivers = MakeValues(2100, [&](int) { return g.Word(3, 9, false) + ".cpp"; });
  auto bioses = MakeValues(70, [&](int) { return g.Word(3, 8, false); });
  auto players = MakeValues(25, [&](int i) { return std::to_string(1 + i % 4) + "P " + (i % 2 ? "sim" : "alt"); });
  const char* statuses[] = {"good", "imperfect", "preliminary"};
  const char* orientations[] = {"Horizontal", "Vertical"};
  const char* savestates[] = {"supported", "unsupported"};
  const char* regions[] = {"World", "US", "Japan", "Europe", "Asia", "Korea", "Brazil"};
  const char* words[] = {"Fighter", "Racing", "Quest", "Street", "Super", "Space", "Battle", "Dragon",
                         "Ninja",   "Star",   "Power", "Mega",   "Turbo", "Final", "Puzzle", "Galaxy"};

  // Holds only the rom names of games that are not clones, so a clone's parent is always an
  // earlier parent game.
  std::vector<std::string> parentNames;
  // A running byte offset passed to MakeXmlRecord with each rom name. It starts at 512 and grows
  // by 2000 to 10999 per game, and its final value goes to the sentinel.
  int64_t offset = 512;
  for (int i = 0; i < kGames; ++i) {
    std::string rom = g.Word(3, 8, false) + std::to_string(i);
    // The first game can never be a clone, since no parent exists yet; after that 45% are.
    bool clone = !parentNames.empty() && g.Chance(45);
    std::string record = MakeXmlRecord(rom, offset);
    offset += 2000 + g.Below(9000);

    // Example title: "Space Kazero Ninja (Japan, set 3)". Only clones get the ", set N" part, with
    // N from 2 to 5.
    std::string title = std::string(words[g.Below(16)]) + " " + g.Word(4, 10, true);
    if (g.Chance(60)) title += " " + std::string(words[g.Below(16)]);
    title += " (" + std::string(regions[g.Below(7)]);
    if (clone) title += ", set " + std::to_string(2 + g.Below(4));
    title += ")";
    SetRecordField(record, 'B', title);
    // FindOrAdd returns the value's position in the list, adding the value when it is new. The
    // record stores that position as text under the field letter, not the value itself.
    auto list = [&](char letter, ValueList& into, const std::string& value) {
      SetRecordField(record, letter, std::to_string(into.FindOrAdd(value)));
    };
    list('C', db.ManufacturerList, makers[static_cast<size_t>(g.Skewed(1400))]);
    list('D', db.YearList, years[static_cast<size_t>(g.Below(55))]);
    // Below(4) == 0 holds a quarter of the time, so about 25% of games are Vertical.
    list('E', db.OrientationList, orientations[g.Below(4) == 0 ? 1 : 0]);
    list('F', db.ButtonsList, std::to_string(g.Below(12)));
    list('G', db.ControlsList, controls[static_cast<size_t>(g.Skewed(28))]);
    list('H', db.StatusList, statuses[g.Skewed(3)]);
    if (g.Chance(85)) list('I', db.GenreList, genres[static_cast<size_t>(g.Skewed(45))]);
    if (g.Chance(85)) list('J', db.CategoryList, categories[static_cast<size_t>(g.Skewed(650))]);
    if (g.Chance(90)) {
      // Added versions run from "0.1" to "0.251". Some get a suffix, e.g. "0.35b7" or "0.120u2".
      // FindOrAddVersion supplies the position stored in field K.
      int version = 1 + g.Below(251);
      std::string text = "0." + std::to_string(version);
      if (version >= 30 && version < 38 && g.Chance(50)) text += "b" + std::to_string(1 + g.Below(16));
      if (version >= 106 && version < 150 && g.Chance(20)) text += "u" + std::to_string(1 + g.Below(4));
      SetRecordField(record, 'K', std::to_string(FindOrAddVersion(text, db.VerAddedList)));
    }
    if (g.Chance(4)) SetRecordField(record, 'L', "*Mature*");
    if (g.Chance(8)) list('M', db.BiosList, bioses[static_cast<size_t>(g.Below(70))]);
    list('N', db.DriverList, drivers[static_cast<size_t>(g.Skewed(2100))]);
    if (g.Chance(80)) list('O', db.PlayersList, players[static_cast<size_t>(g.Skewed(25))]);
    if (g.Chance(10)) SetRecordField(record, 'P', "1");
    // Q, T and U hold "offset,length" text, the same shape PlaceEntries in details_bench writes
    // for history, command and mameinfo entries.
    if (g.Chance(40))
      SetRecordField(record, 'Q', std::to_string(g.Below(9000000)) + "," + std::to_string(200 + g.Below(4000)));
    if (g.Chance(10)) SetRecordField(record, 'R', "1");
    if (clone)
      SetRecordField(record, 'S', parentNames[static_cast<size_t>(g.Below(static_cast<int>(parentNames.size())))]);
    if (g.Chance(5))
      SetRecordField(record, 'T', std::to_string(g.Below(3000000)) + "," + std::to_string(100 + g.Below(3000)));
    if (g.Chance(60))
      SetRecordField(record, 'U', std::to_string(g.Below(9000000)) + "," + std::to_string(100 + g.Below(2000)));
    list('V', db.SavestateList, savestates[g.Chance(30) ? 0 : 1]);
    if (g.Chance(50)) SetAvailabilityMark(record, true);
    // The rom joins the parent pool only after its own clone pick, so a game never names itself as
    // parent.
    if (!clone) parentNames.push_back(rom);
    db.AddGame(std::move(record));
  }
  db.SetSentinel(MakeSentinelRecord(offset, true));
  db.IndexFromXml = true;
}

}  // namespace

int main() {
  // mkdtemp replaces the XXXXXX in the array itself, so the buffer must be writable and `pattern`
  // then holds the real folder name.
  char pattern[] = "/tmp/zentrova-db-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("mkdtemp");
    return 1;
  }
  fs::path folder = pattern;
  fs::path file = folder / "Index";
  Progress progress;
  Generator g(20240601);

  GameDatabase built;
  // Building is timed once, not as a median.
  double buildMs = Milliseconds([&] { BuildStore(built, g); });

  std::vector<double> saves;
  // Each of the five saves overwrites the same file.
  for (int run = 0; run < 5; ++run) {
    saves.push_back(Milliseconds([&] {
      IndexSaveResult saved = SaveIndex(built, file, progress);
      if (!saved.ok) {
        std::fprintf(stderr, "save failed: %s\n", saved.detail.c_str());
        std::exit(1);
      }
    }));
  }
  // The last save's size is the denominator of mem_ratio.
  const double fileSize = static_cast<double>(fs::file_size(file));

  double memRatio = 0;
  std::vector<double> loads;
  for (int run = 0; run < 5; ++run) {
    size_t before = HeapInUse();
    // Each run loads into a fresh store, which is destroyed at the end of the iteration.
    GameDatabase db;
    IndexLoadResult loaded;
    loads.push_back(Milliseconds([&] { loaded = LoadIndex(db, file); }));
    // A load only counts if it holds exactly kGames games and raises no warnings.
    if (!loaded.ok || db.GameCount() != kGames || !loaded.warnings.empty()) {
      std::fprintf(stderr, "load failed: %s\n", loaded.message.c_str());
      return 1;
    }
    // Memory is read on the first run only, while that run's store is still alive. `before` is
    // taken before the store exists, so the difference is everything the loaded store allocated.
    if (run == 0) memRatio = static_cast<double>(HeapInUse() - before) / fileSize;
  }

  // Searches run on their own loaded copy, outside the timed load runs.
  GameDatabase db;
  if (!LoadIndex(db, file).ok) return 1;
  // Criteria that real users pick: the commonest maker; a title word with a year
  // and a genre; every game added after a mid-life version.
  auto mostCommon = [&](char letter) {
    // Counts games per list position in a vector sized UpperBound() + 1. max_element starts at
    // position 1, so slot 0 never wins, and a tie goes to the lowest position.
    const ValueList& list = *db.ListForField(letter);
    std::vector<int> games(static_cast<size_t>(list.UpperBound()) + 1);
    for (int i = 1; i <= db.GameCount(); ++i) ++games[static_cast<size_t>(FieldListPosition(db.Record(i), letter))];
    return list[std::max_element(games.begin() + 1, games.end()) - games.begin()];
  };
  SearchCriteria one;
  one.Manufacturer = mostCommon('C');
  SearchCriteria three;
  three.Text = "fighter";
  three.Year = mostCommon('D');
  three.Genre = mostCommon('I');
  SearchCriteria none;

  size_t found1 = 0, found2 = 0, found3 = 0;
  std::vector<double> s1, s2, s3;
  // 21 runs, so each median is the 11th fastest time.
  for (int run = 0; run < 21; ++run) {
    // Each count subtracts one from the result's size, leaving out its first element.
    s1.push_back(Milliseconds([&] { found1 = SearchGames(db, one, progress).size() - 1; }));
    s2.push_back(Milliseconds([&] { found2 = SearchGames(db, three, progress).size() - 1; }));
    s3.push_back(Milliseconds([&] {
      // `none` sets no criteria, so only the version test filters: every game whose added version
      // comes after 0.150.
      found3 = SearchGamesByVersion(db, none, "0.150", VersionComparison::After, progress).records.size() - 1;
    }));
  }

  std::printf("games=%d index_bytes=%.0f build_ms=%.1f\n", kGames, fileSize, buildMs);
  std::printf("lists: makers=%d years=%d categories=%d versions=%d drivers=%d\n", db.ManufacturerList.UpperBound(),
              db.YearList.UpperBound(), db.CategoryList.UpperBound(), db.VerAddedList.UpperBound(),
              db.DriverList.UpperBound());
  std::printf("found: search1=%zu search2=%zu search3=%zu\n", found1, found2, found3);
  std::printf("targets: load<100 save<100 search<5 mem_ratio<3\n");
  std::printf("load_ms=%.1f save_ms=%.1f search1_ms=%.2f search2_ms=%.2f search3_ms=%.2f mem_ratio=%.2f\n",
              Median(loads), Median(saves), Median(s1), Median(s2), Median(s3), memRatio);

  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing; the exit status stays 0 either
  // way.
  fs::remove_all(folder, ec);
  return 0;
}
