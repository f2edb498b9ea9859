// Speed of the exports over a real MAME list: builds the index from LIST and the
// data files of DATADIR, then writes the TXT list of every game with ten fields,
// the DAT file of every game with the default mask, and the whole HTML site of
// every game from the default English skin without images; then copies the site
// with "cp -r" for comparison.
// Usage: export_bench LIST DATADIR SKINFOLDER
// Last line: games=... txt_s=... dat_s=... site_s=... pages=... cp_s=... site_ratio=... peak_mb=...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "database/details/game_details_reader.h"
#include "export/dat_list.h"
#include "export/export_note_text.h"
#include "export/html_site.h"
#include "export/txt_list.h"
#include "platform/atomic_file.h"
#include "platform/file_operations.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace fs = std::filesystem;
using namespace zentrova;
using namespace zentrova::bench;

int main(int argc, char** argv) {
  // All three paths are required.
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s LIST DATADIR SKINFOLDER\n", argv[0]);
    return 2;
  }
  // Paths are made absolute because the program folder lives in the temp folder.
  fs::path list = fs::absolute(argv[1]);
  fs::path data = fs::absolute(argv[2]);
  fs::path skin = fs::absolute(argv[3]);
  fs::path program = MakeBenchProgramFolder("zentrova-export-bench-");
  fs::create_directories(program / "HTML");
  fs::create_directories(program / "temp");
  // Both setup calls run when the list is built, so both happen before either result is checked;
  // the first failure found is the one printed.
  for (const platform::PlatformResult& made :
       {platform::CopyItem(skin, program / "HTML/Default_EN.skin"),
        platform::WriteFileAtomically(program / "Zentrova.inf", DataFileLines(data, kAllDataFiles))}) {
    if (!made) {
      std::fprintf(stderr, "cannot set up the program folder: %s\n", made.error.c_str());
      return 1;
    }
  }

  // The references below name BenchIndex's members, so everything shares the state the index was
  // built with.
  BenchIndex index(program);
  const ProgramFolder& folder = index.folder;
  SettingsStore& settings = index.settings;
  ErrorReporter& reporter = index.reporter;
  Progress& progress = index.progress;
  GameDatabase& db = index.db;
  IndexBuildResult built = index.Build(list, "MAME v0.251 (bench)");
  if (!built.built) {
    std::fprintf(stderr, "no index: %s\n", built.message.c_str());
    return 1;
  }

  // The detail sources come from the settings' data-file slots; the list path is then set to the
  // one given.
  DetailSources sources = SheetDetailSources(settings, folder);
  sources.listXml = {list};
  GameDetailsReader reader(db, sources, &reporter);

  auto start = Clock::now();
  TxtListRequest txt;
  // Ten field numbers, with ";" between fields.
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
  // The site's game pages read from the same store, details reader and texts as the two list
  // exports.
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
  // Copies the site's "zentrova" folder with cp -r; the paths are wrapped in single quotes.
  std::string copy = "cp -r '" + (program / "site/zentrova").string() + "' '" + (program / "copy").string() + "'";
  int copied = std::system(copy.c_str());
  double cpSeconds = Seconds(start);

  // Peak resident memory covers the index build and all three exports together.
  long peakKb = PeakRssKb();
  std::printf("txt: %s (%lld games)\n", ExportNoteLogLine(txtResult.problem).c_str(), static_cast<long long>(txtResult.gamesWritten));
  std::printf("dat: %s (%lld games)\n", ExportNoteLogLine(datResult.problem).c_str(), static_cast<long long>(datResult.gamesWritten));
  std::printf("site: %s (%lld pages, %lld failed)\n", ExportNoteLogLine(site.problem).c_str(), static_cast<long long>(site.pagesWritten),
              static_cast<long long>(site.pagesFailed));
  std::printf("games=%d txt_s=%.2f dat_s=%.2f site_s=%.2f pages=%lld cp_s=%.2f site_ratio=%.2f peak_mb=%ld\n",
              db.GameCount(), txtSeconds, datSeconds, siteSeconds, static_cast<long long>(site.pagesWritten), cpSeconds,
              cpSeconds > 0 ? siteSeconds / cpSeconds : 0.0, peakKb / 1024);
  // Setting ZENTROVA_BENCH_KEEP leaves the program folder in place for inspection.
  if (!getenv("ZENTROVA_BENCH_KEEP")) fs::remove_all(program);
  // Exit status 0 needs both lists written, the site done and cp returning 0.
  return txtResult.outcome == ListExportOutcome::Written && datResult.outcome == ListExportOutcome::Written &&
                 site.outcome == SiteOutcome::Done && copied == 0
             ? 0
             : 1;
}
