/*
 * Tests how OpenLayoutPlaces derives the layout download, preview and list folders and the site
 * addresses. It reads them from the program folder, the settings file, an AtomicLayouts.inf file
 * and an optional Wine prefix, and SaveLayoutPaths and SaveLayoutUrls write them back. Each test
 * starts from a fresh temporary folder and calls Open after placing its files, so only what that
 * test wrote is seen. Full-disk saves at window close are checked to be logged once per lasting
 * fault. SiteAddresses is checked to read and rewrite the two layout site keys.
 */
#include "frontend/layout_places.h"

#include <gtest/gtest.h>

#include "common/error_reporter.h"
#include "common/lasting_fault.h"
#include "downloads/site_addresses.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"
#include "support/full_disk.h"
#include "support/own_mounts.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

class LayoutPlacesTest : public ::testing::Test {
 protected:
  // A new SettingsStore on Zentrova.inf is loaded at each call, so settings a test wrote before
  // calling take effect. With the default empty wine path, layoutsFolder comes out empty in the
  // first test.
  LayoutPlaces Open(const fs::path& wine = {}) {
    SettingsStore settings(dir / "Zentrova.inf", nullptr);
    settings.LoadSettings();
    return OpenLayoutPlaces(dir.path(), LayoutSitesFrom("https://own.example/", "https://front.example"), settings,
                            wine, nullptr);
  }
  // Expected values are plain strings joined with "/", matching the string fields OpenLayoutPlaces
  // fills, whose folders end in "/".
  std::string App(const std::string& rest) const { return dir.path().string() + "/" + rest; }
  testing::TempDir dir;
};

TEST_F(LayoutPlacesTest, FoldersAreMadeInTheProgramFolder) {
  LayoutPlaces places = Open();
  EXPECT_EQ(places.downloadFolder, App("Layouts/"));
  EXPECT_EQ(places.previewFolder, App("Layouts/Previews/"));
  // The list lives in the download folder when no AtomicLayouts.inf moves it.
  EXPECT_EQ(places.listFolder, App("Layouts/"));
  EXPECT_EQ(places.layoutsFolder, "");
  EXPECT_EQ(places.listUrl, "https://own.example/atomic/layouts.txt");
  EXPECT_EQ(places.atomicPageUrl, "https://own.example/atomic/");
  EXPECT_EQ(places.zipBaseUrl, "https://front.example/Downloads/Layouts_in_progress/");
  EXPECT_EQ(places.jpgBaseUrl, places.zipBaseUrl);
  EXPECT_EQ(places.packUrl, "https://front.example/Downloads/Layouts3/hyperSkinMameSet001_640x480(15khz).zip");
  // Opening creates the preview folder on disk, not only its name.
  EXPECT_TRUE(fs::is_directory(dir / "Layouts" / "Previews"));
}

TEST_F(LayoutPlacesTest, AnExistingFolderIsFoundWhateverItsCase) {
  // A folder already there under another case ("layouts/PREVIEWS") is reused, and no second
  // "Layouts" folder is made beside it.
  fs::create_directories(dir / "layouts" / "PREVIEWS");
  LayoutPlaces places = Open();
  EXPECT_EQ(places.downloadFolder, App("layouts/"));
  EXPECT_EQ(places.previewFolder, App("layouts/PREVIEWS/"));
  EXPECT_FALSE(fs::exists(dir / "Layouts"));
}

TEST_F(LayoutPlacesTest, NoSiteGivesNoAddress) {
  // With empty sites every address stays empty, rather than becoming a bare path such as
  // "atomic/layouts.txt".
  LayoutSites sites = LayoutSitesFrom("", "");
  EXPECT_EQ(sites.listUrl, "");
  EXPECT_EQ(sites.atomicPageUrl, "");
  EXPECT_EQ(sites.zipBaseUrl, "");
  EXPECT_EQ(sites.packUrl, "");
}

TEST_F(LayoutPlacesTest, AtomicLayoutsInfChoosesTheFoldersButNotTheListFolder) {
  // The inf's first line sets the download folder and its second the front end's layouts folder,
  // each given a trailing "/". Lines starting with ";" are ignored. Blank or space-only lines keep
  // the defaults, and the preview folder always follows the download folder as its "Previews/"
  // subfolder.
  struct Case {
    const char* name;
    std::string inf;
    std::string download, preview, layouts;
  } cases[] = {
      {"both lines", dir.path().string() + "/dl\r\n/games/layouts\r\n; c\r\n; c\r\n", App("dl/"), App("dl/Previews/"),
       "/games/layouts/"},
      {"blanks keep the default, previews follow", "   \r\n\r\n", App("Layouts/"), App("Layouts/Previews/"), ""},
      {"a first line alone", dir.path().string() + "/dl", App("dl/"), App("dl/Previews/"), ""},
  };
  for (const Case& c : cases) {
    fs::create_directories(dir / "dl");
    // The lower-case name with an upper-case extension is still found, so the file is looked up
    // whatever its case.
    dir.Write("atomiclayouts.INF", c.inf);
    LayoutPlaces places = Open();
    EXPECT_EQ(places.downloadFolder, c.download) << c.name;
    EXPECT_EQ(places.previewFolder, c.preview) << c.name;
    EXPECT_EQ(places.layoutsFolder, c.layouts) << c.name;
    // The list folder never moves with the inf; it stays in the program folder.
    EXPECT_EQ(places.listFolder, App("Layouts/")) << c.name;
    fs::remove(dir / "atomiclayouts.INF");
  }
}

TEST_F(LayoutPlacesTest, StoredAddressesReplaceTheBuiltInOnesUnlessEmptyOrMissing) {
  SettingsStore settings(dir / "Zentrova.inf", nullptr);
  ASSERT_TRUE(settings.WriteSetting(settings_keys::kLayoutListUrl, ""));
  ASSERT_TRUE(settings.WriteSetting(settings_keys::kLayoutZipUrl, "-1"));
  ASSERT_TRUE(settings.WriteSetting(settings_keys::kLayoutPictureUrl, "http://pics/"));
  LayoutPlaces places = Open();
  EXPECT_EQ(places.listUrl, "https://own.example/atomic/layouts.txt");
  EXPECT_EQ(places.zipBaseUrl, "https://front.example/Downloads/Layouts_in_progress/");
  EXPECT_EQ(places.jpgBaseUrl, "http://pics/");
  // SaveLayoutUrls stores what places now holds. Reopening the file shows the list address that
  // was stored empty is now written out as the built-in one.
  SaveLayoutUrls(places, settings);
  SettingsStore again(dir / "Zentrova.inf", nullptr);
  again.LoadSettings();
  EXPECT_EQ(again.ReadSetting(settings_keys::kLayoutListUrl), "https://own.example/atomic/layouts.txt");
  EXPECT_EQ(again.ReadSetting(settings_keys::kLayoutPictureUrl), "http://pics/");
}

TEST_F(LayoutPlacesTest, TheFrontEndsFolderIsLookedForInTheWinePrefix) {
  fs::path wine = dir / "wine";
  // A prefix folder that does not exist gives no layouts folder.
  EXPECT_EQ(Open(wine).layoutsFolder, "") << "no prefix folder";
  fs::create_directories(wine / "drive_c" / "vizezoze_v020" / "Projects" / "Layouts");
  EXPECT_EQ(Open(wine).layoutsFolder, (wine / "drive_c/vizezoze_v020/Projects/Layouts").string() + "/");
  // A qabo_HyperSkin_Mame_Set folder inside Projects/Layouts is preferred over Projects/Layouts
  // itself.
  fs::create_directories(wine / "drive_c" / "vizezoze_v020" / "Projects" / "Layouts" / "qabo_HyperSkin_Mame_Set");
  EXPECT_EQ(Open(wine).layoutsFolder,
            (wine / "drive_c/vizezoze_v020/Projects/Layouts/qabo_HyperSkin_Mame_Set").string() + "/");
  // An AtomicLayouts.inf second line overrides the prefix search. "/mine" comes back as "/mine/".
  dir.Write("AtomicLayouts.inf", "\r\n/mine\r\n");
  EXPECT_EQ(Open(wine).layoutsFolder, "/mine/") << "the user's folder comes first";
}

// Both paths are written exactly as given, then the two ";" comment lines, every line ending in CR
// LF.
TEST_F(LayoutPlacesTest, AtomicLayoutsInfIsWrittenWholeWithCrLf) {
  ASSERT_TRUE(SaveLayoutPaths(dir.path(), "/dl/", "typed as is"));
  EXPECT_EQ(dir.Read("AtomicLayouts.inf"),
            "/dl/\r\ntyped as is\r\n; The first line is the path where to download the layouts' zip files.\r\n"
            "; The second line is the path for your layouts.\r\n");
}

// Each layouts window writes the folders file as it closes: a disk that will not
// take it is one fault, logged once while it lasts, and anew after a save landed.
TEST_F(LayoutPlacesTest, AFoldersFileItsDiskWillNotTakeIsLoggedOnceWhileThatLasts) {
  // The program folder is mounted as its own 64k disk so it can be filled without touching the
  // disk that holds the log.
  const fs::path program = dir / "program";
  const fs::path logFile = dir / "Zentrova.log.txt";  // on another disk, as a test can read it
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    ASSERT_TRUE(mounts.NewDisk(program, "size=64k,mode=0755"));
    ErrorReporter log(logFile);
    LastingFault fault;
    // Counts occurrences of the file name in the log, so each report that names the file once adds
    // one.
    auto logged = [&] {
      const std::string text = dir.Read("Zentrova.log.txt");
      int lines = 0;
      for (size_t at = text.find("AtomicLayouts.inf"); at != std::string::npos;
           at = text.find("AtomicLayouts.inf", at + 1)) {
        ++lines;
      }
      return lines;
    };
    ASSERT_TRUE(testing::FillDisk(program));
    // Three failed closes share one LastingFault, so they log one line between them.
    for (int close = 0; close < 3; ++close) SaveLayoutPathsAtClose(program, "/dl/", "/mine/", fault, log);
    EXPECT_EQ(logged(), 1) << dir.Read("Zentrova.log.txt");
    EXPECT_FALSE(fs::exists(program / "AtomicLayouts.inf"));

    // Freeing the disk lets the next save land. That save logs nothing and clears the fault.
    fs::remove(program / "filler");
    SaveLayoutPathsAtClose(program, "/dl/", "/mine/", fault, log);
    EXPECT_EQ(logged(), 1);
    EXPECT_EQ(dir.Read("program/AtomicLayouts.inf").substr(0, 12), "/dl/\r\n/mine/");

    ASSERT_TRUE(testing::FillDisk(program));
    // After the fault was cleared, two new failures add exactly one more log line, making two.
    for (int close = 0; close < 2; ++close) SaveLayoutPathsAtClose(program, "/dl2/", "/mine2/", fault, log);
    EXPECT_EQ(logged(), 2) << dir.Read("Zentrova.log.txt");
  });
}

TEST_F(LayoutPlacesTest, TheSiteAddressFileKeepsBothLayoutSites) {
  // Builds SiteAddresses on Zentrova.url.inf in the temp folder; the maws.inf path is also passed
  // in.
  SiteAddresses sites(dir / "Zentrova.url.inf", dir / "maws.inf", nullptr);
  // A fresh URL file gets both layout keys with empty values.
  sites.InitUrlFile();
  EXPECT_EQ(sites.LayoutsSite, "");
  EXPECT_EQ(sites.AtomicSite, "");
  std::string file = dir.Read("Zentrova.url.inf");
  EXPECT_NE(file.find("\r\nLAYOUTS_SITE=\r\nATOMIC_SITE=\r\n"), std::string::npos) << file;
  // Keys are matched whatever their case and with spaces around "=" allowed, and values are kept
  // as written, trailing slash included.
  dir.Write("Zentrova.url.inf", "LAYOUTS_SITE = https://own.example\r\natomic_site=http://front.example/\r\n");
  SiteAddresses again(dir / "Zentrova.url.inf", dir / "maws.inf", nullptr);
  again.LoadUrlFile();
  EXPECT_EQ(again.LayoutsSite, "https://own.example");
  EXPECT_EQ(again.AtomicSite, "http://front.example/");
  // Rewriting uses the upper-case key names only, so the lower-case "atomic_site" line does not
  // survive beside ATOMIC_SITE.
  ASSERT_TRUE(again.WriteUrlFile());
  file = dir.Read("Zentrova.url.inf");
  EXPECT_NE(file.find("LAYOUTS_SITE=https://own.example\r\n"), std::string::npos);
  EXPECT_EQ(file.find("atomic_site"), std::string::npos) << "a known key is not kept twice";
}

}  // namespace
}  // namespace zentrova
