/*
 * Converts decoded PNG pixels into Qt images and connects them to Qt widgets. LabelCanvas paints
 * an image into a QLabel's pixmap, either resizing the label to fit or painting over what it
 * showed. WidgetBackdrop grabs the pixels a widget renders over an area, first growing the widget
 * so the area lies inside it. Both return early once their guarded widget is gone.
 */
#include "png/ui/png_widgets.h"

#include <QPainter>
#include <QPixmap>

namespace zentrova::png {

QImage ToQImage(const PngImage& image) {
  if (image.empty()) return QImage();
  // The view borrows the vector's memory with a stride of width * 4 bytes; copy() detaches it so
  // the result outlives `image`.
  const QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), static_cast<int>(image.width),
                    static_cast<int>(image.height), static_cast<qsizetype>(image.width) * 4, QImage::Format_ARGB32);
  return view.copy();
}

void LabelCanvas::DrawImage(const PngImage& image, int64_t x, int64_t y, bool keep_size) {
  if (!label_) return;
  const QImage picture = ToQImage(image);
  if (!keep_size) {
    const QMargins frame = label_->contentsMargins();
    // Example: a 100x50 image at (10, 5) with 2-pixel margins gives a 114x59 label whose inner
    // area is 110x55.
    label_->resize(static_cast<int>(x) + picture.width() + frame.left() + frame.right(),
                   static_cast<int>(y) + picture.height() + frame.top() + frame.bottom());
  }
  QPixmap canvas(label_->contentsRect().size());
  canvas.fill(label_->palette().color(label_->backgroundRole()));
  if (keep_size && !label_->pixmap().isNull()) {
    // This temporary painter ends with the statement, before the next one opens on the same
    // pixmap.
    QPainter(&canvas).drawPixmap(0, 0, label_->pixmap());
  }
  QPainter painter(&canvas);
  painter.drawImage(static_cast<int>(x), static_cast<int>(y), picture);
  painter.end();
  // Top-left alignment keeps the pixmap's origin at the inner area's corner, so (x, y) land where
  // they were drawn.
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setPixmap(canvas);
}

bool WidgetBackdrop::ReadArea(int64_t x, int64_t y, uint32_t width, uint32_t height, std::vector<uint32_t>& pixels) {
  if (!widget_) return false;
  const QRect area(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
  // right() is x + width - 1, so x = 10 and width 20 need a widget at least 30 wide.
  if (widget_->width() < area.right() + 1 || widget_->height() < area.bottom() + 1)
    widget_->resize(std::max(widget_->width(), area.right() + 1), std::max(widget_->height(), area.bottom() + 1));
  const QImage grabbed = widget_->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  // A grab that Qt clips, such as one at a negative x, comes back smaller and is refused.
  if (grabbed.width() != area.width() || grabbed.height() != area.height()) return false;
  pixels.resize(size_t{width} * height);
  for (uint32_t row = 0; row < height; ++row) {
    const auto* line = reinterpret_cast<const uint32_t*>(grabbed.constScanLine(static_cast<int>(row)));
    std::copy(line, line + width, pixels.begin() + static_cast<ptrdiff_t>(size_t{row} * width));
  }
  return true;
}

}  // namespace zentrova::png
