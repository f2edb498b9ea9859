/*
 * Checks that PngDecoder draws into a QLabel through LabelCanvas. With a frame, the label's
 * contents are sized to the image, and a fully transparent pixel shows the colour of a
 * WidgetBackdrop widget. With SetPlacement, the label keeps its size and the pixel lands at the
 * given position. App creates one QApplication that every test shares before any widget is built.
 */
#include "png/ui/png_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>

#include "png/load_png.h"
#include "png/png_test_files.h"

namespace zentrova::png {
namespace {

// argc and argv are static because QApplication keeps references to them for its whole lifetime.
QApplication& App() {
  static int argc = 1;
  static char name[] = "png_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

TEST(PngWidgets, LabelFitsTheImageInsideItsFrame) {
  App();
  // 2 x 1 RGBA: opaque red and a pixel at alpha 0 over the widget's fill colour.
  const auto file = testing::SimplePng(2, 1, 8, 6, {0, 255, 0, 0, 255, 9, 9, 9, 0});
  QWidget background;
  // The backdrop widget is filled with pure blue, so the transparent pixel must come out blue; it
  // starts at 1 × 1, narrower than the image.
  background.setAutoFillBackground(true);
  QPalette palette = background.palette();
  palette.setColor(QPalette::Window, QColor(0, 0, 255));
  background.setPalette(palette);
  background.resize(1, 1);

  QLabel label;
  label.setFrameStyle(QFrame::Box);
  label.setLineWidth(3);
  LabelCanvas canvas(&label);
  WidgetBackdrop backdrop(&background);
  PngDecoder loader;
  loader.SetCanvas(&canvas);
  loader.BackgroundPicture(&backdrop);
  loader.SetAlpha(true);
  EXPECT_EQ(loader.OpenPNGData(file), kPngNoError);
  ASSERT_EQ(loader.ErrorNumber(), kPngNoError);

  EXPECT_EQ(label.contentsRect().size(), QSize(2, 1));
  EXPECT_GE(background.width(), 2);  // widened to lie under the whole image
  const QImage shown = label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(1, 0), qRgb(0, 0, 255));
}

TEST(PngWidgets, KeptSizeDrawsAtThePosition) {
  App();
  QLabel label;
  label.resize(5, 4);
  LabelCanvas canvas(&label);
  PngDecoder loader;
  loader.SetCanvas(&canvas);
  // The test expects the label to stay 5 × 4 and the single pixel to be drawn at (2, 1), while
  // other positions are left alone.
  loader.SetPlacement(true, 2, 1);
  EXPECT_EQ(loader.OpenPNGData(testing::SimplePng(1, 1, 8, 2, {0, 10, 20, 30})), kPngNoError);
  ASSERT_EQ(loader.ErrorNumber(), kPngNoError);
  EXPECT_EQ(label.size(), QSize(5, 4));
  const QImage shown = label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(2, 1), qRgb(10, 20, 30));
  EXPECT_NE(shown.pixel(0, 0), qRgb(10, 20, 30));
}

}  // namespace
}  // namespace zentrova::png
