#pragma once
// Qt stand-ins for the decoder's picture box and background picture: a QLabel
// shows the image, any widget lends the pixels under a translucent one. Both keep
// a guarded pointer: a widget that is gone is simply not drawn into or read.
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "png/png_canvas.h"

namespace zentrova::png {

// A deep copy of the decoded pixels (0xAARRGGBB rows) as a QImage.
QImage ToQImage(const PngImage& image);

// The picture box. Fitting (keep_size False): the label's inner area becomes the
// image size and the image is drawn at (x, y) in it. Keeping: the label keeps its
// size and the image is painted at (x, y) over what it showed.
class LabelCanvas : public PngCanvas {
 public:
  explicit LabelCanvas(QLabel* label) : label_(label) {}
  void DrawImage(const PngImage& image, int64_t x, int64_t y, bool keep_size) override;

 private:
  QPointer<QLabel> label_;
};

// The background picture: what the widget renders at the area, which it first
// grows to cover when it is smaller.
class WidgetBackdrop : public PngBackdrop {
 public:
  explicit WidgetBackdrop(QWidget* widget) : widget_(widget) {}
  bool ReadArea(int64_t x, int64_t y, uint32_t width, uint32_t height, std::vector<uint32_t>& pixels) override;

 private:
  QPointer<QWidget> widget_;
};

}  // namespace zentrova::png
