/*
 * Paints the program's small pictures in code on transparent premultiplied ARGB images: check and
 * radio marks, progress frames, round panel buttons, the logo text and a few icons. Each function
 * makes a fresh image and a painter that finishes before the image is handed back. The round icons
 * share ShadedDisc, which also rescales the painter so their shapes are given on a 64 by 64 grid
 * at any pixel size.
 */
#include "shell/ui/drawn_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace zentrova {

namespace {

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels; clearing to transparent keeps everything outside the
  // drawn shapes see-through.
  image.fill(Qt::transparent);
  return image;
}

// A round icon's base: from here on `p` draws on a 64 x 64 grid; a disc lit from the top left.
void ShadedDisc(QPainter& p, int size, QRectF disc, QColor light, QColor dark, QColor edge) {
  p.setRenderHint(QPainter::Antialiasing);
  // With size 32 every coordinate is halved, so a disc given as (4, 4, 56, 56) covers pixels 2 to
  // 30.
  p.scale(size / 64.0, size / 64.0);
  // The gradient's centre sits at 35% across and 30% down the disc, which puts the highlight at
  // the top left.
  QRadialGradient shade(disc.left() + disc.width() * 0.35, disc.top() + disc.height() * 0.3, disc.width() * 0.85);
  shade.setColorAt(0.0, light);
  shade.setColorAt(1.0, dark);
  p.setPen(QPen(edge, 2.0));
  p.setBrush(shade);
  p.drawEllipse(disc);
  // The brush is cleared so that the caller's later shapes are drawn as outlines unless it sets a
  // brush of its own.
  p.setBrush(Qt::NoBrush);
}

}  // namespace

QImage DrawCheckBox(bool checked) {
  QImage image = Blank(13, 13);
  QPainter p(&image);
  // A gray square with a white 11 x 11 inside, which leaves a one-pixel gray border.
  p.fillRect(0, 0, 13, 13, QColor(128, 128, 128));
  p.fillRect(1, 1, 11, 11, Qt::white);
  if (checked) {
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(20, 20, 20), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath mark;
    mark.moveTo(3.0, 6.5);
    mark.lineTo(5.5, 9.0);
    mark.lineTo(10.0, 3.5);
    p.drawPath(mark);
  }
  return image;
}

QImage DrawRadioButton(bool selected) {
  QImage image = Blank(12, 12);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(128, 128, 128), 1.0));
  p.setBrush(Qt::white);
  // The half-pixel offset puts the one-pixel pen on pixel centres, keeping the edge sharp inside
  // the 12-pixel image.
  p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
  if (selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QRectF(3.5, 3.5, 5, 5));
  }
  return image;
}

QImage DrawProgressFrame(int frame) {
  // Frames outside the range are drawn as the nearest end frame.
  frame = std::clamp(frame, 0, kProgressFrameCount - 1);
  QImage image = Blank(kProgressFrameWidth, kProgressFrameHeight);
  QPainter p(&image);
  p.fillRect(image.rect(), QColor(128, 128, 128));
  const QRect trough(1, 1, kProgressFrameWidth - 2, kProgressFrameHeight - 2);
  p.fillRect(trough, QColor(224, 224, 224));
  // Frame 0 fills nothing and the last frame fills the whole trough; the frames between round down
  // to whole pixels.
  int filled = trough.width() * frame / (kProgressFrameCount - 1);
  if (filled > 0) {
    QLinearGradient green(0, trough.top(), 0, trough.bottom());
    green.setColorAt(0.0, QColor(110, 200, 110));
    green.setColorAt(1.0, QColor(30, 140, 40));
    p.fillRect(QRect(trough.left(), trough.top(), filled, trough.height()), green);
  }
  return image;
}

QImage DrawPanelButton(ButtonColour colour, bool pressed) {
  // Any colour other than red or yellow gets the light gray cap.
  QColor base = colour == ButtonColour::Red      ? QColor(200, 30, 30)
                : colour == ButtonColour::Yellow ? QColor(230, 190, 20)
                                                 : QColor(235, 235, 235);
  QImage image = Blank(39, 36);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Bezel.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 60));
  p.drawEllipse(QRectF(2, 1, 34, 34));
  // Cap: lit from the top left, darker and lower when pressed.
  QRectF cap = pressed ? QRectF(6, 6, 27, 27) : QRectF(5, 4, 27, 27);
  QRadialGradient light(cap.left() + cap.width() * 0.35, cap.top() + cap.height() * 0.3, cap.width() * 0.8);
  // lighter(160) brightens the highlight by 60%; pressed, the cap's centre keeps the base colour
  // and its rim turns much darker.
  light.setColorAt(0.0, pressed ? base : base.lighter(160));
  light.setColorAt(1.0, pressed ? base.darker(170) : base.darker(120));
  p.setBrush(light);
  p.drawEllipse(cap);
  return image;
}

QImage DrawPanelLogo() {
  QImage image = Blank(200, 38);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont font("Sans Serif");
  font.setPixelSize(26);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
  p.setFont(font);
  p.setPen(QColor(70, 70, 70));
  // A dark gray copy offset by two pixels is drawn first, so it shows as a shadow under the
  // coloured text.
  p.drawText(image.rect().translated(2, 2), Qt::AlignCenter, "ZENTROVA");
  QLinearGradient fill(0, 0, 0, 38);
  fill.setColorAt(0.0, QColor(240, 90, 60));
  fill.setColorAt(1.0, QColor(150, 10, 10));
  // The text is drawn with the pen, so a pen carrying the gradient colours the letters from light
  // red at the top to dark red at the bottom.
  p.setPen(QPen(QBrush(fill), 1.0));
  p.drawText(image.rect(), Qt::AlignCenter, "ZENTROVA");
  return image;
}

QImage DrawWorkingIcon(int size) {
  QImage image = Blank(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The hourglass is given on a 32 by 32 grid and scaled to the requested size.
  p.scale(size / 32.0, size / 32.0);
  // An hourglass.
  p.setPen(QPen(QColor(90, 60, 20), 2.0));
  p.drawLine(QPointF(7, 3), QPointF(25, 3));
  p.drawLine(QPointF(7, 29), QPointF(25, 29));
  QPainterPath glass;
  glass.moveTo(9, 4);
  glass.lineTo(23, 4);
  glass.lineTo(17, 16);
  glass.lineTo(23, 28);
  glass.lineTo(9, 28);
  glass.lineTo(15, 16);
  glass.closeSubpath();
  p.setPen(QPen(QColor(60, 90, 140), 1.2));
  p.setBrush(QColor(220, 235, 250));
  p.drawPath(glass);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(225, 180, 70));
  QPainterPath sand;
  sand.moveTo(11, 27);
  sand.lineTo(21, 27);
  sand.lineTo(16, 21);
  sand.closeSubpath();
  // The lower triangle and the upper ellipse form one path, filled in the single draw call below.
  sand.addEllipse(QPointF(16, 9), 3.5, 2.0);
  p.drawPath(sand);
  return image;
}

QImage DrawDoneIcon(int size) {
  QImage image = Blank(size, size);
  QPainter p(&image);
  // The disc spans 4 to 60 on the 64 grid, and the white tick is drawn over it.
  ShadedDisc(p, size, QRectF(4, 4, 56, 56), QColor(120, 210, 120), QColor(20, 120, 40), QColor(15, 90, 30));
  p.setPen(QPen(Qt::white, 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath mark;
  mark.moveTo(18, 33);
  mark.lineTo(28, 43);
  mark.lineTo(46, 22);
  p.drawPath(mark);
  return image;
}

QImage DrawLanguageIcon(int size) {
  QImage image = Blank(size, size);
  QPainter p(&image);
  ShadedDisc(p, size, QRectF(6, 6, 52, 52), QColor(120, 180, 240), QColor(20, 70, 160), QColor(15, 50, 120));
  p.setPen(QPen(QColor(230, 240, 255), 1.5));
  // The narrow ellipse, the vertical and horizontal lines and the two shorter lines draw a globe's
  // meridians and parallels over the disc.
  p.drawEllipse(QRectF(20, 6, 24, 52));
  p.drawLine(QPointF(32, 6), QPointF(32, 58));
  p.drawLine(QPointF(6, 32), QPointF(58, 32));
  p.drawLine(QPointF(10, 19), QPointF(54, 19));
  p.drawLine(QPointF(10, 45), QPointF(54, 45));
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  // The 39 x 36 red panel button is squeezed into a square at each of the three sizes, and each
  // size is added to the icon.
  for (int size : {16, 32, 48}) {
    QImage image = Blank(size, size);
    QPainter p(&image);
    p.drawImage(QRect(0, 0, size, size), DrawPanelButton(ButtonColour::Red, false));
    // The painter is ended before the image is copied into a pixmap, so all painting is finished
    // at that point.
    p.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace zentrova
