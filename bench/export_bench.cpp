// Speed of the exports over a real MAME list: builds the index from LIST and the
// data files of DATADIR, then writes the TXT list of every game with ten fields,
// the DAT file of every game with the default mask, and the whole HTML site of
// every game from the default English skin without images; then copies the site
// with "cp -r" for comparison.
// Usage: export_bench LIST DATADIR SKINFOLDER
// Last line: games=... txt_s=... dat_s=... site_s=... pages=... cp_s=... site_ratio=... peak_mb=...
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "database/details/game_details_reader.h"
#include "database/game_database.h"
#include "database/index_build.h"
#include "export/dat_list.h"
#include "export/html_site.h"
#include "export/txt_list.h"
#include "platform/atomic_file.h"
#include "platform/desktop.h"
#include "platform/file_operations.h"
#include "platform/progress.h"
#include "search/game_sheet.h"
#include "shell/error_reporter.h"
#include "shell/program_folder.h"
#include "shell/settings_store.h"
#include "shell/ui_text.h"
#include "shell/unzip_service.h"

namespace fs = std::filesystem;
using namespace zentrova;

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s LIST DATADIR SKINFOLDER\n", argv[0]);
    return 2;
  }
  fs::path list = fs::absolute(argv[1]);
  fs::path data = fs::absolute(argv[2]);
  fs::path skin = fs::absolute(argv[3]);
  fs::path program = platform::MakePrivateFolder(platform::SystemTempFolder(), "zentrova-export-bench-");
  fs::create_directories(program / "DataFiles");
  fs::create_directories(program / "HTML");
  fs::create_directories(program / "temp");
  platform::CopyItem(skin, program / "HTML/Default_EN.skin");

  const std::pair<int, const char*> slots[] = {{2, "history.dat"},  {3, "mameinfo.dat"}, {4, "cheat.dat"},
                                               {5, "command.dat"},  {6, "hiscore.dat"},  {8, "nplayers.ini"},
                                               {12, "catlist.ini"}, {13, "catver.ini"},  {14, "genre.ini"},
                                               {15, "mature.ini"},  {17, "version.ini"}};
  std::string inf;
  for (const auto& [slot, name] : slots)
    if (fs::exists(data / name)) inf += "DataFile" + std::to_string(slot) + "=" + (data / name).string() + "\r\n";
  platform::WriteFileAtomically(program / "Zentrova.inf", inf);

  ProgramFolder folder(program);
  SettingsStore settings(program / "Zentrova.inf", nullptr);
  settings.LoadSettings();
  ErrorReporter reporter(program / "Zentrova.log.txt", [](const fs::path&) {});
  Progress progress;
  GameDatabase db;
  IndexBuildRequest build;
  build.listXml = list;
  build.listInfo = program / "DataFiles/ListInfo";
  build.settings = &settings;
  build.folder = &folder;
  build.mameVersionLine = "MAME v0.251 (bench)";
  IndexBuildResult built = BuildIndex(db, build, progress, reporter);
  if (!built.built) {
    std::fprintf(stderr, "no index: %s\n", built.message.c_str());
    return 1;
  }

  DetailSources sources = SheetDetailSources(settings, folder);
  sources.listXml = {list};
  GameDetailsReader reader(db, sources, &reporter);

  auto start = Clock::now();
  TxtListRequest txt;
  txt.fields = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11};
  txt.separator = ";";
  txt.output = program / "List.txt";
  ListExportResult txtResult = BuildTxtList(txt, db, reader, progress);
  double txtSeconds = Seconds(start);

  start = Clock::now();
  DatListRequest dat;
  dat.maskFile = program / "zr_mask.dat";
  dat.output = program / "List.dat";
  ListExportResult datResult = BuildDatList(dat, db, reader, progress);
  double datSeconds = Seconds(start);

  UiText texts;
  texts.LoadLanguage(program, settings, nullptr);
  UnzipService unzip(program, progress, nullptr);
  GamePageContext context{db, reader, texts, {}, sources.mameinfo, program, "Zentrova v2.20"};
  context.settings = &settings;
  context.unzip = &unzip;
  context.tempFolder = (program / "temp/").string();
  SiteServices services{context, progress, 1, {}};
  SiteRequest request;
  request.destination = (program / "site").string();
  request.skin = "Default_EN.skin";
  request.imagesOnline = false;
  start = Clock::now();
  SiteResult site = BuildHtmlSite(request, services);
  double siteSeconds = Seconds(start);

  start = Clock::now();
  std::string copy = "cp -r '" + (program / "site/zentrova").string() + "' '" + (program / "copy").string() + "'";
  int copied = std::system(copy.c_str());
  double cpSeconds = Seconds(start);

  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("txt: %s (%lld games)\n", txtResult.message.c_str(), static_cast<long long>(txtResult.gamesWritten));
  std::printf("dat: %s (%lld games)\n", datResult.message.c_str(), static_cast<long long>(datResult.gamesWritten));
  std::printf("site: %s (%lld pages, %lld failed)\n", site.message.c_str(), static_cast<long long>(site.pagesWritten),
              static_cast<long long>(site.pagesFailed));
  std::printf("games=%d txt_s=%.2f dat_s=%.2f site_s=%.2f pages=%lld cp_s=%.2f site_ratio=%.2f peak_mb=%ld\n",
              db.GameCount(), txtSeconds, datSeconds, siteSeconds, static_cast<long long>(site.pagesWritten), cpSeconds,
              cpSeconds > 0 ? siteSeconds / cpSeconds : 0.0, usage.ru_maxrss / 1024);
  if (!getenv("ZENTROVA_BENCH_KEEP")) fs::remove_all(program);
  return txtResult.outcome == ListExportOutcome::Written && datResult.outcome == ListExportOutcome::Written &&
                 site.outcome == SiteOutcome::Done && copied == 0
             ? 0
             : 1;
}
