// The viewer's sheet against Qt's own HTML import, for every game of a real list:
//   viewer_bench LIST DATADIR
// Builds the full index in memory, then for each game fills the viewer's sheet
// (index lookup, fields and texts, template fill, RTF written and read back into a
// text document; no pictures) and, in the same run, fills a text document with the
// same texts through QTextDocument::setHtml. Run headless (QT_QPA_PLATFORM=offscreen).
#include <QGuiApplication>
#include <QString>
#include <QTextDocument>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "platform/atomic_file.h"
#include "platform/display_text.h"
#include "viewer/rtf_reader.h"
#include "viewer/sheet_fields.h"
#include "viewer/sheet_template.h"
#include "viewer/ui/rtf_text_document.h"

namespace fs = std::filesystem;
using namespace zentrova;
using namespace zentrova::bench;

namespace {

// Decoding comes first, then escaping, then the newline replacement; in this order the <br> tags
// added last are not escaped themselves, and each line break in a text stays a break in the HTML.
QString Html(const std::string& bytes) {
  return QString::fromStdString(platform::DecodeForDisplay(bytes))
      .toHtmlEscaped()
      .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// The same texts as the built-in English sheet, as HTML.
QString HtmlSheet(const viewer::SheetFields& f) {
  // Each field becomes its own paragraph, "label : value", with the value decoded and escaped
  // through Html.
  auto row = [](const char* label, const std::string& value) {
    return QStringLiteral("<p>%1 : %2</p>").arg(QLatin1String(label), Html(value));
  };
  // Flags are shown as the words True or False, not as numbers.
  auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
  QString html =
      QStringLiteral("<html><body style=\"font-family:Arial; font-size:10pt\"><p><b style=\"font-size:14pt\">") +
      Html(f.title) + QStringLiteral("</b></p><p></p>");
  html += row("Name of Rom", f.rom) + row("Rom available", flag(f.gotIt)) + row("Manufacturer", f.manufacturer) +
          row("Year", f.year) + row("Genre", f.genre) + row("Category", f.category) + row("Mature", flag(f.mature)) +
          row("Number of players", f.players) + row("Savestate driver", f.savestate) +
          row("Highscore.dat support", flag(f.hiscore)) + row("Cheat.dat support", flag(f.cheat)) +
          row("Driver", f.driver) + row("Driver status", f.driverStatus) + row("Clone of", f.cloneOf) +
          row("Orientation", f.orientation) + row("Controls", f.controls) + row("Buttons", f.buttons) +
          row("Version added", f.verAdded);
  // Notes, history and MAMEINFO can run over many lines; Html turns their newlines into <br>, so
  // they keep their line breaks.
  html += QStringLiteral("<p>Notes :</p><p>") + Html(f.notes) + QStringLiteral("</p>");
  html += QStringLiteral("<p><b>HISTORY</b><br>") + Html(f.history) + QStringLiteral("</p>");
  html += QStringLiteral("<p><b>MAMEINFO</b><br>") + Html(f.mameInfo) + QStringLiteral("</p></body></html>");
  return html;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LIST DATADIR\n", argv[0]);
    return 2;
  }
  // The application object is built before any QTextDocument, so Qt's text layout has a GUI
  // application to work with.
  QGuiApplication app(argc, argv);
  // Both paths are made absolute because the settings text below names the data files by their
  // full path.
  fs::path list = fs::absolute(argv[1]);
  fs::path data = fs::absolute(argv[2]);
  // A scratch program folder that is removed once the loop ends.
  fs::path program = MakeBenchProgramFolder("zentrova-bench-");
  // The settings text points DataFile2 and DataFile3 at history.dat and mameinfo.dat in DATADIR,
  // each line ending in CRLF.
  std::string inf =
      "DataFile2=" + (data / "history.dat").string() + "\r\nDataFile3=" + (data / "mameinfo.dat").string() + "\r\n";
  // The settings go into the scratch folder that BenchIndex is given next.
  if (!platform::WriteFileAtomically(program / "Zentrova.inf", inf)) {
    std::fprintf(stderr, "cannot write the settings file\n");
    return 1;
  }

  BenchIndex index(program);
  GameDatabase& db = index.db;
  IndexBuildResult built = index.Build(list, "bench");
  if (!built.built) {
    std::fprintf(stderr, "the index was not built\n");
    return 1;
  }

  // The viewer paths start from the defaults for the scratch folder, and then the same settings
  // text is applied to them.
  viewer::ViewerPaths paths = viewer::DefaultViewerPaths(program.string());
  viewer::ReadMainInf(inf, paths);
  // The template is built once, outside the loop, so only filling it is timed.
  const std::string sheetTemplate = viewer::BuiltInTemplate(1, "Arial", 20);
  // Both documents are reused for every game, and each fill replaces the content from the game
  // before.
  QTextDocument sheetDocument;
  QTextDocument htmlDocument;
  Clock::duration sheetTime{}, htmlTime{};
  int errors = 0;
  const std::vector<std::string>& roms = db.RomNames();
  // Games are numbered from 1, and RomNames is indexed by that number, so n = 1 reads roms[1].
  for (int32_t n = 1; n <= db.GameCount(); ++n) {
    auto start = Clock::now();
    // The name lookup counts toward the sheet time; it must give back n, which the check below
    // tests.
    int32_t record = db.FindRomIndex(roms[static_cast<size_t>(n)]);
    std::vector<std::string> dropped;
    viewer::SheetFields fields = viewer::SheetFieldsOf(db, record, paths, dropped);
    std::string sheet = viewer::FillSheet(sheetTemplate, fields, 1);
    viewer::RtfDocument document = viewer::ReadRtf(sheet);
    viewer::FillTextDocument(sheetDocument, document);
    // The HTML side reuses the fields gathered for the sheet, so the time spent gathering them is
    // charged only to the sheet.
    auto middle = Clock::now();
    htmlDocument.setHtml(HtmlSheet(fields));
    auto end = Clock::now();
    sheetTime += middle - start;
    htmlTime += end - middle;
    // A game counts as an error if its lookup missed its own number, the RTF reader or the field
    // gathering dropped something, or the sheet document came back empty.
    if (record != n || !document.dropped.empty() || !dropped.empty() || sheetDocument.isEmpty()) {
      // Only the first five failures are printed, but every failure is counted.
      if (errors < 5)
        std::fprintf(stderr, "%s: %s\n", roms[static_cast<size_t>(n)].c_str(),
                     !dropped.empty() ? dropped.front().c_str() : "sheet not read back");
      ++errors;
    }
  }
  fs::remove_all(program);
  const double games = db.GameCount();
  const double sheetMs = std::chrono::duration<double, std::milli>(sheetTime).count() / games;
  const double htmlMs = std::chrono::duration<double, std::milli>(htmlTime).count() / games;
  // A ratio above 1 means the sheet is slower; for example, 0.5 ms against 0.25 ms prints
  // ratio=2.000.
  std::printf("games=%d sheet_ms_avg=%.4f html_ms_avg=%.4f ratio=%.3f errors=%d\n", db.GameCount(), sheetMs, htmlMs,
              sheetMs / htmlMs, errors);
  return errors == 0 ? 0 : 1;
}
