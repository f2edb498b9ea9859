/*
 * Tests the layout download runs against a local HTTP test server. It covers fetching the list,
 * zips and previews, and the simple missing-layouts run that downloads and installs each needed
 * layout. It also covers the expert run over selected rows with its pack offer, and saving a list
 * as INI or plain text. The fixture serves layouts.txt with {SERVER} and {PACK} filled in, the
 * four fixture zips, and frogger.zip at the pack address. Runs report through `out` into `shown`
 * and `logged`, which tests search by exact text. Replaced files go to a trash under the temp
 * folder so tests can read what was kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/fast_text.h"
#include "frontend/front_end_list_ini.h"
#include "frontend/layout_download_run.h"
#include "frontend/layout_fetch.h"
#include "frontend/layout_install.h"
#include "frontend/layout_list.h"
#include "frontend/layout_list_save.h"
#include "frontend/missing_layouts_run.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "settings/settings_store.h"
#include "support/built_in_texts.h"
#include "support/http_test_server.h"
#include "support/scoped_trash.h"
#include "support/temp_dir.h"
#include "texts/ui_text.h"
#include "unzip/unzip_service.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// A missing fixture reads as an empty string, so a test fails on content rather than on an
// exception.
std::string Fixture(const std::string& name) {
  return platform::ReadFileBytes(std::string(ZENTROVA_FIXTURES) + "/frontend/layouts/" + name).value_or("");
}

// A server with the fixture list and zips, and a program folder beside a
// scratch layouts folder.
class LayoutRunsTest : public ::testing::Test {
 protected:
  // unzip is built from dir and progress, which are declared before it and so already exist;
  // moving those members below unzip would hand it unbuilt objects.
  LayoutRunsTest() : unzip(dir.path(), progress, nullptr) {
    // The settings file is never written, so the built-in addresses under the server's URL apply.
    places = OpenLayoutPlaces(dir.path(), LayoutSitesFrom(server.Url(""), server.Url("")),
                              SettingsStore(dir / "none.inf", nullptr), {}, nullptr);
    fs::create_directories(dir / "front" / "layouts");
    // Installs go to a scratch folder beside the program folder, so AllFiles can tell them apart
    // from downloads.
    places.layoutsFolder = (dir / "front" / "layouts").string() + "/";
    // The list refers to the server and the pack by placeholders, replaced here because the
    // server's port is known only at run time.
    std::string list =
        FastReplace(FastReplace(Fixture("layouts.txt"), "{SERVER}", server.Url("")), "{PACK}", places.packUrl);
    server.Respond("/atomic/layouts.txt", 200, list);
    for (const char* zip : {"pacman.zip", "galaga_v.zip", "dkong.zip", "frogger.zip"}) {
      server.Respond(std::string("/zips/") + zip, 200, Fixture(zip));
    }
    server.Respond("/Downloads/Layouts3/hyperSkinMameSet001_640x480(15khz).zip", 200, Fixture("frogger.zip"));
    // English texts are loaded so the expected lines below match word for word.
    SettingsStore english(dir / "none.inf", nullptr);
    texts.language = UiLanguage::English;
    texts.LoadLanguage(dir.path(), english, nullptr);
    out.show = [this](const std::string& line) { shown.push_back(line); };
    out.log = [this](const std::string& line) { logged.push_back(line); };
  }
  // A failed fetch is reported but the list file is still loaded, so a later expectation shows
  // what went wrong.
  std::vector<std::string> SimpleLines() {
    EXPECT_TRUE(FetchLayoutList(places, &progress));
    return LoadLayoutListFile(places.ListFile(), LayoutListKind::Simple)->lines;
  }
  // shown and logged are cleared first so a second run's checks see only its own lines. The pair
  // is {install, horizontal}.
  MissingLayoutsReport RunSimple(bool install, bool horizontal) {
    shown.clear();
    logged.clear();
    return ProcessMissingLayouts(SimpleLines(), places, {install, horizontal}, unzip, progress, texts, out);
  }
  bool Shown(const std::string& line) const { return std::find(shown.begin(), shown.end(), line) != shown.end(); }
  bool Logged(const std::string& line) const { return std::find(logged.begin(), logged.end(), line) != logged.end(); }
  // Every file under the test's folder, relative to it.
  std::vector<std::string> AllFiles() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir.path()).string());
    }
    // Sorted so the file list reads the same on every run.
    std::sort(files.begin(), files.end());
    return files;
  }

  testing::HttpTestServer server;
  testing::TempDir dir;
  // Trashed files land under data/Trash/files, which later tests read back.
  testing::ScopedTrash trash{dir / "data"};
  Progress progress;
  UnzipService unzip;
  UiText texts;
  LayoutPlaces places;
  LayoutRunOutput out;
  std::vector<std::string> shown, logged;
};

TEST_F(LayoutRunsTest, InstallAllMissingThenASecondRunFindsThemPresent) {
  // Ten list entries, with horizontal layouts wanted and installs on.
  MissingLayoutsReport r = RunSimple(true, true);
  EXPECT_EQ(r.entries, 10);
  EXPECT_EQ(r.downloaded, 3);  // dkong, frogger, pacman
  EXPECT_EQ(r.unzipped, 2);
  EXPECT_EQ(r.unzipErrors, 1);     // dkong's "../x"
  EXPECT_EQ(r.downloadErrors, 1);  // "../evil"
  // The pack's member is counted apart and never downloaded alone.
  EXPECT_EQ(r.packMembers, 1);
  EXPECT_EQ(r.present, 0);
  // error is set when any download or unzip failed, though the run went on to the end.
  EXPECT_TRUE(r.error);
  EXPECT_FALSE(r.cancelled);
  for (const char* line : {"pacman.zip downloaded.", " pacman.zip unzipped.", " frogger.zip unzipped.",
                           "- packed part of the pack so not downloaded.", "ERROR - Can't download ../evil.zip",
                           "ERROR - While unzipping dkong.zip", "10 roms to analyse.", "3 layouts downloaded.",
                           "2 layouts unzipped.", "1 layout was not downloaded because it is in the pack.",
                           "1 error while downloading.", "1 error while unzipping."}) {
    EXPECT_TRUE(Shown(line)) << line;
  }
  for (std::string line :
       {std::string("Downloaded ") + server.Url("/zips/pacman.zip"), "Unzipped pacman.zip in " + places.downloadFolder,
        "AtomicLayoutPath=" + places.layoutsFolder, std::string("10 roms to analyse."),
        std::string("3 layouts downloaded."), std::string("1 error while unzipping.")}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
  EXPECT_TRUE(fs::is_regular_file(dir / "front/layouts/pacman/pacman.lay"));
  EXPECT_TRUE(fs::is_regular_file(dir / "front/layouts/frogger/frogger.lay"));
  EXPECT_FALSE(fs::exists(dir / "Layouts/pacman.zip")) << "an installed zip is deleted";
  EXPECT_FALSE(fs::exists(dir / "Layouts/dkong.zip")) << "a failed install keeps nothing of its download";
  EXPECT_FALSE(fs::exists(dir / "front/layouts/dkong")) << "a zip with a refused entry installs nothing";
  EXPECT_FALSE(fs::exists(dir / "Layouts/galaga_v.zip")) << "vertical layouts are not wanted";
  EXPECT_FALSE(fs::exists(dir / "Layouts/smb.zip")) << "another system is not wanted";
  // Nothing outside the layouts and download folders.
  for (const std::string& file : AllFiles()) {
    EXPECT_TRUE(file.starts_with("front/layouts/") || file.starts_with("Layouts/")) << file;
  }
  EXPECT_FALSE(fs::exists(dir / "front" / "x"));
  EXPECT_FALSE(fs::exists(dir / "evil.zip"));
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "evil.zip"));

  // The second run finds pacman and frogger installed, and downloads dkong again because its
  // failed install left neither zip nor folder. dkong fails to unzip again, so unzipped is 0.
  r = RunSimple(true, true);
  EXPECT_TRUE(Shown("- pacman already exists.")) << "installed layouts are present";
  EXPECT_TRUE(Shown("- frogger already exists."));
  EXPECT_FALSE(Shown("pacman.zip downloaded."));
  EXPECT_TRUE(Shown("dkong.zip downloaded.")) << "a failed install is tried again";
  EXPECT_GE(r.present, 2);
  EXPECT_EQ(r.unzipped, 0);
  EXPECT_TRUE(Shown(std::to_string(r.present) + " layouts were not downloaded because they already exist."));
}

TEST_F(LayoutRunsTest, AVerticalLayoutIsPresentOnceInstalledInItsRomsFolder) {
  // With horizontal false, galaga_v is wanted and installs into a folder named galaga, without the
  // "_v".
  MissingLayoutsReport r = RunSimple(true, false);
  EXPECT_EQ(r.downloaded, 1);
  EXPECT_EQ(r.unzipped, 1);
  EXPECT_TRUE(fs::is_regular_file(dir / "front/layouts/galaga/galaga.lay"));
  r = RunSimple(true, false);
  EXPECT_EQ(r.downloaded, 0);
  // Presence for galaga_v is checked in the galaga folder it installed to.
  EXPECT_TRUE(Shown("- galaga_v already exists."));
}

TEST_F(LayoutRunsTest, AFolderInAnotherCaseIsPresentEvenOneTheRunInstalled) {
  // An upper-case FROGGER folder counts as frogger being present.
  fs::create_directories(dir / "front/layouts/FROGGER");
  std::vector<std::string> lines = SimpleLines();
  auto pacman = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("pacman;"); });
  ASSERT_NE(pacman, lines.end());
  // Checked after pacman's line has installed the folder.
  lines.push_back("PACMAN" + pacman->substr(6));
  MissingLayoutsReport r = ProcessMissingLayouts(lines, places, {true, true}, unzip, progress, texts, out);
  EXPECT_TRUE(Shown("- frogger already exists."));
  EXPECT_TRUE(Shown("- PACMAN already exists."));
  // dkong and pacman are downloaded; frogger and PACMAN are present, giving 2 and 2.
  EXPECT_EQ(r.downloaded, 2);  // dkong, pacman
  EXPECT_EQ(r.present, 2);
}

TEST_F(LayoutRunsTest, DownloadOnlyLooksAtTheZipsAndNeverInstalls) {
  // With install off, zips stay in the download folder and the layouts folder stays empty.
  MissingLayoutsReport r = RunSimple(false, true);
  EXPECT_EQ(r.downloaded, 3);
  EXPECT_EQ(r.unzipped, 0);
  EXPECT_TRUE(fs::is_empty(dir / "front" / "layouts"));
  EXPECT_TRUE(fs::exists(dir / "Layouts/pacman.zip"));
  r = RunSimple(false, true);
  EXPECT_EQ(r.downloaded, 0);
  // In a download-only run, presence means the zip is in the download folder: dkong, frogger and
  // pacman make 3.
  EXPECT_EQ(r.present, 3);
  EXPECT_EQ(r.downloadErrors, 1) << "the refused name fails every run";
}

TEST_F(LayoutRunsTest, ACancelledRunSaysSo) {
  std::vector<std::string> lines = SimpleLines();
  // With a zero interval the hook runs at the first yield and asks to cancel, so nothing is
  // downloaded.
  progress.SetYieldHook([this] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  MissingLayoutsReport r = ProcessMissingLayouts(lines, places, {true, true}, unzip, progress, texts, out);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.downloaded, 0);
  EXPECT_TRUE(Logged("Operation aborted by user."));
  EXPECT_TRUE(Shown("Operation canceled\r\n"));
}

TEST_F(LayoutRunsTest, AnErrorAnswerNeverReplacesWhatWasThere) {
  struct Case {
    const char* name;
    int status;
    std::string body;
  } cases[] = {
      {"404", 404, "<html><body>Not found</body></html>"},
      {"HTML page with 200", 200, "\r\n  <!DOCTYPE html><html><body>Oops</body></html>"},
      {"500", 500, ""},
  };
  for (const Case& c : cases) {
    // Old files are rewritten each round so every case starts with something to protect.
    dir.Write("Layouts/layouts.txt", "old list");
    dir.Write("Layouts/pacman.zip", "old zip");
    dir.Write("Layouts/Previews/pacman.jpg", "old picture");
    // The list, zip and preview are all answered with the same failing status and body.
    server.Respond("/atomic/layouts.txt", c.status, c.body);
    server.Respond("/zips/pacman.zip", c.status, c.body);
    server.Respond("/jpg/pacman.jpg", c.status, c.body);
    EXPECT_FALSE(FetchLayoutList(places, &progress)) << c.name;
    EXPECT_FALSE(FetchLayoutZip(server.Url("/zips/pacman.zip"), places.downloadFolder, "pacman", &progress)) << c.name;
    EXPECT_FALSE(FetchLayoutPreview(server.Url("/jpg/"), places, "pacman", &progress)) << c.name;
    EXPECT_EQ(dir.Read("Layouts/layouts.txt"), "old list") << c.name;
    EXPECT_EQ(dir.Read("Layouts/pacman.zip"), "old zip") << c.name;
    EXPECT_EQ(dir.Read("Layouts/Previews/pacman.jpg"), "old picture") << c.name;
    // The temporary names end in ".dl" ("layouts.txt.dl", "pacman.dl"); none is left behind after
    // a refused answer.
    EXPECT_FALSE(fs::exists(dir / "Layouts/layouts.txt.dl")) << c.name;
    EXPECT_FALSE(fs::exists(dir / "Layouts/pacman.dl")) << c.name;
  }
  server.Respond("/jpg/pacman.jpg", 200, std::string("\xFF\xD8\xFF\xE0 picture", 12));
  // Bytes that look like a picture but that the window cannot show are not kept either.
  auto cannotShow = [](const std::string&) { return false; };
  // The optional last argument decides whether the bytes can be shown; refusing here keeps the old
  // picture.
  EXPECT_FALSE(FetchLayoutPreview(server.Url("/jpg/"), places, "pacman", &progress, cannotShow));
  EXPECT_EQ(dir.Read("Layouts/Previews/pacman.jpg"), "old picture");
  EXPECT_FALSE(fs::exists(dir / "Layouts/Previews/pacman.jpg.dl"));
  // Without that argument the same bytes are accepted and replace the old picture.
  EXPECT_TRUE(FetchLayoutPreview(server.Url("/jpg/"), places, "pacman", &progress));
  EXPECT_EQ(dir.Read("Layouts/Previews/pacman.jpg").substr(0, 3), "\xFF\xD8\xFF");
}

TEST_F(LayoutRunsTest, ADownloadKeepsADifferentZipOrPreviewItReplacesInTheTrash) {
  dir.Write("Layouts/layouts.txt", "old list");
  dir.Write("Layouts/pacman.zip", "the user's other zip");
  // dkong.zip already holds the server's exact bytes.
  dir.Write("Layouts/dkong.zip", Fixture("dkong.zip"));
  dir.Write("Layouts/Previews/pacman.jpg", "old picture");
  const std::string picture("\xFF\xD8\xFF\xE0 picture", 12);
  server.Respond("/jpg/pacman.jpg", 200, picture);
  ASSERT_TRUE(FetchLayoutList(places, &progress));
  ASSERT_TRUE(FetchLayoutZip(server.Url("/zips/pacman.zip"), places.downloadFolder, "pacman", &progress));
  ASSERT_TRUE(FetchLayoutZip(server.Url("/zips/dkong.zip"), places.downloadFolder, "dkong", &progress));
  ASSERT_TRUE(FetchLayoutPreview(server.Url("/jpg/"), places, "pacman", &progress));
  EXPECT_EQ(dir.Read("Layouts/pacman.zip"), Fixture("pacman.zip"));
  EXPECT_EQ(dir.Read("Layouts/Previews/pacman.jpg"), picture);
  EXPECT_NE(dir.Read("Layouts/layouts.txt"), "old list");
  // The program's own list is simply replaced; the same bytes are not kept twice.
  std::map<std::string, std::string> trashed = testing::FilesUnder(dir / "data/Trash/files");
  EXPECT_EQ(trashed, (std::map<std::string, std::string>{{"pacman.jpg", "old picture"},
                                                         {"pacman.zip", "the user's other zip"}}));
  for (const char* left :
       {"Layouts/layouts.txt.dl", "Layouts/pacman.dl", "Layouts/dkong.dl", "Layouts/Previews/pacman.jpg.dl"}) {
    EXPECT_FALSE(fs::exists(dir / left)) << left;
  }
}

// A download that cannot take its place for a local reason says why, in the
// interface's language, below the line that names it.
TEST_F(LayoutRunsTest, ADownloadThatCannotTakeItsPlaceSaysWhyInTheLanguage) {
  // A folder with content stands where pacman.zip would be written, so the download cannot take
  // its place.
  fs::create_directories(dir / "Layouts/pacman.zip/inside");
  const std::string target = places.downloadFolder + "pacman.zip";
  const std::vector<std::string> lines = SimpleLines();
  const auto pacman = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& line) { return LayoutFields(line)[1] == "pacman"; });
  ASSERT_NE(pacman, lines.end());
  // The same failure is checked in English and French, using built-in texts for each.
  const struct {
    UiLanguage language;
    std::string line, why;
  } cases[] = {
      {UiLanguage::English, "ERROR - Can't download pacman.zip",
       "cannot replace " + target + ": a folder stands there"},
      {UiLanguage::French, "ERREUR - Impossible de télécharger pacman.zip",
       "impossible de remplacer " + target + " : un dossier s'y trouve"},
  };
  for (const auto& c : cases) {
    shown.clear();
    const UiText worded = testing::BuiltInTexts(c.language);
    MissingLayoutsReport r = ProcessMissingLayouts({*pacman}, places, {true, true}, unzip, progress, worded, out);
    EXPECT_EQ(r.downloadErrors, 1);
    const auto line = std::find(shown.begin(), shown.end(), c.line);
    ASSERT_NE(line, shown.end()) << c.line;
    ASSERT_NE(line + 1, shown.end());
    // The reason follows on the very next shown line, naming the target path.
    EXPECT_EQ(line[1], c.why);
    // The folder in the way and its content are left untouched.
    EXPECT_TRUE(fs::is_directory(dir / "Layouts/pacman.zip/inside"));
  }
}

TEST_F(LayoutRunsTest, NoAddressFetchesNothingAndNoFolderInstallsNothing) {
  // Without a list address nothing is fetched and no list file is made.
  places.listUrl.clear();
  LayoutFetch fetch = FetchLayoutList(places, &progress);
  EXPECT_FALSE(fetch);
  EXPECT_FALSE(fs::exists(places.ListFile()));
  // Names that are empty, a parent reference, or hold either separator are refused before any
  // download.
  for (const char* bad : {"../evil", "", "..", "a/b", "a\\b"}) {
    EXPECT_FALSE(FetchLayoutZip(server.Url("/zips/pacman.zip"), places.downloadFolder, bad, &progress)) << bad;
  }
  fs::path zip = dir.Write("pacman.zip", Fixture("pacman.zip"));
  // An empty or space-only layouts folder refuses the install, so the zip is never unpacked
  // relative to the program folder.
  EXPECT_FALSE(InstallLayoutZip(unzip, zip.string(), "", "pacman"));
  EXPECT_FALSE(InstallLayoutZip(unzip, zip.string(), "  ", "pacman"));
  EXPECT_FALSE(fs::exists(dir / "pacman" / "pacman.lay")) << "nothing lands in the program folder";
}

TEST_F(LayoutRunsTest, ALayoutThatCannotBeInstalledForALocalFaultKeepsItsZipAndTheUserIsToldWhy) {
  // With no layouts folder, every downloaded zip fails to install for the same local reason.
  places.layoutsFolder.clear();
  MissingLayoutsReport r = RunSimple(true, true);
  ASSERT_GT(r.downloaded, 0);
  EXPECT_EQ(r.unzipErrors, r.downloaded);
  // The LayoutsFolderNotSet text is shown once for each downloaded zip.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), texts(TextId::LayoutsFolderNotSet)), r.downloaded);
  int64_t zips = 0;
  // The comparison adds 1 for each ".zip" entry and 0 for anything else.
  for (const auto& entry : fs::directory_iterator(places.downloadFolder)) zips += entry.path().extension() == ".zip";
  EXPECT_EQ(zips, r.downloaded) << "the simple window deletes a zip once installed, never before";
}

TEST_F(LayoutRunsTest, ExpertDownloadOfSelectedRowsWithThePackOffer) {
  ASSERT_TRUE(FetchLayoutList(places, &progress));
  std::vector<std::string> lines = LoadLayoutListFile(places.ListFile(), LayoutListKind::Expert)->lines;
  // ../evil, dkong, frogger, galaga_v, packed, pacman: all but frogger.
  std::vector<bool> selected = {true, true, false, true, true, true};
  std::vector<int64_t> offered;
  // The first field turns unzipping on. The callback receives the number of pack members and
  // returns true to take the pack.
  LayoutDownloadRequest request{true, true, [&offered](int64_t n) {
                                  offered.push_back(n);
                                  return true;
                                }};
  LayoutDownloadReport r = DownloadLayouts(lines, selected, places, request, unzip, progress, texts, out);
  EXPECT_EQ(r.rows, 6);
  EXPECT_EQ(r.selected, 5);
  EXPECT_EQ(r.downloaded, 3);
  EXPECT_EQ(r.downloadErrors, 1);
  EXPECT_EQ(r.packMembers, 1);
  // The pack accepted through the offer counts as one unzip next to the two single layouts;
  // dkong's zip is the one unzip error.
  EXPECT_EQ(r.unzipped, 3);  // galaga_v, pacman and the pack
  EXPECT_EQ(r.unzipErrors, 1);
  // The offer is made once, for the one selected row that belongs to the pack.
  EXPECT_EQ(offered, (std::vector<int64_t>{1}));
  EXPECT_TRUE(Shown("packed.zip not downloaded beacause part of the pack."));
  EXPECT_TRUE(Shown("pacman.zip downloaded."));
  EXPECT_TRUE(Shown("pacman.zip unzipped."));
  EXPECT_TRUE(Shown("Pack downloaded."));
  EXPECT_TRUE(Shown("Pack unzipped."));
  EXPECT_TRUE(Logged("5 layouts selected to download."));
  EXPECT_TRUE(Logged("1 errors occured while unzipping."));
  EXPECT_FALSE(fs::exists(dir / "Layouts/pacman.zip")) << "deleted after unzipping";
  EXPECT_FALSE(fs::exists(places.PackFile())) << "deleted after unzipping";
  EXPECT_TRUE(fs::is_regular_file(dir / "front/layouts/galaga/galaga.lay"));
  EXPECT_FALSE(fs::exists(dir / "front" / "x"));

  // Download only, cancelled at once: no pack offer.
  offered.clear();
  progress.SetYieldHook([this] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  // Download only, and the cancel comes at the first yield, before any pack offer could be made.
  request.unzip = false;
  r = DownloadLayouts(lines, selected, places, request, unzip, progress, texts, out);
  EXPECT_TRUE(r.cancelled);
  EXPECT_TRUE(offered.empty());
  EXPECT_TRUE(Logged("Operation aborted by user."));
}

TEST_F(LayoutRunsTest, APackThatFailsToInstallLeavesNeitherFilesNorItsZip) {
  // The pack address now serves dkong.zip, whose refused entry makes the pack install fail.
  server.Respond("/Downloads/Layouts3/hyperSkinMameSet001_640x480(15khz).zip", 200, Fixture("dkong.zip"));
  ASSERT_TRUE(FetchLayoutList(places, &progress));
  std::vector<std::string> lines = LoadLayoutListFile(places.ListFile(), LayoutListKind::Expert)->lines;
  // Only the row for the packed layout is selected.
  std::vector<bool> selected = {false, false, false, false, true, false};  // packed
  LayoutDownloadRequest request{true, false, [](int64_t) { return true; }};
  LayoutDownloadReport r = DownloadLayouts(lines, selected, places, request, unzip, progress, texts, out);
  EXPECT_EQ(r.unzipErrors, 1);
  EXPECT_TRUE(Shown("Can't unzip pack - Error."));
  EXPECT_FALSE(fs::exists(places.PackFile())) << "kept only after a good install, and then only when asked";
  EXPECT_FALSE(fs::exists(dir / "front/layouts/dkong"));
  // One log line both names the failing pack and records that its zip was deleted.
  auto told = std::find_if(logged.begin(), logged.end(), [&](const std::string& line) {
    return line.starts_with("ERROR WHILE DEZIPPING " + places.PackFile()) &&
           line.find(places.PackFile() + " deleted") != std::string::npos;
  });
  EXPECT_NE(told, logged.end());
}

TEST_F(LayoutRunsTest, SaveListLeavesOutOfTheIniWhatItWouldMisread) {
  // The name is the field before ";", with a "_v" suffix dropped. "[evil]_v" therefore becomes a
  // second "[evil]" and is written or left out once.
  std::vector<std::string> lines = {"[evil];a", "pacman;b", "a=b;c", "[evil]_v;d"};
  LayoutListSave saved = SaveLayoutList(dir / "List.ini", lines, progress);
  ASSERT_EQ(saved.error, "");
  // An INI would read "[evil]" as a section header and "a=b" as a key, so both are left out and
  // reported.
  EXPECT_EQ(saved.leftOut, (std::vector<std::string>{"[evil]", "a=b"}));
  EXPECT_EQ(dir.Read("List.ini"), FrontEndListIniText({"pacman"}));
  // A plain list has no sections: every name stays.
  saved = SaveLayoutList(dir / "list.txt", lines, progress);
  EXPECT_TRUE(saved.leftOut.empty());
  EXPECT_EQ(dir.Read("list.txt"), "[evil].zip\r\npacman.zip\r\na=b.zip\r\n");
}

TEST_F(LayoutRunsTest, SaveListAsIniOrAsZipNamesKeepingTheOldFile) {
  // galaga_v and galaga collapse into one galaga. "plain" has no ";" and is written in neither
  // format.
  std::vector<std::string> lines = {"pacman;a", "galaga_v;b", "galaga;c", "plain", "dkong;d"};
  ASSERT_EQ(SaveLayoutList(dir / "List.INI", lines, progress).error, "");
  EXPECT_EQ(dir.Read("List.INI"),
            "[FOLDER_SETTINGS]\r\nRootFolderIcon = cust1.ico\r\nSubFolderIcon = cust2.ico\r\n\r\n[ROOT_FOLDER]\r\n"
            "pacman\r\ngalaga\r\ndkong\r\n");
  ASSERT_EQ(SaveLayoutList(dir / "list.txt", lines, progress).error, "");
  EXPECT_EQ(dir.Read("list.txt"), "pacman.zip\r\ngalaga.zip\r\ndkong.zip\r\n");
  // Saving over list.txt keeps its previous content as list.txt.bak.
  ASSERT_EQ(SaveLayoutList(dir / "list.txt", {"frogger;x"}, progress).error, "");
  EXPECT_EQ(dir.Read("list.txt.bak"), "pacman.zip\r\ngalaga.zip\r\ndkong.zip\r\n");
  // A save cancelled at its first yield reports cancelled and leaves the file as it was.
  progress.SetYieldHook([this] { progress.CancelRequested = true; }, std::chrono::milliseconds(0));
  LayoutListSave cancelled = SaveLayoutList(dir / "list.txt", lines, progress);
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(dir.Read("list.txt"), "frogger.zip\r\n") << "a cancelled save keeps the old list";
}

}  // namespace
}  // namespace zentrova
