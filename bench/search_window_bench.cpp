// Speed of the search window on a 45,000-game index: writes a synthetic index and
// MAME list (rom names, titles, makers, years, genres, versions, clones, a block
// with roms, chips and dip switches per game) into a private program folder,
// loads it as the program does at start, then times, each as the user meets it:
//   open    the first opening of the search window (criteria lists filled)
//   search  a search by genre without clones, through the window's button
//   all     a search with no criterion (every game listed)
//   sort    the 45,000 lines sorted by name
//   pickers the two quick pickers filled (two items per game)
//   sheet   a game sheet opened from the result list
// Runs headless (QT_QPA_PLATFORM=offscreen) and saves the window and a sheet as
// PNG pictures (QWidget::grab) into the folder given, or the current folder.
// Usage: search_window_bench [PICTURE_FOLDER]
// Times are medians of five rounds; the first sheet of a run (which also builds
// the clone index) is printed apart.
// Last line: games=... open_ms=... search_ms=... all_ms=... sort_ms=... pickers_ms=... sheet_ms=...
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/install_windows.h"
#include "app/main_window.h"
#include "database/game_database.h"
#include "database/game_record.h"
#include "database/index_file.h"
#include "downloads/site_addresses.h"
#include "platform/atomic_file.h"
#include "platform/desktop.h"
#include "platform/progress.h"
#include "search/ui/game_sheet_window.h"
#include "search/ui/search_window.h"
#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"

namespace fs = std::filesystem;
using namespace zentrova;

namespace {

constexpr int kGames = 45000;
constexpr int kRounds = 5;

double Ms(const std::function<void()>& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  // Low positions much more common, as with real makers and years.
  int Skewed(int n) {
    double u = std::uniform_real_distribution<double>(0, 1)(rng_);
    return std::min(n - 1, static_cast<int>(n * u * u));
  }
  std::string Word() {
    static const char* kWords[] = {"Super",   "Street", "Fighter", "Dragon", "Space",  "Force", "Star",    "Racing",
                                   "Ninja",   "World",  "Cup",     "Gals",   "Puzzle", "Quest", "Blaster", "Mahjong",
                                   "Pinball", "Tiger",  "Thunder", "Knight", "Galaxy", "Metal", "Rally",   "Block"};
    return kWords[Below(static_cast<int>(std::size(kWords)))];
  }

 private:
  std::mt19937 rng_;
};

// A store shaped like a current MAME index, and the MAME list its records point into.
void WriteSyntheticProgramFolder(const fs::path& program) {
  Generator gen(2024);
  GameDatabase db;
  db.IndexFromXml = true;
  db.MameVersionLine = "MAME v0.251 (synthetic)";
  for (int i = 1; i <= 500; ++i) db.ManufacturerList.Append("Maker " + std::to_string(i));
  for (int y = 1971; y <= 2023; ++y) db.YearList.Append(std::to_string(y));
  db.OrientationList.Append("Horizontal");
  db.OrientationList.Append("Vertical");
  for (int b = 0; b <= 8; ++b) db.ButtonsList.Append(std::to_string(b));
  for (const char* c : {"joy8way", "joy4way", "joy2way", "trackball", "dial", "paddle", "lightgun", "pedal"}) {
    db.ControlsList.Append(c);
  }
  for (const char* s : {"good", "imperfect", "preliminary"}) db.StatusList.Append(s);
  const char* genres[] = {"Shooter", "Fighter", "Platform", "Puzzle",        "Sports", "Driving",   "Maze",    "Casino",
                          "Quiz",    "Mahjong", "Climbing", "Ball & Paddle", "Misc.",  "Multiplay", "Tabletop"};
  for (const char* g : genres) db.GenreList.Append(g);
  for (int i = 1; i <= 200; ++i) db.CategoryList.Append(std::string(genres[i % 15]) + " / Sub " + std::to_string(i));
  for (int v = 1; v <= 251; ++v) {
    char key[16];
    std::snprintf(key, sizeof key, "0.%03d", v);
    db.VerAddedList.Append(key);
  }
  for (int i = 1; i <= 2000; ++i) db.DriverList.Append("driver" + std::to_string(i) + ".cpp");
  for (const char* p : {"1P", "2P alt", "2P sim", "3P sim", "4P alt", "4P sim"}) db.PlayersList.Append(p);
  db.SavestateList.Append("Supported");
  db.SavestateList.Append("Unsupported");

  std::string list = "<?xml version=\"1.0\"?>\n<mame build=\"0.251 (synthetic)\">\n";
  std::string parent;
  for (int i = 0; i < kGames; ++i) {
    char rom[16];
    std::snprintf(rom, sizeof rom, "g%05d%c", i, static_cast<char>('a' + i % 26));
    bool clone = !parent.empty() && gen.Below(100) < 40;
    if (!clone) parent = rom;
    std::string title = gen.Word() + " " + gen.Word() + " " + std::to_string(gen.Below(100));
    int maker = 1 + gen.Skewed(500), year = 1 + gen.Skewed(53), genre = 1 + gen.Below(15);
    int version = 1 + gen.Below(251), driver = 1 + gen.Below(2000);
    const int64_t offset = static_cast<int64_t>(list.size());
    list += "\t<machine name=\"" + std::string(rom) + "\" sourcefile=\"driver" + std::to_string(driver) + ".cpp\"";
    if (clone) list += " cloneof=\"" + parent + "\" romof=\"" + parent + "\"";
    list += ">\n\t\t<description>" + title + "</description>\n\t\t<year>" + db.YearList[year] +
            "</year>\n\t\t<manufacturer>" + db.ManufacturerList[maker] + "</manufacturer>\n";
    for (int r = 0; r < 6; ++r) {
      list += "\t\t<rom name=\"" + std::string(rom) + "." + std::to_string(r) +
              "\" size=\"65536\" crc=\"0123abcd\" sha1=\"00112233445566778899aabbccddeeff00112233\" region=\"maincpu\" "
              "offset=\"0\"/>\n";
    }
    list +=
        "\t\t<chip type=\"cpu\" tag=\"maincpu\" name=\"Zilog Z80\" clock=\"4000000\"/>\n"
        "\t\t<display tag=\"screen\" type=\"raster\" rotate=\"0\" width=\"320\" height=\"240\" refresh=\"60\"/>\n"
        "\t\t<input players=\"2\" coins=\"2\"><control type=\"joy\" buttons=\"3\" ways=\"8\"/></input>\n"
        "\t\t<dipswitch name=\"Lives\" tag=\"DSW\" mask=\"3\"><dipvalue name=\"3\" value=\"0\" default=\"yes\"/>"
        "<dipvalue name=\"5\" value=\"1\"/></dipswitch>\n"
        "\t\t<driver status=\"good\" emulation=\"good\" savestate=\"supported\"/>\n\t</machine>\n";
    std::string record = MakeXmlRecord(rom, offset);
    const std::pair<char, int> fields[] = {{'C', maker},
                                           {'D', year},
                                           {'E', 1 + gen.Below(2)},
                                           {'F', 1 + gen.Below(9)},
                                           {'G', 1 + gen.Below(8)},
                                           {'H', 1 + gen.Below(3)},
                                           {'I', genre},
                                           {'J', 1 + gen.Below(200)},
                                           {'K', version},
                                           {'N', driver},
                                           {'O', 1 + gen.Below(6)},
                                           {'V', 1 + gen.Below(2)}};
    SetRecordField(record, 'B', title);
    for (const auto& [letter, position] : fields) SetRecordField(record, letter, std::to_string(position));
    if (clone) SetRecordField(record, 'S', parent);
    if (gen.Below(100) < 60) SetAvailabilityMark(record, true);
    db.AddGame(record);
  }
  list += "</mame>\n";
  db.SetSentinel(MakeSentinelRecord(static_cast<int64_t>(list.size()), true));
  fs::create_directories(program / "DataFiles");
  (void)platform::WriteFileAtomically(program / "DataFiles/ListXML", list);  // a missing list fails the bench run
  Progress progress;
  (void)SaveIndex(db, program / "DataFiles/Index", progress);  // a missing index fails the load in main
}

}  // namespace

int main(int argc, char** argv) {
  fs::path pictures = argc > 1 ? fs::path(argv[1]) : fs::current_path();
  QApplication app(argc, argv);
  fs::path program = platform::MakePrivateFolder(platform::SystemTempFolder(), "zentrova-search-bench-");
  WriteSyntheticProgramFolder(program);

  ShellState shell(program, [](const fs::path&) {});
  shell.settings.LoadSettings();
  shell.settings.WriteSetting(settings_keys::kSearchWindowHtml, "");  // the program's own sheet, not an HTML page
  shell.texts.LoadLanguage(program, shell.settings, &shell.errors);
  GameDatabase database;
  IndexLoadResult loaded;
  double loadMs = Ms([&] { loaded = LoadIndex(database, program / "DataFiles/Index", &shell.errors); });
  if (!loaded.ok) {
    std::fprintf(stderr, "load failed: %s\n", loaded.message.c_str());
    return 1;
  }
  SiteAddresses sites(program / "Zentrova.url.inf", program / "maws.inf", &shell.errors);
  sites.InitUrlFile();
  MainWindow main(shell);
  InstallSearchWindows(main.host(), shell, database, sites);

  std::vector<double> open, search, all, sort, pickers, sheet;
  SearchWindow* form = nullptr;
  // The controls the bench works, found by their given names as the tests find them.
  QComboBox* genre = nullptr;
  QComboBox* clones = nullptr;
  QPushButton* find = nullptr;
  QListView* results = nullptr;
  for (int round = 0; round < kRounds; ++round) {
    shell.SearchWindowClosesForGood = true;
    main.windows().Unload(given_names::kSearchWindow);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open.push_back(Ms([&] {
      form = qobject_cast<SearchWindow*>(main.windows().Show(given_names::kSearchWindow));
      QApplication::processEvents();
    }));
    genre = form->findChild<QComboBox*>("Combo3");
    clones = form->findChild<QComboBox*>("Combo10");
    find = form->findChild<QPushButton*>("Command1");
    results = form->findChild<QListView*>("List1");
    genre->setCurrentIndex(genre->findText("Shooter"));
    clones->setCurrentIndex(2);
    search.push_back(Ms([&] { find->click(); }));
    size_t found = form->Lines().size();
    genre->setCurrentIndex(0);
    clones->setCurrentIndex(0);
    all.push_back(Ms([&] { find->click(); }));
    sort.push_back(Ms([&] { form->SortResults(ResultOrder::ByName); }));
    pickers.push_back(Ms([&] { form->FillRomPickers(); }));
    results->selectionModel()->setCurrentIndex(results->model()->index(1234, 0), QItemSelectionModel::ClearAndSelect);
    sheet.push_back(Ms([&] {
      form->ShowSelectedRom();
      QApplication::processEvents();
    }));
    if (round == 0) std::printf("shooters without clones found: %zu of %d games\n", found, database.GameCount());
    for (QWidget* sheetWindow : form->OpenSheets()) sheetWindow->close();
  }

  // Pictures: the window with a search's results, and a sheet.
  genre->setCurrentIndex(genre->findText("Shooter"));
  clones->setCurrentIndex(2);
  find->click();
  form->SortResults(ResultOrder::ByName);
  results->selectionModel()->setCurrentIndex(results->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
  form->ShowSelectedRom();
  QApplication::processEvents();
  form->grab().save(QString::fromStdString((pictures / "search_window.png").string()));
  if (!form->OpenSheets().empty()) {
    form->OpenSheets().back()->grab().save(QString::fromStdString((pictures / "game_sheet.png").string()));
  }

  shell.SearchWindowClosesForGood = true;
  main.windows().CloseAll();
  QApplication::processEvents();
  std::error_code ec;
  fs::remove_all(program, ec);
  std::printf("index load: %.1f ms (start-up, before the window)\n", loadMs);
  std::printf("first opening: %.1f ms, first sheet: %.1f ms\n", open.front(), sheet.front());
  std::printf("games=%d open_ms=%.1f search_ms=%.1f all_ms=%.1f sort_ms=%.1f pickers_ms=%.1f sheet_ms=%.1f\n",
              database.GameCount(), Median(open), Median(search), Median(all), Median(sort), Median(pickers),
              Median(sheet));
  return 0;
}
