// The whole index build and save on a real list and the community data files:
//   index_build_bench LIST DATADIR
// Prints the games, the build and save time and the peak resident memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "database/game_database.h"
#include "database/index_build.h"
#include "database/index_file.h"
#include "platform/atomic_file.h"
#include "platform/desktop.h"
#include "platform/progress.h"
#include "shell/error_reporter.h"
#include "shell/program_folder.h"
#include "shell/settings_store.h"

namespace fs = std::filesystem;
using namespace zentrova;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LIST DATADIR\n", argv[0]);
    return 2;
  }
  fs::path list = fs::absolute(argv[1]);
  fs::path data = fs::absolute(argv[2]);
  fs::path program = platform::MakePrivateFolder(platform::SystemTempFolder(), "zentrova-bench-");
  fs::create_directories(program / "DataFiles");

  // The data-file slots point at the files as users keep them.
  const std::pair<int, const char*> slots[] = {{2, "history.dat"},  {3, "mameinfo.dat"}, {4, "cheat.dat"},
                                               {5, "command.dat"},  {6, "hiscore.dat"},  {8, "nplayers.ini"},
                                               {12, "catlist.ini"}, {13, "catver.ini"},  {14, "genre.ini"},
                                               {15, "mature.ini"},  {17, "version.ini"}};
  std::string inf;
  for (const auto& [slot, name] : slots) {
    if (fs::exists(data / name)) inf += "DataFile" + std::to_string(slot) + "=" + (data / name).string() + "\r\n";
  }
  if (auto written = platform::WriteFileAtomically(program / "Zentrova.inf", inf); !written) {
    std::fprintf(stderr, "%s\n", written.error.c_str());
    return 1;
  }

  ProgramFolder folder(program);
  SettingsStore settings(program / "Zentrova.inf", nullptr);
  settings.LoadSettings();
  ErrorReporter reporter(program / "Zentrova.log.txt", [](const fs::path&) {});
  Progress progress;
  GameDatabase db;

  IndexBuildRequest request;
  request.listXml = list;
  request.listInfo = program / "DataFiles/ListInfo";
  request.settings = &settings;
  request.folder = &folder;
  request.mameVersionLine = "bench";

  auto start = std::chrono::steady_clock::now();
  IndexBuildResult result = BuildIndex(db, request, progress, reporter);
  auto built = std::chrono::steady_clock::now();
  IndexSaveResult saved = SaveIndex(db, program / "DataFiles/Index", progress, &reporter);
  auto end = std::chrono::steady_clock::now();

  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "built %s, %d games, index %ju bytes%s\n", result.built ? "yes" : "no", result.games,
      static_cast<uintmax_t>(fs::exists(program / "DataFiles/Index") ? fs::file_size(program / "DataFiles/Index") : 0),
      saved.ok ? "" : (" (not saved: " + saved.message + ")").c_str());
  std::printf("build_seconds %.3f\n", std::chrono::duration<double>(built - start).count());
  std::printf("save_seconds %.3f\n", std::chrono::duration<double>(end - built).count());
  std::printf("total_seconds %.3f\n", std::chrono::duration<double>(end - start).count());
  std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
  std::printf("games %d\n", result.games);
  if (getenv("ZENTROVA_BENCH_KEEP")) {
    std::printf("kept %s\n", program.c_str());
  } else {
    fs::remove_all(program);
  }
  return result.built && saved.ok ? 0 : 1;
}
