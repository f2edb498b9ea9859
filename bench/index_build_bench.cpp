// The whole index build and save on a real list and the community data files:
//   index_build_bench LIST DATADIR
// Prints the games, the build and save time and the peak resident memory.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "database/index_file.h"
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

  // The data-file slots point at the files as users keep them.
  if (auto written = platform::WriteFileAtomically(program / "Zentrova.inf", DataFileLines(data, kAllDataFiles));
      !written) {
    std::fprintf(stderr, "%s\n", written.error.c_str());
    return 1;
  }

  BenchIndex index(program);
  auto start = Clock::now();
  IndexBuildResult result = index.Build(list, "bench");
  auto built = Clock::now();
  IndexSaveResult saved = SaveIndex(index.db, program / "DataFiles/Index", index.progress, &index.reporter);
  auto end = Clock::now();

  long peakKb = PeakRssKb();
  std::printf(
      "built %s, %d games, index %ju bytes%s\n", result.built ? "yes" : "no", result.games,
      static_cast<uintmax_t>(fs::exists(program / "DataFiles/Index") ? fs::file_size(program / "DataFiles/Index") : 0),
      saved.ok ? "" : (" (not saved: " + saved.detail + ")").c_str());
  std::printf("build_seconds %.3f\n", std::chrono::duration<double>(built - start).count());
  std::printf("save_seconds %.3f\n", std::chrono::duration<double>(end - built).count());
  std::printf("total_seconds %.3f\n", std::chrono::duration<double>(end - start).count());
  std::printf("peak_rss_kb %ld\n", peakKb);
  std::printf("games %d\n", result.games);
  if (getenv("ZENTROVA_BENCH_KEEP")) {
    std::printf("kept %s\n", program.c_str());
  } else {
    fs::remove_all(program);
  }
  return result.built && saved.ok ? 0 : 1;
}
