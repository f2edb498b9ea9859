#include "viewer/ui/rtf_text_document.h"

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

QImage DecodePicture(const RtfPicture& picture) {
  if (picture.kind == RtfPicture::Kind::Jpeg)
    return QImage::fromData(reinterpret_cast<const uchar*>(picture.data.data()), static_cast<int>(picture.data.size()),
                            "JPEG");
  png::LoadPNG decoder;
  decoder.SetAlpha(true);
  decoder.SetTrans(true);
  decoder.SetOwnBkgndColor(true, 0);
  decoder.OpenPNGData(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(picture.data.data()), picture.data.size()));
  if (decoder.ErrorNumber() != 0 || decoder.Image().empty()) return {};
  return png::ToQImage(decoder.Image());
}

// The picture's goal size in pixels (15 twips a pixel; its own size where no goal
// is given), fitted within `room`.
QSize ShownSize(const RtfPicture& picture, QSize imageSize, QSize room) {
  auto side = [](int32_t goal, int own) { return goal > 0 ? std::max<uint32_t>(goal / 15, 1) : uint32_t(own); };
  const PictureSize goal{side(picture.goalWidth, imageSize.width()), side(picture.goalHeight, imageSize.height())};
  const PictureSize fitted = FitWithin(
      goal, {static_cast<uint32_t>(std::max(room.width(), 0)), static_cast<uint32_t>(std::max(room.height(), 0))});
  return QSize(static_cast<int>(std::min<uint32_t>(fitted.width, 1 << 15)),
               static_cast<int>(std::min<uint32_t>(fitted.height, 1 << 15)));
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
  out.setFontPointSize(format.halfPoints / 2.0);
  if (!format.font.empty()) out.setFontFamilies({QString::fromStdString(format.font)});
  if (format.color) out.setForeground(QColor::fromRgb(static_cast<QRgb>(*format.color)));
  return out;
}

}  // namespace

int FillTextDocument(QTextDocument& document, const RtfDocument& rtf, QSize room) {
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
    if (first) {
      cursor.setBlockFormat(block);
      first = false;
    } else {
      cursor.insertBlock(block);
    }
    for (const RtfRun& run : paragraph.runs) {
      if (run.picture) {
        QImage image = DecodePicture(*run.picture);
        if (image.isNull()) continue;
        const QSize shown = ShownSize(*run.picture, image.size(), room);
        // Shrunk once here; a picture shown larger than it is stays as it is
        // (a goal size can be anything) and is drawn enlarged.
        if (shown != image.size() && shown.width() <= image.width() && shown.height() <= image.height())
          image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QString name = QStringLiteral("zvette-picture:%1").arg(pictures++);
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(shown.width());
        format.setHeight(shown.height());
        cursor.insertImage(format);
        continue;
      }
      QString text = QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cursor.insertText(text, CharFormatOf(run.format));
    }
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
  return pictures;
}

}  // namespace zentrova::viewer
