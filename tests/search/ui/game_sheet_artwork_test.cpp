/*
 * Checks the artwork page of a game sheet: which picture each kind shows and where it is looked
 * for, what appears when none is found, how the picture is laid out, and what the Download button
 * fetches and logs. Each test writes pictures or archives under the fixture's program folder. It
 * then opens a sheet through the rom picker, moves it to its artwork page and reads the picture
 * label back as an RGB32 image. The constructor clears the HTML setting so the window opens
 * sheets, and gives titles and snaps their own folders under art/.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cerrno>
#include <cstdlib>

#include "png/png_test_files.h"
#include "search_window_support.h"
#include "settings/image_kinds.h"
#include "settings/settings_keys.h"
#include "shell/ui/image_control.h"
#include "support/french_locale.h"
#include "support/full_disk.h"
#include "support/http_test_server.h"
#include "support/own_mounts.h"
#include "zip/zip_writer.h"

namespace zentrova {
namespace {

namespace fs = std::filesystem;

// A PNG file of `width` x `height` in one colour (0xRRGGBB), or, with `pattern`,
// a picture with some shape to it, drawn by hand for the screenshot.
std::string Picture(uint32_t width, uint32_t height, uint32_t rgb, bool pattern = false) {
  // Rows are packed for 8-bit RGB: each row opens with a 0 filter byte, then three bytes per
  // pixel, red first.
  png::testing::Bytes rows;
  for (uint32_t y = 0; y < height; ++y) {
    rows.push_back(0);
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t c = rgb;
      if (pattern) {
        // In pattern mode pixel (0,0) always passes the star test, since (0*7 + 0*13) % 97 == 0,
        // so the top-left corner is white; the band covers the middle fifth of the height, between
        // one sixth and five sixths of the width.
        bool star = ((x * 7 + y * 13) % 97) == 0;
        bool band = y > height * 2 / 5 && y < height * 3 / 5 && x > width / 6 && x < width * 5 / 6;
        // Each channel stays in its own byte: blue is 0x30 plus at most 199, because x * 200 /
        // width stays below 200, so 48 + 199 = 247 never carries into green, and green, y * 120 /
        // height, stays below 120.
        c = star ? 0xffffff : band ? 0xf0c020 : (0x000030 + ((y * 120 / height) << 8) + (x * 200 / width));
      }
      rows.push_back(static_cast<uint8_t>(c >> 16));
      rows.push_back(static_cast<uint8_t>(c >> 8));
      rows.push_back(static_cast<uint8_t>(c));
    }
  }
  png::testing::Bytes file = png::testing::SimplePng(width, height, 8, 2, rows);
  // Returned as a string so it can be written with f.dir.Write and compared byte for byte with
  // what a download saved.
  return std::string(file.begin(), file.end());
}

constexpr uint32_t kRed = 0xd02020, kGreen = 0x20b040;

class GameSheetArtworkTest : public testing::SearchWindowFixture {
 protected:
  GameSheetArtworkTest() {
    f.shell->settings.WriteSetting(settings_keys::kSearchWindowHtml, "");  // sheets, not HTML pages
    // Pictures taken from a pack are unpacked under this temporary folder, which the first test
    // inspects.
    f.shell->folder.InitTempFolder(f.dir / "systemp");
    f.shell->settings.WriteSetting(kImageKinds[kTitlesKind].folderKey, Art("titles"));
    f.shell->settings.WriteSetting(kImageKinds[kSnapKind].folderKey, Art("snap"));
  }
  // Folder settings end with a slash, and the hint of an empty snap folder repeats this exact text
  // followed by '. '.
  std::string Art(const char* kind) const { return (f.dir / "art" / kind).string() + "/"; }
  // Writes the archive `path` (below the program folder) with the given entries.
  void Archive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    // The zip writer takes its entries from disk, so each entry is first written as a file in a
    // scratch folder.
    testing::TempDir sources;
    zip::ZipWriter zip;
    for (const auto& [name, bytes] : entries) zip.FileAdd(sources.Write(name, bytes).string(), zip::kBareName);
    // The archive's folder is made first; a failing ASSERT in this void helper only returns from
    // the helper, not from the test.
    fs::create_directories((f.dir / path).parent_path());
    ASSERT_TRUE(zip.WriteZip((f.dir / path).string(), true)) << zip.LastError();
  }
  static QImage Shown(const GameSheetWindow* sheet) {
    // Converting to RGB32 makes every pixel opaque, so pixel() compares directly with Rgb(), whose
    // qRgb value is opaque too.
    return testing::SheetControls(sheet).artworkPicture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // Splits 0xRRGGBB into its channels: kRed 0xd02020 gives qRgb(0xd0, 0x20, 0x20).
  static QRgb Rgb(uint32_t c) { return qRgb(c >> 16, (c >> 8) & 0xff, c & 0xff); }
  GameSheetWindow* Sheet(const char* rom) {
    GameSheetWindow* sheet = ShowGame(Open(), rom);
    // Page 0 holds the facts; Next moves to page 1, the artwork page the tests read.
    if (sheet) testing::SheetControls(sheet).factsNext->click();  // the artwork page
    return sheet;
  }
};

TEST_F(GameSheetArtworkTest, TitleFromTheFolderSnapFromItsPackAndTheParentsPictureForAClone) {
  f.dir.Write("art/titles/galforce.png", Picture(256, 224, kRed, true));
  // The pack holds a 40 x 30 green snap for the clone and an 8 x 8 red one for the parent, so the
  // drawn size tells which file was used.
  Archive("art/snap/Snap.zip", {{"galforcej.png", Picture(40, 30, kGreen)}, {"galforce.png", Picture(8, 8, kRed)}});

  GameSheetWindow* parent = Sheet("galforce");
  ASSERT_NE(parent, nullptr);
  testing::SheetControls parentControls(parent);
  EXPECT_EQ(parent->CurrentPage(), 1);
  EXPECT_EQ(Shown(parent).size(), QSize(256, 224)) << "the title from the folder";
  EXPECT_FALSE(parentControls.artworkHint->isVisible());
  EXPECT_FALSE(parentControls.progressStrip->isVisible()) << "the progress strip is gone once drawn";

  GameSheetWindow* clone = Sheet("galforcej");
  ASSERT_NE(clone, nullptr);
  testing::SheetControls cloneControls(clone);
  EXPECT_EQ(clone->CloneOf(), "galforce");
  EXPECT_EQ(Shown(clone).size(), QSize(256, 224)) << "no title of its own: its parent's";

  cloneControls.kindButtons[1]->click();  // Snap
  EXPECT_EQ(clone->CurrentKind, "Snap");
  EXPECT_EQ(Shown(clone).size(), QSize(40, 30)) << "its own snap, from the pack";
  EXPECT_EQ(Shown(clone).pixel(20, 15), Rgb(kGreen));
  // A picture taken from the pack is unpacked into a subfolder named after its kind, not at the
  // root of the temporary folder.
  EXPECT_TRUE(fs::exists(fs::path(f.shell->folder.TempFolder()) / "snap/galforcej.png"));
  EXPECT_FALSE(fs::exists(fs::path(f.shell->folder.TempFolder()) / "galforcej.png"));

  cloneControls.kindButtons[0]->click();  // Title again: the parent's, from the folder
  EXPECT_EQ(clone->CurrentKind, "Titles");
  // Both sheets must draw the same patterned title; its (0,0) pixel is the white star pixel in
  // each.
  EXPECT_EQ(Shown(clone).pixel(0, 0), Shown(parent).pixel(0, 0));

  // Setting ZENTROVA_ARTWORK_SCREENSHOT to a file path saves a picture of the clone's sheet;
  // switching to Snap and back redraws the title before the grab.
  if (const char* shot = std::getenv("ZENTROVA_ARTWORK_SCREENSHOT")) {
    cloneControls.kindButtons[1]->click();
    cloneControls.kindButtons[0]->click();
    clone->grab().save(QString::fromLocal8Bit(shot));
  }
  EXPECT_EQ(f.shell->errors.ErrorCount(), 0);
}

TEST_F(GameSheetArtworkTest, MameSnapshotFoldersShowTheirFirstPicture) {
  // A folder named after the rom inside the snap folder holds numbered pictures, and the sheet
  // must pick 0001.png, 40 x 30 green, not 0002.png.
  f.dir.Write("art/snap/galforce/0001.png", Picture(40, 30, kGreen));
  f.dir.Write("art/snap/galforce/0002.png", Picture(8, 8, kRed));
  fs::create_directories(f.dir / "art/snap/brawl");
  // brawl's only snap is a JPEG, so the folder lookup is checked with that format as well.
  QImage jpeg(24, 16, QImage::Format_RGB32);
  jpeg.fill(Rgb(kRed));
  ASSERT_TRUE(jpeg.save(QString::fromStdString((f.dir / "art/snap/brawl/0000.jpg").string()), "JPG"));

  GameSheetWindow* sheet = Sheet("galforce");
  ASSERT_NE(sheet, nullptr);
  testing::SheetControls controls(sheet);
  controls.kindButtons[1]->click();  // Snap
  EXPECT_EQ(Shown(sheet).size(), QSize(40, 30));
  EXPECT_EQ(Shown(sheet).pixel(20, 15), Rgb(kGreen));

  GameSheetWindow* jpegSheet = Sheet("brawl");
  ASSERT_NE(jpegSheet, nullptr);
  testing::SheetControls jpegControls(jpegSheet);
  jpegControls.kindButtons[1]->click();
  EXPECT_EQ(Shown(jpegSheet).size(), QSize(24, 16));
  // The label takes the picture's size, 24 x 16.
  EXPECT_EQ(jpegControls.artworkPicture->size(), QSize(24, 16));
  EXPECT_FALSE(jpegControls.artworkHint->isVisible());
  EXPECT_EQ(f.shell->errors.ErrorCount(), 0);
}

TEST_F(GameSheetArtworkTest, NothingFoundShowsTheLogoAndWhereToPutPictures) {
  // A titles folder of -1 counts as not set, so the hint points to the options instead of naming a
  // folder.
  f.shell->settings.WriteSetting(kImageKinds[kTitlesKind].folderKey, "-1");
  GameSheetWindow* sheet = Sheet("mazerun");
  ASSERT_NE(sheet, nullptr);
  testing::SheetControls sheetControls(sheet);
  EXPECT_EQ(sheetControls.artworkPicture->pixmap().size(), QSize(200, 38));
  // The logo is 200 x 38 while its label is 3135 / 15 by 650 / 15, that is 209 x 43 with the
  // remainder of 650 / 15 dropped.
  EXPECT_EQ(sheetControls.artworkPicture->size(), QSize(3135 / 15, 650 / 15));
  EXPECT_TRUE(sheetControls.artworkHint->isVisible());
  EXPECT_EQ(sheetControls.artworkHint->text().toStdString(),
            "Put your .png images into the folder Titles (set in the options). If you want, these files can be "
            "compressed into the file Titles.zip you put into this folder.");

  sheetControls.kindButtons[1]->click();  // the snap folder is set, with no picture in it
  // With the snap folder set, the hint names that folder followed by '. ' and the pack Snap.zip.
  EXPECT_NE(sheetControls.artworkHint->text().toStdString().find(Art("snap") + ". "), std::string::npos);
  EXPECT_NE(sheetControls.artworkHint->text().toStdString().find("Snap.zip"), std::string::npos);
}

TEST_F(GameSheetArtworkTest, AFileThatDoesNotDecodeDrawsNothingAndIsNoError) {
  Archive("art/snap/Snap.zip", {{"galforce.png", Picture(40, 30, kGreen)}});
  // The title file exists but holds HTML text, so it cannot decode; the snap in the pack is a
  // valid picture.
  f.dir.Write("art/titles/galforce.png", "<html>not found</html>");
  GameSheetWindow* sheet = Sheet("galforce");
  ASSERT_NE(sheet, nullptr);
  testing::SheetControls sheetControls(sheet);
  sheetControls.kindButtons[1]->click();
  // The snap is drawn first, so if a failed title kept the previous picture the check below would
  // catch it.
  ASSERT_EQ(Shown(sheet).size(), QSize(40, 30));
  sheetControls.kindButtons[0]->click();
  EXPECT_EQ(sheetControls.artworkPicture->pixmap().size(), QSize(200, 38)) << "the snap does not stay as the title";
  EXPECT_FALSE(sheetControls.artworkHint->isVisible()) << "a file was found";
  EXPECT_EQ(f.shell->errors.ErrorCount(), 0);
}

TEST_F(GameSheetArtworkTest, TransparentPartsShowTheSheetsColour) {
  // Two pixels, RGBA: opaque red, then fully transparent.
  png::testing::Bytes file = png::testing::SimplePng(2, 1, 8, 6, {0, 0xd0, 0x20, 0x20, 255, 0, 0, 0, 0});
  f.dir.Write("art/titles/brawl.png", std::string(file.begin(), file.end()));
  GameSheetWindow* sheet = Sheet("brawl");
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(Shown(sheet).size(), QSize(2, 1));
  EXPECT_EQ(Shown(sheet).pixel(0, 0), Rgb(kRed));
  // The transparent pixel must come out in the palette's window colour, so the picture is drawn
  // over the sheet's background.
  EXPECT_EQ(Shown(sheet).pixel(1, 0), QApplication::palette().color(QPalette::Window).rgb());
}

TEST_F(GameSheetArtworkTest, AWidePictureEndsAtThePagesEdge) {
  // Each expected value is an integer division by 15. For the 600-wide picture the left is (11535
  // - 9000) / 15 = 169, and 169 + 600 = 769 = 11535 / 15, where its right edge falls; the history
  // box then gets (2535 - 100) / 15 = 162. The 100- and 900-wide pictures keep the left of 4800 /
  // 15 = 320.
  struct Case {
    uint32_t width;
    int left;
    int textWidth;
  } cases[] = {
      {100, 4800 / 15, 4575 / 15}, {600, (11535 - 9000) / 15, (11535 - 9000 - 100) / 15}, {900, 4800 / 15, 4700 / 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    f.dir.Write("art/titles/skyhawk2.png", Picture(c.width, 20, kRed));
    GameSheetWindow* sheet = Sheet("skyhawk2");
    ASSERT_NE(sheet, nullptr);
    testing::SheetControls sheetControls(sheet);
    EXPECT_EQ(sheetControls.artworkPicture->width(), static_cast<int>(c.width));
    EXPECT_EQ(sheetControls.artworkPicture->x(), c.left);
    EXPECT_EQ(sheetControls.history->width(), c.textWidth);
    sheet->close();
  }
}

TEST_F(GameSheetArtworkTest, APictureOverTheCabinetSketchIsDrawnWhole) {
  f.dir.Write("art/titles/skyhawk2.png", Picture(450, 300, kGreen));
  GameSheetWindow* sheet = Sheet("skyhawk2");
  ASSERT_NE(sheet, nullptr);
  testing::SheetControls controls(sheet);
  const QRect picture = controls.artworkPicture->geometry();
  // Image1 is the cabinet sketch on the artwork page; the intersection is the area where the
  // picture and the sketch are both placed.
  const QRect over = picture & testing::Child<ImageControl>(sheet, "Image1")->geometry();
  ASSERT_FALSE(over.isEmpty()) << "the picture reaches over the sketch";
  const QImage page = controls.pages[1]->grab().toImage();
  int otherPixels = 0;
  // QRect's bottom() and right() are inclusive, hence the <= bounds; every pixel of that area on
  // the grabbed page must be the picture's green.
  for (int y = over.top(); y <= over.bottom(); ++y) {
    for (int x = over.left(); x <= over.right(); ++x) otherPixels += page.pixel(x, y) != Rgb(kGreen);
  }
  EXPECT_EQ(otherPixels, 0) << "no line of the sketch shows through the picture";
}

TEST_F(GameSheetArtworkTest, DownloadFetchesWhatIsMissingAndRetriesOnTheBuiltInSite) {
  testing::HttpTestServer server;
  server.Respond("/titles/galforce.png", 200, Picture(30, 20, kRed));
  // The flyer route promises 5000 bytes but sends only the 9 of 'cut short', so that download ends
  // early.
  server.Route("/flyers/galforce.png", [](int s) {
    testing::HttpTestServer::SendAll(s, "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\ncut short");
  });
  const char* paths[] = {"titles", "snap", "marquees", "cabinets", "cpanel", "flyers"};
  // OnlineImageUrls index k is the kind in paths[k - 1]: 1 is titles and 6 is flyers, each
  // pointing to the local server with #ROMNAME# in the path.
  for (int k = 1; k <= 6; ++k)
    sites.OnlineImageUrls[k] = server.Url(std::string("/") + paths[k - 1] + "/#ROMNAME#.png");
  f.shell->settings.WriteSetting(kImageKinds[kFlyersKind].folderKey, Art("flyers"));
  // The flyer folder already holds another file, so the test can show the cut download leaves only
  // that file behind.
  f.dir.Write("art/flyers/keep.png", "another game's flyer");
  Archive("art/snap/Snap.zip", {{"galforce.png", Picture(40, 30, kGreen)}});

  GameSheetWindow* sheet = Sheet("galforce");
  ASSERT_NE(sheet, nullptr);
  testing::SheetControls sheetControls(sheet);
  // The sheet starts on Flyers, and after the download it is expected on Titles.
  sheet->CurrentKind = "Flyers";
  std::vector<std::string> builtIn;
  // The lambda copies the original downloader into `real` before the member is replaced, so local
  // addresses still reach it without calling the wrapper again; rfind(prefix, 0) == 0 tests for a
  // prefix. Other addresses are recorded and answered with status -6.
  sheet->downloader = [&, real = sheet->downloader](const std::string& url, const std::string& path) {
    if (url.rfind("http://127.0.0.1:", 0) == 0) return real(url, path);
    builtIn.push_back(url);  // the built-in site is not reached from a test
    DownloadReport refused;
    refused.status = -6;
    return refused;
  };
  sheetControls.download->click();

  EXPECT_EQ(Shown(sheet).size(), QSize(30, 20)) << "titles at the end";
  EXPECT_EQ(sheet->CurrentKind, "Titles");
  EXPECT_EQ(f.dir.Read("art/titles/galforce.png"), Picture(30, 20, kRed));
  // Titles succeeded on the local server, so only two kinds reach the other site.
  EXPECT_EQ(builtIn, (std::vector<std::string>{"http://maws.mameworld.info/maws/img/shots/mwsnap/galforce.png",
                                               "http://maws.mameworld.info/maws/img/flyers/galforce.png"}))
      << "a failed kind with a folder is tried once on the built-in site";
  std::vector<std::string> flyers;
  // Lists the flyer folder, so any partial file left by the cut download would show up here.
  for (const auto& entry : fs::directory_iterator(f.dir / "art/flyers")) flyers.push_back(entry.path().filename());
  EXPECT_EQ(flyers, std::vector<std::string>{"keep.png"}) << "a cut download leaves nothing behind";
  std::string log = f.dir.Read("Zentrova.log.txt");
  // The failed flyer is logged with its kind and a backslash, while kinds with no folder set get
  // the 'No destination path' line.
  EXPECT_NE(log.find("Can't download Flyers\\galforce.png"), std::string::npos) << log;
  EXPECT_NE(log.find("Can't download galforce.png - No destination path."), std::string::npos) << log;
  EXPECT_TRUE(sheet->isEnabled());
}

// A picture the artwork's disk cannot take is in the activity log with the file
// and the system's reason, in the log's English whatever the interface's
// language and the process's locale; the log itself lies on another disk.
TEST_F(GameSheetArtworkTest, APictureTheDiskCannotTakeIsLoggedWithTheFileAndWhy) {
  testing::HttpTestServer server;
  server.Respond("/titles/galforce.png", 200, Picture(30, 20, kRed));
  // Only titles get a local address; every other kind goes to the wrapper below and is refused.
  sites.OnlineImageUrls[1] = server.Url("/titles/#ROMNAME#.png");
  const fs::path art = f.dir / "art";
  const std::string picture = (art / "titles/galforce.png").string();
  testing::WithOwnMounts([&](testing::OwnMounts& mounts) {
    // A 64k disk is mounted over art and then filled, so writing the downloaded title fails with
    // ENOSPC; the log is written in f.dir, on the other disk.
    ASSERT_TRUE(mounts.NewDisk(art, "size=64k,mode=0755"));
    fs::create_directories(art / "titles");
    ASSERT_TRUE(testing::FillDisk(art));
    // The process runs under a French locale for both interface languages, so the system's reason
    // must still come out in English.
    testing::FrenchLocale french;
    ASSERT_TRUE(french.InForce()) << testing::FrenchLocale::kMissing;
    for (UiLanguage language : {UiLanguage::English, UiLanguage::French}) {
      SCOPED_TRACE(language == UiLanguage::English ? "English" : "French");
      f.LoadTexts(language);
      GameSheetWindow* sheet = Sheet("galforce");
      ASSERT_NE(sheet, nullptr);
      sheet->downloader = [real = sheet->downloader](const std::string& url, const std::string& path) {
        if (url.rfind("http://127.0.0.1:", 0) == 0) return real(url, path);
        DownloadReport refused;  // the built-in site is not reached from a test
        refused.status = -6;
        return refused;
      };
      testing::SheetControls(sheet).download->click();
      const std::string log = f.dir.Read("Zentrova.log.txt");
      // The expected line holds the picture's full path and the English words for ENOSPC, ended by
      // CRLF.
      EXPECT_NE(log.find("Can't download Titles\\galforce.png : cannot write " + picture + ": " +
                         platform::EnglishErrorWords(ENOSPC) + "\r\n"),
                std::string::npos)
          << log;
      // No partial picture is left on the full disk.
      EXPECT_FALSE(fs::exists(picture));
      // The sheet is closed and pending events settled, and the log is removed so the next
      // language's check reads only its own lines.
      sheet->close();
      testing::ShellFixture::Settle();
      fs::remove(f.dir / "Zentrova.log.txt");
    }
  });
}

}  // namespace
}  // namespace zentrova
