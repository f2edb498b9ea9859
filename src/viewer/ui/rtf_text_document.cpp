/*
 * Turns a parsed RTF document into a QTextDocument. Each paragraph becomes a block with its
 * alignment, each text run is inserted with a matching character format, and each picture run
 * becomes an image resource inserted at its shown size. Pictures are decoded by kind, PNG through
 * the project decoder and JPEG through QImageReader, and are sized by ShownSize. They are shrunk
 * while decoding when Shrinks allows it. ShownPictures caches decoded images under a key of goal
 * size, room, kind and bytes, so a later fill with the same room skips decoding.
 */
#include "viewer/ui/rtf_text_document.h"

#include <QBuffer>
#include <QImageReader>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <span>

#include "png/load_png.h"
#include "png/ui/png_widgets.h"
#include "viewer/sheet_pictures.h"

namespace zentrova::viewer {

namespace {

// The picture's goal size in pixels (15 twips a pixel; its own size where no goal
// is given), fitted within `room`.
QSize ShownSize(const RtfPicture& picture, QSize imageSize, QSize room) {
  // A positive goal in twips becomes pixels at 15 twips a pixel, never below 1: 1500 twips gives
  // 100 pixels and 10 twips gives 1. A goal of zero or less takes the image's own side instead.
  auto side = [](int32_t goal, int own) { return goal > 0 ? std::max<uint32_t>(goal / 15, 1) : uint32_t(own); };
  const PictureSize goal{side(picture.goalWidth, imageSize.width()), side(picture.goalHeight, imageSize.height())};
  // Negative room sides are clamped to zero before fitting.
  const PictureSize fitted = FitWithin(
      goal, {static_cast<uint32_t>(std::max(room.width(), 0)), static_cast<uint32_t>(std::max(room.height(), 0))});
  // Each side is capped at 32768 pixels, so the cast back to int cannot overflow.
  return QSize(static_cast<int>(std::min<uint32_t>(fitted.width, 1 << 15)),
               static_cast<int>(std::min<uint32_t>(fitted.height, 1 << 15)));
}

// Whether an image of `size` shown at `shown` is made smaller (never larger on
// either side: a goal size can be anything, and an enlarged picture is drawn so).
bool Shrinks(QSize size, QSize shown) {
  // Equal sizes, or any side made larger, return false. For example, 400x300 shown at 200x150
  // shrinks, but 400x300 shown at 500x150 does not, so the caller keeps the full image.
  return shown != size && shown.width() <= size.width() && shown.height() <= size.height();
}

struct ShownPicture {
  QImage image;  // null when the picture does not decode
  QSize shown;
};

// A PNG picture, decoded and shrunk to its shown size straight from the
// decoder's pixels (translucent pixels over black, as the sheet's own are
// already blended).
ShownPicture DecodePng(const RtfPicture& picture, QSize room) {
  png::PngDecoder decoder;
  decoder.SetAlpha(true);
  decoder.SetTrans(true);
  // Alpha and transparency are kept and 0 is given as the decoder's own background, so translucent
  // pixels end up over black.
  decoder.SetOwnBkgndColor(true, 0);
  const png::PngError error = decoder.OpenPNGData(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(picture.data.data()), picture.data.size()));
  const png::PngImage& image = decoder.Image();
  // A decode error or an empty image gives a null ShownPicture, which the caller leaves out.
  if (error != png::kPngNoError || image.empty()) return {};
  const QSize size(static_cast<int>(image.width), static_cast<int>(image.height));
  ShownPicture out{{}, ShownSize(picture, size, room)};
  // When the image is not shrunk, it is converted at full size and the document draws it at
  // `shown`.
  if (!Shrinks(size, out.shown)) {
    out.image = png::ToQImage(image);
    return out;
  }
  // ShrinkTo works on the decoder's pixel buffer, so only the smaller image is ever converted to a
  // QImage.
  Pixels small = ShrinkTo(image.pixels.data(), image.width, image.height,
                          {static_cast<uint32_t>(out.shown.width()), static_cast<uint32_t>(out.shown.height())});
  // This QImage wraps the buffer of `small` without owning it; copy() gives it its own pixels
  // before `small` is destroyed on return.
  out.image = QImage(reinterpret_cast<const uchar*>(small.argb.data()), static_cast<int>(small.width),
                     static_cast<int>(small.height), static_cast<qsizetype>(small.width) * 4, QImage::Format_ARGB32)
                  .copy();
  return out;
}

// A JPEG picture, decoded at its shown size (the decoder scales as it reads).
ShownPicture DecodeJpeg(const RtfPicture& picture, QSize room) {
  // fromRawData does not copy, so `bytes` points into picture.data, which stays alive for this
  // whole call.
  QByteArray bytes = QByteArray::fromRawData(picture.data.data(), static_cast<qsizetype>(picture.data.size()));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "JPEG");
  // size() reads only the header; an invalid size means the bytes are not a readable JPEG.
  const QSize size = reader.size();
  if (!size.isValid()) return {};
  ShownPicture out{{}, ShownSize(picture, size, room)};
  // setScaledSize makes the reader decode straight at the smaller size; enlarging is left to
  // drawing.
  if (Shrinks(size, out.shown)) reader.setScaledSize(out.shown);
  out.image = reader.read();
  return out;
}

Qt::Alignment AlignmentOf(RtfAlign align) {
  switch (align) {
    case RtfAlign::Center:
      return Qt::AlignHCenter;
    case RtfAlign::Right:
      return Qt::AlignRight;
    case RtfAlign::Justify:
      return Qt::AlignJustify;
    case RtfAlign::Left:
      break;
  }
  return Qt::AlignLeft;
}

QTextCharFormat CharFormatOf(const RtfCharFormat& format) {
  QTextCharFormat out;
  out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  out.setFontItalic(format.italic);
  out.setFontUnderline(format.underline);
  // Half-points become points: 21 gives 10.5 pt.
  out.setFontPointSize(format.halfPoints / 2.0);
  if (!format.font.empty()) out.setFontFamilies({QString::fromStdString(format.font)});
  // Without a colour the document's default text colour stays; fromRgb ignores the high byte, so
  // the colour is always opaque.
  if (format.color) out.setForeground(QColor::fromRgb(static_cast<QRgb>(*format.color)));
  return out;
}

}  // namespace

QImage ShownPictures::Find(const RtfPicture& picture, QSize room, QSize& shown) const {
  auto found = pictures_.find(KeyOf(picture, room));
  if (found == pictures_.end()) return {};
  shown = found->second.shown;
  return found->second.image;
}

void ShownPictures::Add(const RtfPicture& picture, QSize room, const QImage& image, QSize shown) {
  pictures_[KeyOf(picture, room)] = {image, shown};
}

// Joins goal width, goal height, room width and height, a kind tag and then the raw bytes, e.g.
// "1500,900,640,480:png:" followed by the data. The same bytes at another room or goal are decoded
// again.
std::string ShownPictures::KeyOf(const RtfPicture& picture, QSize room) {
  std::string key = std::to_string(picture.goalWidth) + "," + std::to_string(picture.goalHeight) + "," +
                    std::to_string(room.width()) + "," + std::to_string(room.height()) +
                    (picture.kind == RtfPicture::Kind::Png ? ":png:" : ":jpeg:");
  return key + picture.data;
}

int FillTextDocument(QTextDocument& document, const RtfDocument& rtf, QSize room, ShownPictures* known) {
  // One edit block without undo, as the document's own HTML import works: each
  // insertion would otherwise be a change of its own.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  int pictures = 0;
  bool first = true;
  for (const RtfParagraph& paragraph : rtf.paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(AlignmentOf(paragraph.align));
    // A cleared document already holds one empty block, so the first paragraph formats that block
    // rather than inserting one; otherwise the sheet would open with an empty line.
    if (first) {
      cursor.setBlockFormat(block);
      first = false;
    } else {
      cursor.insertBlock(block);
    }
    for (const RtfRun& run : paragraph.runs) {
      if (run.picture) {
        QSize shown;
        // A cache hit also sets `shown`; a miss returns a null image and leaves `shown` to be set
        // by decoding.
        QImage image = known != nullptr ? known->Find(*run.picture, room, shown) : QImage();
        if (image.isNull()) {
          // Any kind other than Jpeg is taken as PNG.
          ShownPicture decoded = run.picture->kind == RtfPicture::Kind::Jpeg ? DecodeJpeg(*run.picture, room)
                                                                             : DecodePng(*run.picture, room);
          // A picture that does not decode is left out and not cached, so the next fill tries it
          // again.
          if (decoded.image.isNull()) continue;
          image = decoded.image;
          shown = decoded.shown;
          if (known != nullptr) known->Add(*run.picture, room, image, shown);
        }
        // Names count from 0 on each fill, so a refill reuses the same names, and addResource
        // replaces an existing resource of that name. The counter is also the return value.
        QString name = QStringLiteral("zvette-picture:%1").arg(pictures++);
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        // The format's width and height set the drawn size; for images not shrunk at decode time,
        // this is where any scaling happens.
        format.setWidth(shown.width());
        format.setHeight(shown.height());
        cursor.insertImage(format);
        continue;
      }
      QString text = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
      // Newlines become Unicode line separators, which break the line inside the block; a plain
      // newline would start a new paragraph.
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cursor.insertText(text, CharFormatOf(run.format));
    }
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
  // Only pictures actually inserted are counted.
  return pictures;
}

}  // namespace zentrova::viewer
