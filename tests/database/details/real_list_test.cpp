// Over a real MAME list, when one is given: ZENTROVA_MAME_LIST names the output
// of "mame -listxml" (apt-get install mame; /usr/games/mame -listxml > list.xml).
// Without it the test is skipped: CI has no MAME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "common/error_reporter.h"
#include "database/details/game_details_reader.h"
#include "database/details/listed_games.h"
#include "database/index_build.h"
#include "database/listparse/xml_entities.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

// Builds the store with the real index build from the list named by the environment variable. It
// then loads every game through GameDetailsReader and compares the result against ReadListedGames,
// which counts child elements line by line.
TEST(RealList, EveryGameLoadsWithoutAnErrorAndMatchesALineByLineReading) {
  const char* listPath = std::getenv("ZENTROVA_MAME_LIST");
  if (listPath == nullptr || *listPath == '\0') GTEST_SKIP() << "ZENTROVA_MAME_LIST names no MAME list";
  auto list = platform::ReadFileBytes(listPath);
  ASSERT_TRUE(list) << listPath;
  auto games = testing::ReadListedGames(*list);
  // More than 1000 games guards against a line reading that found almost nothing and would make
  // every later check trivial.
  ASSERT_GT(games.size(), 1000u);
  // The store comes from the real index build; the line reading is the check.
  testing::TempDir dir;
  ErrorReporter reporter(dir / "log.txt", [](const std::filesystem::path&) {});
  GameDatabase db;
  IndexBuildRequest request;
  request.listXml = listPath;
  Progress progress;
  ASSERT_TRUE(BuildIndex(db, request, progress, reporter).built);
  // The line reading skips isdevice="yes" elements, so equal counts need the index build to skip
  // the same elements.
  ASSERT_EQ(db.GameCount(), static_cast<int32_t>(games.size()));
  DetailSources sources;
  sources.listXml = {listPath};
  GameDetailsReader reader(db, sources, &reporter);

  // Maps each parent to its clones' names, joined by ", " in list order: a parent with clones b
  // then c maps to "b, c". This is the string GetClonesList must return.
  std::map<std::string, std::string> clones;
  for (const auto& g : games) {
    if (g.cloneOf.empty()) continue;
    std::string& names = clones[g.cloneOf];
    names += (names.empty() ? "" : ", ") + g.name;
  }

  int failures = 0;
  // Stops after 10 failing games, so a systematic fault does not flood the output.
  for (size_t i = 0; i < games.size() && failures < 10; ++i) {
    const auto& g = games[i];
    std::string rom = g.name;
    GameDetails d = reader.LoadGameDetails(rom, 0, false);
    const auto& lists = reader.Lists();
    // Subtracts the empty element 0 that every list carries.
    auto count = [](const std::vector<std::string>& l) { return static_cast<int>(l.size()) - 1; };
    // Records are numbered from 1 in list order, so game i must have RecordNumber i + 1.
    bool ok = d.RecordNumber == static_cast<int32_t>(i + 1) && reader.LastReport().dropped.empty() &&
              reader.LastReport().faults.empty() && count(lists.GameRoms) == g.roms &&
              count(lists.GameDisks) == g.disks && count(lists.GameChips) == g.chips &&
              count(lists.GameBiosSets) == g.biosSets && count(lists.GameDipSwitches) == g.dipSwitches &&
              d.RomOf == g.romOf && d.CloneOf == g.cloneOf &&
              d.GameName == SanitizeFieldValue(DecodeXmlEntities(g.description));
    // contains() is checked first, so operator[] only reads entries that already exist. A game
    // without clones expects an empty string.
    std::string expectedClones = clones.contains(g.name) ? clones[g.name] : std::string();
    ok = ok && reader.GetClonesList(g.name, false) == expectedClones;
    if (!ok) {
      ++failures;
      ADD_FAILURE() << g.name << ": "
                    << (reader.LastReport().dropped.empty() ? "lists or fields differ"
                                                            : reader.LastReport().dropped[0]);
    }
  }
  EXPECT_EQ(failures, 0);
  // Loading must also leave the reporter's error count at zero.
  EXPECT_EQ(reporter.ErrorCount(), 0);
}

}  // namespace
}  // namespace zentrova
