// The viewer's window on the fixture's games, headless.
#include "viewer/ui/sheet_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cstdlib>

#include "shell/ui/ui_test_support.h"
#include "viewer/rtf_reader.h"
#include "viewer/rtf_writer.h"
#include "viewer/viewer_fixture.h"

namespace zentrova::viewer {
namespace {

namespace fs = std::filesystem;

// Each test starts from a fresh temporary folder holding the viewer fixture, plus pacman artwork
// in three kinds and a Zvette.inf that points at it.
class SheetWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zentrova::testing::App();
    // The fixture is copied before the artwork is written, so the files written below replace any
    // fixture files with the same names.
    testing::CopyViewerFixture(dir.path());
    dir.Write("art/titles/pacman.png", testing::SolidPng(40, 30, 0xFF0000));
    dir.Write("art/snap/pacman.png", testing::SolidPng(64, 48, 0x00FF00));
    dir.Write("art/flyers/pacman.jpg", SolidJpeg(20, 60, Qt::blue));
    // The folders are absolute paths inside the temporary folder, so the viewer finds the art
    // written above. Lines end in CRLF. Width and Height give the 700x500 size that the first test
    // expects.
    dir.Write("Zvette.inf", "TitlesPath=" + (dir / "art/titles").string() +
                                "\r\nSnapPath=" + (dir / "art/snap").string() +
                                "\r\nFlyersPath=" + (dir / "art/flyers").string() + "\r\nWidth=700\r\nHeight=500\r\n");
  }

  // Runs the start-up step with the temporary folder as the program folder. It returns null when
  // start-up decides on no window, which happens on a logged failure. start.run is moved into the
  // window, so start must not be used after this.
  std::unique_ptr<SheetWindow> Open(const std::vector<std::string>& arguments) {
    StartOutcome start = StartViewerRun(arguments, dir.path(), log);
    if (!start.showWindow) return nullptr;
    auto window = std::make_unique<SheetWindow>(std::move(start.run), log);
    window->show();
    // Pictures load while events are processed, so this processes up to 50 rounds of events. The
    // window is returned even if loading has not finished; tests that need the pictures check
    // PicturesDone themselves.
    for (int i = 0; i < 50 && !window->PicturesDone(); ++i) QApplication::processEvents();
    return window;
  }

  // The JPEG file of a w x h picture of one colour.
  static std::string SolidJpeg(int width, int height, QColor color) {
    // JPEG is lossy, so tests rely only on the picture's size, never on its exact pixels.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes into bytes. It must be opened for writing before save, or nothing is
    // stored.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes.toStdString();
  }

  std::string Plain(SheetWindow& window) const { return window.SheetBox()->toPlainText().toStdString(); }

  // Whether the fragment holding `text` is bold.
  static bool IsBold(SheetWindow& window, const QString& text) {
    // Walks blocks and fragments in document order, and the first fragment containing the text
    // decides. The text must lie inside a single fragment (one run of one format) to be found. A
    // text found nowhere gives false, so a missing title also fails a bold check.
    for (QTextBlock block = window.SheetBox()->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().text().contains(text)) return it.fragment().charFormat().fontWeight() == QFont::Bold;
      }
    }
    return false;
  }

  // Sends only a key press, with no release, straight to the target. sendEvent delivers it before
  // returning, so the test can check the effect on the next line. text is given for keys such as
  // '&' whose meaning is carried by the typed character.
  static void Key(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
  }

  // dir is declared before log, and members are initialised in declaration order, so the log's
  // path is built from an existing folder.
  zentrova::testing::TempDir dir;
  ViewerLog log{dir / "Zvette.Log.txt"};
};

TEST_F(SheetWindowTest, PacmanShowsTitleFieldsHistoryAndPictures) {
  auto window = Open({"pacman"});
  // On failure the viewer's log is printed, which shows why no window opened.
  ASSERT_NE(window, nullptr) << dir.Read("Zvette.Log.txt");
  ASSERT_TRUE(window->PicturesDone());
  EXPECT_EQ(window->windowTitle(), "Zentrovette");
  // The size comes from Width and Height in Zvette.inf.
  EXPECT_EQ(window->size(), QSize(700, 500));
  std::string text = Plain(*window);
  EXPECT_NE(text.find("Pac-Man"), std::string::npos);
  EXPECT_TRUE(IsBold(*window, "Pac-Man"));
  EXPECT_NE(text.find("Name of Rom : pacman"), std::string::npos);
  EXPECT_NE(text.find("Manufacturer : Namco"), std::string::npos);
  EXPECT_NE(text.find("Rom available : True"), std::string::npos);
  // This data text keeps its braces and backslashes as plain text rather than reading them as RTF,
  // and its UTF-8 é survives.
  EXPECT_NE(text.find("{Braces} and \\backslashes\\ stay text; caf\xC3\xA9."), std::string::npos);
  EXPECT_NE(text.find("The year again: 1980"), std::string::npos);
  EXPECT_TRUE(IsBold(*window, "- TRIVIA -"));
  EXPECT_NE(text.find("First note line\nSecond note line\nThird note line"), std::string::npos);
  // '#' starts template placeholders such as #ROMNAME, so any '#' left means a field was not
  // filled.
  EXPECT_EQ(text.find('#'), std::string::npos) << "every placeholder is filled";
  // Title, snap and flyer (a JPEG).
  EXPECT_EQ(window->PicturesShown(), 3);
  // The sheet's own RTF reads back with nothing dropped.
  EXPECT_EQ(ReadRtf(window->SheetRtf()).dropped, std::vector<std::string>{});
  // The whole sheet takes the text colour (green by default) on black.
  EXPECT_EQ(window->SheetBox()->palette().color(QPalette::Base), QColor(Qt::black));

  // A picture of the whole sheet to look at by eye: ZVETTE_SCREENSHOT=/tmp/sheet.png.
  if (const char* shot = std::getenv("ZVETTE_SCREENSHOT")) {
    // The window is made tall so the grab holds the whole sheet, then put back so the later checks
    // still see the 700x500 window.
    window->resize(700, 1900);
    window->grab().save(shot);
    window->resize(700, 500);
  }

  // Escape sent to the sheet box closes the window.
  Key(window->SheetBox(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  // Closing with no Zvette.inf of the user's would write one; here there was one.
  EXPECT_NE(dir.Read("Zvette.inf").find("Width=700"), std::string::npos);
}

TEST_F(SheetWindowTest, OptionsSwitchPicturesOffAndTheSheetIsSaved) {
  // SavePath is appended so the sheet is saved as sheets/ZVT_pacman.rtf; the folder is made before
  // the window opens.
  dir.Write("Zvette.inf", dir.Read("Zvette.inf") + "SavePath=" + (dir / "sheets").string() + "\r\n");
  fs::create_directories(dir / "sheets");
  auto window = Open({"pacman", "/nosnap"});
  ASSERT_NE(window, nullptr);
  // /nosnap leaves the title and the flyer, which makes two pictures.
  EXPECT_EQ(window->PicturesShown(), 2);
  // The saved sheet reopens with its pictures.
  std::string saved = dir.Read("sheets/ZVT_pacman.rtf");
  RtfDocument document = ReadRtf(saved);
  int pictures = 0;
  for (const RtfParagraph& p : document.paragraphs)
    for (const RtfRun& run : p.runs) pictures += run.picture.has_value();
  EXPECT_EQ(pictures, 2);

  // A second window in the same folder. /noimage shows no pictures, and the #SNAP placeholder is
  // removed rather than left as text.
  auto none = Open({"pacman", "/noimage"});
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->PicturesShown(), 0);
  EXPECT_EQ(none->SheetRtf().find("#SNAP"), std::string::npos);
}

TEST_F(SheetWindowTest, LargePicturesAreShrunkOnceToTheSheetBox) {
  // The snap is 1600x1200 (4:3) and the flyer 1800x300 (6:1), both larger than the sheet box.
  dir.Write("art/snap/pacman.png", testing::SolidPng(1600, 1200, 0x00FF00));
  dir.Write("art/flyers/pacman.jpg", SolidJpeg(1800, 300, Qt::blue));
  // The template's own pictures, larger than the box too: a PNG and a JPEG.
  std::string own = testing::SolidPng(2400, 100, 0xFF0000);
  std::string jpeg = SolidJpeg(1500, 900, Qt::yellow);
  // The JPEG picture group is built by hand: picw and pich give its size, followed by the file's
  // bytes in hex.
  std::string jpegGroup = "{\\pict\\jpegblip\\picw1500\\pich900 " +
                          QByteArray::fromStdString(jpeg).toHex().toStdString() + "}";
  // The template holds, in order, #SNAP, #FLYER, #SNAP, its own PNG and its own JPEG, giving five
  // pictures with the three artwork ones first.
  dir.Write("Zvette.rtf", "{\\rtf1 #SNAP\\par #FLYER\\par #SNAP\\par " + PngPictureGroup(own, 2400, 100) + "\\par " +
                              jpegGroup + "}");
  auto window = Open({"pacman"});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->PicturesShown(), 5);
  // Pictures are shrunk to the visible area of the sheet box, so the limits are taken from its
  // viewport.
  const QSize page = window->SheetBox()->viewport()->size();
  // Artwork goes into the sheet at the size shown, its proportions kept.
  std::vector<std::pair<int, int>> sizes;
  for (const RtfParagraph& p : ReadRtf(window->SheetRtf()).paragraphs)
    for (const RtfRun& run : p.runs)
      if (run.picture) sizes.emplace_back(run.picture->pixelWidth, run.picture->pixelHeight);
  ASSERT_EQ(sizes.size(), 5u);
  // Only the first three pictures, the artwork, must fit in both directions; the template's own
  // two are checked for width below.
  for (size_t n = 0; n < 3; ++n) {
    EXPECT_LE(sizes[n].first, page.width()) << n;
    EXPECT_LE(sizes[n].second, page.height()) << n;
  }
  // The snap keeps 4:3 within a pixel of rounding. For example, a shrunk width of 640 must give a
  // height near 480.
  EXPECT_NEAR(sizes[0].first * 3.0 / 4.0, sizes[0].second, 1.0);
  // The flyer keeps 6:1. For example, a width of 600 must give a height near 100.
  EXPECT_NEAR(sizes[1].first / 6.0, sizes[1].second, 1.0);
  // In the document each image is the size it is drawn at, the template's one too:
  // nothing is scaled again when the sheet is laid out or painted.
  int images = 0;
  QTextDocument* document = window->SheetBox()->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      // Text fragments give an invalid image format and are skipped.
      QTextImageFormat format = it.fragment().charFormat().toImageFormat();
      if (!format.isValid()) continue;
      // The image is a document resource named by the format. Its pixel size matching the format's
      // width and height means layout and painting draw it without scaling.
      QImage image = document->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
      EXPECT_EQ(image.size(), QSize(static_cast<int>(format.width()), static_cast<int>(format.height())));
      EXPECT_LE(image.width(), page.width());
      ++images;
    }
  }
  EXPECT_EQ(images, 5);
}

TEST_F(SheetWindowTest, AWindowLargerThanTheScreenIsFittedOnIt) {
  // Only a window size is set, and it is far larger than the screen.
  dir.Write("Zvette.inf", "Width=5000\r\nHeight=4000\r\n");
  auto window = Open({"pacman"});
  ASSERT_NE(window, nullptr);
  // Grabbing forces a paint, and the event rounds after it let the window's placement settle
  // before it is measured.
  window->grab();  // drawn at least once
  for (int i = 0; i < 10; ++i) QApplication::processEvents();
  const QRect room = window->screen()->availableGeometry();
  EXPECT_TRUE(room.contains(window->frameGeometry())) << window->frameGeometry().width() << "x"
                                                      << window->frameGeometry().height();
  // The sheet box's width stays 14 pixels less than the window's, so the box resizes with the
  // window.
  EXPECT_EQ(window->SheetBox()->width(), window->width() - 14) << "the box follows the window";
}

TEST_F(SheetWindowTest, KeysPageScrollAndAmpersandCloses) {
  // A 300x150 window makes the sheet scroll. The maximum is checked first, because with nothing to
  // scroll every value check would be zero.
  dir.Write("Zvette.inf", "Width=300\r\nHeight=150\r\n");
  auto window = Open({"pacman"});
  ASSERT_NE(window, nullptr);
  QScrollBar* bar = window->SheetBox()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), 0);
  Key(window->SheetBox(), Qt::Key_Right);
  // Right moves one page, stopping at the maximum; Left goes back to the top.
  EXPECT_EQ(bar->value(), std::min(bar->pageStep(), bar->maximum()));
  Key(window->SheetBox(), Qt::Key_Left);
  EXPECT_EQ(bar->value(), 0);
  Key(window->SheetBox(), Qt::Key_Down);
  EXPECT_GT(bar->value(), 0);
  // '&' is sent with its text and closes the window just as Escape does.
  Key(window->SheetBox(), Qt::Key_Ampersand, "&");
  EXPECT_FALSE(window->isVisible());
}

TEST_F(SheetWindowTest, UsageTextWithoutArgumentsAndWholeScreen) {
  fs::remove(dir / "Zvette.inf");
  // With no arguments and no Zvette.inf, the usage text is shown.
  auto window = Open({});
  ASSERT_NE(window, nullptr);
  std::string text = Plain(*window);
  // rfind with a start position of 0 tests that the text begins with this line.
  EXPECT_EQ(text.rfind(" [Press 'ESC' key to exit]", 0), 0u);
  EXPECT_NE(text.find("/defaultrtf : saves the file Zvette.rtf"), std::string::npos);
  // The usage text is white, whereas a game sheet defaults to green.
  EXPECT_EQ(window->SheetBox()->palette().color(QPalette::Text), QColor(Qt::white));
  // The whole screen as a desktop gives it: maximised, with its title bar in view.
  EXPECT_TRUE(window->isMaximized());
  EXPECT_LE(window->frameGeometry().height(), QApplication::primaryScreen()->availableGeometry().height());
  // Closing without a Zvette.inf writes one, with empty folders for unset kinds.
  window->close();
  // The file written on closing has an empty TitlesPath and the default font, size and colours.
  std::string inf = dir.Read("Zvette.inf");
  EXPECT_NE(inf.find("TitlesPath=\r\n"), std::string::npos);
  EXPECT_EQ(inf.find("=-1"), std::string::npos) << "a setting never made is written empty";
  EXPECT_NE(inf.find("Font=Arial\r\nSize=10\r\nColor=Green\r\nBackColor=Black\r\n"), std::string::npos);
}

TEST_F(SheetWindowTest, ClosingWritesTheConfiguredFoldersEvenWithoutPictures) {
  fs::remove(dir / "Zvette.inf");
  // Folders come only from the main program's Zentrova.inf, with trailing separators. puckman has
  // no art in them.
  dir.Write("Zentrova.inf", "TitlesPath=" + (dir / "art/titles/").string() +
                                "\r\nCabinetsPath=" + (dir / "art/cabinets/").string() + "\r\n");
  auto window = Open({"puckman"});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->PicturesShown(), 0);
  window->close();
  std::string inf = dir.Read("Zvette.inf");
  EXPECT_NE(inf.find("CabinetsPath=" + (dir / "art/cabinets/").string() + "\r\n"), std::string::npos);
  EXPECT_NE(inf.find("TitlesPath=" + (dir / "art/titles/").string() + "\r\n"), std::string::npos);
}

TEST_F(SheetWindowTest, DefaultRtfWritesTheTemplateAndKeepsTheOldOne) {
  // The user's own template is shown first, with only #ROMNAME filled.
  dir.Write("Zvette.rtf", "{\\rtf1 My sheet of #ROMNAME}");
  auto mine = Open({"pacman"});
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(Plain(*mine), "My sheet of pacman");
  auto window = Open({"pacman", "/defaultrtf"});
  ASSERT_NE(window, nullptr);
  // /defaultrtf keeps the old template as Zvette.bak, writes the default template and shows a
  // sheet made from it.
  EXPECT_EQ(dir.Read("Zvette.bak"), "{\\rtf1 My sheet of #ROMNAME}");
  EXPECT_NE(dir.Read("Zvette.rtf").find("Name of Rom : #ROMNAME"), std::string::npos);
  EXPECT_NE(Plain(*window).find("Name of Rom : pacman"), std::string::npos);
}

TEST_F(SheetWindowTest, FailuresAreLoggedAndShowNoWindow) {
  // Each failure stops before a window opens, and its message is appended to the same log.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"GNG"}, "Can't find the rom 'GNG' into the index. file."},
      {{"/center"}, "Rom name is empty. Please Type : ZVETTE.EXE Romname"},
      {{"/defaultrtf"}, "Rom name is empty."},
  };
  for (const auto& [arguments, message] : cases) {
    EXPECT_EQ(Open(arguments), nullptr);
    EXPECT_NE(dir.Read("Zvette.Log.txt").find(message), std::string::npos) << message;
  }
  // /defaultrtf with no rom writes no template.
  EXPECT_FALSE(fs::exists(dir / "Zvette.rtf"));
  // One date line for the run's three messages.
  std::string logText = dir.Read("Zvette.Log.txt");
  // Four line ends: one date line and three messages. A date line for every run would give six.
  EXPECT_EQ(std::count(logText.begin(), logText.end(), '\n'), 4);
}

}  // namespace
}  // namespace zentrova::viewer
