/*
 * Draws the game sheet's two stock pictures in code, so no file is read for them. Each goes into a
 * transparent, premultiplied ARGB image and is painted with antialiasing. The logo turns its text
 * into a path, centres it by its measured width, fills it with a vertical blue gradient and
 * outlines it in gold. The cabinet uses only a grey pen with no brush, so every shape is an
 * outline.
 */
#include "search/ui/sheet_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace zentrova {

QImage DrawSheetLogo() {
  QImage image(200, 38, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font("Sans Serif");
  font.setPixelSize(26);
  font.setBold(true);
  font.setItalic(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
  QPainterPath letters;
  QFontMetrics metrics(font);
  const QString name = "ZENTROVA";
  // The text is centred by its advance: an advance of 160 gives x = (200 - 160) / 2 = 20, and the
  // baseline sits at 29 of the 38 rows.
  letters.addText((200 - metrics.horizontalAdvance(name)) / 2.0, 29, font, name);
  // The gradient runs from y 4 to y 34, from the light blue at the top of the letters to the dark
  // blue at their foot.
  QLinearGradient blue(0, 4, 0, 34);
  blue.setColorAt(0.0, QColor(90, 150, 235));
  blue.setColorAt(1.0, QColor(20, 50, 140));
  p.setPen(QPen(QColor(212, 170, 40), 1.6));
  p.setBrush(blue);
  p.drawPath(letters);
  return image;
}

QImage DrawCabinet() {
  QImage image(153, 298, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(60, 60, 60), 2.0));
  p.setBrush(Qt::NoBrush);
  // Side outline: marquee, screen bezel, control panel, body and base.
  QPainterPath side;
  // The outline starts at the marquee's top-left corner, goes clockwise and closes back there; the
  // control-panel ledge reaches out to x 8 and x 146.
  side.moveTo(20, 4);
  side.lineTo(132, 4);
  side.lineTo(132, 40);
  side.lineTo(124, 46);
  side.lineTo(124, 150);
  side.lineTo(146, 170);
  side.lineTo(146, 186);
  side.lineTo(132, 190);
  side.lineTo(132, 292);
  side.lineTo(20, 292);
  side.lineTo(20, 190);
  side.lineTo(8, 186);
  side.lineTo(8, 170);
  side.lineTo(28, 150);
  side.lineTo(28, 46);
  side.lineTo(20, 40);
  side.closeSubpath();
  p.drawPath(side);
  p.drawRect(QRectF(30, 10, 92, 24));               // marquee
  p.drawRoundedRect(QRectF(38, 56, 76, 80), 6, 6);  // screen
  p.drawLine(QPointF(8, 170), QPointF(146, 170));   // control panel
  p.drawEllipse(QPointF(46, 178), 5, 5);            // joystick
  // The three buttons sit 14 pixels apart, at x 86, 100 and 114, on the joystick's line.
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(86 + 14 * i, 178), 4, 4);
  p.drawRect(QRectF(62, 214, 28, 30));  // coin door
  p.drawLine(QPointF(76, 220), QPointF(76, 236));
  return image;
}

}  // namespace zentrova
