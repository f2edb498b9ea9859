// The front-end lists on a real list and the community data files:
//   frontend_lists_bench LIST DATADIR
// Builds the index, writes all fifteen category INI files, and makes the
// XML-to-list list (both names, no clones); prints the games and each time.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "frontend/category_ini_files.h"
#include "frontend/xml_to_list.h"
#include "platform/atomic_file.h"

namespace fs = std::filesystem;
using namespace zentrova;
using namespace zentrova::bench;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LIST DATADIR\n", argv[0]);
    return 2;
  }
  fs::path list = fs::absolute(argv[1]);
  fs::path data = fs::absolute(argv[2]);
  fs::path program = MakeBenchProgramFolder("zentrova-bench-");
  fs::create_directories(program / "out");

  // Six of the data-file slots, each a number and a file name, are turned into the lines of
  // Zentrova.inf by DataFileLines; the result of the write is not checked here.
  const DataFileSlot slots[] = {{8, "nplayers.ini"}, {12, "catlist.ini"}, {13, "catver.ini"},
                                {14, "genre.ini"},   {15, "mature.ini"},  {17, "version.ini"}};
  (void)platform::WriteFileAtomically(program / "Zentrova.inf", DataFileLines(data, slots));

  BenchIndex index(program);
  GameDatabase& db = index.db;
  Progress& progress = index.progress;
  // The category files are read from the games in db, so the index must be built first; a failed
  // build ends the run with status 1 before anything is timed.
  IndexBuildResult built = index.Build(list, "bench");
  if (!built.built) {
    std::fprintf(stderr, "the index was not built\n");
    return 1;
  }

  std::vector<CategoryIniTarget> targets;
  // One target per category, numbered 0 to kCategoryIniCount - 1, each written under out with its
  // name from kCategoryIniNames.
  for (int i = 0; i < kCategoryIniCount; ++i) targets.push_back({i, program / "out" / kCategoryIniNames[i]});
  // Only the two writes are timed: start to inis for the category files, inis to end for List.ini;
  // the index build above is left out.
  auto start = std::chrono::steady_clock::now();
  CategoryIniRun run = WriteCategoryInis(db, targets, RomOrder::ByName, progress);
  auto inis = std::chrono::steady_clock::now();
  // Reads the list file itself rather than db and writes List.ini into out, reporting through the
  // same progress object.
  XmlToListResult listed =
      MakeListFromXml({list, XmlListNames::Both, false, true}, program / "out" / "List.ini", progress);
  auto end = std::chrono::steady_clock::now();

  uintmax_t bytes = 0;
  // Bytes are summed over the files reported written only, so failed targets add nothing to the
  // total.
  for (const fs::path& written : run.written) bytes += fs::file_size(written);
  std::printf("games %d\n", db.GameCount());
  std::printf("inis_written %zu (%ju bytes, sorted by name), failed %zu\n", run.written.size(), bytes,
              run.failed.size());
  std::printf("xml2list_lines %zu (devices %zu, clones %zu left out)\n", listed.lines, listed.devicesSkipped,
              listed.clonesSkipped);
  std::printf("inis_seconds %.3f\n", std::chrono::duration<double>(inis - start).count());
  std::printf("xml2list_seconds %.3f\n", std::chrono::duration<double>(end - inis).count());
  fs::remove_all(program);
  // Status 0 needs every category file written and the list outcome Written; any failure gives 1.
  return run.failed.empty() && listed.outcome == XmlToListOutcome::Written ? 0 : 1;
}
