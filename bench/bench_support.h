#pragma once
// What the benchmarks over a real MAME list share: a program folder of their own
// with the community data files in their slots, the index built from the list,
// and the clock and peak-memory readings they print.
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "common/error_reporter.h"
#include "database/game_database.h"
#include "database/index_build.h"
#include "platform/desktop.h"
#include "platform/progress.h"
#include "settings/program_folder.h"
#include "settings/settings_store.h"

namespace zentrova::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// The peak resident memory of the run so far, in kilobytes.
inline long PeakRssKb() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

using DataFileSlot = std::pair<int, const char*>;

// Every data-file slot, under the file name users keep in it.
inline constexpr DataFileSlot kAllDataFiles[] = {{2, "history.dat"},  {3, "mameinfo.dat"}, {4, "cheat.dat"},
                                                 {5, "command.dat"},  {6, "hiscore.dat"},  {8, "nplayers.ini"},
                                                 {12, "catlist.ini"}, {13, "catver.ini"},  {14, "genre.ini"},
                                                 {15, "mature.ini"},  {17, "version.ini"}};

// The Zentrova.inf lines that point `dataFiles` at the files of `data`; a file that
// is not there leaves its slot empty.
inline std::string DataFileLines(const std::filesystem::path& data, std::span<const DataFileSlot> dataFiles) {
  std::string inf;
  for (const auto& [slot, name] : dataFiles) {
    if (std::filesystem::exists(data / name)) {
      inf += "DataFile" + std::to_string(slot) + "=" + (data / name).string() + "\r\n";
    }
  }
  return inf;
}

// A fresh program folder in the temp folder, with its DataFiles folder.
inline std::filesystem::path MakeBenchProgramFolder(const char* prefix) {
  std::filesystem::path program = platform::MakePrivateFolder(platform::SystemTempFolder(), prefix);
  std::filesystem::create_directories(program / "DataFiles");
  return program;
}

// The program's state over `program`, whose Zentrova.inf is written already, and
// the index built in memory from a list.
struct BenchIndex {
  explicit BenchIndex(const std::filesystem::path& programFolder)
      : program(programFolder),
        folder(programFolder),
        settings(programFolder / "Zentrova.inf", nullptr),
        reporter(programFolder / "Zentrova.log.txt", [](const std::filesystem::path&) {}) {
    settings.LoadSettings();
  }

  IndexBuildResult Build(const std::filesystem::path& list, std::string mameVersionLine) {
    IndexBuildRequest request;
    request.listXml = list;
    request.listInfo = program / "DataFiles/ListInfo";
    request.settings = &settings;
    request.folder = &folder;
    request.mameVersionLine = std::move(mameVersionLine);
    return BuildIndex(db, request, progress, reporter);
  }

  std::filesystem::path program;
  ProgramFolder folder;
  SettingsStore settings;
  ErrorReporter reporter;
  Progress progress;
  GameDatabase db;
};

}  // namespace zentrova::bench
